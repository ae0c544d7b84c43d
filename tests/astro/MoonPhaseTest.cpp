/*
 * Checks the lunar phase tables (row counts, chosen coefficients and how many terms carry E
 * squared), then the phase times. The phase number k selects the phase by its fraction: .0 is new
 * Moon, .25 first quarter, .5 full Moon and .75 last quarter. MoonPhaseJD adds corrections to
 * MoonMeanPhaseJD, and MoonPhaseK maps a fractional year to k.
 */
#include "astro/MoonPhase.h"

#include "tests/astro/AstroTestSupport.h"

TEST(MoonPhaseTables, RowCountsFirstAndLastRows)
{
    ASSERT_EQ(std::size(NEW_MOON_TERMS), 25u);
    ASSERT_EQ(std::size(FULL_MOON_TERMS), 25u);
    ASSERT_EQ(std::size(QUARTER_TERMS), 25u);
    ASSERT_EQ(std::size(PLANETARY_ARGUMENTS), 14u);
    EXPECT_EQ(NEW_MOON_TERMS[0].dCoefficient, -0.40720);
    EXPECT_EQ(NEW_MOON_TERMS[1].dCoefficient, 0.17241);
    EXPECT_EQ(NEW_MOON_TERMS[24].dCoefficient, 0.00002);
    EXPECT_EQ(NEW_MOON_TERMS[24].nMPrime, 4);
    EXPECT_EQ(FULL_MOON_TERMS[0].dCoefficient, -0.40614);
    EXPECT_EQ(FULL_MOON_TERMS[1].dCoefficient, 0.17302);
    EXPECT_EQ(FULL_MOON_TERMS[24].nMPrime, 4);
    EXPECT_EQ(QUARTER_TERMS[0].dCoefficient, -0.62801);
    EXPECT_EQ(QUARTER_TERMS[1].dCoefficient, 0.17172);
    EXPECT_EQ(QUARTER_TERMS[24].dCoefficient, -0.00002);
    EXPECT_EQ(QUARTER_TERMS[24].nMPrime, 3);
    EXPECT_EQ(QUARTER_TERMS[24].nM, 1);
    EXPECT_EQ(PLANETARY_ARGUMENTS[0].dConstant, 299.77);
    EXPECT_EQ(PLANETARY_ARGUMENTS[0].dCoefficient, 0.000325);
    EXPECT_EQ(PLANETARY_ARGUMENTS[13].dConstant, 331.55);
    EXPECT_EQ(PLANETARY_ARGUMENTS[13].dCoefficient, 0.000023);
    // E^2 on sin 2M in every list; on sin(M' + 2M) only among the quarters.
    int nSquared[3] = {0, 0, 0};
    // All three term lists are walked by index 0 to 24, which relies on the row counts asserted
    // above.
    const PhaseTerm* lists[3] = {NEW_MOON_TERMS, FULL_MOON_TERMS, QUARTER_TERMS};
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < 25; ++i)
            nSquared[l] += lists[l][i].nEPower == 2;
    EXPECT_EQ(nSquared[0], 1);
    EXPECT_EQ(nSquared[1], 1);
    EXPECT_EQ(nSquared[2], 2);
}

TEST(MoonPhase, MeeusExamples49)
{
    // k = -283.25 is -284 + 0.75, so its fraction makes it a last quarter. k = 300.1 matches no
    // quarter, so no correction list applies, and its result stays within about 0.0004 d of the
    // mean phase.
    ExpectCases({
        {"49.a k = -283 mean", [] { return MoonMeanPhaseJD(-283); }, 2443192.94102, 0.00001, "d"},
        {"49.a k = -283 new Moon", [] { return MoonPhaseJD(-283); }, 2443192.65118, 0.00001, "d"},
        {"49.b k = 544.75 mean", [] { return MoonMeanPhaseJD(544.75); }, 2467636.88597, 0.00001, "d"},
        {"49.b k = 544.75 last quarter", [] { return MoonPhaseJD(544.75); }, 2467636.49186, 0.00001, "d"},
        {"k = 0 new Moon", [] { return MoonPhaseJD(0.0); }, 2451550.26026, 0.00001, "d"},
        {"k = 0.5 full Moon", [] { return MoonPhaseJD(0.5); }, 2451564.69547, 0.00001, "d"},
        {"k = -283.25 last quarter", [] { return MoonPhaseJD(-283.25); }, 2443185.67215, 0.00001, "d"},
        {"k = 300.1 no list", [] { return MoonPhaseJD(300.1); }, 2460412.22696, 0.00001, "d"},
        {"k = 300.1 mean", [] { return MoonMeanPhaseJD(300.1); }, 2460412.22739, 0.00001, "d"},
        {"k of 1977.13", [] { return MoonPhaseK(1977.13); }, -282.8676, 0.00005, "lunations"},
    });
    // A first quarter lies about a quarter lunation after its new Moon.
    const double dStep = MoonPhaseJD(12.25) - MoonPhaseJD(12.0);
    // A quarter of a lunation of roughly 29.5 days is about 7.4 days, so 6 to 9 days allows for
    // the periodic corrections.
    EXPECT_GT(dStep, 6.0);
    EXPECT_LT(dStep, 9.0);
}
