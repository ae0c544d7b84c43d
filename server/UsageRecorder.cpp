/*
 * Batches received usage records: Add appends to a shared queue under one mutex, and a writer
 * thread started in the constructor wakes on a timer, a full batch, a flush request or a stop. It
 * then takes the whole queue and stores it with the lock released. The queued and written counters
 * let Flush wait for the records queued before it. Stop wakes the writer for a last pass and joins
 * it.
 */
#include "server/UsageRecorder.h"

#include <chrono>
#include <string>

namespace velmo::server {

namespace {

constexpr std::time_t kPruneEverySeconds = 600;

}  // namespace

// m_writer is the last member declared, so the thread starts only after the mutex, queue and
// options it reads exist.
CUsageRecorder::CUsageRecorder(CServerDatabase& database, CUsageOptions options)
    : m_database(database), m_options(std::move(options)), m_writer([this] { WriteLoop(); })
{}

CUsageRecorder::~CUsageRecorder()
{
    Stop();
}

void CUsageRecorder::Add(const std::string& usageText)
{
    const std::time_t now = m_options.m_clock();
    std::lock_guard lock(m_mutex);
    if (m_bStop)
        return;
    m_queue.push_back(CReceivedUsage{usageText, static_cast<std::int64_t>(now)});
    ++m_nQueued;
    if (static_cast<int>(m_queue.size()) >= m_options.m_nBatchRecords)
        m_wake.notify_one();
}

void CUsageRecorder::Flush()
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t target = m_nQueued;
    m_bFlushWanted = true;
    m_wake.notify_one();
    // m_nWritten also grows for a batch the database refused, so Flush returns after a failed
    // store too.
    m_written.wait(lock, [&] { return m_nWritten >= target; });
}

void CUsageRecorder::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_one();
    if (m_writer.joinable())
        m_writer.join();
}

void CUsageRecorder::WriteQueued(std::unique_lock<std::mutex>& lock)
{
    std::vector<CReceivedUsage> batch;
    batch.swap(m_queue);
    const std::time_t now = m_options.m_clock();
    // m_lastPrune starts at 0, so the first pass prunes; later passes prune at most once every 600
    // seconds.
    const bool prune = now - m_lastPrune >= kPruneEverySeconds;
    m_bFlushWanted = false;
    // The database work runs unlocked, so Add does not wait for it.
    lock.unlock();
    if (!batch.empty() && !m_database.AddUsageRecords(batch))
        m_options.m_log("cannot store " + std::to_string(batch.size()) + " usage records: " + m_database.LastError());
    // With 400 days kept, records older than now minus 34,560,000 seconds are deleted.
    if (prune)
        m_database.DeleteUsageRecordsBefore(static_cast<std::int64_t>(now) -
                                            static_cast<std::int64_t>(m_options.m_nDaysKept) * 86400);
    lock.lock();
    if (prune)
        m_lastPrune = now;
    m_nWritten += batch.size();
    m_written.notify_all();
}

void CUsageRecorder::WriteLoop()
{
    std::unique_lock lock(m_mutex);
    while (true)
    {
        m_wake.wait_for(lock, std::chrono::milliseconds(m_options.m_nFlushMilliseconds), [this] {
            return m_bStop || m_bFlushWanted || static_cast<int>(m_queue.size()) >= m_options.m_nBatchRecords;
        });
        // Read before the last write, so the pass that sees the stop still stores the queue.
        const bool stop = m_bStop;
        WriteQueued(lock);
        if (stop)
            return;
    }
}

}  // namespace velmo::server
