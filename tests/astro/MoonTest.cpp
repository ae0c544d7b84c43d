/*
 * Tests the lunar position routines in three ways. It checks the periodic-term tables by row
 * count, by chosen rows and by how many rows carry an M multiplier of +/-2. It checks the mean
 * arguments, longitude, latitude, distance, parallax, nodes and perigee against values at J2000.0
 * and a worked example. It also checks that longitude, distance and latitude stay within bounds
 * over two centuries and that parallax and distance invert each other.
 */
#include "astro/Moon.h"

#include "astro/Coordinates.h"
#include "astro/Earth.h"
#include "astro/Nutation.h"
#include "tests/astro/AstroTestSupport.h"

#include <cmath>

TEST(MoonTables, RowCountsFirstAndLastRows)
{
    ASSERT_EQ(std::size(MOON_LR_ARGS), 60u);
    ASSERT_EQ(std::size(MOON_LR_COEFFS), 60u);
    ASSERT_EQ(std::size(MOON_B_ARGS), 60u);
    ASSERT_EQ(std::size(MOON_B_COEFFS), 60u);
    // Each row gives the table index, the multipliers of D, M, M' and F, and the longitude and
    // distance coefficients.
    struct Row
    {
        int i;
        double d, m, mp, f, l, r;
    } lr[] = {{0, 0, 0, 1, 0, 6288774, -20905355},
              {1, 2, 0, -1, 0, 1274027, -3699111},
              {2, 2, 0, 0, 0, 658314, -2955968},
              {59, 2, 0, -1, -2, 0, 8752}};
    for (const Row& w : lr)
    {
        SCOPED_TRACE(w.i);
        EXPECT_EQ(MOON_LR_ARGS[w.i][0], w.d);
        EXPECT_EQ(MOON_LR_ARGS[w.i][1], w.m);
        EXPECT_EQ(MOON_LR_ARGS[w.i][2], w.mp);
        EXPECT_EQ(MOON_LR_ARGS[w.i][3], w.f);
        EXPECT_EQ(MOON_LR_COEFFS[w.i][0], w.l);
        EXPECT_EQ(MOON_LR_COEFFS[w.i][1], w.r);
    }
    struct RowB
    {
        int i;
        double d, m, mp, f, b;
    } rb[] = {{0, 0, 0, 0, 1, 5128122}, {1, 0, 0, 1, 1, 280602}, {2, 0, 0, 1, -1, 277693}, {59, 2, -2, 0, 1, 107}};
    for (const RowB& w : rb)
    {
        SCOPED_TRACE(w.i);
        EXPECT_EQ(MOON_B_ARGS[w.i][0], w.d);
        EXPECT_EQ(MOON_B_ARGS[w.i][1], w.m);
        EXPECT_EQ(MOON_B_ARGS[w.i][2], w.mp);
        EXPECT_EQ(MOON_B_ARGS[w.i][3], w.f);
        EXPECT_EQ(MOON_B_COEFFS[w.i], w.b);
    }
    // The M multiplier is 0, +/-1 or +/-2; six rows of 47.A and two of 47.B have +/-2.
    int nTwoLR = 0, nTwoB = 0;
    // All 60 rows are scanned, so both counts below cover the whole of each table.
    for (int i = 0; i < 60; ++i)
    {
        EXPECT_LE(std::fabs(MOON_LR_ARGS[i][1]), 2.0);
        EXPECT_LE(std::fabs(MOON_B_ARGS[i][1]), 2.0);
        nTwoLR += std::fabs(MOON_LR_ARGS[i][1]) == 2.0;
        nTwoB += std::fabs(MOON_B_ARGS[i][1]) == 2.0;
    }
    EXPECT_EQ(nTwoLR, 6);
    EXPECT_EQ(nTwoB, 2);
}

