/*
 * Checks the Sun's position for one instant, stage by stage, against fixed values: VSOP longitude,
 * FK5 corrections, geometric and apparent values, and rectangular coordinates of date and of
 * J2000. Further tests check the frame rotations and the corrections at J2000.0. A last test
 * checks that apparent longitude is left negative near 0 and that apparent latitude matches
 * geometric latitude.
 */
#include "astro/Sun.h"

#include "astro/Coordinates.h"
#include "astro/Earth.h"
#include "tests/astro/AstroTestSupport.h"

#include <cmath>

namespace {
const double ARCSEC = 1.0 / 3600;  // degrees
}

// Meeus examples 25.b and 26.a: 1992 October 13.0 TD.
TEST(Sun, MeeusExample25b)
{
    const double jd = 2448908.5;
    // The expected VSOP longitude 199.907372 is Earth's heliocentric longitude 19.907372 for the
    // same day plus 180. Values in degrees are scaled by 3600 to compare in arcseconds. The
    // aberration case divides 20.4898 by the radius vector 0.99760775, giving 20.539.
    ExpectCases({
        {"VSOP longitude 199d54m26.539s", [=] { return SunVsopLongitude(jd); }, 199.907372, 1e-6, "deg"},
        {"VSOP latitude +0.644\"", [=] { return SunVsopLatitude(jd) * 3600; }, 0.644, 0.001, "arcsec"},
        {"FK5 Delta-L -0.09033\"",
         [=] { return Fk5CorrectionLongitude(SunVsopLongitude(jd), SunVsopLatitude(jd), jd) * 3600; }, -0.09033,
         0.00001, "arcsec"},
        {"FK5 Delta-B -0.0234\"", [=] { return Fk5CorrectionLatitude(SunVsopLongitude(jd), jd) * 3600; }, -0.0234,
         0.0001, "arcsec"},
        {"geometric longitude 199d54m26.449s", [=] { return SunGeometricLongitude(jd); }, DmsToDeg(199, 54, 26.449, 1),
         0.001 * ARCSEC, "deg"},
        {"apparent longitude 199d54m21.818s", [=] { return SunApparentLongitude(jd); }, DmsToDeg(199, 54, 21.818, 1),
         0.001 * ARCSEC, "deg"},
        {"apparent longitude 199.9060604", [=] { return SunApparentLongitude(jd); }, 199.9060604, 1e-7, "deg"},
        {"apparent latitude +0.621\"", [=] { return SunApparentLatitude(jd) * 3600; }, 0.621, 0.001, "arcsec"},
        {"aberration -20.539\"", [=] { return -(20.4898 / EarthRadiusVector(jd)); }, -20.539, 0.001, "arcsec"},
    });
}

TEST(Sun, MeeusExample26a)
{
    const double jd = 2448908.5;
    const CCoord3 ofDate = SunRectangularOfDate(jd);
    const CCoord3 j2000 = SunRectangularJ2000(jd);
    ExpectCases({
        {"of date X", [&] { return ofDate.x; }, -0.9379952, 1e-7, "AU"},
        {"of date Y", [&] { return ofDate.y; }, -0.3116544, 1e-7, "AU"},
        {"of date Z", [&] { return ofDate.z; }, -0.1351215, 1e-7, "AU"},
        {"J2000 X", [&] { return j2000.x; }, -0.9373959, 1e-7, "AU"},
        {"J2000 Y", [&] { return j2000.y; }, -0.3131679, 1e-7, "AU"},
        {"J2000 Z", [&] { return j2000.z; }, -0.1357792, 1e-7, "AU"},
    });
}

