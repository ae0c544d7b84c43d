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
        for (const char* name : {"VELMO_DATA_DIR", "XDG_DATA_HOME", "HOME"})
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

TEST_F(DataFilesTest, DataDirOverrideWins)
{
    setenv("VELMO_DATA_DIR", m_root.c_str(), 1);
    EXPECT_EQ(GetAssetFolder(), m_root.c_str());
    EXPECT_EQ(GetAssetFilePath("dsh.dat"), (m_root / "dsh.dat").c_str());
    EXPECT_EQ(GetAssetFilePath("velmorazoraridoz.la"), (m_root / "velmorazoraridoz.la").c_str());
}

TEST_F(DataFilesTest, BuildTreeDataForATestProgram)
{
    unsetenv("VELMO_DATA_DIR");
    const std::string buildData = VELMO_BINARY_DIR;
    EXPECT_EQ(GetAssetFolder(), buildData.c_str()) << "this test runs from the build tree";
    EXPECT_EQ(GetAssetFilePath("no-such-asset.bin"), (buildData + "/no-such-asset.bin").c_str());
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