TEST(Moon, AtJ2000)
{
    // At J2000.0, T is zero, so each mean argument reduces to its constant term, which allows the
    // 1e-12 tolerance.
    const double jd = 2451545.0;
    ExpectCases({
        {"L'", [=] { return MoonMeanLongitude(jd); }, 218.3164477, 1e-12, "deg"},
        {"D", [=] { return MoonMeanElongation(jd); }, 297.8501921, 1e-12, "deg"},
        {"M'", [=] { return MoonMeanAnomaly(jd); }, 134.9633964, 1e-12, "deg"},
        {"F", [=] { return MoonArgumentOfLatitude(jd); }, 93.2720950, 1e-12, "deg"},
        {"longitude before nutation", [=] { return MoonLongitude(jd) - NutationLongitude(jd) / 3600; }, 223.3187110,
         1e-7, "deg"},
        {"nutation -13.923\"", [=] { return NutationLongitude(jd); }, -13.923, 0.001, "arcsec"},
        {"longitude", [=] { return MoonLongitude(jd); }, 223.31484, 1e-5, "deg"},
        {"latitude", [=] { return MoonLatitude(jd); }, 5.1712801, 1e-7, "deg"},
        {"distance", [=] { return MoonDistance(jd); }, 402444.812, 0.001, "km"},
        {"parallax", [=] { return MoonParallax(MoonDistance(jd)); }, 0.9080892, 1e-7, "deg"},
        {"mean node", [=] { return MoonMeanNode(jd); }, 125.0445479, 1e-12, "deg"},
        {"true node", [=] { return MoonTrueNode(jd); }, 123.92617, 1e-5, "deg"},
        {"mean perigee", [=] { return MoonMeanPerigee(jd); }, 83.3532465, 1e-12, "deg"},
    });
}

// Meeus example 47.a: 1992 April 12, 0h TD.
TEST(Moon, MeeusExample47a)
{
    const double jd = 2448724.5;
    // The longitude before nutation subtracts the nutation in longitude, converted from arcseconds
    // to degrees by dividing by 3600.
    ExpectCases({
        {"L'", [=] { return MoonMeanLongitude(jd); }, 134.290182, 1e-6, "deg"},
        {"D", [=] { return MoonMeanElongation(jd); }, 113.842304, 1e-6, "deg"},
        {"M'", [=] { return MoonMeanAnomaly(jd); }, 5.150833, 1e-6, "deg"},
        {"F", [=] { return MoonArgumentOfLatitude(jd); }, 219.889721, 1e-6, "deg"},
        {"longitude before nutation", [=] { return MoonLongitude(jd) - NutationLongitude(jd) / 3600; }, 133.162655,
         1e-6, "deg"},
        {"nutation +16.595\"", [=] { return NutationLongitude(jd); }, 16.595, 0.001, "arcsec"},
        {"longitude", [=] { return MoonLongitude(jd); }, 133.167264, 1e-6, "deg"},
        {"latitude", [=] { return MoonLatitude(jd); }, -3.229126, 1e-6, "deg"},
        {"distance", [=] { return MoonDistance(jd); }, 368409.7, 0.05, "km"},
        {"parallax", [=] { return MoonParallax(MoonDistance(jd)); }, 0.991990, 1e-6, "deg"},
        {"mean node", [=] { return MoonMeanNode(jd); }, 274.40066, 1e-5, "deg"},
        {"true node", [=] { return MoonTrueNode(jd); }, 273.73753, 1e-5, "deg"},
        {"mean perigee", [=] { return MoonMeanPerigee(jd); }, 129.13954, 1e-5, "deg"},
    });
}

TEST(Moon, RangesAndInverse)
{
    // A step of 3.37 days does not fit evenly into a lunar month, so the samples fall at many
    // different phases of the orbit.
    for (double jd = 2415020.5; jd < 2488069.5; jd += 3.37)
    {  // 1900 to 2100
        const double dL = MoonLongitude(jd), dD = MoonDistance(jd);
        ASSERT_GE(dL, 0.0);
        ASSERT_LE(dL, 360.0);
        ASSERT_GT(dD, 356000.0);
        ASSERT_LT(dD, 407000.0);
        ASSERT_LE(std::fabs(MoonLatitude(jd)), 5.4);
    }
    // Distances grow by a factor of 1.7 from 6378.15 km to 1e7 km, and the round trip must agree
    // to one part in 1e9.
    for (double x = 6378.15; x < 1e7; x *= 1.7)
        EXPECT_WITHIN(MoonParallaxToDistance(MoonParallax(x)), x, x * 1e-9, "km");
    // Below the Earth's radius the clamped arc sine gives 90 degrees, not NaN.
    EXPECT_EQ(MoonParallax(6000.0), 90.0);
}
