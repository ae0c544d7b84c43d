#pragma once

// Where the clock changes of a tz database zone come from.

#include <cstdint>
#include <vector>

// A zone's state from one instant on.
struct CDlsZoneTransition
{
    std::int64_t m_nUtcSeconds;    // seconds since 1970-01-01 00:00 UTC
    int m_nStandardOffsetSeconds;  // the zone's standard time minus UTC, seconds
    bool m_bSummer;                // the clock runs ahead of standard time
};

class CDlsZoneSource
{
public:
    virtual ~CDlsZoneSource() = default;

    // Given zone, a tz database name, and fromUtc < toUtc in seconds since 1970 UTC.
    // Returns true with out = the state in force at fromUtc (stamped fromUtc), then every
    // transition after fromUtc up to toUtc, in time order; false with out empty when the source
    // does not know the zone.
    virtual bool ReadTransitions(const char* zone, std::int64_t fromUtc, std::int64_t toUtc,
                                 std::vector<CDlsZoneTransition>& out) const = 0;
};
