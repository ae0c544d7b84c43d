#include "platform/files/DataFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>
#include <string>

namespace fs = std::filesystem;

namespace {

// Saves and restores the environment variables a test changes; works in a fresh folder.
class DataFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("velmo-files-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const char* name : {"VELMO_DATA_DIR", "XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME"})
        {
            const char* value = std::getenv(name);
            m_saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        fs::remove_all(m_root);
    }

    fs::path m_root;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(DataFilesTest, DataDirOverrideIsTheOnlyAssetFolder)
{
    setenv("VELMO_DATA_DIR", m_root.c_str(), 1);
    EXPECT_EQ(GetAssetSearchFolders(), std::vector<CString>{CString(m_root.string())});
    EXPECT_EQ(GetAssetFilePath("dsh.dat"), (m_root / "dsh.dat").c_str());
    EXPECT_EQ(GetAssetFilePath("velmorazoraridoz.la"), (m_root / "velmorazoraridoz.la").c_str());
}

TEST_F(DataFilesTest, AssetFoldersFromTheBuildTreeToTheSystemsDataFolders)
{
    unsetenv("VELMO_DATA_DIR");
    setenv("HOME", m_root.c_str(), 1);
    const std::string program = fs::read_symlink("/proc/self/exe").parent_path().string();
    const std::string besideProgram = (fs::path(program) / "../share/velmorazoraridoz").lexically_normal().string();
    const struct
    {
        const char* name;
        const char* dataHome;            // null: unset
        const char* dataDirs;            // null: unset
        std::vector<std::string> after;  // the folders after the build tree and the program's own
    } rows[] = {
        {"defaults",
         nullptr,
         nullptr,
         {(m_root / ".local/share/velmorazoraridoz").string(), "/usr/local/share/velmorazoraridoz",
          "/usr/share/velmorazoraridoz"}},
        {"both set",
         "/x/data",
         "/a:/b/c",
         {"/x/data/velmorazoraridoz", "/a/velmorazoraridoz", "/b/c/velmorazoraridoz"}},
        {"relative and empty parts left out",
         "relative",
         "rel::/a:",
         {(m_root / ".local/share/velmorazoraridoz").string(), "/a/velmorazoraridoz"}},
        {"nothing usable in the list",
         "/x",
         ":relative",
         {"/x/velmorazoraridoz", "/usr/local/share/velmorazoraridoz", "/usr/share/velmorazoraridoz"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.dataHome ? setenv("XDG_DATA_HOME", row.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        row.dataDirs ? setenv("XDG_DATA_DIRS", row.dataDirs, 1) : unsetenv("XDG_DATA_DIRS");
        std::vector<std::string> want = {VELMO_BINARY_DIR, besideProgram};
        want.insert(want.end(), row.after.begin(), row.after.end());
        std::vector<std::string> got;
        for (const CString& folder : GetAssetSearchFolders())
            got.push_back(folder.Str());
        EXPECT_EQ(got, want);
    }
}

TEST_F(DataFilesTest, AnAssetComesFromTheFirstFolderThatHoldsIt)
{
    unsetenv("VELMO_DATA_DIR");
    setenv("XDG_DATA_HOME", (m_root / "home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (m_root / "first").string().append(":").append((m_root / "second").string()).c_str(), 1);
    for (const char* folder : {"home", "first", "second"})
        fs::create_directories(m_root / folder / "velmorazoraridoz");
    std::ofstream(m_root / "first/velmorazoraridoz/a.bin") << "a";
    std::ofstream(m_root / "second/velmorazoraridoz/a.bin") << "a";
    std::ofstream(m_root / "second/velmorazoraridoz/b.bin") << "b";
    fs::create_directories(m_root / "home/velmorazoraridoz/b.bin");  // a folder is no file

    EXPECT_EQ(GetAssetFilePath("a.bin"), (m_root / "first/velmorazoraridoz/a.bin").c_str());
    EXPECT_EQ(GetAssetFilePath("b.bin"), (m_root / "second/velmorazoraridoz/b.bin").c_str());
    EXPECT_EQ(GetAssetFilePath("no-such-asset.bin"), (std::string(VELMO_BINARY_DIR) + "/no-such-asset.bin").c_str())
        << "this test runs from the build tree, the first folder";
}

TEST_F(DataFilesTest, AMissingAssetIsSaidOnceWithTheFoldersSearched)
{
    setenv("VELMO_DATA_DIR", m_root.c_str(), 1);
    std::ofstream(m_root / "present.bin") << "x";

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(FindAssetFile("present.bin", "nothing is lost"), (m_root / "present.bin").c_str());
    EXPECT_EQ(FindAssetFile("missing.bin", "there is no music"), (m_root / "missing.bin").c_str());
    EXPECT_EQ(FindAssetFile("missing.bin", "there is no music"), (m_root / "missing.bin").c_str());
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(said.find("present.bin"), std::string::npos) << said;
    const std::string line =
        "the data file \"missing.bin\" was not found in " + m_root.string() + ": there is no music\n";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said once: " << said;
}

TEST_F(DataFilesTest, UserFilesUnderXdgDataHome)
{
    setenv("XDG_DATA_HOME", m_root.c_str(), 1);
    const fs::path folder = m_root / "VelmoRazoraridoz";
    EXPECT_EQ(GetUserFolder(), folder.c_str());
    EXPECT_FALSE(fs::exists(folder)) << "asking for the folder creates nothing";

    const CString path = GetUserFilePath("locdata.dat");
    EXPECT_EQ(path, (folder / "locdata.dat").c_str());
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(path.GetString()) << "x";
    EXPECT_TRUE(fs::exists(folder / "locdata.dat"));
    EXPECT_EQ(GetUserFilePath("locdata.dat"), path) << "an existing folder is fine";
}

TEST_F(DataFilesTest, UserFilesDefaultUnderHome)
{
    setenv("HOME", m_root.c_str(), 1);
    for (const char* xdg : {"", "relative/path"})
    {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(GetUserFolder(), (m_root / ".local/share/VelmoRazoraridoz").c_str()) << '"' << xdg << '"';
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(GetUserFilePath("locdata.dat"), (m_root / ".local/share/VelmoRazoraridoz/locdata.dat").c_str());
    EXPECT_TRUE(fs::is_directory(m_root / ".local/share/VelmoRazoraridoz"));
}

}  // namespace
