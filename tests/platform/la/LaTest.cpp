// The library's calls as the program uses them, over the small fixture file and the real one.

#include "platform/la/La.h"

#include "tests/platform/files/FifoTrap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kFixture = LA_FIXTURE_FILE;
const char* const kFixturePassWord = "fixture";

std::vector<char> ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WriteTemp(const std::vector<char>& bytes, const char* name)
{
    // Named per process: other test programs may run beside this one.
    const std::string path = std::string(::testing::TempDir()) + std::to_string(::getpid()) + "_" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

// The state after a failed LaInit: keys come back unchanged, no languages are listed, index 0
// gives an empty name and id 0, and English is current.
void ExpectEnglishOnly()
{
    EXPECT_STREQ(LaGetStr("Sun"), "Sun");
    EXPECT_EQ(LaGetLangCount(), 0);
    EXPECT_STREQ(LaGetLangName(0), "");
    EXPECT_EQ(LaGetLang(0), 0);
    EXPECT_EQ(LaGetCurrentLang(), LA_LANG_ENGLISH);
}

TEST(La, FixtureInGerman)
{
    // LaInit returns 1 on success and makes 1031 current.
    ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 1031), 1);
    EXPECT_STREQ(LaGetStr("Sun"), "Sonne");
    EXPECT_STREQ(LaGetStr("Two\nlines \"quoted\""), "Zwei\nZeilen „quoted“");
    EXPECT_STREQ(LaGetStr("Moon"), "Moon") << "a fuzzy entry is left out";
    EXPECT_STREQ(LaGetStr("Untranslated"), "Untranslated");
    // A null key gives an empty string, not a null pointer.
    EXPECT_STREQ(LaGetStr(nullptr), "");
    EXPECT_EQ(LaGetCurrentLang(), 1031);
}

TEST(La, LanguageListEnglishFirstThenById)
{
    ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 0), 1);
    // English comes first, then the others by ascending id: 1031 before 1049.
    ASSERT_EQ(LaGetLangCount(), 3);
    const struct
    {
        const char* name;
        unsigned short id;
    } want[] = {{"English", 1033}, {"Deutsch", 1031}, {"Русский", 1049}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(LaGetLangName(i, 0), want[i].name) << i;
        EXPECT_EQ(LaGetLang(i), want[i].id) << i;
    }
    // Indexes past either end give an empty name and id 0.
    EXPECT_STREQ(LaGetLangName(3), "");
    EXPECT_STREQ(LaGetLangName(-1), "");
    EXPECT_EQ(LaGetLang(3), 0);
}

TEST(La, IdZeroOrUnknownGivesEnglish)
{
    // An id of 0, or one the file lacks, still loads (LaInit returns 1) but selects English.
    for (unsigned short id : {0, 1036, 65535})
    {
        ASSERT_EQ(LaInit(kFixture, kFixturePassWord, id), 1);
        EXPECT_STREQ(LaGetStr("Sun"), "Sun") << id;
        EXPECT_EQ(LaGetCurrentLang(), LA_LANG_ENGLISH) << id;
    }
}

TEST(La, ChoosingALanguageChangesTheCurrentIdNotTheTexts)
{
    ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 1031), 1);
    // Index 2 is the third entry in the language list, 1049.
    LaOnLangSelCmdRange(2);
    EXPECT_EQ(LaGetCurrentLang(), 1049);
    // Texts keep the language loaded by LaInit; only the current id changes.
    EXPECT_STREQ(LaGetStr("Sun"), "Sonne") << "the new language takes effect at the next start";
    LaOnLangSelCmdRange(3);
    LaOnLangSelCmdRange(-1);
    EXPECT_EQ(LaGetCurrentLang(), 1049) << "an index out of range changes nothing";
}

