#pragma once
// The usage records of the version checks, written in batches: the request only queues its
// record; a writer thread stores what is queued in one transaction every few hundred
// milliseconds, or at once when a batch is full, and drops records older than the days kept.
// Stopping (or destroying) the recorder stores everything still queued.

#include "server/ServerDatabase.h"
#include "server/ServerLog.h"

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmo::server {

struct CUsageOptions
{
    int m_nFlushMilliseconds = 250;
    int m_nBatchRecords = 512;  // a full batch is written without waiting
    int m_nDaysKept = 400;      // older records are deleted
    std::function<std::time_t()> m_clock = [] { return std::time(nullptr); };
    CServerLog m_log = StandardErrorLog();  // a batch that cannot be stored
};

class CUsageRecorder
{
public:
    CUsageRecorder(CServerDatabase& database, CUsageOptions options = CUsageOptions());
    ~CUsageRecorder();
    CUsageRecorder(const CUsageRecorder&) = delete;
    CUsageRecorder& operator=(const CUsageRecorder&) = delete;

    // Queues one record received now.
    void Add(const std::string& usageText);
    // Stores everything queued so far before it returns.
    void Flush();
    // Flushes and ends the writer; Add afterwards stores nothing.
    void Stop();

private:
    void WriteLoop();
    void WriteQueued(std::unique_lock<std::mutex>& lock);

    CServerDatabase& m_database;
    CUsageOptions m_options;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::vector<CReceivedUsage> m_queue;
    std::uint64_t m_nQueued = 0;   // records queued since the start
    std::uint64_t m_nWritten = 0;  // of these, stored (or given up)
    std::time_t m_lastPrune = 0;
    bool m_bFlushWanted = false;
    bool m_bStop = false;
    std::thread m_writer;
};

}  // namespace velmo::server
