#include "platform/settings/Profile.h"

#include "platform/core/Clock.h"
#include "tests/platform/files/FifoTrap.h"
#include "tests/support/FileSaves.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

mode_t ModeOf(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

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

TEST_F(ProfileTest, DamagedFileGivesWhatCanBeReadAndIsReplacedOnWrite)
{
    const struct
    {
        const char* name;
        std::string bytes;
        UINT maglimit;      // Preferences MAGLIMIT read with default 5
        const char* state;  // Columns State read with default "none"
    } rows[] = {
        {"binary garbage", std::string("\x00\xff\xfe[[[\x01garbage\n=\n", 16), 5, "none"},
        {"section without its bracket", "[Preferences\nMAGLIMIT=3\n", 3, "none"},
        {"broken byte array", "[Columns]\nState=@ByteArray(\\x\n[Preferences]\nMAGLIMIT=4\n", 4, "@ByteArray("},
        {"entry without a value", "[Preferences]\nMAGLIMIT", 5, "none"},
        {"brackets only", std::string(100000, '['), 5, "none"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        WriteRawFile(row.bytes);
        EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 5), row.maglimit);
        EXPECT_EQ(GetProfileString("Columns", "State", "none"), row.state);
        std::vector<BYTE> block;
        EXPECT_FALSE(GetProfileBinary("Columns", "State", block));
        EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 4), 4u);
        ASSERT_TRUE(WriteProfileInt("Preferences", "PLANETMODE", 1));
        EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 4), 1u);
        EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 5), row.maglimit) << "kept by the write";
    }
}

// Collects what the store says in the log.
class ProfileLogTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        s_warnings.clear();
        m_previousHandler = qInstallMessageHandler(&ProfileLogTest::Collect);
        SetClockForTesting([] { return std::time_t(1781000000); });
    }
    void TearDown() override
    {
        SetClockForTesting({});
        qInstallMessageHandler(m_previousHandler);
        ProfileTest::TearDown();
    }
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        s_warnings.push_back(text.toStdString());
    }
    QStringList Copies() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("profile.conf.damaged-*")}, QDir::Files);
    }
    std::string ReadCopy(const QString& name) const
    {
        std::ifstream in(m_dir.filePath(name).toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static inline std::vector<std::string> s_warnings;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(ProfileLogTest, FileDamagedInItsMiddleIsCopiedAsideOnceBeforeAnyWrite)
{
    // Qt drops a line without "=" and says so only the first time the process parses the file.
    const std::string damaged =
        "[Preferences]\nMAGLIMIT=3\nthis line is no entry\nCITYSEL=2\n"
        "[Locations]\nlocation0=Zurich\n[Settings]\nvar1=ABCDEF\n";
    WriteRawFile(damaged);

    // Every value around the damage reads, and reading again changes nothing.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 3u);
        EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 2u);
        EXPECT_EQ(GetProfileString("Locations", "location0"), "Zurich");
        EXPECT_EQ(GetProfileString("Settings", "var1"), "ABCDEF");
    }
    ASSERT_TRUE(WriteProfileInt("Preferences", "PLANETMODE", 1));
    ASSERT_TRUE(WriteProfileInt("Preferences", "PLANETMODE", 2));

    const QStringList copies = Copies();
    ASSERT_EQ(copies.size(), 1) << "one copy, however often the file is read and written";
    EXPECT_TRUE(copies[0].startsWith(QStringLiteral("profile.conf.damaged-20")));
    EXPECT_EQ(ReadCopy(copies[0]), damaged) << "the copy holds every line of the damaged file";
    EXPECT_EQ(ModeOf(m_dir.filePath(copies[0]).toStdString()), 0600u);
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 3u);
    EXPECT_EQ(GetProfileString("Settings", "var1"), "ABCDEF");
    EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 0), 2u);

    const auto said = std::count_if(s_warnings.begin(), s_warnings.end(),
                                    [](const std::string& text) { return text.find("damaged") != std::string::npos; });
    EXPECT_EQ(said, 1) << "the log says it once";
    ASSERT_FALSE(s_warnings.empty());
    EXPECT_NE(s_warnings[0].find(copies[0].toStdString()), std::string::npos) << "and names the copy";

    // Damaged again later: a second copy, beside the first.
    WriteRawFile(damaged + "another broken line\n");
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 2u);
    EXPECT_EQ(Copies().size(), 2);
}

