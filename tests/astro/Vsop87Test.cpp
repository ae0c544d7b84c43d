/*
 * Checks the heliocentric longitude, latitude and radius vector of the eight planets against fixed
 * expected values, their values at 2451545.0, and the ranges they keep from JD 0 to 5373119.5. A
 * table of function pointers lets one loop treat every planet alike. The Sun's mean anomaly and
 * the eccentricity factor are checked in the same list of cases.
 */
#include "astro/Earth.h"
#include "astro/Jupiter.h"
#include "astro/Mars.h"
#include "astro/Mercury.h"
#include "astro/Neptune.h"
#include "astro/Saturn.h"
#include "astro/Uranus.h"
#include "astro/Venus.h"

#include "tests/astro/AstroTestSupport.h"

#include <cmath>

namespace {
// Ties a planet's name to its three position functions, each taking a Julian Day and returning
// degrees or AU.
struct Planet
{
    const char* szName;
    double (*longitude)(double);
    double (*latitude)(double);
    double (*radius)(double);
};

// Ordered Mercury to Neptune; PositionsAtJ2000 pairs each entry with want[] by index, so the two
// orders must match.
const Planet PLANETS[] = {
    {"Mercury", MercuryHelioLongitude, MercuryHelioLatitude, MercuryRadiusVector},
    {"Venus", VenusHelioLongitude, VenusHelioLatitude, VenusRadiusVector},
    {"Earth", EarthHelioLongitude, EarthHelioLatitude, EarthRadiusVector},
    {"Mars", MarsHelioLongitude, MarsHelioLatitude, MarsRadiusVector},
    {"Jupiter", JupiterHelioLongitude, JupiterHelioLatitude, JupiterRadiusVector},
    {"Saturn", SaturnHelioLongitude, SaturnHelioLatitude, SaturnRadiusVector},
    {"Uranus", UranusHelioLongitude, UranusHelioLatitude, UranusRadiusVector},
    {"Neptune", NeptuneHelioLongitude, NeptuneHelioLatitude, NeptuneRadiusVector},
};
}  // namespace

TEST(Vsop87, MeeusExamples)
{
    // Each entry holds a name, the call, the expected value, a tolerance and a unit. The tolerance
    // of 0.0 on the J2000 mean anomaly and eccentricity factor allows no difference at that
    // instant.
    ExpectCases({
        // Meeus example 32.a, 1992 December 20, 0h TD.
        {"32.a Venus L", [] { return VenusHelioLongitude(2448976.5); }, 26.114284, 1e-6, "deg"},
        {"32.a Venus B", [] { return VenusHelioLatitude(2448976.5); }, -2.620703, 1e-6, "deg"},
        {"32.a Venus R", [] { return VenusRadiusVector(2448976.5); }, 0.72460294, 1e-8, "AU"},
        {"32.a Earth L", [] { return EarthHelioLongitude(2448976.5); }, 88.357042, 1e-6, "deg"},
        {"32.a Earth B", [] { return EarthHelioLatitude(2448976.5); }, 0.000141, 1e-6, "deg"},
        {"32.a Earth R", [] { return EarthRadiusVector(2448976.5); }, 0.98382450, 1e-8, "AU"},
        // Meeus examples 25.b and 26.a, 1992 October 13, 0h TD.
        {"25.b Earth L", [] { return EarthHelioLongitude(2448908.5); }, 19.907372, 1e-6, "deg"},
        {"25.b Earth B", [] { return EarthHelioLatitude(2448908.5); }, -0.000179, 1e-6, "deg"},
        {"25.b Earth R", [] { return EarthRadiusVector(2448908.5); }, 0.99760775, 1e-8, "AU"},
        {"26.a Earth L J2000", [] { return EarthHelioLongitudeJ2000(2448908.5); }, 20.008209, 1e-6, "deg"},
        {"26.a Earth B J2000", [] { return EarthHelioLatitudeJ2000(2448908.5); }, 0.000221, 1e-6, "deg"},
        // 1760 January 1 and 9999 January 1.
        {"Mercury L 1760", [] { return MercuryHelioLongitude(2363886.5); }, 84.18, 0.005, "deg"},
        {"Earth B 9999", [] { return EarthHelioLatitude(5373119.5); }, 0.000139, 5e-7, "deg"},
        // Meeus example 47.a, 1992 April 12, 0h TD.
        {"47.a M", [] { return SunMeanAnomaly(2448724.5); }, 97.643514, 1e-6, "deg"},
        {"47.a E", [] { return EccentricityFactor(2448724.5); }, 1.000194, 1e-6, "1"},
        {"J2000 M", [] { return SunMeanAnomaly(2451545.0); }, 357.5291092, 0.0, "deg"},
        {"J2000 E", [] { return EccentricityFactor(2451545.0); }, 1.0, 0.0, "1"},
    });
}

