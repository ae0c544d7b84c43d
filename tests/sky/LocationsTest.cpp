/*
 * Checks CAstroCalc::LoadLocations, which fills the 24-slot place table of a CSkyState, and
 * Utf8ToLatin1, which converts UTF-8 names into a bounded Latin-1 buffer. Slots below
 * FIRST_ONLINE_SLOT come from the stored Locations settings. The records of locdata.dat fill slots
 * from 4 on, in file order, replacing whatever the settings held there, and any slot left over
 * reads "Empty" with zero numbers. The file is written enciphered through WriteLocDataFile, or as
 * raw bytes for the damaged cases.
 */
#include "sky/AstroCalc.h"

#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"
#include "tests/sky/SkyTestSupport.h"
#include "tests/support/StoredPlaces.h"

#include <fstream>
#include <random>
#include <string>

namespace {

// Builds one record: "*|", then the id, the Latin-1 name, the UTF-8 name, country, region,
// longitude, latitude, zone and summer-time rule id, closed by "|**". With the defaults, the
// record has latitude 47.5, zone 1 and rule 13.
std::string Rec(const std::string& latin1, const std::string& utf8, const std::string& country,
                const std::string& region, const std::string& lon, const std::string& lat = "47.5",
                const std::string& zone = "1", const std::string& dls = "13")
{
    return "*|id|" + latin1 + "|" + utf8 + "|" + country + "|" + region + "|" + lon + "|" + lat + "|" + zone + "|" +
           dls + "|**";
}

// The file in the user folder that LoadLocations reads the downloaded places from.
std::string LocDataPath()
{
    return GetUserFilePath("locdata.dat").Str();
}

// A failed ASSERT here returns only from this void helper, so the calling test goes on.
void WriteLocData(const std::string& payload)
{
    ASSERT_TRUE(WriteLocDataFile(LocDataPath(), payload));
}

// Writes the bytes exactly as given, with no enciphering, so the damaged-file cases reach the
// reader unchanged.
void WriteRawFile(const std::string& bytes)
{
    std::ofstream file(LocDataPath(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

using velmo::test::StorePlace;

}  // namespace

class LocationsTest : public SkyTest
{
protected:
    // A freshly constructed record loaded once.
    CSkyState Load()
    {
        // A new record for each load, so nothing from an earlier load carries over.
        CSkyState sky;
        calc.LoadLocations(sky);
        return sky;
    }

    void ExpectEmptySlots(const CSkyState& sky, int first)
    {
        // Checks every slot from first to the last: each must read "Empty" with all its numbers 0.
        for (int slot = first; slot < MAX_LOCATIONS; ++slot)
        {
            EXPECT_EQ(sky.m_strLocName[slot].Str(), "Empty") << slot;
            EXPECT_EQ(sky.m_dLocLongitude[slot], 0.0) << slot;
            EXPECT_EQ(sky.m_dLocLatitude[slot], 0.0) << slot;
            EXPECT_EQ(sky.m_dLocTimeZone[slot], 0.0) << slot;
            EXPECT_EQ(sky.m_nLocDLSId[slot], 0) << slot;
        }
    }

    CAstroCalc calc;
};

// Each case gives the input, the expected Latin-1 output and the returned flag, which is 1 when
// anything was not carried over exactly. Sequences outside Latin-1 keep the low byte of their code
// point, or "?" when that byte is zero; for example, U+20AC keeps AC. The listed E1 sequences fold
// to a base letter, and a cut-short sequence at the end is dropped.
TEST_F(LocationsTest, Utf8ToLatin1Table)
{
    struct Case
    {
        const char* name;
        const char* in;
        const char* want;
        int lossy;
    };
    const Case cases[] = {
        {"ASCII", "Bern", "Bern", 0},
        {"Zurich with u umlaut", "Z\xC3\xBCrich", "Z\xFCrich", 0},
        {"Krakow with o acute", "Krak\xC3\xB3w", "Krak\xF3w", 0},
        {"y diaeresis, the last Latin-1 letter", "\xC3\xBF", "\xFF", 0},
        {"Ha Noi folds the Vietnamese o", "H\xC3\xA0 N\xE1\xBB\x99i", "H\xE0 Noi", 1},
        {"Lodz keeps low bytes", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
         "A\xF3"
         "dz",
         1},
        {"fold of U+1E00", "\xE1\xB8\x80", "A", 1},
        {"fold of U+1E9B", "\xE1\xBA\x9B", "l", 1},
        {"fold of U+1EF9", "\xE1\xBB\xB9", "y", 1},
        {"E1 outside the folds", "\xE1\xBC\x80", "?", 1},
        {"low byte zero", "\xC4\x80x", "?x", 1},
        {"two-byte sequence cut short", "ab\xC3", "ab", 1},
        {"three-byte sequence cut short", "ab\xE2\x82", "ab", 1},
        {"stray continuation byte opens three bytes",
         "a\x80\x80\x80"
         "b",
         "a?b", 1},
        {"stray byte keeps its low byte",
         "a\x80\x81\x81"
         "b",
         "aAb", 1},
        {"three bytes elsewhere keep the low byte", "\xE2\x82\xAC", "\xAC", 1},
        {"empty", "", "", 0},
    };
    for (const Case& c : cases)
    {
        // A buffer of the size used for place names, large enough for every case in the table.
        char out[LOCATION_NAME_BUFFER];
        EXPECT_EQ(calc.Utf8ToLatin1(c.in, out, sizeof out), c.lossy) << c.name;
        EXPECT_EQ(std::string(out), c.want) << c.name;
    }
}

TEST_F(LocationsTest, Utf8ToLatin1NeverWritesPastItsBuffer)
{
    char out[4] = {'x', 'x', 'x', 'x'};
    // Six letters into four bytes: three are written plus the terminator, and the cut counts as
    // lossy.
    EXPECT_EQ(calc.Utf8ToLatin1("abcdef", out, sizeof out), 1);
    EXPECT_EQ(std::string(out), "abc");
    // Input that exactly fills the buffer together with its terminator is not lossy.
    EXPECT_EQ(calc.Utf8ToLatin1("abc", out, sizeof out), 0);
    EXPECT_EQ(std::string(out), "abc");
    // A zero-size buffer reports loss.
    EXPECT_EQ(calc.Utf8ToLatin1("abc", out, 0), 1);
    const std::string longName(150, 'n');
    char name[LOCATION_NAME_BUFFER];
    // 150 letters are cut to one less than the buffer size.
    EXPECT_EQ(calc.Utf8ToLatin1(longName.c_str(), name, sizeof name), 1);
    EXPECT_EQ(std::string(name).size(), LOCATION_NAME_BUFFER - 1);
}

TEST_F(LocationsTest, StoredSlotsAndThreeDownloadedRecords)
{
    StorePlace(0, "Sherbrooke, QC, Canada", "71.9020", "45.4050", "-5.0", 40);
    // Slot 1 is stored with an empty name; it must stay empty and not turn into "Empty".
    StorePlace(1, "", "", "", "", 0);
    StorePlace(4, "Stored four", "1.0", "2.0", "3.0", 4);
    // Slot 6 is overwritten by the third record, so these stored values never show.
    StorePlace(6, "Never read", "1.0", "2.0", "3.0", 4);
    WriteProfileInt("Preferences", "CITYSEL", 2);
    // Three records joined by CRLF: Zurich with a region, Bern without one, and Hanoi, whose UTF-8
    // name cannot be carried over into Latin-1.
    WriteLocData(Rec("Zurich", "Z\xC3\xBCrich", "Switzerland", "ZH", "8.55", "47.37", "1", "13") + "\r\n" +
                 Rec("Bern", "Bern", "Switzerland", "", "7.44") + "\r\n" +
                 Rec("Hanoi", "H\xC3\xA0 N\xE1\xBB\x99i", "Vietnam", "", "-105.8", "21.03", "7", "0"));
    const CSkyState sky = Load();

    EXPECT_EQ(sky.m_nCitySel, 2);
    EXPECT_EQ(sky.m_strLocName[0].Str(), "Sherbrooke, QC, Canada");
    EXPECT_EQ(sky.m_dLocLongitude[0], 71.902);
    EXPECT_EQ(sky.m_dLocLatitude[0], 45.405);
    EXPECT_EQ(sky.m_dLocTimeZone[0], -5.0);
    EXPECT_EQ(sky.m_nLocDLSId[0], 40);
    // Stored slots without a name stay empty, never "Empty".
    for (int slot = 1; slot < FIRST_ONLINE_SLOT; ++slot)
        EXPECT_TRUE(sky.m_strLocName[slot].IsEmpty()) << slot;

    // The first record replaces the stored slot 4.
    EXPECT_EQ(sky.m_strLocName[4].Str(), "Z\xC3\xBCrich, ZH, Switzerland");
    // The file's east longitude 8.55 is stored as -8.55.
    EXPECT_EQ(sky.m_dLocLongitude[4], -8.55);
    EXPECT_EQ(sky.m_dLocLatitude[4], 47.37);
    EXPECT_EQ(sky.m_dLocTimeZone[4], 1.0);
    EXPECT_EQ(sky.m_nLocDLSId[4], 13);
    // Without a region, the name is just "name, country".
    EXPECT_EQ(sky.m_strLocName[5].Str(), "Bern, Switzerland");
    EXPECT_EQ(sky.m_dLocLongitude[5], -7.44);
    // A name beyond Latin-1 keeps field 1.
    EXPECT_EQ(sky.m_strLocName[6].Str(), "Hanoi, Vietnam");
    // The file's -105.8 becomes 105.8.
    EXPECT_EQ(sky.m_dLocLongitude[6], 105.8);
    ExpectEmptySlots(sky, 7);
}

TEST_F(LocationsTest, WithoutAFileSlotFourComesFromTheSettings)
{
    StorePlace(4, "Stored four", "-13.4", "52.5", "1.0", 13);
    CSkyState sky = Load();
    // CITYSEL is never written in this test, so the selection reads 0.
    EXPECT_EQ(sky.m_nCitySel, 0);
    EXPECT_EQ(sky.m_strLocName[4].Str(), "Stored four");
    EXPECT_EQ(sky.m_dLocLongitude[4], -13.4);
    ExpectEmptySlots(sky, 5);

    // With the Locations section cleared, slot 4 has nothing stored and reads "Empty" too.
    WriteProfileString("Locations", nullptr, nullptr);
    sky = Load();
    ExpectEmptySlots(sky, 4);
}

// A longitude, latitude or time zone that is not finite or lies off the Earth reads as 0, from
// the settings and from the downloaded list alike; the last value inside each range is kept.
TEST_F(LocationsTest, NumbersOffTheEarthReadAsZero)
{
    struct Case
    {
        const char* text;
        double longitude, latitude, zone;  // what each field gives (longitude as the settings hold it)
    };
    // Each field keeps its own range: longitude within ±180, latitude within ±90 and zone within
    // ±14. For example, "95" is a valid longitude but no latitude, and "-90.0001" is a valid
    // longitude but neither of the others.
    const Case cases[] = {
        {"nan", 0, 0, 0},      {"inf", 0, 0, 0},       {"-inf", 0, 0, 0},
        {"1e300", 0, 0, 0},    {"1e308", 0, 0, 0},     {"-1e308", 0, 0, 0},
        {"95", 95, 0, 0},      {"180", 180, 0, 0},     {"-180", -180, 0, 0},
        {"180.0001", 0, 0, 0}, {"90", 90, 90, 0},      {"-90.0001", -90.0001, 0, 0},
        {"14", 14, 14, 14},    {"-14", -14, -14, -14}, {"14.01", 14.01, 14.01, 0},
        {"5O.3", 5, 5, 5},  // the digits before the letter, as atof reads them
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The same text goes into all three stored fields of slot 0 and into all three number
        // fields of the file record.
        StorePlace(0, "Stored", c.text, c.text, c.text, 0);
        // The file's longitude counts east positive: the table stores it negated.
        WriteLocData(Rec("Far", "Far", "C", "", c.text, c.text, c.text));
        const CSkyState sky = Load();
        EXPECT_EQ(sky.m_dLocLongitude[0], c.longitude);
        EXPECT_EQ(sky.m_dLocLatitude[0], c.latitude);
        EXPECT_EQ(sky.m_dLocTimeZone[0], c.zone);
        // For a value of 0 the negation gives -0.0, which EXPECT_EQ counts as equal to 0.
        EXPECT_EQ(sky.m_dLocLongitude[4], -c.longitude);
        EXPECT_EQ(sky.m_dLocLatitude[4], c.latitude);
        EXPECT_EQ(sky.m_dLocTimeZone[4], c.zone);
        EXPECT_EQ(sky.m_strLocName[4].Str(), "Far, C");
    }
}

TEST_F(LocationsTest, NameFieldsAndEncodings)
{
    // The records follow one another with no separator between them.
    WriteLocData(Rec("Z\xFCrich", "", "Schweiz", "", "8.55") +  // empty field 2: field 1, as Latin-1
                 Rec("M\xFCnchen", "M\xC3\xBCnchen", "Deutschland", "BY", "11.58") +
                 Rec("Short", std::string(120, 'x'), "Land", "", "1") +  // too long to convert: field 1
                 Rec("Gen\xE8ve", "Gen\xC3\xA8ve", "Suisse", "Gen\xE8ve", "6.14"));
    const CSkyState sky = Load();
    // The Latin-1 field 1 ends up in the table as UTF-8: byte FC becomes C3 BC.
    EXPECT_EQ(sky.m_strLocName[4].Str(), "Z\xC3\xBCrich, Schweiz");
    EXPECT_EQ(sky.m_strLocName[5].Str(), "M\xC3\xBCnchen, BY, Deutschland");
    EXPECT_EQ(sky.m_strLocName[6].Str(), "Short, Land");
    // A region that is not UTF-8 is read as Latin-1.
    EXPECT_EQ(sky.m_strLocName[7].Str(), "Gen\xC3\xA8ve, Gen\xC3\xA8ve, Suisse");
}

TEST_F(LocationsTest, SelectedSlotOutsideTheTableMeansSlotZero)
{
    // Only 0-23 is kept; a negative or too-large value becomes 0.
    const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {23, 23}, {24, 0}, {-1, 0}, {1000000, 0}};
    for (const auto& [stored, want] : cases)
    {
        WriteProfileInt("Preferences", "CITYSEL", stored);
        EXPECT_EQ(Load().m_nCitySel, want) << stored;
    }
}

TEST_F(LocationsTest, MalformedFiles)
{
    const std::string one = Rec("Bern", "Bern", "Switzerland", "", "7.44");
    // An enciphered image of one valid record, which the cases below cut, pad or surround.
    const std::string image = EncipherLocData(one, GetFirstFixedKey());
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* wantSlot4;
    };
    // The file is read only when it has at least LOCDATA_MIN_READ bytes, and only its first 2048
    // bytes count. A record needs all nine fields between the marks, and a new "*|" drops any
    // record that was still open.
    const Case cases[] = {
        {"empty file", "", "Empty"},
        {"2039 bytes count as no file", image.substr(0, LOCDATA_MIN_READ - 1), "Empty"},
        {"2040 bytes are read", image.substr(0, LOCDATA_MIN_READ), "Bern, Switzerland"},
        {"bytes after 2048 are ignored", image + std::string(5000, '\x7F'), "Bern, Switzerland"},
        {"another key gives no records", EncipherLocData(one, "another key!!"), "Empty"},
        {"no record marks", EncipherLocData(std::string(2047, 'a'), GetFirstFixedKey()), "Empty"},
        {"a record with eight fields is skipped", EncipherLocData("*|id|A|A|C||1|2|3|**" + one, GetFirstFixedKey()),
         "Bern, Switzerland"},
        {"a closing mark without an opening one", EncipherLocData("id|A|A|C||1|2|3|4|**" + one, GetFirstFixedKey()),
         "Bern, Switzerland"},
        {"an unfinished record at the end", EncipherLocData(one + "*|id|X|X|C||1|2|3|4", GetFirstFixedKey()),
         "Bern, Switzerland"},
        {"a second opening mark restarts the record",
         EncipherLocData("*|junk *|id|Bern|Bern|Switzerland||7.44|1|1|0|**", GetFirstFixedKey()), "Bern, Switzerland"},
    };
    for (const Case& c : cases)
    {
        // Raw bytes, so the cut and padded images reach LoadLocations exactly as they are.
        WriteRawFile(c.bytes);
        const CSkyState sky = Load();
        EXPECT_EQ(sky.m_strLocName[4].Str(), c.wantSlot4) << c.name;
        // No damaged file yields more than its one good record.
        ExpectEmptySlots(sky, 5);
    }
}

TEST_F(LocationsTest, RecordsBackToBackAndTheTwentyFirst)
{
    std::string payload;
    // 21 records, one more than slots 4-23 can hold, so the last one is dropped.
    for (int i = 0; i < 21; ++i)
        payload += Rec("P" + std::to_string(i), "P" + std::to_string(i), "C", "", std::to_string(i));
    // When records sit back to back, one record's "|**" runs into the next one's "*|", so the file
    // holds "|***|" joints.
    ASSERT_NE(payload.find("|***|"), std::string::npos);
    // The payload fits within the file size, so no record is cut.
    ASSERT_LT(payload.size(), LOCDATA_SIZE);
    WriteLocData(payload);
    const CSkyState sky = Load();
    for (int slot = FIRST_ONLINE_SLOT; slot < MAX_LOCATIONS; ++slot)
    {
        EXPECT_EQ(sky.m_strLocName[slot].Str(), "P" + std::to_string(slot - 4) + ", C") << slot;
        // Record i went to slot i + 4 with longitude i, which is stored as -i.
        EXPECT_EQ(sky.m_dLocLongitude[slot], -(slot - 4.0)) << slot;
    }
}

TEST_F(LocationsTest, AReloadMirrorsTheNewFile)
{
    WriteLocData(Rec("A", "A", "C", "", "1") + Rec("B", "B", "C", "", "2") + Rec("D", "D", "C", "", "3"));
    CSkyState sky;
    calc.LoadLocations(sky);
    EXPECT_EQ(sky.m_strLocName[6].Str(), "D, C");
    WriteLocData(Rec("E", "E", "C", "", "4"));
    // Loading again into the same record: slots the new file no longer fills go back to "Empty"
    // rather than keeping the old places.
    calc.LoadLocations(sky);
    EXPECT_EQ(sky.m_strLocName[4].Str(), "E, C");
    ExpectEmptySlots(sky, 5);
}

TEST_F(LocationsTest, Utf8ToLatin1OnRandomBytesStaysInItsBuffer)
{
    // Random bytes (no zero) of up to 300 bytes into buffers of 1 to 100 bytes: the output always
    // ends inside the buffer and never holds more bytes than the input; an exact answer (0) uses
    // at most two input bytes per output byte.
    std::mt19937 random(20070301);
    // Bytes from 1 to 255 only, since a zero byte would end the C string early.
    std::uniform_int_distribution<int> byte(1, 255), length(0, 300), size(1, 100);
    for (int round = 0; round < 20000; ++round)
    {
        std::string input(std::size_t(length(random)), 'x');
        for (char& c : input)
            c = static_cast<char>(byte(random));
        const std::size_t outSize = std::size_t(size(random));
        // Eight guard bytes past outSize must survive every call.
        std::string out(outSize + 8, '\x5A');
        const unsigned char lossy = calc.Utf8ToLatin1(input.c_str(), out.data(), outSize);
        const std::size_t written = std::string(out.c_str()).size();
        ASSERT_LT(written, outSize);
        ASSERT_LE(written, input.size());
        ASSERT_EQ(out.substr(outSize), std::string(8, '\x5A'));
        ASSERT_TRUE(lossy == 0 || lossy == 1);
        if (lossy == 0)
        {
            // For example, with a 10-byte buffer an exact answer allows at most 20 input bytes.
            ASSERT_LE(input.size(), outSize * 2);
        }
    }
}