TEST_F(ProfileLogTest, DamagedFileThatCannotBeCopiedIsNeverWritten)
{
    // A name so long that the copy's name exceeds what the file system allows.
    m_path = m_dir.filePath(QString(240, QLatin1Char('p'))).toStdString();
    setenv("VELMO_CONFIG", m_path.c_str(), 1);
    const std::string damaged = "[Preferences]\nMAGLIMIT=3\nbroken\n";
    WriteRawFile(damaged);
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 3u);
    EXPECT_FALSE(WriteProfileInt("Preferences", "PLANETMODE", 1));
    EXPECT_FALSE(WriteProfileInt("Preferences", "PLANETMODE", 1));
    EXPECT_EQ(ReadRawFile(), damaged);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
    const auto said = std::count_if(s_warnings.begin(), s_warnings.end(), [](const std::string& text) {
        return text.find("could not be copied") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << "the log says it once";
}

// The store tells the user of each copy it keeps of a damaged file, with the copy's name.
TEST_F(ProfileLogTest, DamagedFileSetAsideIsToldOnceWithTheCopysName)
{
    struct CNotice
    {
        std::string path, copy;
        UINT maglimit;  // read by the handler: it runs with no lock held
    };
    std::vector<CNotice> told;
    SetProfileDamageHandler([&told](const CString& path, const CString& copy) {
        told.push_back({path.GetString(), copy.GetString(), GetProfileInt("Preferences", "MAGLIMIT", 0)});
    });
    const std::string damaged = "[Preferences]\nMAGLIMIT=3\nbroken\n";
    WriteRawFile(damaged);
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 3u);
    ASSERT_TRUE(WriteProfileInt("Preferences", "PLANETMODE", 1));
    EXPECT_EQ(GetProfileInt("Preferences", "PLANETMODE", 0), 1u);
    ASSERT_EQ(told.size(), 1u) << "once, however often the file is read and written";
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_EQ(told[0].path, m_path);
    EXPECT_EQ(told[0].copy, m_dir.filePath(Copies()[0]).toStdString());
    EXPECT_EQ(told[0].maglimit, 3u);

    WriteRawFile(damaged + "broken again\n");
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 3u);
    ASSERT_EQ(told.size(), 2u) << "a new copy is told too";
    EXPECT_NE(told[1].copy, told[0].copy);
    SetProfileDamageHandler({});
}

TEST_F(ProfileTest, WhatCouldNotBeSavedStillReadsBackInTheSession)
{
    // Both fail for the superuser too.
    const struct
    {
        const char* name;
        void (*block)(const std::string& path);
    } rows[] = {
        {"a folder where the file should be",
         [](const std::string& path) { QDir().mkpath(QString::fromStdString(path)); }},
        {"a plain file where the folder should be",
         [](const std::string& path) { std::ofstream(path.substr(0, path.rfind('/'))) << "not a folder"; }},
    };
    int n = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = m_dir.path().toStdString() + "/case" + std::to_string(n++) + "/profile.conf";
        setenv("VELMO_CONFIG", path.c_str(), 1);
        row.block(path);

        EXPECT_FALSE(WriteProfileInt("Preferences", "EW", 1));
        EXPECT_FALSE(WriteProfileString("Locations", "location0", "Thousand Oaks"));
        EXPECT_FALSE(WriteProfileString("Locations", "location1", "London"));
        const BYTE block[] = {0, 1, 0xFF};
        EXPECT_FALSE(WriteProfileBinary("Columns", "State", block, sizeof block));
        EXPECT_FALSE(WriteProfileString("Other", "gone", "soon"));

        EXPECT_EQ(GetProfileInt("Preferences", "EW", 0), 1u);
        EXPECT_EQ(GetProfileInt("preferences", "ew", 0), 1u) << "names match as the store's do";
        EXPECT_EQ(GetProfileString("Locations", "location0"), "Thousand Oaks");
        std::vector<BYTE> read;
        ASSERT_TRUE(GetProfileBinary("Columns", "State", read));
        EXPECT_EQ(read, std::vector<BYTE>(std::begin(block), std::end(block)));
        EXPECT_EQ(GetProfileString("Other", "gone"), "soon");

        // Removals hold too, and a later write stands beside them.
        EXPECT_FALSE(WriteProfileString("Locations", "location1", nullptr));
        EXPECT_EQ(GetProfileString("Locations", "location1", "none"), "none");
        EXPECT_EQ(GetProfileString("Locations", "location0"), "Thousand Oaks");
        EXPECT_FALSE(WriteProfileString("Other", nullptr, nullptr));
        EXPECT_FALSE(WriteProfileInt("OTHER", "kept", 4));
        EXPECT_EQ(GetProfileString("Other", "gone", "none"), "none");
        EXPECT_EQ(GetProfileInt("Other", "kept", 0), 4u);
    }
}

