#include "platform/files/RegularFile.h"

#include "tests/platform/files/FifoTrap.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

namespace {

class RegularFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string PathOf(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }
    std::string Write(const char* name, const std::string& bytes) const
    {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(RegularFileTest, ReadsRegularFilesUpToTheLimit)
{
    const std::string content = std::string("data\0with zero", 14) + std::string(10000, 'x');
    const struct
    {
        const char* name;
        std::string bytes;
        std::size_t limit;
        std::optional<std::string> want;
    } rows[] = {
        {"empty file", "", 10, std::string()},
        {"exactly the limit", content, content.size(), content},
        {"one byte over the limit", content, content.size() - 1, std::nullopt},
        {"far over the limit", content, 3, std::nullopt},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadRegularFile(Write("file", row.bytes).c_str(), row.limit), row.want);
    }
}

TEST_F(RegularFileTest, AnythingButARegularFileReadsAsAbsent)
{
    const struct
    {
        const char* name;
        std::string path;
        int error;
    } rows[] = {
        {"missing file", PathOf("missing"), ENOENT},      {"empty name", "", ENOENT},
        {"a folder", m_dir.path().toStdString(), EINVAL}, {"an endless device", "/dev/zero", EINVAL},
        {"an empty device", "/dev/null", EINVAL},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        errno = 0;
        EXPECT_EQ(ReadRegularFile(row.path.c_str(), 1 << 20), std::nullopt);
        EXPECT_EQ(errno, row.error);
    }
    EXPECT_EQ(ReadRegularFile(nullptr, 10), std::nullopt);
}

TEST_F(RegularFileTest, AFifoIsNeverWaitedOn)
{
    std::optional<std::string> got = std::string("unset");
    const std::string path = PathOf("locdata.dat");
    EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(path, [&] { got = ReadRegularFile(path.c_str(), 4096); }));
    EXPECT_EQ(got, std::nullopt);
}

}  // namespace
