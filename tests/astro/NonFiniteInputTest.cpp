#include "astro/Astro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Nothing validates its arguments, but no input may lead to undefined behaviour
// (the sanitizer build aborts on it): each entry runs on non-finite and huge values.
TEST(NonFiniteInput, EveryEntryRunsToTheEnd)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300};
    for (double v : values)
    {
        SCOPED_TRACE(v);
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        double s = 0.0;
        CJulianDate(v, 1).ToCalendar(y, mo, d, h, mi, s);
        const CJulianDate date(v, 1);
        (void)date.GetWeekday();
        (void)date.GetDaysInMonth();
        (void)date.GetDayOfYear();
        (void)date.GetFractionalYear();
        EXPECT_TRUE(std::isnan(Normalize360(v)) || (Normalize360(v) >= 0.0 && Normalize360(v) <= 360.0));
        const double results[] = {
            TrueObliquity(v),
            ApparentSiderealTime(v),
            EarthHelioLongitude(v),
            SaturnRadiusVector(v),
            SunApparentLongitude(v),
            MoonLongitude(v),
            MoonLatitude(v),
            MoonDistance(v),
            MoonParallax(v),
            MoonTrueNode(v),
            MoonPhaseJD(v),
            EarthHelioLatitudeJ2000(v),
            EclipticToEquatorial(v, v, v).x,
            EquatorialToHorizontal(v, 10, 20).y,
            GalacticToEquatorial(v, v).x,
        };
        volatile double dSink = 0.0;
        for (double r : results)
            dSink = dSink + r;
        (void)MercuryPerihelionK(v);
        (void)EarthAphelionJD(MarsPerihelionK(v), 0);
    }
    // Finite huge angles still reduce into one turn.
    EXPECT_GE(Normalize360(1e300), 0.0);
    EXPECT_LE(Normalize360(1e300), 360.0);
    EXPECT_GE(Normalize24(-0x1p60), 0.0);
    EXPECT_LE(Normalize24(-0x1p60), 24.0);
}