TEST_F(ProfileTest, TheFirstSaveThatSucceedsKeepsWhatEarlierSavesCouldNot)
{
    WriteRawFile("[Preferences]\nCITYSEL=3\nMAGLIMIT=5\n[Other]\ngone=1\n");
    const std::string aside = m_path + ".aside";
    ASSERT_EQ(::rename(m_path.c_str(), aside.c_str()), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_path)));
    EXPECT_FALSE(WriteProfileInt("Preferences", "EW", 1));
    EXPECT_FALSE(WriteProfileString("Preferences", "MAGLIMIT", nullptr));
    EXPECT_FALSE(WriteProfileString("Other", nullptr, nullptr));

    // The folder goes and the file is back: the next save writes the session's values.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(m_path)));
    ASSERT_EQ(::rename(aside.c_str(), m_path.c_str()), 0);
    ASSERT_TRUE(WriteProfileInt("Preferences", "NS", 1));
    const std::string saved = ReadRawFile();
    EXPECT_NE(saved.find("EW=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("NS=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CITYSEL=3"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("MAGLIMIT"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("[Other]"), std::string::npos) << saved;

    // From now on the file answers alone: an edit of it is read.
    WriteRawFile("[Preferences]\nEW=0\n");
    EXPECT_EQ(GetProfileInt("Preferences", "EW", 9), 0u);
}

TEST_F(ProfileTest, FileAndFolderAreForTheUserAlone)
{
    // New folders and a new file.
    const std::string folder = m_dir.path().toStdString() + "/VelmoSoftware/sub";
    const std::string path = folder + "/profile.conf";
    setenv("VELMO_CONFIG", path.c_str(), 1);
    ASSERT_TRUE(WriteProfileString("Settings", "var11", "0123ABCD"));
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(m_dir.path().toStdString() + "/VelmoSoftware"), 0700u);

    // An existing file that others may read is tightened when written, not when read.
    WriteRawFile("[Preferences]\nCITYSEL=1\n");
    ASSERT_EQ(::chmod(m_path.c_str(), 0664), 0);
    setenv("VELMO_CONFIG", m_path.c_str(), 1);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 1u);
    EXPECT_EQ(ModeOf(m_path), 0664u);
    ASSERT_TRUE(WriteProfileInt("Preferences", "CITYSEL", 2));
    EXPECT_EQ(ModeOf(m_path), 0600u);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 2u);
}

// Records the save failures the store reports.
class ProfileSaveFailureTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        SetProfileSaveFailureHandler([this](const CString& path, const CString& reason) {
            m_reports.emplace_back(path.GetString(), reason.GetString());
        });
    }
    void TearDown() override
    {
        SetProfileSaveFailureHandler({});
        ProfileTest::TearDown();
    }

    std::vector<std::pair<std::string, std::string>> m_reports;
};

TEST_F(ProfileSaveFailureTest, FirstFailedSaveOfTheSessionIsReportedWithFileAndReason)
{
    ASSERT_TRUE(WriteProfileInt("Preferences", "CITYSEL", 1));
    EXPECT_TRUE(m_reports.empty()) << "a saved write reports nothing";

    // A plain file where the folder should be: nothing can be saved below it.
    WriteRawFile("not a folder");
    const std::string path = m_path + "/profile.conf";
    setenv("VELMO_CONFIG", path.c_str(), 1);
    EXPECT_FALSE(WriteProfileInt("Preferences", "CITYSEL", 2));
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].first, path);
    EXPECT_EQ(m_reports[0].second, "Not a directory");

    EXPECT_FALSE(WriteProfileString("Preferences", "CITYSEL", "3"));
    EXPECT_FALSE(WriteProfileBinary("Columns", "State", reinterpret_cast<const BYTE*>("x"), 1));
    EXPECT_EQ(m_reports.size(), 1u) << "once per session";

    EXPECT_FALSE(WriteProfileInt("Preferences", nullptr, 2)) << "a caller's slip is no save failure";
    SetProfileSaveFailureHandler([this](const CString& failed, const CString& reason) {
        m_reports.emplace_back(failed.GetString(), reason.GetString());
    });
    EXPECT_FALSE(WriteProfileInt("Preferences", "CITYSEL", 2));
    EXPECT_EQ(m_reports.size(), 2u) << "a new handler hears the next failure";
}

