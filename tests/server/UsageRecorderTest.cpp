// The usage records: written in batches through the write-ahead log, none lost on a stop, none
// kept longer than the days kept; and the database file's mode.

#include "server/UsageRecorder.h"

#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace velmo::server;
using velmo::test::TempSettings;

class UsageRecords : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_db.Open(m_folder.Folder() + "/server.sqlite")) << m_db.LastError(); }

    // Written every flushMilliseconds or every batchRecords records.
    CUsageOptions Options(int flushMilliseconds = 250, int batchRecords = 512)
    {
        CUsageOptions options;
        options.m_nFlushMilliseconds = flushMilliseconds;
        options.m_nBatchRecords = batchRecords;
        options.m_clock = [this] { return m_now.load(); };
        return options;
    }

    TempSettings m_folder;
    CServerDatabase m_db;
    std::atomic<std::time_t> m_now{1800000000};
};

TEST_F(UsageRecords, TheDatabaseIsTheOwnersAloneAndKeepsAWriteAheadLog)
{
    struct stat info
    {};
    ASSERT_EQ(::stat((m_folder.Folder() + "/server.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(m_db.JournalMode(), "wal");
}

TEST_F(UsageRecords, QueuedRecordsWaitForTheirBatchAndAStopLosesNone)
{
    CUsageRecorder recorder(m_db, Options(600000, 1000000));
    for (int i = 0; i < 300; ++i)
        recorder.Add("R" + std::to_string(i));
    EXPECT_TRUE(m_db.UsageRecords().empty());  // not one write per request
    recorder.Stop();
    const auto stored = m_db.UsageRecords();
    ASSERT_EQ(stored.size(), 300u);
    EXPECT_EQ(stored.front(), "R0");
    EXPECT_EQ(stored.back(), "R299");
    recorder.Add("late");  // after the stop: refused, not half-written
    EXPECT_EQ(m_db.UsageRecords().size(), 300u);
}

TEST_F(UsageRecords, AFullBatchIsWrittenWithoutWaiting)
{
    CUsageRecorder recorder(m_db, Options(600000, 50));
    for (int i = 0; i < 50; ++i)
        recorder.Add("R");
    // No flush and no interval: the full batch alone sets the writer going.
    for (int i = 0; i < 500 && m_db.UsageRecords().size() < 50; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_db.UsageRecords().size(), 50u);
}

TEST_F(UsageRecords, RecordsOlderThanTheDaysKeptAreDropped)
{
    const std::time_t day = 86400;
    ASSERT_TRUE(m_db.AddUsageRecords({{"old", m_now - 401 * day}, {"kept", m_now - 399 * day}}));
    CUsageOptions options = Options();
    options.m_nDaysKept = 400;
    CUsageRecorder recorder(m_db, options);
    recorder.Add("new");
    recorder.Flush();
    EXPECT_EQ(m_db.UsageRecords(), (std::vector<std::string>{"kept", "new"}));
}

}  // namespace
