#pragma once
// Counts failed attempts per client address and per account over a sliding window. An address
// that reaches the limit waits (429 with Retry-After). An account that reaches it holds back only
// addresses that have been failing themselves: a correct password from an address without
// failures in the window always gets through, so nobody can lock another's account out, while a
// guesser spread over many addresses gets one try per address. The log-in form and the
// location-list request share one limiter; sign-ups have their own, per address.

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

    // 0 when `address` may try `account` now, else the seconds until it may. An empty account
    // counts the address alone.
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