// Runs `write` while the process may write files of at most `bytes` bytes, as a full file
// system would take no more: the kernel refuses the rest to every user, the superuser too.
template <class F>
void WithFileSizeLimit(rlim_t bytes, F write)
{
    rlimit before = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // The signal would end the process; the failed write is what is under test.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
}

// A settings file that cannot be written: the user hears why, once, the session keeps the value
// and a file that was there keeps what it held.
TEST_F(ProfileSaveFailureTest, UnwritableFileIsReported)
{
    enum class EBlock
    {
        FullFileSystem,  // the file system takes no more than 64 bytes
        FolderAtTheFile,
        FileAtTheFolder,
        ReadOnlyFile,  // the superuser writes it anyway: not run as the superuser
    };
    const struct
    {
        const char* name;
        EBlock block;
        const char* reason;
    } rows[] = {
        {"full file system", EBlock::FullFileSystem, "File too large"},
        {"folder at the file's path", EBlock::FolderAtTheFile, "it is not a regular file"},
        {"file at the folder's path", EBlock::FileAtTheFolder, "Not a directory"},
        {"read-only file", EBlock::ReadOnlyFile, "Permission denied"},
    };
    const std::string stored = "[Locations]\nlocation0=" + std::string(200, 'L') + "\n[Preferences]\nCITYSEL=1\n";
    int n = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.block == EBlock::ReadOnlyFile && ::geteuid() == 0)
            continue;
        const std::string folder = m_dir.path().toStdString() + "/case" + std::to_string(n++);
        m_path = folder + "/profile.conf";
        setenv("VELMO_CONFIG", m_path.c_str(), 1);
        switch (row.block)
        {
        case EBlock::FolderAtTheFile: ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_path))); break;
        case EBlock::FileAtTheFolder: std::ofstream(folder) << "not a folder"; break;
        case EBlock::FullFileSystem:
        case EBlock::ReadOnlyFile:
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
            WriteRawFile(stored);
            if (row.block == EBlock::ReadOnlyFile)
            {
                ASSERT_EQ(::chmod(m_path.c_str(), 0400), 0);
            }
            break;
        }
        m_reports.clear();
        SetProfileSaveFailureHandler([this](const CString& failed, const CString& reason) {
            m_reports.emplace_back(failed.GetString(), reason.GetString());
        });

        const auto write = [&] {
            EXPECT_FALSE(WriteProfileInt("Preferences", "CITYSEL", 2));
            EXPECT_FALSE(WriteProfileString("Locations", "location1", "London"));
            if (row.block == EBlock::FullFileSystem || row.block == EBlock::ReadOnlyFile)
            {
                EXPECT_EQ(ReadRawFile(), stored) << "the file keeps what it held";
                EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden),
                          QStringList{QStringLiteral("profile.conf")})
                    << "no half-written copy stays behind";
            }
            EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 2u) << "the session keeps the value";
        };
        if (row.block == EBlock::FullFileSystem)
            WithFileSizeLimit(64, write);
        else
            write();
        ASSERT_EQ(m_reports.size(), 1u) << "told once";
        EXPECT_EQ(m_reports[0].first, m_path);
        EXPECT_EQ(m_reports[0].second, row.reason);
    }
}

TEST_F(ProfileSaveFailureTest, ABurstThatCannotBeSavedIsReportedOnceAtItsEnd)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_path)));
    {
        CProfileWriteBurst burst;
        EXPECT_TRUE(WriteProfileInt("Preferences", "EW", 1));
        EXPECT_TRUE(WriteProfileString("Locations", "location0", "Thousand Oaks"));
        EXPECT_TRUE(m_reports.empty()) << "nothing is saved yet";
    }
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].first, m_path);
    EXPECT_EQ(GetProfileInt("Preferences", "EW", 0), 1u) << "the session keeps the values";
    EXPECT_EQ(GetProfileString("Locations", "location0"), "Thousand Oaks");

    // A second burst that cannot be saved, and a write after it, are not told again.
    {
        CProfileWriteBurst burst;
        EXPECT_TRUE(WriteProfileInt("Preferences", "EW", 2));
    }
    EXPECT_FALSE(WriteProfileInt("Preferences", "NS", 1));
    EXPECT_EQ(m_reports.size(), 1u) << "once per session";
    EXPECT_EQ(GetProfileInt("Preferences", "EW", 0), 2u);
}

