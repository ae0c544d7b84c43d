/*
 * Counts each refusal by kind under one mutex and turns the counts into log lines: Refused, Tick
 * and WriteCounted all lock and call Write with the clock's current time. Write says nothing while
 * nothing is counted, otherwise at most once per kInterval unless forced, and then zeroes the
 * counts.
 */
#include "server/OverloadLog.h"

#include <numeric>
#include <string>

namespace velmo::server {

namespace {

// Indexed by the ERefusal value, so this order must follow the enum's order.
const char* const kRefusalText[REFUSAL_KINDS] = {"too many connections open", "no descriptor left", "no free worker",
                                                 "out of memory"};

}  // namespace

COverloadLog::COverloadLog(CServerLog log, CServerClock clock) : m_log(std::move(log)), m_clock(std::move(clock)) {}

void COverloadLog::Refused(ERefusal why)
{
    std::lock_guard lock(m_mutex);
    ++m_counts[static_cast<std::size_t>(why)];
    Write(m_clock(), false);
}

void COverloadLog::Tick()
{
    std::lock_guard lock(m_mutex);
    Write(m_clock(), false);
}

void COverloadLog::WriteCounted()
{
    std::lock_guard lock(m_mutex);
    Write(m_clock(), true);
}

void COverloadLog::Write(std::chrono::steady_clock::time_point now, bool withinTheMinute)
{
    const long long total = std::accumulate(m_counts.begin(), m_counts.end(), 0LL);
    // With no line written yet, m_lastLine is empty, so the first refusal writes at once; a
    // refusal 30 s after a line only counts.
    if (total == 0 || (!withinTheMinute && m_lastLine && now < *m_lastLine + kInterval))
        return;
    std::string line =
        "overloaded: " + std::to_string(total) + (total == 1 ? " client" : " clients") + " turned away with 503 (";
    const char* separator = "";
    for (std::size_t kind = 0; kind < m_counts.size(); ++kind)
    {
        if (m_counts[kind] == 0)
            continue;
        line += separator + std::string(kRefusalText[kind]) + ": " + std::to_string(m_counts[kind]);
        separator = ", ";
    }
    m_log(line + ")");
    m_counts.fill(0);
    m_lastLine = now;
}

}  // namespace velmo::server
