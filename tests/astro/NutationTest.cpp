/*
 * Tests nutation. It checks the 63-row term table at its first and last rows, checks nutation in
 * longitude and obliquity and the mean and true obliquity against a worked example, and checks the
 * nutation corrections to right ascension and declination. It then rebuilds both nutation sums row
 * by row from the fundamental arguments and requires the library results to match them.
 */
#include "astro/Nutation.h"

#include "astro/Coordinates.h"
#include "tests/astro/AstroTestSupport.h"

#include <cmath>

TEST(NutationTable, RowCountFirstAndLastRows)
{
    // The last row read below is index 62, which relies on this count.
    ASSERT_EQ(std::size(NUTATION_TERMS), 63u);
    const NutationTerm& first = NUTATION_TERMS[0];
    EXPECT_EQ(first.nD, 0);
    EXPECT_EQ(first.nM, 0);
    EXPECT_EQ(first.nMPrime, 0);
    EXPECT_EQ(first.nF, 0);
    EXPECT_EQ(first.nOmega, 1);
    EXPECT_EQ(first.nLongitude, -171996);
    EXPECT_EQ(first.dLongitudeRate, -174.2);
    EXPECT_EQ(first.nObliquity, 92025);
    EXPECT_EQ(first.dObliquityRate, 8.9);
    const NutationTerm& last = NUTATION_TERMS[62];
    EXPECT_EQ(last.nD, 2);
    EXPECT_EQ(last.nM, -1);
    EXPECT_EQ(last.nMPrime, 0);
    EXPECT_EQ(last.nF, 2);
    EXPECT_EQ(last.nOmega, 2);
    EXPECT_EQ(last.nLongitude, -3);
    EXPECT_EQ(last.dLongitudeRate, 0.0);
    EXPECT_EQ(last.nObliquity, 0);
    EXPECT_EQ(last.dObliquityRate, 0.0);
}

TEST(Nutation, MeeusExample22a)
{
    const double jd = 2446895.5;  // 1987 April 10, 0h TD
    // A tolerance of 0.0005 arcsec is half a unit in the third decimal of the quoted values.
    ExpectCases({
        {"Delta-psi -3.788\"", [=] { return NutationLongitude(jd); }, -3.788, 0.0005, "arcsec"},
        {"Delta-epsilon +9.443\"", [=] { return NutationObliquity(jd); }, 9.443, 0.0005, "arcsec"},
        {"epsilon-0 23d26m27.407s", [=] { return MeanObliquity(jd); }, DmsToDeg(23, 26, 27.407, 1), 0.0005 / 3600,
         "deg"},
        {"epsilon 23d26m36.849s", [=] { return TrueObliquity(jd); }, DmsToDeg(23, 26, 36.849, 1), 0.0005 / 3600, "deg"},
        {"epsilon 23.4435692", [=] { return TrueObliquity(jd); }, 23.4435692, 5e-8, "deg"},
        {"J2000 epsilon-0 exactly 23d26m21.448s", [] { return MeanObliquity(2451545.0); }, DmsToDeg(23, 26, 21.448, 1),
         0.0, "deg"},
    });
}

TEST(Nutation, CorrectionsOfAnEquatorialPosition)
{
    // Meeus example 23.a (theta Persei, 2028 Nov 13.19): Delta-psi 14.861", Delta-epsilon 2.705",
    // epsilon 23.436; first-order terms +15.843" in RA and +6.218" in declination.
    const double dAlpha = Hms(2, 46, 11.331), dDelta = DmsToDeg(49, 20, 54.54, 1), dEps = 23.436;
    ExpectCases({
        {"Delta-alpha-1 in arcseconds of arc",
         [=] { return NutationRightAscension(dAlpha, dDelta, dEps, 14.861, 2.705); }, 15.843, 0.01, "arcsec"},
        {"Delta-delta-1", [=] { return NutationDeclination(dAlpha, dDelta, dEps, 14.861, 2.705); }, 6.218, 0.01,
         "arcsec"},
    });
    // The declination correction depends on right ascension and obliquity but not on declination,
    // so two different declinations must give bit-equal results.
    EXPECT_EQ(NutationDeclination(dAlpha, -80.0, dEps, 14.861, 2.705),
              NutationDeclination(dAlpha, 10.0, dEps, 14.861, 2.705));
}

// The sums built from powers of the fundamental arguments against sine and cosine of each row's
// summed argument, over six thousand years either side of J2000.0.
TEST(Nutation, EqualsTheRowByRowSums)
{
    // Starting at JD 0 and stepping 9876.54321 days up to 4.6e6 covers T from about -67 to +58
    // centuries, with uneven spacing.
    for (double jd = 0.0; jd < 4600000.0; jd += 9876.54321)
    {
        const double t = (jd - 2451545.0) / 36525.0, t2 = t * t, t3 = t2 * t;
        // The order is D, M, M', F, Omega, matching the nD, nM, nMPrime, nF and nOmega fields used
        // below.
        const double args[5] = {
            Normalize360(297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474),
            Normalize360(357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000),
            Normalize360(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250),
            Normalize360(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270),
            Normalize360(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000),
        };
        double dPsi = 0.0, dEps = 0.0;
        for (const NutationTerm& row : NUTATION_TERMS)
        {
            const double arg = DegToRad(row.nD * args[0] + row.nM * args[1] + row.nMPrime * args[2] + row.nF * args[3] +
                                        row.nOmega * args[4]);
            // Table entries are in units of 0.0001 arcsec, so the sums come out in arcseconds.
            dPsi += std::sin(arg) * (row.nLongitude + row.dLongitudeRate * t) * 0.0001;
            dEps += std::cos(arg) * (row.nObliquity + row.dObliquityRate * t) * 0.0001;
        }
        EXPECT_NEAR(NutationLongitude(jd), dPsi, 1e-9) << "JD " << jd;
        EXPECT_NEAR(NutationObliquity(jd), dEps, 1e-9) << "JD " << jd;
    }
}
