#include "platform/settings/Profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Points VELMO_CONFIG at a file in a fresh temporary folder.
class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("profile.conf")).toStdString();
        setenv("VELMO_CONFIG", m_path.c_str(), 1);
    }
    void TearDown() override { unsetenv("VELMO_CONFIG"); }

    void WriteRawFile(const std::string& bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadRawFile() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir m_dir;
    std::string m_path;
};

TEST_F(ProfileTest, MissingValuesReadAsTheDefault)
{
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 0u);
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 5), 5u);
    EXPECT_EQ(GetProfileString("Installed", "Country"), "");
    EXPECT_EQ(GetProfileString("Installed", "Country", "us"), "us");
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT bytes = 7;
    EXPECT_FALSE(GetProfileBinary("Columns", "State", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_path))) << "reading creates no file";
}

TEST_F(ProfileTest, IntegersRoundTrip)
{
    const struct
    {
        const char* section;
        const char* entry;
        int value;
    } cases[] = {
        {"Preferences", "PLANETMODE", 1},  {"Preferences", "CITYSEL", 3},  {"Locations", "DLSID0", 14},
        {"Locations", "datasaved", 1},     {"Locations", "DateFormat", 0}, {"CPUSpeed", "KHz", 2400000},
        {"CPUSpeed", "NanoSecsDelay", 40}, {"Config", "Language", 0x0407}, {"Update", "Status", -1},
        {"General", "plain", 2147483647},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(WriteProfileInt(c.section, c.entry, c.value)) << c.entry;
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(GetProfileInt(c.section, c.entry, 12345)), c.value) << c.entry;
    EXPECT_EQ(GetProfileInt("Update", "Status", 0), 0xFFFFFFFFu) << "unsigned like the framework";
}

TEST_F(ProfileTest, StringsRoundTripEveryShape)
{
    const struct
    {
        const char* section;
        const char* entry;
        const char* value;
    } cases[] = {
        {"Locations", "location0", "Zürich"},
        {"Locations", "longitude0", "-8.5500"},
        {"Locations", "timezone12", "1.0000"},
        {"Settings", "var1", "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"},
        {"Installed", "Data", "a,b;c=d"},
        {"Installed", "Version", "0220"},
        {"Update", "NextCheck", "@ByteArray(not really)"},
        {"Texts", "quote", "say \"hi\" \\ back"},
        {"Texts", "blanks", "  leading and trailing  "},
        {"Texts", "lines", "one\ntwo\r\n"},
        {"Texts", "degree", "12° 30'"},
        {"Texts", "empty", ""},
        {"Texts", "with space", "x"},
        {"Mixed Case Section", "Entry%Percent", "y"},
        {"General", "General", "z"},
        {"Texts", "latin1", "Z\xfcrich"},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(WriteProfileString(c.section, c.entry, c.value)) << c.entry;
    for (const auto& c : cases)
        EXPECT_EQ(GetProfileString(c.section, c.entry, "default"), c.value) << c.entry;
}

TEST_F(ProfileTest, NamesKeepTheirCaseAndMatchLikeTheRegistry)
{
    ASSERT_TRUE(WriteProfileInt("Preferences", "PLANETMODE", 2));
    ASSERT_TRUE(WriteProfileInt("Locations", "location1", 1));
    const std::string file = ReadRawFile();
    EXPECT_NE(file.find("PLANETMODE"), std::string::npos);
    EXPECT_NE(file.find("location1"), std::string::npos);

    EXPECT_EQ(GetProfileInt("preferences", "planetMode", 0), 2u);
    ASSERT_TRUE(WriteProfileInt("PREFERENCES", "planetmode", 0));
    EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 9), 0u);
    const std::string after = ReadRawFile();
    EXPECT_NE(after.find("PLANETMODE"), std::string::npos) << "the stored spelling stays";
    EXPECT_EQ(after.find("planetmode"), std::string::npos);
}

TEST_F(ProfileTest, NonNumbersReadAsTheDefault)
{
    const char* texts[] = {"", "abc", "12abc", "1.5", "99999999999"};
    for (const char* text : texts)
    {
        ASSERT_TRUE(WriteProfileString("Preferences", "CHECK", text));
        EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 7), 7u) << '"' << text << '"';
    }
    ASSERT_TRUE(WriteProfileString("Preferences", "CHECK", " 42 "));
    EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 7), 42u);
}

