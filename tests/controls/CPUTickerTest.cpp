/*
 * Tests CCPUTicker's counter reads, its frequency calibration and the caching of the calibrated
 * frequency in the profile. Each test swaps the shared static clock for fake lambdas through
 * SetClockForTesting, so calibration is driven by counts rather than real time. The fixture gives
 * every test an empty profile file, and TearDown puts the system clock back.
 */
#include "controls/CPUTicker.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/settings/Profile.h"

namespace {
// A profile file of its own per test, and the system clock back afterwards.
class CPUTickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps parallel test processes off each other's profile. Removing the file
        // first drops any KHz stored by an earlier run, which would otherwise skip calibration.
        m_path = std::filesystem::temp_directory_path() / ("controls_ticker_" + std::to_string(::getpid()) + ".conf");
        std::filesystem::remove(m_path);
        setenv("VELMO_CONFIG", m_path.c_str(), 1);
    }
    void TearDown() override
    {
        // The clock is static and shared by every ticker, so an empty clock here keeps later tests
        // on the system clock.
        CCPUTicker::SetClockForTesting({});
        std::filesystem::remove(m_path);
        unsetenv("VELMO_CONFIG");
    }

    // A performance counter of 1000 ticks per second advancing one tick per query, and a
    // counter running `ratio` ticks per performance tick.
    CPUTickerClock FakeClock(LONGLONG ratio)
    {
        CPUTickerClock clock;
        clock.probeCounter = [] { return TRUE; };
        // Reading the counter does not advance the performance count, so with ratio 3000 against
        // 1000 performance ticks per second the counter runs at 3,000,000 ticks per second.
        clock.readCounter = [this, ratio] { return m_performance * ratio; };
        clock.performanceFrequency = [](LONGLONG* f) {
            *f = 1000;
            return TRUE;
        };
        clock.performanceCounter = [this](LONGLONG* now) {
            *now = ++m_performance;
            return TRUE;
        };
        // Sleeps are only recorded, so calibration costs no real time and its requested delays can
        // be compared.
        clock.sleep = [this](DWORD ms) { m_sleeps.push_back(ms); };
        return clock;
    }

    std::filesystem::path m_path;
    LONGLONG m_performance = 0;
    std::vector<DWORD> m_sleeps;
};

TEST_F(CPUTickerTest, NoCounterReadsZeroAndProbesOnce)
{
    int probes = 0;
    CPUTickerClock clock;
    clock.probeCounter = [&probes] {
        ++probes;
        return FALSE;
    };
    CCPUTicker::SetClockForTesting(clock);
    CCPUTicker first;
    EXPECT_FALSE(first.IsCounterAvailable());
    first.ReadCounter();
    EXPECT_EQ(first.m_nTicks, 0);
    CCPUTicker second;
    CCPUTicker copy(second);
    // Three tickers, one of them a copy, probe once between them, so the probe result is held
    // statically.
    EXPECT_EQ(probes, 1);
}

TEST_F(CPUTickerTest, StoredFrequencySkipsCalibration)
{
    CPUTickerClock clock;
    clock.performanceFrequency = [](LONGLONG*) -> BOOL {
        ADD_FAILURE() << "calibrated although KHz is stored";
        return FALSE;
    };
    CCPUTicker::SetClockForTesting(clock);
    // 2400000 KHz is 2.4e9 ticks per second, so 4.8e9 ticks give 2 s. The 40 ns delay is taken off
    // each elapsed time: 1 s is 1e6 µs minus 0.04 µs.
    WriteProfileInt("CPUSpeed", "KHz", 2400000);
    WriteProfileInt("CPUSpeed", "NanoSecsDelay", 40);
    CCPUTicker ticker;
    ticker.m_nTicks = 4800000000LL;
    EXPECT_DOUBLE_EQ(ticker.GetSeconds(), 2.0);
    EXPECT_NEAR(CCPUTicker::ElapsedMicroseconds(2.0, 1.0), 999999.96, 1e-6);
    // A negative span gives zero.
    EXPECT_EQ(CCPUTicker::ElapsedMicroseconds(1.0, 2.0), 0.0);
    EXPECT_EQ(CCPUTicker::ElapsedMicroseconds(1.00000001, 1.0), 0.0);  // shorter than the delay
}

