// Lists the keys that the sources hand to LaGetStr as literals and that a language of the
// program's file does not translate. Add the missing ones to res/lang/<language>.po.

#include "platform/la/LaFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Decodes the escapes a key literal may hold.
std::string Unescape(const std::string& literal)
{
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i)
    {
        // A backslash that ends the literal has nothing to escape and is kept as it is.
        if (literal[i] != '\\' || i + 1 == literal.size())
        {
            out += literal[i];
            continue;
        }
        const char c = literal[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

bool IsSkippedFolder(const fs::path& p)
{
    const std::string name = p.filename().string();
    // Folders are skipped by name at any depth: dot-prefixed ones, any starting with "build", and
    // tests, res, tools and bench.
    return name.starts_with(".") || name.starts_with("build") || name == "tests" || name == "res" || name == "tools" ||
           name == "bench";
}

// Key literal to the first file that uses it.
std::map<std::string, std::string> KeysInSources(const fs::path& root)
{
    // Only a call whose single argument is one string literal matches, with spaces allowed around
    // it; escaped characters, including \", stay inside the captured group.
    static const std::regex call(R"re(LaGetStr\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    std::map<std::string, std::string> keys;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory())
        {
            // disable_recursion_pending stops the iterator from entering the folder, so none of
            // its files are read.
            if (IsSkippedFolder(it->path()))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")
            continue;
        std::ifstream in(it->path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The plain substring search spares the regex on files that never name the call.
        if (text.find("LaGetStr") == std::string::npos)
            continue;
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
            keys.emplace(Unescape((*m)[1].str()), fs::relative(it->path(), root).string());
    }
    return keys;
}

TEST(LaCoverage, EveryKeyInTheSourcesIsTranslated)
{
    const auto catalogue = velmo::la::ReadLanguageFile(LA_PROGRAM_FILE, "zenith");
    // The default pass word unlocks the program's file; failing here makes every later check
    // meaningless.
    ASSERT_TRUE(catalogue) << "the program's language file must read with the default pass word";
    const auto keys = KeysInSources(VELMO_SOURCE_DIR);
    for (const auto& lang : catalogue->languages)
    {
        // 1033 is skipped: English texts are the keys themselves.
        if (lang.id == 1033)
            continue;  // English is the keys themselves
        std::string missing;
        for (const auto& [key, file] : keys)
            if (!lang.texts.contains(key))
                missing += "  \"" + key + "\" (" + file + ")\n";
        // Each language fails once, listing every missing key with the file that uses it.
        EXPECT_TRUE(missing.empty()) << lang.name << " (" << lang.id << ") lacks:\n" << missing;
    }
}

TEST(LaCoverage, ScannerFindsLiteralKeys)
{
    // The folder is named per process so parallel test runs do not share it.
    const fs::path root = fs::path(::testing::TempDir()) / ("la_scan_" + std::to_string(::getpid()));
    // "build-x" checks that the skip rule works by prefix and not only by exact name.
    fs::create_directories(root / "build-x");
    std::ofstream(root / "a.cpp") << "x = LaGetStr(\"Sun\"); y = LaGetStr( \"Say \\\"hi\\\"\\n\" );\n"
                                  << "z = LaGetStr(name);\n";
    std::ofstream(root / "build-x" / "b.cpp") << "LaGetStr(\"Skipped\")";
    const auto keys = KeysInSources(root);
    // Two keys: the second call's literal unescapes to Say "hi" and a newline, the call with a
    // variable is not matched, and build-x is never read.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_TRUE(keys.contains("Sun"));
    EXPECT_TRUE(keys.contains("Say \"hi\"\n"));
    fs::remove_all(root);
}

}  // namespace
