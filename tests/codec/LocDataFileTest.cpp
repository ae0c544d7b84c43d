#include "codec/LocDataFile.h"

#include "platform/settings/Profile.h"
#include "tests/platform/files/FifoTrap.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kKey = "0123456789abc";

std::string Record(const std::string& name, const std::string& region = "")
{
    return "*|id|" + name + "|" + name + "|Country|" + region + "|7.5|-33.9|1|2|**";
}

}  // namespace

TEST(LocDataFile, CipherRoundTripAndSizes)
{
    const std::string payload = Record("Zurich") + "\r\n" + Record("Bern", "BE");
    const std::string image = EncipherLocData(payload, kKey);
    ASSERT_EQ(image.size(), LOCDATA_SIZE);
    EXPECT_EQ(DecipherLocData(image, kKey), payload);

    // An empty payload deciphers to no text; a short file counts as none.
    EXPECT_EQ(DecipherLocData(EncipherLocData("", kKey), kKey), "");
    EXPECT_EQ(DecipherLocData(image.substr(0, LOCDATA_MIN_READ - 1), kKey), "");
    // 2040 bytes still read: only the last block is damaged.
    EXPECT_EQ(DecipherLocData(image.substr(0, LOCDATA_MIN_READ), kKey), payload);
    // Bytes after the first 2048 are never read.
    EXPECT_EQ(DecipherLocData(image + "trailing", kKey), payload);

    // A payload longer than the block keeps its terminating zero.
    const std::string huge(3000, 'x');
    EXPECT_EQ(DecipherLocData(EncipherLocData(huge, kKey), kKey), huge.substr(0, LOCDATA_SIZE - 1));
}

TEST(LocDataFile, ParsesRecordsInFileOrder)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> places;  // field 1 of each record taken
    };
    const Case cases[] = {
        {"single", Record("A"), {"A"}},
        {"two with noise between", "noise " + Record("A") + "\n\n" + Record("B"), {"A", "B"}},
        {"directly following", Record("A") + Record("B").substr(0), {"A", "B"}},
        {"bar three stars bar", "*|i|A|A|C||1|2|3|4|***|i|B|B|C||1|2|3|4|**", {"A", "B"}},
        {"incomplete tail", Record("A") + "*|i|B|B|C||1|2", {"A"}},
        {"no marks", "nothing here", {}},
        {"too few fields", "*|i|A|A|C|1|**" + Record("B"), {"B"}},
        {"closing without opening", "i|A|A|C||1|2|3|4|**", {}},
        {"later opening moves the start", "*|junk *|i|A|A|C||1|2|3|4|**", {"A"}},
        {"extra separators ignored", "*|i|A|A|C||1|2|3|4|x|**", {"A"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto records = ParseLocDataRecords(c.text);
        ASSERT_EQ(records.size(), c.places.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i][1], c.places[i]);
    }
}

TEST(LocDataFile, FieldsOfARecord)
{
    const auto records = ParseLocDataRecords(Record("Sydney", "NSW"));
    ASSERT_EQ(records.size(), 1u);
    const CLocDataRecord want = {"id", "Sydney", "Sydney", "Country", "NSW", "7.5", "-33.9", "1", "2"};
    EXPECT_EQ(records[0], want);
}

TEST(LocDataFile, WritesAndReadsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("VELMO_CONFIG", (dir.path() + "/test.conf").toUtf8());
    const std::string path = (dir.path() + "/locdata.dat").toStdString();

    EXPECT_EQ(ReadLocDataText(path), "") << "a missing file gives no text";

    const std::string payload = Record("Oslo");
    ASSERT_TRUE(WriteLocDataFile(path, payload));
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<std::size_t>(file.tellg()), LOCDATA_SIZE);
    EXPECT_EQ(ReadLocDataText(path), payload);

    EXPECT_FALSE(WriteLocDataFile(dir.path().toStdString() + "/missing/dir/locdata.dat", payload));
}

TEST(LocDataFile, AnythingButARegularFileReadsAsNoList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("VELMO_CONFIG", (dir.path() + "/test.conf").toUtf8());
    const std::string path = (dir.path() + "/locdata.dat").toStdString();

    std::string text = "unset";
    EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(path, [&] { text = ReadLocDataText(path); }));
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadLocDataText(dir.path().toStdString()), "") << "a folder";

    // A list followed by more than a sane file holds is no list.
    std::ofstream(path, std::ios::binary)
        << EncipherLocData(Record("Oslo"), GetFirstFixedKey()) << std::string(LOCDATA_MAX_FILE, 'x');
    EXPECT_EQ(ReadLocDataText(path), "");
}

TEST(LocDataFile, FixedKeysHaveTheirLengths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("VELMO_CONFIG", (dir.path() + "/keys.conf").toUtf8());
    EXPECT_EQ(GetFirstFixedKey().size(), 13u);
    EXPECT_EQ(GetSecondFixedKey().size(), 15u);
}

// A configured key of characters up to U+00FF is used as their Latin-1 bytes; one holding a
// character beyond that gives the built-in key. A file written under the configured key reads
// back with it.
TEST(LocDataFile, ConfiguredKeyUpToTheLastSingleByteCharacter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("VELMO_CONFIG", (dir.path() + "/keys.conf").toUtf8());
    const std::string builtIn = GetFirstFixedKey();
    struct Row
    {
        const char* name;
        const char* setting;  // UTF-8
        std::string want;     // Latin-1 bytes
    };
    const Row rows[] = {
        {"y with diaeresis, U+00FF", "key\u00ff", "key\xff"},
        {"A with macron, U+0100", "key\u0100", builtIn},
    };
    for (const Row& row : rows)
    {
        WriteProfileString("Cipher", "Key1", row.setting);
        EXPECT_EQ(GetFirstFixedKey(), row.want) << row.name;
    }

    WriteProfileString("Cipher", "Key1", "key\u00ff");
    const std::string path = (dir.path() + "/locdata.dat").toStdString();
    ASSERT_TRUE(WriteLocDataFile(path, Record("Oslo")));
    std::ifstream file(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(DecipherLocData(image, "key\xff"), Record("Oslo"));
    EXPECT_NE(DecipherLocData(image, builtIn), Record("Oslo"));
    EXPECT_EQ(ReadLocDataText(path), Record("Oslo"));
}
