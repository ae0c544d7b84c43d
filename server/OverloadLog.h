#pragma once
// Tells the operator that the server turns clients away with 503: the first refusal at once,
// then at most one line a minute with how many were turned away since the last line and why, and
// what is still counted when the server stops. A flood costs a counter, never a line per client.
// Called from any thread.

#include "server/ServerLog.h"

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace velmo::server {

enum ERefusal
{
    REFUSED_TOO_MANY_OPEN,  // the connection limit is reached
    REFUSED_NO_DESCRIPTOR,  // the process has no descriptor left
    REFUSED_NO_WORKER,      // every worker is busy and the queue full
    REFUSED_NO_MEMORY,
    REFUSAL_KINDS
};

using CServerClock = std::function<std::chrono::steady_clock::time_point()>;

class COverloadLog
{
public:
    static constexpr std::chrono::seconds kInterval{60};

    COverloadLog(CServerLog log, CServerClock clock);

    // Counts one client turned away; writes the line at once when none was written within the
    // last minute.
    void Refused(ERefusal why);
    // Writes what was counted since the last line once its minute has passed (called often, e.g.
    // by the event loop's sweep).
    void Tick();
    // Writes what was counted since the last line at once, its minute passed or not: the server
    // stops, and no later line would tell it.
    void WriteCounted();

private:
    // Writes the line of what was counted, if anything was, once its minute has passed or, with
    // `withinTheMinute`, at once (m_mutex held).
    void Write(std::chrono::steady_clock::time_point now, bool withinTheMinute);

    CServerLog m_log;
    CServerClock m_clock;
    std::mutex m_mutex;
    std::array<long long, REFUSAL_KINDS> m_counts{};  // since the last line
    std::optional<std::chrono::steady_clock::time_point> m_lastLine;
};

}  // namespace velmo::server
