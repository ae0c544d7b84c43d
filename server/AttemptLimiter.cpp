#include "server/AttemptLimiter.h"

#include <algorithm>

namespace velmo::server {

namespace {

// Above this many keys, entries whose window has passed are dropped, so that a flood of
// addresses or invented accounts cannot grow the tables without bound.
constexpr std::size_t kForgetAbove = 10000;

}  // namespace

CAttemptLimiter::CAttemptLimiter(int maxAttempts, int windowSeconds, std::function<std::time_t()> clock)
    : m_nMaxAttempts(std::max(1, maxAttempts)), m_nWindowSeconds(std::max(1, windowSeconds)), m_clock(std::move(clock))
{}

int CAttemptLimiter::WaitOf(CTimes& times, std::time_t now) const
{
    while (!times.empty() && times.front() + m_nWindowSeconds <= now)
        times.pop_front();
    if (static_cast<int>(times.size()) < m_nMaxAttempts)
        return 0;
    // Free again when the oldest attempt that keeps the count at the limit leaves the window.
    const std::time_t freeAt = times[times.size() - static_cast<std::size_t>(m_nMaxAttempts)] + m_nWindowSeconds;
    return static_cast<int>(std::max<std::time_t>(1, freeAt - now));
}

int CAttemptLimiter::RetryAfter(const std::string& address, const std::string& account)
{
    std::lock_guard lock(m_mutex);
    const std::time_t now = m_clock();
    const auto byAddress = m_byAddress.find(address);
    if (byAddress == m_byAddress.end())
        return 0;
    int wait = WaitOf(byAddress->second, now);
    // Only an address with failures of its own in the window is held back by the account.
    const bool failing = !byAddress->second.empty();
    if (const auto found = m_byAccount.find(account); failing && !account.empty() && found != m_byAccount.end())
        wait = std::max(wait, WaitOf(found->second, now));
    return wait;
}

void CAttemptLimiter::Forget(std::unordered_map<std::string, CTimes>& table, std::time_t now)
{
    if (table.size() <= kForgetAbove)
        return;
    for (auto it = table.begin(); it != table.end();)
    {
        if (it->second.empty() || it->second.back() + m_nWindowSeconds <= now)
            it = table.erase(it);
        else
            ++it;
    }
}

void CAttemptLimiter::Count(const std::string& address, const std::string& account)
{
    std::lock_guard lock(m_mutex);
    const std::time_t now = m_clock();
    Forget(m_byAddress, now);
    Forget(m_byAccount, now);
    const auto add = [&](CTimes& times) {
        times.push_back(now);
        // Only the last m_nMaxAttempts times decide anything.
        while (static_cast<int>(times.size()) > m_nMaxAttempts)
            times.pop_front();
    };
    add(m_byAddress[address]);
    if (!account.empty())
        add(m_byAccount[account]);
}

}  // namespace velmo::server
