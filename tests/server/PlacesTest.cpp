// Places: their checks, the list text of the location-list reply and its size bound.

#include "server/Places.h"

#include "codec/LocDataFile.h"

#include <gtest/gtest.h>

namespace {

using namespace velmo::server;

CPlace Bern()
{
    CPlace place;
    place.m_strName = "Bern";
    place.m_strRegion = "BE";
    place.m_strCountry = "Switzerland";
    place.m_dLongitude = 7.45;
    place.m_dLatitude = 46.95;
    place.m_dTimeZone = 1;
    place.m_nDlsId = 100;
    return place;
}

TEST(Places, ChecksRefuseWhatWouldBreakTheListText)
{
    struct Row
    {
        const char* name;
        std::string line;
        bool ok;
    };
    const Row rows[] = {
        {"plain", "Bern|BE|Switzerland|7.45|46.95|1|100", true},
        {"empty region", "Tokyo||Japan|139.69|35.69|9|0", true},
        {"UTF-8 name", "Zürich||Schweiz|8.54|47.37|1|100", true},
        {"separator in a field", "Be|rn|BE|Switzerland|7.45|46.95|1|100", false},
        {"name ending in a star", "Bern*|BE|Switzerland|7.45|46.95|1|100", false},
        {"country beginning with two stars", "Bern|BE|**CH|7.45|46.95|1|100", false},
        {"missing name", "|BE|Switzerland|7.45|46.95|1|100", false},
        {"control character", "Be\trn|BE|Switzerland|7.45|46.95|1|100", false},
        {"last character below the controls", "Be~rn|BE|Switzerland|7.45|46.95|1|100", true},
        {"U+007F", "Be\x7Frn|BE|Switzerland|7.45|46.95|1|100", false},
        {"first C1 control, in the name", "Be\u0080rn|BE|Switzerland|7.45|46.95|1|100", false},
        {"next line U+0085, in the region", "Bern|B\u0085E|Switzerland|7.45|46.95|1|100", false},
        {"last C1 control, in the country", "Bern|BE|Switzerland\u009F|7.45|46.95|1|100", false},
        {"no-break space after the controls", "Be\u00A0rn|BE|Switzerland|7.45|46.95|1|100", true},
        {"not UTF-8", "Z\xFCrich||Schweiz|8.54|47.37|1|100", false},
        {"longitude out of range", "Bern|BE|Switzerland|190|46.95|1|100", false},
        {"latitude not a number", "Bern|BE|Switzerland|7.45|north|1|100", false},
        {"fractional DLS id", "Bern|BE|Switzerland|7.45|46.95|1|1.5", false},
        {"infinite time zone", "Bern|BE|Switzerland|7.45|46.95|inf|100", false},
        {"time zone -14 h", "Far West||Nowhere|-179|0|-14|0", true},
        {"time zone +14 h", "Kiritimati||Kiribati|-157.4|1.87|14|0", true},
        {"time zone below -14 h", "Far West||Nowhere|-179|0|-14.01|0", false},
        {"time zone above +14 h", "Kiritimati||Kiribati|-157.4|1.87|14.01|0", false},
        {"six fields", "Bern|BE|Switzerland|7.45|46.95|1", false},
        {"long name", std::string(61, 'n') + "|BE|Switzerland|7.45|46.95|1|100", false},
    };
    for (const Row& row : rows)
    {
        CPlace place;
        std::string error;
        EXPECT_EQ(ParsePlaceLine(row.line, place, error), row.ok) << row.name << ": " << error;
    }
}

TEST(Places, ListTextReadsBackAsRecords)
{
    CPlace zurich = Bern();
    zurich.m_strName = "Zürich";
    zurich.m_strRegion = "";
    CPlace kyiv = Bern();
    kyiv.m_strName = "Київ";
    const std::string text = BuildListText({Bern(), zurich, kyiv});
    const auto records = ParseLocDataRecords(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0][0], "1");
    EXPECT_EQ(records[0][2], "Bern");
    EXPECT_EQ(records[0][3], "Switzerland");
    EXPECT_EQ(records[0][4], "BE");
    EXPECT_EQ(records[0][5], "7.4500");
    EXPECT_EQ(records[0][8], "100");
    EXPECT_EQ(records[1][1], "Z\xFCrich");  // Latin-1 beside the UTF-8 name
    EXPECT_EQ(records[1][2], "Zürich");
    EXPECT_EQ(records[2][1], "Kiiv");
    EXPECT_EQ(records[2][2], "Київ");
}

