#pragma once
// A stopwatch of counter-tick resolution. On this platform the counter is the monotonic clock
// in nanoseconds (no privileged instruction is ever run) and the "performance counter" that
// calibrates it is the same clock; the frequency found is kept in the profile section
// "CPUSpeed" ("KHz", "NanoSecsDelay") so that later runs skip the calibration.

#include <functional>

#include "platform/core/WinTypes.h"
#include "platform/ui/Object.h"

// What the ticker reads; tests replace it.
struct CPUTickerClock
{
    std::function<BOOL()> probeCounter;     // the counter can be read
    std::function<BOOL()> probeNTFamily;    // readings need no interrupt masking
    std::function<LONGLONG()> readCounter;  // counter ticks
    std::function<BOOL(LONGLONG*)> performanceFrequency;
    std::function<BOOL(LONGLONG*)> performanceCounter;
    std::function<void(DWORD)> sleep;  // milliseconds
};

class CCPUTicker : public CObject
{
    DECLARE_DYNAMIC(CCPUTicker)
public:
    CCPUTicker();
    CCPUTicker(const CCPUTicker& other);
    CCPUTicker& operator=(const CCPUTicker& other) = default;
    ~CCPUTicker() override = default;

    BOOL IsCounterAvailable() const { return m_bCounterAvailable; }
    void ReadCounter();
    // The reading in seconds; the first call of a process without a stored "KHz" calibrates
    // (about 22 s). 0.0 when no frequency can be had.
    double GetSeconds();
    // Microseconds between two GetSeconds results less the read delay, never below 0.
    static double ElapsedMicroseconds(double laterSeconds, double earlierSeconds);
    static BOOL CalibrateFrequency(double* frequency, double* deviation, UINT intervalMs, UINT maxRepetitions);
    static void CalibrateReadDelay();

    LONGLONG m_nTicks = 0;

    static BOOL m_bProbed;
    static BOOL m_bCounterAvailable;
    static BOOL m_bNTFamily;
    static BOOL m_bFrequencyKnown;
    static double m_dFrequency;
    static double m_dReadDelayNs;
    static double m_dDeviation;

    // Tests: installs a clock (empty members keep the system's) and forgets every class-wide
    // value, as at program load.
    static void SetClockForTesting(const CPUTickerClock& clock);

private:
    static BOOL ProbeCounter();
    static BOOL ProbeNTFamily();
};