TEST_F(ProfileSaveFailureTest, FifoInPlaceOfTheFileIsNeverWaitedOn)
{
    UINT value = 9;
    BOOL written = TRUE;
    EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(m_path, [&] {
        value = GetProfileInt("Preferences", "CITYSEL", 0);
        written = WriteProfileInt("Preferences", "CITYSEL", 1);
    }));
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(written);
    EXPECT_EQ(m_reports.size(), 1u);
}

TEST_F(ProfileTest, WritesLeaveNoTemporaryFiles)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WriteProfileInt("Preferences", "CITYSEL", i));
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{QStringLiteral("profile.conf")});
}

TEST_F(ProfileTest, ABurstOfWritesIsOneSaveOfWhatSeparateSavesWrite)
{
    const std::string start = "[Preferences]\nCITYSEL=3\nMAGLIMIT=5\n[Other]\nkept=1\n";
    const auto writeAll = [] {
        CString entry;
        for (int slot = 0; slot < 24; ++slot)
        {
            entry.Format("location%d", slot);
            EXPECT_TRUE(WriteProfileString("Locations", entry, "Zürich"));
            entry.Format("DLSID%d", slot);
            EXPECT_TRUE(WriteProfileInt("Locations", entry, slot));
        }
        const BYTE block[] = {0, 1, 0xFF};
        EXPECT_TRUE(WriteProfileBinary("Columns", "State", block, sizeof block));
        EXPECT_TRUE(WriteProfileString("Preferences", "MAGLIMIT", nullptr));
        EXPECT_TRUE(WriteProfileInt("preferences", "citysel", 1));
    };
    // Value by value, each its own save: what the burst has to leave in its file too.
    const std::string burstPath = m_path;
    m_path = m_dir.filePath(QStringLiteral("single.conf")).toStdString();
    setenv("VELMO_CONFIG", m_path.c_str(), 1);
    WriteRawFile(start);
    writeAll();
    const std::string separately = ReadRawFile();

    m_path = burstPath;
    setenv("VELMO_CONFIG", m_path.c_str(), 1);
    WriteRawFile(start);
    CFileSaveCounter saves(m_path);
    {
        CProfileWriteBurst burst;
        {
            CProfileWriteBurst nested;
            std::thread(writeAll).join();  // held from every thread
        }
        EXPECT_EQ(saves.Saves(), 0) << "held until the outermost burst ends";
        EXPECT_EQ(ReadRawFile(), start);
        EXPECT_EQ(GetProfileString("Locations", "location23"), "Zürich") << "read back at once";
        EXPECT_EQ(GetProfileString("Preferences", "MAGLIMIT", "gone"), "gone");
        std::thread([] { EXPECT_EQ(GetProfileInt("Locations", "DLSID23", 0), 23u) << "on every thread"; }).join();
    }
    EXPECT_EQ(saves.Saves(), 1);
    EXPECT_EQ(ReadRawFile(), separately);
}

// A burst that has ended holds nothing more: the next write is saved at once, and a burst opened
// again is one save of its own.
TEST_F(ProfileTest, EachBurstIsOneSaveAndWritesBetweenThemAreSavedAtOnce)
{
    CFileSaveCounter saves(m_path);
    for (int burstNo = 1; burstNo <= 2; ++burstNo)
    {
        SCOPED_TRACE(burstNo);
        const std::string number = std::to_string(burstNo);
        const int before = saves.Saves();
        {
            CProfileWriteBurst burst;
            EXPECT_TRUE(WriteProfileInt("Preferences", "CITYSEL", burstNo));
            EXPECT_TRUE(WriteProfileInt("Preferences", "MAGLIMIT", burstNo));
            EXPECT_EQ(saves.Saves(), before) << "held";
        }
        EXPECT_EQ(saves.Saves(), before + 1) << "one save at the burst's end";
        EXPECT_NE(ReadRawFile().find("MAGLIMIT=" + number), std::string::npos) << ReadRawFile();

        EXPECT_TRUE(WriteProfileInt("Preferences", "EW", burstNo));
        EXPECT_EQ(saves.Saves(), before + 2) << "outside a burst, saved at once";
        EXPECT_NE(ReadRawFile().find("EW=" + number), std::string::npos) << ReadRawFile();
    }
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