// Field 1, the single-byte name the program falls back to: what Latin-1 holds stays, every other
// script is spelled in Latin letters, marks of direction and joiners go, ʾ and ʿ are apostrophes,
// and what nothing spells becomes '?', one per character.
TEST(Places, TheSingleByteNameSpellsOtherScriptsInLatinLetters)
{
    struct Row
    {
        const char* name;
        std::string utf8;
        std::string latin1;
    };
    const Row rows[] = {
        {"Latin-1 letters stay", "Zürich", "Z\xFCrich"},
        {"Cyrillic", "Новосибирск", "Novosibirsk"},
        {"Greek", "Αθήνα", "Athena"},
        {"Latin-1 letter beside one beyond it", "Hà Nội", "H\xE0 Noi"},
        {"CJK", "北京", "bei jing"},
        {"a mark written apart joins its letter", "Zu\u0308rich", "Z\xFCrich"},
        {"a mark that no Latin-1 letter takes is dropped", "Be\u0324rn", "Bern"},
        {"no rule: one '?' per character", "\u20AC 5 \U0001F600", "? 5 ?"},
        {"Arabic: the letter ʿ the spelling leaves is an apostrophe", "العربية", "al'rbyt"},
        {"Arabic: ʾ as well", "ءاء", "'a'"},
        {"a right-to-left mark before a Hebrew name is dropped", "\u200Fשלום", "slwm"},
        {"a left-to-right mark alone between Latin-1 letters", "H\u00E0\u200EN\u1ED9i", "H\xE0Noi"},
        {"a joiner and a byte order mark", "\uFEFFa\u200Db", "ab"},
        {"first apostrophe letter", "\u02B9", "'"},
        {"last apostrophe letter", "\u02C1", "'"},
        {"the modifier letter before them has no reading", "\u02B8", "?"},
        {"the arrowhead after them is read as one", "\u02C2", "<"},
        {"neither separator nor star comes out of a spelling", "A\uFF5CB\uFF0A", "A?B?"},
        {"a run spelled to nothing leaves no star at the end", "*\u0597", "*?"},
        {"... nor two at the start", "\u0597**a", "?**a"},
        {"... nor an empty name", "\u0597", "?"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Latin1Name(row.utf8), row.latin1) << row.name;
}

// The four names of other scripts through the list and the program's record reader: the second
// field stays the UTF-8 name as entered.
TEST(Places, NamesOfOtherScriptsReadBackInLatinLetters)
{
    std::vector<CPlace> places;
    for (const char* name : {"Новосибирск", "Αθήνα", "Hà Nội", "北京"})
    {
        places.push_back(Bern());
        places.back().m_strName = name;
    }
    const auto records = ParseLocDataRecords(BuildListText(places));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0][1], "Novosibirsk");
    EXPECT_EQ(records[1][1].substr(0, 3), "Ath");
    EXPECT_EQ(records[2][1], "H\xE0 Noi");
    EXPECT_EQ(records[3][1], "bei jing");
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(records[i][2], places[i].m_strName) << i;
}

TEST(Places, ListTextStaysWithinTheFileAndTwentyPlaces)
{
    CPlace big = Bern();
    big.m_strName = std::string(60, 'n');
    big.m_strRegion = std::string(60, 'r');
    big.m_strCountry = std::string(60, 'c');
    int taken = -1;
    const std::string text = BuildListText(std::vector<CPlace>(20, big), &taken);
    EXPECT_LE(text.size(), kMaxListText);
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 20);
    EXPECT_EQ(ParseLocDataRecords(text).size(), std::size_t(taken));

    BuildListText(std::vector<CPlace>(25, Bern()), &taken);
    EXPECT_EQ(taken, 20);
}

// Spelled names are counted at their spelled length: a list of long Cyrillic names, and one of
// CJK names whose spelling is more than twice as long as their UTF-8, keeps to the file's size
// in whole records.
TEST(Places, ListTextOfSpelledNamesStaysWithinTheFile)
{
    struct Row
    {
        const char* name;
        std::string text;   // of name, region and country
        std::size_t least;  // bytes of the spelled name, at least
    };
    // 30 letters (60 bytes) and 20 characters (60 bytes), each the longest text a field takes.
    const Row rows[] = {
        {"Cyrillic", "Петропавловскокамчатскийкрайон", 30},
        {"CJK", "双庄双庄双庄双庄双庄双庄双庄双庄双庄双庄", 100},
    };
    for (const Row& row : rows)
    {
        CPlace place = Bern();
        place.m_strName = place.m_strRegion = place.m_strCountry = row.text;
        ASSERT_EQ(row.text.size(), std::size_t(kMaxPlaceText)) << row.name;
        const std::string spelled = Latin1Name(row.text);
        EXPECT_GE(spelled.size(), row.least) << row.name;
        int taken = -1;
        const std::string text = BuildListText(std::vector<CPlace>(20, place), &taken);
        EXPECT_LE(text.size(), kMaxListText) << row.name;
        // Whole records only: one more would not have fitted.
        const std::size_t record = text.size() / std::size_t(taken);
        EXPECT_GT(text.size() + record + 1, kMaxListText) << row.name;
        const auto records = ParseLocDataRecords(text);
        ASSERT_EQ(records.size(), std::size_t(taken)) << row.name;
        EXPECT_EQ(records.back()[1], spelled) << row.name;
        EXPECT_EQ(records.back()[2], row.text) << row.name;
    }
}

TEST(Places, ListTextTakesARecordThatEndsExactlyAtTheLimit)
{
    // Seven records of 276 bytes fill 1932; an eighth of 47 + 2n bytes (empty region) ends at
    // 2047 with a name of 34 bytes.
    CPlace big = Bern();
    big.m_strName = std::string(60, 'n');
    big.m_strRegion = std::string(60, 'r');
    big.m_strCountry = std::string(60, 'c');
    CPlace last = Bern();
    last.m_strName = std::string(34, 'm');
    last.m_strRegion = "";
    struct Row
    {
        const char* name;
        const char* region;
        int taken;
        std::size_t bytes;
    };
    const Row rows[] = {
        {"exactly the limit", "", 8, kMaxListText},
        {"one byte over", "R", 7, 7 * 276},
    };
    for (const Row& row : rows)
    {
        std::vector<CPlace> places(7, big);
        last.m_strRegion = row.region;
        places.push_back(last);
        int taken = -1;
        EXPECT_EQ(BuildListText(places, &taken).size(), row.bytes) << row.name;
        EXPECT_EQ(taken, row.taken) << row.name;
    }
}

}  // namespace