TEST_F(ProfileTest, RemovingEntriesAndSections)
{
    ASSERT_TRUE(WriteProfileString("Update", "NextCheck", "x"));
    ASSERT_TRUE(WriteProfileString("Update", "Status", "y"));
    ASSERT_TRUE(WriteProfileString("Update", "NextCheck", nullptr));
    EXPECT_EQ(GetProfileString("Update", "NextCheck", "gone"), "gone");
    EXPECT_EQ(GetProfileString("Update", "Status"), "y");
    ASSERT_TRUE(WriteProfileString("Update", nullptr, nullptr));
    EXPECT_EQ(GetProfileString("Update", "Status", "gone"), "gone");
}

TEST_F(ProfileTest, BinaryRoundTrip)
{
    BYTE block[256];
    for (int i = 0; i < 256; ++i)
        block[i] = static_cast<BYTE>(255 - i);
    ASSERT_TRUE(WriteProfileBinary("Columns", "State", block, sizeof block));

    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(GetProfileBinary("Columns", "State", &data, &bytes));
    ASSERT_EQ(bytes, 256u);
    EXPECT_EQ(std::memcmp(data, block, bytes), 0);
    delete[] data;

    std::vector<BYTE> copy;
    ASSERT_TRUE(GetProfileBinary("Columns", "State", copy));
    EXPECT_EQ(copy.size(), 256u);

    ASSERT_TRUE(WriteProfileString("Columns", "Text", "abc"));
    EXPECT_FALSE(GetProfileBinary("Columns", "Text", copy)) << "a text is no binary block";
}

TEST_F(ProfileTest, DamagedFileReadsAsDefaultsAndIsReplacedOnWrite)
{
    const std::string damaged[] = {
        std::string("\x00\xff\xfe[[[\x01garbage\n=\n", 16),
        "[Preferences\nMAGLIMIT=3\n",
        "[Columns]\nState=@ByteArray(\\x\n",
        "[Preferences]\nMAGLIMIT",
        std::string(100000, '['),
    };
    for (const std::string& bytes : damaged)
    {
        WriteRawFile(bytes);
        EXPECT_NO_FATAL_FAILURE({
            (void)GetProfileInt("Preferences", "MAGLIMIT", 5);
            (void)GetProfileString("Columns", "State", "");
            std::vector<BYTE> block;
            (void)GetProfileBinary("Columns", "State", block);
        });
        EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 4), 4u);
        ASSERT_TRUE(WriteProfileInt("Preferences", "PLANETMODE", 1));
        EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 4), 1u);
    }
}

TEST_F(ProfileTest, WriteFailureIsReported)
{
    // A folder where the file should be: nothing can be saved there.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_path)));
    EXPECT_FALSE(WriteProfileInt("Preferences", "CITYSEL", 1));
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 0u);
}

TEST_F(ProfileTest, WritesLeaveNoTemporaryFiles)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WriteProfileInt("Preferences", "CITYSEL", i));
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{QStringLiteral("profile.conf")});
}

TEST(ProfileLocation, XdgConfigHomeKeyAndApplication)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    unsetenv("VELMO_CONFIG");
    setenv("XDG_CONFIG_HOME", dir.path().toUtf8().constData(), 1);

    const std::string want = dir.path().toStdString() + "/VelmoSoftware/VelmoRazoraridoz.conf";
    EXPECT_EQ(GetProfileFilePath(), want.c_str());
    ASSERT_TRUE(WriteProfileInt("Preferences", "CHECK", 1)) << "creates the folder";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(want)));

    SetProfileRegistryKey("OtherKey");
    SetProfileApplicationName("OtherApp");
    EXPECT_EQ(GetProfileFilePath(), (dir.path().toStdString() + "/OtherKey/OtherApp.conf").c_str());
    EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 0), 0u);
    SetProfileRegistryKey("VelmoSoftware");
    SetProfileApplicationName("VelmoRazoraridoz");
    EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 0), 1u);

    setenv("VELMO_CONFIG", (dir.path().toStdString() + "/named.ini").c_str(), 1);
    EXPECT_EQ(GetProfileFilePath(), (dir.path().toStdString() + "/named.ini").c_str());
    EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 0), 0u);
    unsetenv("VELMO_CONFIG");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
