/*
 * Checks the perihelion and aphelion helpers in two steps: the K functions turn a decimal year
 * into a whole revolution number k, and the JD functions turn such a k into a Julian Day. The
 * first test pins how k is rounded, and the second compares instants with expected days.
 */
#include "astro/Perihelion.h"

#include "tests/astro/AstroTestSupport.h"

TEST(Perihelion, RevolutionNumbersTruncateTowardZero)
{
    // The trailing comments give k before rounding; -4.650 must become -4, where flooring would
    // give -5.
    EXPECT_EQ(MercuryPerihelionK(1999.0), -4);  // -4.650
    // -0.498 must give 0, not -1.
    EXPECT_EQ(MercuryPerihelionK(2000.0), 0);   // -0.498
    EXPECT_EQ(VenusPerihelionK(1978.79), -35);  // -35.338
    EXPECT_EQ(MarsPerihelionK(2032.5), 16);     // 16.333
    EXPECT_EQ(EarthPerihelionK(2000.5), 0);
    EXPECT_EQ(JupiterPerihelionK(2011.2), 0);
    // The year is set 0.1 past 2047.5 + 1/0.00607, so k lands just above 1 and truncates to 1.
    EXPECT_EQ(NeptunePerihelionK(2047.5 + 1 / 0.00607 + 0.1), 1);
    // Mercury's k over the accepted years stays within int, as published.
    EXPECT_EQ(MercuryPerihelionK(-4713.0), -27872);
    EXPECT_EQ(MercuryPerihelionK(9999.0), 33211);
}

TEST(Perihelion, Instants)
{
    // Each case holds a name, the call, the expected Julian Day, a tolerance and a unit. The
    // Saturn and Venus aphelion values are written as a polynomial in k worked at k = 0.5, with
    // 0.5 and 0.25 as k and k squared; the Uranus and Neptune values are worked at k = 1 and k =
    // -1.
    ExpectCases({
        {"Mercury perihelion 0", [] { return MercuryPerihelionJD(0); }, 2451590.257, 0.0, "d"},
        {"Mercury aphelion 0", [] { return MercuryAphelionJD(0); }, 2451634.2416748, 1e-7, "d"},
        {"Venus perihelion -35 (Meeus 38.a)", [] { return VenusPerihelionJD(-35); }, 2443873.7043, 1e-4, "d"},
        {"Mars aphelion 16 (Meeus 38.b)", [] { return MarsAphelionJD(16); }, 2463530.4564, 1e-4, "d"},
        {"Earth perihelion 0, barycentre", [] { return EarthPerihelionJD(0, 1); }, 2451547.507, 0.0, "d"},
        {"Earth perihelion 0, centre", [] { return EarthPerihelionJD(0, 0); }, 2451546.9013, 1e-4, "d"},
        {"Earth aphelion 0, barycentre", [] { return EarthAphelionJD(0, 1); }, 2451730.1368, 1e-4, "d"},
        {"Earth aphelion 0, centre", [] { return EarthAphelionJD(0, 0); }, 2451729.3290, 1e-4, "d"},
        {"Earth aphelion 7, centre", [] { return EarthAphelionJD(7, 0); }, 2454288.2556, 1e-4, "d"},
        {"Jupiter perihelion 0", [] { return JupiterPerihelionJD(0); }, 2455636.936, 0.0, "d"},
        {"Saturn aphelion 0", [] { return SaturnAphelionJD(0); }, 2452830.12 + 10764.21676 * 0.5 + 0.000827 * 0.25,
         1e-6, "d"},
        {"Uranus perihelion 1", [] { return UranusPerihelionJD(1); }, 2470213.5 + 30694.8767 - 0.00541, 1e-6, "d"},
        {"Neptune perihelion -1", [] { return NeptunePerihelionJD(-1); }, 2468895.1 - 60190.33 + 0.03429, 1e-6, "d"},
        {"Venus aphelion 0", [] { return VenusAphelionJD(0); }, 2451738.233 + 224.7008188 * 0.5 - 0.0000000327 * 0.25,
         1e-7, "d"},
    });
}