TEST(Sun, FrameRotations)
{
    CCoord3 v;
    v.x = 0.3;
    v.y = -0.7;
    v.z = 0.2;
    // Rotating to the J2000 equinox itself must return the vector bit for bit, as EXPECT_EQ
    // demands.
    const CCoord3 same = Fk5J2000ToEquinox(v, 2451545.0);
    EXPECT_EQ(same.x, v.x);
    EXPECT_EQ(same.y, v.y);
    EXPECT_EQ(same.z, v.z);
    // With the target equinox at 2451545.0, the general rotation must also equal the J2000 result
    // exactly.
    const CCoord3 j2000 = SunRectangularJ2000(2448908.5), equinox = SunRectangularEquinox(2448908.5, 2451545.0);
    EXPECT_EQ(equinox.x, j2000.x);
    EXPECT_EQ(equinox.y, j2000.y);
    EXPECT_EQ(equinox.z, j2000.z);
    // First rows of the matrices 26.2 and 26.3, read through unit vectors.
    CCoord3 ex, ey, ez;
    // Each unit vector picks out one column. The x component of the rotated vector is therefore
    // one entry of the first row, and exact equality ties the stored entries to these literals.
    ex.x = 1.0;
    ey.y = 1.0;
    ez.z = 1.0;
    EXPECT_EQ(VsopToFk5J2000(ex).x, 1.0);
    EXPECT_EQ(VsopToFk5J2000(ey).x, 0.000000440360);
    EXPECT_EQ(VsopToFk5J2000(ez).x, -0.000000190919);
    EXPECT_EQ(VsopToB1950(ex).x, 0.999925702634);
    EXPECT_EQ(VsopToB1950(ey).x, 0.012189716217);
    EXPECT_EQ(VsopToB1950(ez).x, 0.000011134016);
    // Both are rotations: lengths are kept.
    const CCoord3 r = VsopToB1950(v);
    // The length of v is sqrt(0.09 + 0.49 + 0.04) = sqrt(0.62).
    EXPECT_WITHIN(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), std::sqrt(0.62), 1e-9, "AU");
}

TEST(Sun, Fk5CorrectionsAtJ2000)
{
    // At 2451545.0 the expected values depend on L only. Delta-B is 0.03916 arcsec at L = 0 and
    // zero at L = 45, and Delta-L with B = 0 is -0.09033 arcsec at both L = 0 and L = 123.
    ExpectCases({
        {"Delta-B at L = 0", [] { return Fk5CorrectionLatitude(0.0, 2451545.0); }, 0.03916 / 3600, 1e-15, "deg"},
        {"Delta-B at L = 45", [] { return Fk5CorrectionLatitude(45.0, 2451545.0); }, 0.0, 1e-15, "deg"},
        {"Delta-L at B = 0, L = 0", [] { return Fk5CorrectionLongitude(0.0, 0.0, 2451545.0); }, -0.09033 / 3600, 1e-15,
         "deg"},
        {"Delta-L at B = 0, L = 123", [] { return Fk5CorrectionLongitude(123.0, 0.0, 2451545.0); }, -0.09033 / 3600,
         1e-15, "deg"},
    });
}

TEST(Sun, ApparentLongitudeIsNotReduced)
{
    // Search a March equinox for an instant just after the VSOP longitude passes 0.
    double jd = 2451623.0;  // 2000 March 20
    // Steps of 0.0005 day continue while the longitude is still above 300 (not yet wrapped) or
    // below 0.0002 degree, stopping just after it passes 0.
    while (SunVsopLongitude(jd) > 300.0 || SunVsopLongitude(jd) < 0.0002)
        jd += 0.0005;
    // The apparent longitude, a few tens of arcseconds below the VSOP value here, must come out
    // negative rather than wrapped to just under 360, and no more than 40 arcseconds below 0.
    EXPECT_LT(SunApparentLongitude(jd), 0.0);
    EXPECT_GT(SunApparentLongitude(jd), -40.0 / 3600);
    // About 103 samples, 977.7 days apart, require apparent and geometric latitude to be
    // identical.
    for (double t = 2400000.5; t < 2500000.5; t += 977.7)
        EXPECT_EQ(SunApparentLatitude(t), SunGeometricLatitude(t));
}
