// The log-in limiter's sliding window, on a clock the test sets.

#include "server/AttemptLimiter.h"

#include <gtest/gtest.h>

namespace {

using velmo::server::CAttemptLimiter;

TEST(AttemptLimiter, AnAttemptLeavesTheWindowAtItsExactEnd)
{
    // Two attempts a minute on one account from one address, made at 0 s and 10 s: the first
    // leaves the window at 60 s, not 61 s. Another address failed once at 10 s on another account.
    struct Row
    {
        int second;
        int retryAfter;  // seconds
    };
    const Row rows[] = {{10, 50}, {59, 1}, {60, 0}, {69, 0}};
    for (const Row& row : rows)
    {
        std::time_t now = 1000;
        CAttemptLimiter limiter(2, 60, [&now] { return now; });
        limiter.Count("192.0.2.1", "ada@example.org");
        now += 10;
        limiter.Count("192.0.2.1", "ada@example.org");
        limiter.Count("198.51.100.7", "bob@example.org");
        now = 1000 + row.second;
        EXPECT_EQ(limiter.RetryAfter("192.0.2.1", ""), row.retryAfter) << "address at " << row.second << " s";
        EXPECT_EQ(limiter.RetryAfter("198.51.100.7", "ada@example.org"), row.retryAfter)
            << "account at " << row.second << " s";
    }
}

// An account at its limit holds back the addresses that fail, never one that does not: nobody
// can lock another's account out.
TEST(AttemptLimiter, AnAccountAtItsLimitHoldsBackOnlyFailingAddresses)
{
    std::time_t now = 1000;
    CAttemptLimiter limiter(2, 60, [&now] { return now; });
    limiter.Count("192.0.2.1", "ada@example.org");
    limiter.Count("192.0.2.1", "ada@example.org");
    limiter.Count("198.51.100.7", "bob@example.org");
    struct Row
    {
        const char* name;
        const char* address;
        const char* account;
        int retryAfter;  // seconds
    };
    const Row rows[] = {
        {"the address at its limit", "192.0.2.1", "ada@example.org", 60},
        {"an address failing once elsewhere", "198.51.100.7", "ada@example.org", 60},
        {"that address on an account below its limit", "198.51.100.7", "carol@example.org", 0},
        {"an address that has not been failing", "203.0.113.5", "ada@example.org", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(limiter.RetryAfter(row.address, row.account), row.retryAfter) << row.name;
}

}  // namespace