TEST_F(CPUTickerTest, CalibratesOnceAndStoresTheResult)
{
    CCPUTicker::SetClockForTesting(FakeClock(3000));
    CCPUTicker ticker;
    ticker.m_nTicks = 6000000;
    EXPECT_DOUBLE_EQ(ticker.GetSeconds(), 2.0);
    // 6,000,000 ticks at 3,000,000 Hz give the 2 s above.
    EXPECT_DOUBLE_EQ(CCPUTicker::m_dFrequency, 3000000.0);
    EXPECT_EQ(CCPUTicker::m_dDeviation, 0.0);  // equal intervals: the loop ends after one repeat
    EXPECT_EQ(m_sleeps, (std::vector<DWORD>{200, 50, 500}));
    // Stored in kilohertz, 3,000,000 Hz becomes 3000.
    EXPECT_EQ(GetProfileInt("CPUSpeed", "KHz", -1), 3000u);
    EXPECT_EQ(GetProfileInt("CPUSpeed", "NanoSecsDelay", -1), 0u);
    // The next call takes the stored value.
    WriteProfileInt("CPUSpeed", "KHz", 6000);
    EXPECT_DOUBLE_EQ(ticker.GetSeconds(), 1.0);
}

TEST_F(CPUTickerTest, CalibrationLoopAveragesUntilTolerance)
{
    // Intervals alternate between two counts: the running value is averaged repeatedly.
    int interval = 0;
    CPUTickerClock clock = FakeClock(1);
    LONGLONG counter = 0;
    clock.readCounter = [&] {
        // Start readings are even calls, end readings odd ones.
        const bool end = (interval++ % 2) == 1;
        if (end)
            counter += (interval / 2) % 2 ? 1000 : 2000;
        return counter;
    };
    CCPUTicker::SetClockForTesting(clock);
    double frequency = 0.0, deviation = 0.0;
    ASSERT_TRUE(CCPUTicker::CalibrateFrequency(&frequency, &deviation, 1000, 3));
    // Eight readings are four intervals of a start and an end each.
    EXPECT_EQ(interval, 8);  // first interval and three repetitions
    EXPECT_GT(deviation, 0.0);
    EXPECT_GT(frequency, 1000.0);
    EXPECT_LT(frequency, 2000.0);
}

TEST_F(CPUTickerTest, NoPerformanceCounterWritesNothing)
{
    CPUTickerClock clock = FakeClock(10);
    clock.performanceFrequency = [](LONGLONG*) { return FALSE; };
    CCPUTicker::SetClockForTesting(clock);
    CCPUTicker ticker;
    ticker.ReadCounter();
    EXPECT_EQ(ticker.GetSeconds(), 0.0);
    EXPECT_FALSE(CCPUTicker::m_bFrequencyKnown);
    // The default of -1 coming back shows the key was never written.
    EXPECT_EQ(GetProfileInt("CPUSpeed", "KHz", -1), static_cast<UINT>(-1));
}

TEST_F(CPUTickerTest, StoppedCounterGivesZeroWithoutDividing)
{
    // Ratio 0 keeps the counter at zero, so calibration measures zero ticks and nothing is stored.
    CCPUTicker::SetClockForTesting(FakeClock(0));
    CCPUTicker ticker;
    EXPECT_EQ(ticker.GetSeconds(), 0.0);
    EXPECT_FALSE(CCPUTicker::m_bFrequencyKnown);
    EXPECT_EQ(GetProfileInt("CPUSpeed", "KHz", -1), static_cast<UINT>(-1));
}

TEST_F(CPUTickerTest, SystemClockIsAvailableAndMonotonic)
{
    CCPUTicker::SetClockForTesting({});
    CCPUTicker a, b;
    EXPECT_TRUE(a.IsCounterAvailable());
    a.ReadCounter();
    b.ReadCounter();
    EXPECT_GE(b.m_nTicks, a.m_nTicks);
    // The system counter has already run before the first read, so it is above zero.
    EXPECT_GT(a.m_nTicks, 0);
}
}  // namespace

namespace {
TEST(CPUTickerClass, RuntimeClass)
{
    CCPUTicker::SetClockForTesting({});
    CCPUTicker ticker;
    const CRuntimeClass* runtime = ticker.GetRuntimeClass();
    EXPECT_STREQ(runtime->m_lpszClassName, "CCPUTicker");
    // A null create function means the class cannot be created dynamically.
    EXPECT_EQ(runtime->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(ticker.IsKindOf(RUNTIME_CLASS(CObject)));
}
}  // namespace
