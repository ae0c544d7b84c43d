#include "controls/CPUTicker.h"

#include <cmath>
#include <ctime>

#include "platform/settings/Profile.h"

IMPLEMENT_DYNAMIC(CCPUTicker, CObject)

BOOL CCPUTicker::m_bProbed = FALSE;
BOOL CCPUTicker::m_bCounterAvailable = FALSE;
BOOL CCPUTicker::m_bNTFamily = FALSE;
BOOL CCPUTicker::m_bFrequencyKnown = FALSE;
double CCPUTicker::m_dFrequency = 0.0;
double CCPUTicker::m_dReadDelayNs = 0.0;
double CCPUTicker::m_dDeviation = 0.0;

namespace {
constexpr const char* kSection = "CPUSpeed";

BOOL MonotonicNanoseconds(LONGLONG* value)
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return FALSE;
    *value = static_cast<LONGLONG>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return TRUE;
}

LONGLONG ReadMonotonic()
{
    LONGLONG value = 0;
    return MonotonicNanoseconds(&value) ? value : 0;
}

CPUTickerClock SystemClock()
{
    CPUTickerClock clock;
    clock.probeCounter = []() -> BOOL {
        // Available when a later reading is greater than an earlier one.
        const LONGLONG first = ReadMonotonic();
        for (int i = 0; i < 1000; ++i)
            if (ReadMonotonic() > first)
                return TRUE;
        return FALSE;
    };
    clock.probeNTFamily = []() -> BOOL { return TRUE; };
    clock.readCounter = ReadMonotonic;
    clock.performanceFrequency = [](LONGLONG* frequency) -> BOOL {
        *frequency = 1000000000LL;
        return TRUE;
    };
    clock.performanceCounter = MonotonicNanoseconds;
    clock.sleep = [](DWORD ms) {
        timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0)
        {}
    };
    return clock;
}

CPUTickerClock& Clock()
{
    static CPUTickerClock clock = SystemClock();
    return clock;
}

int TruncateToInt(double value)
{
    if (!std::isfinite(value) || value <= -2147483648.0 || value >= 2147483648.0)
        return 0;
    return static_cast<int>(value);
}
}  // namespace

void CCPUTicker::SetClockForTesting(const CPUTickerClock& clock)
{
    CPUTickerClock installed = SystemClock();
    if (clock.probeCounter)
        installed.probeCounter = clock.probeCounter;
    if (clock.probeNTFamily)
        installed.probeNTFamily = clock.probeNTFamily;
    if (clock.readCounter)
        installed.readCounter = clock.readCounter;
    if (clock.performanceFrequency)
        installed.performanceFrequency = clock.performanceFrequency;
    if (clock.performanceCounter)
        installed.performanceCounter = clock.performanceCounter;
    if (clock.sleep)
        installed.sleep = clock.sleep;
    Clock() = installed;
    m_bProbed = m_bCounterAvailable = m_bNTFamily = m_bFrequencyKnown = FALSE;
    m_dFrequency = m_dReadDelayNs = m_dDeviation = 0.0;
}

BOOL CCPUTicker::ProbeCounter()
{
    return Clock().probeCounter();
}

BOOL CCPUTicker::ProbeNTFamily()
{
    return Clock().probeNTFamily();
}

CCPUTicker::CCPUTicker()
{
    if (!m_bProbed)
    {
        m_bProbed = TRUE;
        m_bCounterAvailable = ProbeCounter();
        m_bNTFamily = ProbeNTFamily();
    }
}

CCPUTicker::CCPUTicker(const CCPUTicker& other) : CObject(other), m_nTicks(other.m_nTicks) {}

void CCPUTicker::ReadCounter()
{
    // No interrupt masking here in any case: the clock needs none.
    m_nTicks = m_bCounterAvailable ? Clock().readCounter() : 0;
}

BOOL CCPUTicker::CalibrateFrequency(double* frequency, double* deviation, UINT intervalMs, UINT maxRepetitions)
{
    LONGLONG performanceFrequency = 0;
    if (!Clock().performanceFrequency(&performanceFrequency))
        return FALSE;
    const LONGLONG intervalTicks = performanceFrequency * static_cast<LONGLONG>(intervalMs) / 1000;
    CCPUTicker start, end;
    auto measure = [&]() -> double {
        LONGLONG now = 0;
        Clock().performanceCounter(&now);
        const LONGLONG deadline = now + intervalTicks;
        start.ReadCounter();
        do
            Clock().performanceCounter(&now);
        while (now < deadline);
        end.ReadCounter();
        return static_cast<double>(end.m_nTicks - start.m_nTicks) * 1000.0 / intervalMs;
    };
    double running = measure();
    double sum = 0.0, mean = 0.0;
    UINT repetitions = 0;
    do
    {
        const double estimate = measure();
        running = (estimate + running) / 2.0;
        sum += std::fabs(estimate - running);
        ++repetitions;
        mean = sum / repetitions;
    } while (mean > *deviation && repetitions < maxRepetitions);
    *deviation = mean;
    *frequency = running;
    return TRUE;
}

void CCPUTicker::CalibrateReadDelay()
{
    CCPUTicker first, second;
    const DWORD pauses[5] = {0, 0, 200, 50, 500};
    double sum = 0.0;
    for (DWORD pause : pauses)
    {
        if (pause)
            Clock().sleep(pause);
        first.ReadCounter();
        second.ReadCounter();
        sum += (second.GetSeconds() - first.GetSeconds()) * 1000000.0;
    }
    const int delay = TruncateToInt(sum * 200.0);
    m_dReadDelayNs = delay;
    WriteProfileInt(kSection, "NanoSecsDelay", delay);
}

double CCPUTicker::GetSeconds()
{
    const UINT kHz = GetProfileInt(kSection, "KHz", 0);
    if (kHz != 0)
    {
        m_dFrequency = kHz * 1000.0;
        m_dReadDelayNs = static_cast<int>(GetProfileInt(kSection, "NanoSecsDelay", 0));
        m_bFrequencyKnown = TRUE;
    }
    else if (!m_bFrequencyKnown)
    {
        if (!CalibrateFrequency(&m_dFrequency, &m_dDeviation, 1000, 20))
            return 0.0;
        // A counter that never moves measures 0 ticks per second: nothing to divide by, so
        // nothing is kept or stored and the next call measures again.
        if (!(m_dFrequency > 0.0))
            return 0.0;
        m_bFrequencyKnown = TRUE;
        CalibrateReadDelay();
        WriteProfileInt(kSection, "KHz", TruncateToInt(m_dFrequency / 1000.0));
    }
    if (!(m_dFrequency > 0.0))
        return 0.0;
    return static_cast<double>(m_nTicks) / m_dFrequency;
}

double CCPUTicker::ElapsedMicroseconds(double laterSeconds, double earlierSeconds)
{
    const double result = (laterSeconds - earlierSeconds) * 1000000.0 - m_dReadDelayNs / 1000.0;
    return result < 0.0 ? 0.0 : result;
}
