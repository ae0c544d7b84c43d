/*
 * Runs every public astronomy entry on NaN, both infinities and plus or minus 1e300, so the
 * sanitizer build catches any undefined behaviour. Where a result is NaN or lies in the range
 * stated for it, the test also checks that. Calendar methods and a few event functions are only
 * called and never checked.
 */
#include "astro/Astro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Nothing validates its arguments, but no input may lead to undefined behaviour
// (the sanitizer build aborts on it): each entry runs on non-finite and huge values.
TEST(NonFiniteInput, EveryEntryRunsToTheEnd)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Both finite values are large enough to overflow any integer conversion.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300};
    for (double v : values)
    {
        SCOPED_TRACE(v);
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        double s = 0.0;
        // The calendar fields are not checked; the call must only complete.
        CJulianDate(v, 1).ToCalendar(y, mo, d, h, mi, s);
        const CJulianDate date(v, 1);
        (void)date.GetWeekday();
        (void)date.GetDaysInMonth();
        (void)date.GetDayOfYear();
        (void)date.GetFractionalYear();
        EXPECT_TRUE(std::isnan(Normalize360(v)) || (Normalize360(v) >= 0.0 && Normalize360(v) <= 360.0));
        // Each result is NaN or lies in the range its header gives; "any" where none is given.
        const double any = inf;
        struct Result
        {
            const char* name;
            double value, lo, hi;
        };
        const Result results[] = {
            {"TrueObliquity", TrueObliquity(v), -any, any},
            {"ApparentSiderealTime, hours", ApparentSiderealTime(v), 0.0, 24.0},
            {"EarthHelioLongitude", EarthHelioLongitude(v), 0.0, 360.0},
            {"SaturnRadiusVector", SaturnRadiusVector(v), -any, any},
            {"SunApparentLongitude, not reduced", SunApparentLongitude(v), -1.0, 360.0},
            {"MoonLongitude", MoonLongitude(v), 0.0, 360.0},
            {"MoonLatitude", MoonLatitude(v), -any, any},
            {"MoonDistance", MoonDistance(v), -any, any},
            {"MoonParallax, an arc sine", MoonParallax(v), -90.0, 90.0},
            {"MoonTrueNode", MoonTrueNode(v), 0.0, 360.0},
            {"MoonPhaseJD", MoonPhaseJD(v), -any, any},
            {"EarthHelioLatitudeJ2000", EarthHelioLatitudeJ2000(v), -any, any},
            {"EclipticToEquatorial, right ascension", EclipticToEquatorial(v, v, v).x, 0.0, 24.0},
            {"EquatorialToHorizontal, azimuth", EquatorialToHorizontal(v, 10, 20).x, 0.0, 360.0},
            {"EquatorialToHorizontal, altitude", EquatorialToHorizontal(v, 10, 20).y, -90.0, 90.0},
            {"GalacticToEquatorial, right ascension", GalacticToEquatorial(v, v).x, 0.0, 24.0},
        };
        for (const Result& r : results)
            EXPECT_TRUE(std::isnan(r.value) || (r.value >= r.lo && r.value <= r.hi)) << r.name << " = " << r.value;
        (void)MercuryPerihelionK(v);
        (void)EarthAphelionJD(MarsPerihelionK(v), 0);
    }
    // Finite huge angles still reduce into one turn.
    EXPECT_GE(Normalize360(1e300), 0.0);
    EXPECT_LE(Normalize360(1e300), 360.0);
    // -2^60 hours is far beyond one turn and must still reduce into [0, 24].
    EXPECT_GE(Normalize24(-0x1p60), 0.0);
    EXPECT_LE(Normalize24(-0x1p60), 24.0);
}
