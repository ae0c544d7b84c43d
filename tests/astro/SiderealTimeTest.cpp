/*
 * Checks mean and apparent sidereal time, both in hours, against fixed values. It also checks that
 * the mean time runs on smoothly across the Julian Day where the calendar changes, and that both
 * results stay within one 24-hour turn.
 */
#include "astro/SiderealTime.h"

#include "tests/astro/AstroTestSupport.h"

#include <cmath>

TEST(SiderealTime, MeeusExamples12)
{
    // One second of time in hours, so 0.0001 * dSecondInHours allows a tenth of a millisecond.
    const double dSecondInHours = 1.0 / 3600;
    ExpectCases({
        {"12.a mean 13h10m46.3668s", [] { return MeanSiderealTime(2446895.5); }, Hms(13, 10, 46.3668),
         0.0001 * dSecondInHours, "h"},
        {"12.a apparent 13h10m46.1351s", [] { return ApparentSiderealTime(2446895.5); }, Hms(13, 10, 46.1351),
         0.0001 * dSecondInHours, "h"},
        {"12.b mean 8h34m57.0896s", [] { return MeanSiderealTime(2446896.30625); }, Hms(8, 34, 57.0896),
         0.0001 * dSecondInHours, "h"},
        {"J2000 mean 18h41m50.5484s", [] { return MeanSiderealTime(2451545.0); }, Hms(18, 41, 50.5484),
         0.0001 * dSecondInHours, "h"},
        {"before the calendar change", [] { return MeanSiderealTime(2299160.4); }, 23.1325, 0.0001, "h"},
        {"at the calendar change, 1582 Oct 15 0h", [] { return MeanSiderealTime(2299160.5); }, 1.5391, 0.0001, "h"},
        {"after the calendar change", [] { return MeanSiderealTime(2299160.6); }, 3.9457, 0.0001, "h"},
    });
}

// Across the change of calendar the mean sidereal time runs on without a jump.
TEST(SiderealTime, NoJumpAtTheCalendarChange)
{
    const double dBefore = MeanSiderealTime(2299160.4);
    const double dAfter = MeanSiderealTime(2299160.6);
    // 0.2 day is 4.8 solar hours; times the rate ratio that is about 4.8131 hours, already below
    // 24.
    const double dStep = std::fmod(0.2 * 24 * 1.00273790935, 24.0);
    // Adding 24 before fmod keeps the wrapped difference positive: 3.9457 - 23.1325 + 24 = 4.8132
    // h.
    EXPECT_WITHIN(std::fmod(dAfter - dBefore + 24.0, 24.0), dStep, 1e-6, "h");
}

TEST(SiderealTime, StaysWithinOneTurn)
{
    // About 486 samples, 12345.678 days apart, spread over 3 million days each side of 2451545.0;
    // both bounds are inclusive.
    for (double jd = 2451545.0 - 3e6; jd < 2451545.0 + 3e6; jd += 12345.678)
    {
        const double dMean = MeanSiderealTime(jd), dApparent = ApparentSiderealTime(jd);
        ASSERT_GE(dMean, 0.0);
        ASSERT_LE(dMean, 24.0);
        ASSERT_GE(dApparent, 0.0);
        ASSERT_LE(dApparent, 24.0);
    }
}
