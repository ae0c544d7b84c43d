// The language-file reader on damaged input: every truncation, every flipped byte, malformed bodies.

#include "platform/la/LaFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using velmo::la::ParseLanguageBody;
using velmo::la::ParseLanguageFile;

std::vector<std::uint8_t> ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LaFile, FixtureParses)
{
    const std::vector<std::uint8_t> file = ReadAll(LA_FIXTURE_FILE);
    const auto catalogue = ParseLanguageFile(file.data(), file.size(), "fixture");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->languages.size(), 3u);
    // English carries no texts because the keys serve as its texts.
    EXPECT_TRUE(catalogue->languages[0].texts.empty()) << "English holds no texts: the keys serve";
    EXPECT_EQ(catalogue->languages[1].texts.size(), 2u) << "fuzzy and empty entries are left out";
}

TEST(LaFile, EveryTruncationIsRefused)
{
    const std::vector<std::uint8_t> file = ReadAll(LA_FIXTURE_FILE);
    ASSERT_FALSE(file.empty());
    // Every prefix, from zero bytes up to one short of the whole, must be refused.
    for (std::size_t n = 0; n < file.size(); ++n)
    {
        // A copy of exactly n bytes, so a read past the end shows under the address sanitizer.
        const std::vector<std::uint8_t> part(file.begin(), file.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(ParseLanguageFile(part.data(), part.size(), "fixture")) << n;
    }
    std::vector<std::uint8_t> longer = file;
    longer.push_back(0);
    // One extra byte is refused too, so the data must end exactly where the content ends.
    EXPECT_FALSE(ParseLanguageFile(longer.data(), longer.size(), "fixture"));
}

TEST(LaFile, EveryFlippedByteIsRefused)
{
    const std::vector<std::uint8_t> file = ReadAll(LA_FIXTURE_FILE);
    for (std::size_t i = 0; i < file.size(); ++i)
    {
        std::vector<std::uint8_t> bad = file;
        // Flipping the high bit of each byte in turn, header included, must make every copy fail.
        bad[i] ^= 0x80;
        EXPECT_FALSE(ParseLanguageFile(bad.data(), bad.size(), "fixture")) << i;
    }
}

// Builds a plain body in the file's layout.
struct Body
{
    std::vector<std::uint8_t> bytes;
    // Values are little-endian: 0x0407 goes out as 07 then 04.
    Body& u16(std::uint16_t v)
    {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    Body& u32(std::uint32_t v)
    {
        // A u32 is two u16 halves, the low half first.
        u16(std::uint16_t(v));
        return u16(std::uint16_t(v >> 16));
    }
    Body& text(const std::string& s)
    {
        // A text is its byte length as a u32 followed by the bytes, with no terminator.
        u32(std::uint32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Body& language(std::uint16_t id, const std::string& name, std::uint32_t entries)
    {
        // A language is its id, its name and its entry count; each entry then follows as a key
        // text and a translation text.
        return u16(id).text(name).u32(entries);
    }
};

TEST(LaFile, BodyRules)
{
    const struct
    {
        const char* name;
        Body body;
        bool ok;
    } rows[] = {
        {"one language, one text", Body().u32(1).language(1031, "Deutsch", 1).text("Sun").text("Sonne"), true},
        {"empty translation kept", Body().u32(1).language(1031, "Deutsch", 1).text("Sun").text(""), true},
        {"no languages", Body().u32(0), false},
        {"32 languages", Body().u32(32), false},
        {"language id 0", Body().u32(1).language(0, "X", 0), false},
        {"empty name", Body().u32(1).language(1031, "", 0), false},
        {"same id twice", Body().u32(2).language(1031, "A", 0).language(1031, "B", 0), false},
        {"same key twice", Body().u32(1).language(1031, "D", 2).text("a").text("b").text("a").text("c"), false},
        {"empty key", Body().u32(1).language(1031, "D", 1).text("").text("x"), false},
        {"NUL inside a text", Body().u32(1).language(1031, "D", 1).text(std::string("a\0b", 3)).text("x"), false},
        {"entry count beyond the data", Body().u32(1).language(1031, "D", 0x40000000), false},
        {"text length beyond the data", Body().u32(1).language(1031, "D", 1).u32(0xFFFFFFFF), false},
        {"trailing byte", Body().u32(1).language(1031, "D", 0).u16(7), false},
        {"missing language", Body().u32(2).language(1031, "D", 0), false},
        {"empty body", Body(), false},
    };
    for (const auto& row : rows)
    {
        const std::vector<std::uint8_t>& b = row.body.bytes;
        EXPECT_EQ(ParseLanguageBody(b.data(), b.size()).has_value(), row.ok) << row.name;
    }
    // A null pointer with size zero is refused by both the body parser and the file parser.
    EXPECT_FALSE(ParseLanguageBody(nullptr, 0));
    EXPECT_FALSE(ParseLanguageFile(nullptr, 0, "fixture"));
}

}  // namespace
