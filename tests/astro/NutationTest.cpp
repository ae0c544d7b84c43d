#include "astro/Nutation.h"

#include "astro/Coordinates.h"
#include "tests/astro/AstroTestSupport.h"

TEST(NutationTable, RowCountFirstAndLastRows)
{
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
    EXPECT_EQ(NutationDeclination(dAlpha, -80.0, dEps, 14.861, 2.705),
              NutationDeclination(dAlpha, 10.0, dEps, 14.861, 2.705));
}
