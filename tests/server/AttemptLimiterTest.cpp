// The log-in limiter's sliding window, on a clock the test sets.

#include "server/AttemptLimiter.h"

#include <gtest/gtest.h>

namespace {

using velmo::server::CAttemptLimiter;

TEST(AttemptLimiter, AnAttemptLeavesTheWindowAtItsExactEnd)
{
    // Two attempts a minute, made at 0 s and 10 s: the first leaves the window at 60 s, not 61 s.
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
        now = 1000 + row.second;
        EXPECT_EQ(limiter.RetryAfter("192.0.2.1", ""), row.retryAfter) << "address at " << row.second << " s";
        EXPECT_EQ(limiter.RetryAfter("198.51.100.7", "ada@example.org"), row.retryAfter)
            << "account at " << row.second << " s";
    }
}

}  // namespace