// At J2000.0 only the series of power 0 contribute.
TEST(Vsop87, PositionsAtJ2000)
{
    // Expected longitude and latitude in degrees and radius in AU, one row per planet in PLANETS
    // order.
    struct Row
    {
        double L, B, R;
    } want[] = {
        {253.7829, -3.0228, 0.46647},  {182.6028, 3.2646, 0.72021},  {100.3778, -0.0002, 0.98333},
        {359.4475, -1.4198, 1.39121},  {36.2947, -1.1746, 4.96539},  {45.7224, -2.3031, 9.18373},
        {316.4186, -0.6848, 19.92397}, {303.9292, 0.2420, 30.12053},
    };
    for (std::size_t i = 0; i < std::size(PLANETS); ++i)
    {
        SCOPED_TRACE(PLANETS[i].szName);
        // Tolerances are half a unit in the last written digit: 0.00005 degree for four decimals
        // and 0.000005 AU for five.
        EXPECT_WITHIN(PLANETS[i].longitude(2451545.0), want[i].L, 0.00005, "deg");
        EXPECT_WITHIN(PLANETS[i].latitude(2451545.0), want[i].B, 0.00005, "deg");
        EXPECT_WITHIN(PLANETS[i].radius(2451545.0), want[i].R, 0.000005, "AU");
    }
}

TEST(Vsop87, RangesOverTheAcceptedYears)
{
    // Years -4713 to 9999, a little over every 100 days.
    for (double jd = 0.0; jd <= 5373119.5; jd += 101.3)
    {
        for (const Planet& p : PLANETS)
        {
            // Longitude must lie in 0 to 360 with both ends accepted; latitude is only required to
            // be finite.
            const double dL = p.longitude(jd);
            ASSERT_GE(dL, 0.0) << p.szName << " " << jd;
            ASSERT_LE(dL, 360.0) << p.szName << " " << jd;
            ASSERT_TRUE(std::isfinite(p.latitude(jd))) << p.szName << " " << jd;
        }
        // Earth's latitude of date must stay under 0.0004 degree, 1.44 arcseconds, in magnitude at
        // every sampled instant.
        ASSERT_LT(std::fabs(EarthHelioLatitude(jd)), 0.0004) << jd;
        // The J2000 longitude is held to the same 0 to 360 range.
        const double dLJ2000 = EarthHelioLongitudeJ2000(jd);
        ASSERT_GE(dLJ2000, 0.0);
        ASSERT_LE(dLJ2000, 360.0);
    }
    // Mercury's distance from 1760 to 2300.
    for (double jd = 2363886.5; jd <= 2561117.5; jd += 1.7)
    {
        // The distance must stay strictly between 0.3074 and 0.4668 AU.
        const double dR = MercuryRadiusVector(jd);
        ASSERT_GT(dR, 0.3074) << jd;
        ASSERT_LT(dR, 0.4668) << jd;
    }
}
