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
        {"not UTF-8", "Z\xFCrich||Schweiz|8.54|47.37|1|100", false},
        {"longitude out of range", "Bern|BE|Switzerland|190|46.95|1|100", false},
        {"latitude not a number", "Bern|BE|Switzerland|7.45|north|1|100", false},
        {"fractional DLS id", "Bern|BE|Switzerland|7.45|46.95|1|1.5", false},
        {"infinite time zone", "Bern|BE|Switzerland|7.45|46.95|inf|100", false},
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
    EXPECT_EQ(records[2][1], "????");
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

}  // namespace
