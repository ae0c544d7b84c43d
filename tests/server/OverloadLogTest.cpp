// The overload line: how many clients were turned away and why, at most once a minute, on a
// clock the test sets.

#include "server/OverloadLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace velmo::server;
using std::chrono::milliseconds;

constexpr int kTick = -1;  // a row's refusal kind: no refusal, only the loop's tick
constexpr int kStop = -2;  // ... no refusal: the server stops

struct Step
{
    long long atMilliseconds;
    int why;  // ERefusal, or kTick
    int times;
    const char* line;  // what the step writes, "" for nothing
};

void RunSteps(const std::vector<Step>& steps)
{
    std::chrono::steady_clock::time_point now{};
    std::vector<std::string> lines;
    COverloadLog overload([&lines](const std::string& line) { lines.push_back(line); }, [&now] { return now; });
    for (const Step& step : steps)
    {
        now = std::chrono::steady_clock::time_point{} + milliseconds(step.atMilliseconds);
        lines.clear();
        if (step.why == kTick)
            overload.Tick();
        if (step.why == kStop)
            overload.WriteCounted();
        for (int i = 0; i < step.times && step.why >= 0; ++i)
            overload.Refused(static_cast<ERefusal>(step.why));
        const std::vector<std::string> want =
            *step.line ? std::vector<std::string>{step.line} : std::vector<std::string>{};
        EXPECT_EQ(lines, want) << "at " << step.atMilliseconds << " ms";
    }
}

TEST(OverloadLog, AFloodIsOneLineAMinuteWithHowManyAndWhyAndTheRestAtTheStop)
{
    RunSteps({
        {0, REFUSED_TOO_MANY_OPEN, 1, "overloaded: 1 client turned away with 503 (too many connections open: 1)"},
        {1000, REFUSED_TOO_MANY_OPEN, 500, ""},
        {30000, REFUSED_NO_WORKER, 3, ""},
        {59999, kTick, 0, ""},
        {59999, REFUSED_NO_DESCRIPTOR, 1, ""},
        {60000, kTick, 0,
         "overloaded: 504 clients turned away with 503 (too many connections open: 500, no descriptor left: 1, no "
         "free worker: 3)"},
        {60001, REFUSED_NO_MEMORY, 1, ""},
        {119999, kTick, 0, ""},
        {120000, kTick, 0, "overloaded: 1 client turned away with 503 (out of memory: 1)"},
        {300000, kTick, 0, ""},
        // A flood that ends with the server within its minute is told at the stop.
        {300000, REFUSED_NO_WORKER, 1, "overloaded: 1 client turned away with 503 (no free worker: 1)"},
        {300500, REFUSED_NO_WORKER, 7, ""},
        {301000, kStop, 0, "overloaded: 7 clients turned away with 503 (no free worker: 7)"},
        {302000, kStop, 0, ""},
    });
}

// After a quiet spell the next overload is told at once again, counted from zero.
TEST(OverloadLog, ASecondOverloadAfterAQuietSpellIsToldAgain)
{
    RunSteps({
        {0, REFUSED_TOO_MANY_OPEN, 1, "overloaded: 1 client turned away with 503 (too many connections open: 1)"},
        {10000, REFUSED_TOO_MANY_OPEN, 2, ""},
        {60000, kTick, 0, "overloaded: 2 clients turned away with 503 (too many connections open: 2)"},
        {600000, kTick, 0, ""},
        {600000, REFUSED_NO_WORKER, 1, "overloaded: 1 client turned away with 503 (no free worker: 1)"},
        {600500, REFUSED_NO_WORKER, 4, ""},
        {660000, kTick, 0, "overloaded: 4 clients turned away with 503 (no free worker: 4)"},
    });
}

}  // namespace
