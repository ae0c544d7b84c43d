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

// While an account is at its limit, an address is held back by it only while a failure of its
// own is in the window: one that failed 60 s ago has aged out, one that failed 59 s ago has not.
TEST(AttemptLimiter, AnAddressWhoseFailuresHaveAgedOutIsLetThroughTheAccountsLimit)
{
    // Two attempts a minute. 198.51.100.7 fails on ada at 0 s, 192.0.2.1 twice at 10 s (ada at
    // its limit until 70 s), 203.0.113.5 on carol at 30 s.
    struct Row
    {
        int second;
        const char* address;
        int retryAfter;  // seconds, for ada
    };
    const Row rows[] = {
        {59, "198.51.100.7", 11},  // its failure 59 s ago: held back
        {60, "198.51.100.7", 0},   // 60 s ago: aged out, let through
        {69, "198.51.100.7", 0},   // ... to the account's last second
        {69, "203.0.113.5", 1},    // failed elsewhere 39 s ago: held back
        {69, "192.0.2.1", 1},      // at its own limit
        {70, "192.0.2.1", 0},      // the account's window ends
    };
    for (const Row& row : rows)
    {
        std::time_t now = 1000;
        CAttemptLimiter limiter(2, 60, [&now] { return now; });
        limiter.Count("198.51.100.7", "ada@example.org");
        now = 1010;
        limiter.Count("192.0.2.1", "ada@example.org");
        limiter.Count("192.0.2.1", "ada@example.org");
        now = 1030;
        limiter.Count("203.0.113.5", "carol@example.org");
        now = 1000 + row.second;
        EXPECT_EQ(limiter.RetryAfter(row.address, "ada@example.org"), row.retryAfter)
            << row.address << " at " << row.second << " s";
    }
}

// A lock-out that has passed comes again with new failures, for the address and for the account,
// and passes again at its own end.
TEST(AttemptLimiter, ALockOutThatPassedComesAgain)
{
    std::time_t now = 1000;
    CAttemptLimiter limiter(2, 60, [&now] { return now; });
    const auto fail = [&](int second, const char* address) {
        now = 1000 + second;
        limiter.Count(address, "ada@example.org");
    };
    struct Check
    {
        int second;
        const char* address;
        int retryAfter;  // seconds, for ada
    };
    const auto check = [&](const Check& row) {
        now = 1000 + row.second;
        EXPECT_EQ(limiter.RetryAfter(row.address, "ada@example.org"), row.retryAfter)
            << row.address << " at " << row.second << " s";
    };
    fail(0, "192.0.2.1");
    fail(0, "192.0.2.1");
    for (const Check& row : {Check{59, "192.0.2.1", 1}, Check{60, "192.0.2.1", 0}})
        check(row);
    // Again, without a look in between; another address fails once and meets the account's limit.
    fail(60, "192.0.2.1");
    fail(61, "192.0.2.1");
    now = 1000 + 61;
    limiter.Count("198.51.100.7", "bob@example.org");
    for (const Check& row : {Check{61, "192.0.2.1", 59}, Check{61, "198.51.100.7", 59}, Check{119, "192.0.2.1", 1},
                             Check{119, "198.51.100.7", 1}, Check{120, "192.0.2.1", 0}, Check{120, "198.51.100.7", 0}})
        check(row);
}

}  // namespace
