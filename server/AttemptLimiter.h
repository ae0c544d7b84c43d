#pragma once
// Counts failed log-ins and sign-ups per client address and per account over a sliding window;
// once either count reaches the limit, further attempts wait (429 with Retry-After). The log-in
// form, the location-list request and the sign-up request share one limiter.

#include <cstddef>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmo::server {

class CAttemptLimiter
{
public:
    CAttemptLimiter(int maxAttempts, int windowSeconds, std::function<std::time_t()> clock);

    // 0 when the address and the account may try now, else the seconds until they may.
    int RetryAfter(const std::string& address, const std::string& account);
    // Counts one attempt that failed (or, for sign-ups, any attempt).
    void Count(const std::string& address, const std::string& account);

private:
    using CTimes = std::deque<std::time_t>;
    int WaitOf(CTimes& times, std::time_t now) const;
    void Forget(std::unordered_map<std::string, CTimes>& table, std::time_t now);

    int m_nMaxAttempts;
    int m_nWindowSeconds;
    std::function<std::time_t()> m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, CTimes> m_byAddress;
    std::unordered_map<std::string, CTimes> m_byAccount;
};

}  // namespace velmo::server