TEST(La, BadFilesRunInEnglish)
{
    const std::vector<char> good = ReadAll(kFixture);
    ASSERT_GT(good.size(), 100u);
    std::vector<char> flipped = good;
    // Only the low bit of the middle byte changes.
    flipped[flipped.size() / 2] ^= 0x01;
    const std::string truncated = WriteTemp({good.begin(), good.end() - 1}, "la_truncated.la");
    const std::string damaged = WriteTemp(flipped, "la_damaged.la");
    const std::string empty = WriteTemp({}, "la_empty.la");

    const struct
    {
        const char* name;
        const char* path;
        const char* passWord;
    } rows[] = {
        {"wrong pass word", kFixture, "fixturf"},
        {"default pass word on a file sealed with another", kFixture, LA_DEFAULT_PASSWORD},
        {"empty pass word", kFixture, ""},
        {"null pass word", kFixture, nullptr},
        {"missing file", "/nonexistent/velmorazoraridoz.la", kFixturePassWord},
        {"null name", nullptr, kFixturePassWord},
        {"a folder", "/", kFixturePassWord},
        {"truncated by one byte", truncated.c_str(), kFixturePassWord},
        {"one bit flipped", damaged.c_str(), kFixturePassWord},
        {"empty file", empty.c_str(), kFixturePassWord},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The fixture is loaded in German before each row, so the check shows that a failed LaInit
        // drops the earlier language and does not keep it.
        ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 1031), 1);
        EXPECT_EQ(LaInit(row.path, row.passWord, 1031), 0);
        ExpectEnglishOnly();
        // With no languages listed, index 0 is out of range and English stays current.
        LaOnLangSelCmdRange(0);
        EXPECT_EQ(LaGetCurrentLang(), LA_LANG_ENGLISH);
    }
}

TEST(La, AFifoInPlaceOfTheFileGivesEnglishAtOnce)
{
    const std::string path = std::string(::testing::TempDir()) + "la_fifo.la";
    ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 1031), 1);
    // result starts at -1 so a call that never ran is told apart from one that returned 0.
    int result = -1;
    EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(path, [&] { result = LaInit(path.c_str(), kFixturePassWord, 1031); }));
    EXPECT_EQ(result, 0);
    ExpectEnglishOnly();
}

TEST(La, ResultsOutliveTheKeyBufferAndALaterInit)
{
    ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 1031), 1);
    const char* sonne = LaGetStr("Sun");
    // Two results held at once must both stay readable.
    const char* first = LaGetStr("Sun");
    const char* second = LaGetStr("Untranslated");
    EXPECT_STREQ(first, "Sonne") << "two results held at once";
    EXPECT_STREQ(second, "Untranslated");

    char* buffer = new char[16];
    std::strcpy(buffer, "Temporary key");
    const char* echoed = LaGetStr(buffer);
    // The buffer is overwritten and freed before the check, so an untranslated result must not
    // point into the caller's key.
    std::memset(buffer, 'x', 15);
    delete[] buffer;
    EXPECT_STREQ(echoed, "Temporary key");

    ASSERT_EQ(LaInit(kFixture, kFixturePassWord, 1049), 1);
    EXPECT_STREQ(LaGetStr("Sun"), "Солнце");
    // A failed init after a successful one must leave the earliest result still readable.
    EXPECT_EQ(LaInit("/nonexistent.la", kFixturePassWord, 1049), 0);
    EXPECT_STREQ(sonne, "Sonne");
}

TEST(La, MenuGoesThroughTheRegisteredHook)
{
    // The hook is a captureless lambda converted to a function pointer, so the state it records
    // must be static.
    static void* seen = nullptr;
    static int calls = 0;
    // With no hook registered, LaUpdateWndMenu calls nothing.
    LaSetMenuHook(nullptr);
    int window = 0;
    LaUpdateWndMenu(&window);
    EXPECT_EQ(calls, 0);
    LaSetMenuHook([](void* w) {
        seen = w;
        ++calls;
    });
    LaUpdateWndMenu(&window);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &window);
    // The hook is cleared so later tests do not call into this lambda.
    LaSetMenuHook(nullptr);
}

TEST(La, ProgramFileCarriesTheFiveLanguages)
{
    // 1036 is one of the program file's languages, unlike in the fixture.
    ASSERT_EQ(LaInit(LA_PROGRAM_FILE, LA_DEFAULT_PASSWORD, 1036), 1);
    ASSERT_EQ(LaGetLangCount(), 5);
    // The order is English first, then ascending id.
    const unsigned short ids[] = {1033, 1031, 1034, 1036, 1049};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LaGetLang(i), ids[i]) << i;
    EXPECT_STREQ(LaGetLangName(3), "Français");
    EXPECT_STREQ(LaGetStr("Globular Cluster"), "Amas globulaire");
    // Keys match exactly, including the double space in the key.
    EXPECT_STREQ(LaGetStr("Sagittarius - the  Archer"), "Sagittarius - le Sagittaire");
    ASSERT_EQ(LaInit(LA_PROGRAM_FILE, LA_DEFAULT_PASSWORD, 1033), 1);
    EXPECT_STREQ(LaGetStr("Globular Cluster"), "Globular Cluster");
}

}  // namespace
