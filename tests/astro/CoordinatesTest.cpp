/*
 * Checks the unit converters, the turn reductions and the coordinate transformations. Constants
 * and reductions are held to exact doubles. Normalize360 and Normalize24 are also compared bit for
 * bit with StepReduce over fixed edge values and thousands of seeded random ones. The
 * transformations go through ExpectCases tables, with tolerances in their own units, worked
 * examples, round trips and the clamped arc-sine at the zenith.
 */
#include "astro/Coordinates.h"

#include "tests/astro/AstroTestSupport.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>

namespace {
// The stepping definition of the reductions, kept here as the reference.
double StepReduce(double dValue, double dTurn)
{
    // Negative values climb in whole turns until they are zero or more.
    while (dValue < 0)
        dValue += dTurn;
    // Only values strictly above the turn step down, so the result lies in [0, dTurn]: 720 with
    // 360 steps once to 360 and stops there.
    while (dValue > dTurn)
        dValue -= dTurn;
    return dValue;
}

// memcmp tells -0 from +0 and compares NaNs by their bits, where == would call 0 and -0 equal and
// no NaN equal to itself.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

TEST(Converters, FactorsAndNoReduction)
{
    // Exact equality, so each factor product must match to the last bit.
    EXPECT_EQ(DegToRad(180.0), 180.0 * 0.017453292519943295);
    EXPECT_EQ(RadToDeg(1.0), 57.29577951308232);
    EXPECT_EQ(RadToHours(1.0), 3.819718634205488);
    EXPECT_EQ(HoursToRad(1.0), 0.26179938779914946);
    EXPECT_EQ(Pi(), 3.141592653589793);
    EXPECT_EQ(DegToHours(360.0), 24.0);
    EXPECT_EQ(DegToHours(-15.0), -1.0);
    EXPECT_EQ(HoursToDeg(25.0), 375.0);
}

TEST(DmsToDeg, SignFlagCarriesTheSign)
{
    // With flag 1 the parts add: 23 + 26/60 + 21.448/3600 = 23.43929111...; with flag 0 the sum
    // 20.4898/3600 = 0.0056916... comes back negated.
    EXPECT_EQ(DmsToDeg(23, 26, 21.448, 1), 23.43929111111111);
    EXPECT_EQ(DmsToDeg(0, 0, 20.4898, 0), -0.005691611111111111);
    EXPECT_EQ(DmsToDeg(-1, 30, 0, 1), -0.5);  // a negative degrees part is not special
    EXPECT_EQ(DmsToDeg(1, 30, 0, 0), -1.5);
}

TEST(Normalize, WorkedValues)
{
    struct Row
    {
        double dIn, dWant360;
    } rows360[] = {{725, 5}, {-30, 330}, {360, 360}, {720, 360}, {-360, 0}, {0, 0}, {-720, 0}, {1e6 * 360, 360}};
    for (const auto& r : rows360)
        EXPECT_EQ(Normalize360(r.dIn), r.dWant360) << "in " << r.dIn;
    struct Row24
    {
        double dIn, dWant;
    } rows24[] = {{25.5, 1.5}, {24, 24}, {48, 24}, {-24, 0}, {-1, 23}};
    for (const auto& r : rows24)
        EXPECT_EQ(Normalize24(r.dIn), r.dWant) << "in " << r.dIn;
}

TEST(Normalize, TinyNegativeRoundsToTheFullTurn)
{
    // -1e-20 + 360 rounds to exactly 360 in double precision, so the result is the full turn, not
    // a value just below it.
    EXPECT_EQ(Normalize360(-1e-20), 360.0);
    EXPECT_EQ(Normalize24(-1e-20), 24.0);
    EXPECT_TRUE(std::signbit(Normalize360(-0.0)));  // no step taken: -0 stays as given
}

TEST(Normalize, NonFiniteGivesNaN)
{
    // The stepping loop would never end on an infinity, so these inputs are checked only against
    // the functions, which give NaN.
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()})
    {
        EXPECT_TRUE(std::isnan(Normalize360(v))) << v;
        EXPECT_TRUE(std::isnan(Normalize24(v))) << v;
    }
}

// The constant-time form against the stepping loop, bit for bit.
TEST(Normalize, BitIdenticalToTheSteppingLoop)
{
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 rng(20261214);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  360.0,
                                  24.0,
                                  -360.0,
                                  -24.0,
                                  359.99999999999994,
                                  360.00000000000006,
                                  -5e-324,
                                  5e-324,
                                  -1e-300,
                                  1e-300,
                                  1e9 + 0.5,
                                  -1e9 - 0.25,
                                  1234567.0 * 360,
                                  -98765.0 * 360,
                                  4.1e6 * 24,
                                  -7e6 * 24,
                                  1.0e8 + 1.0 / 3,
                                  -0.9e8 - 1.0 / 7};
    std::uniform_real_distribution<double> wide(-5e4, 5e4), narrow(-800.0, 800.0);
    std::uniform_int_distribution<int> turns(-3000, 3000);
    for (int i = 0; i < 3000; ++i)
    {
        values.push_back(wide(rng));
        values.push_back(narrow(rng));
        values.push_back(turns(rng) * 360.0);
        values.push_back(turns(rng) * 24.0);
        // One step towards zero from a whole number of turns lands just inside the turn, where the
        // reduction's rounding shows most.
        values.push_back(std::nextafter(turns(rng) * 360.0, 0.0));
        // The exponent cycles from 0 down to -1069, reaching subnormal magnitudes.
        values.push_back(-std::ldexp(1.0, -(i % 1070)));  // negative values ever closer to zero
    }
    for (double v : values)
    {
        ASSERT_TRUE(SameBits(Normalize360(v), StepReduce(v, 360.0))) << std::setprecision(17) << v;
        if (std::fabs(v) > 2e8)
            continue;  // the reference loop would take too long in 24-hour steps
        ASSERT_TRUE(SameBits(Normalize24(v), StepReduce(v, 24.0))) << std::setprecision(17) << v;
    }
}

TEST(Transformations, WorkedExamples)
{
    // Obliquity of the ecliptic in degrees, shared by both 13.a conversions.
    const double dEps = 23.4392911;
    // Meeus example 13.a: Pollux.
    const CCoord2 eq = EclipticToEquatorial(113.215630, 6.684170, dEps);
    // Converts the result back, so the inverse is checked against the starting longitude and
    // latitude.
    const CCoord2 ecl = EquatorialToEcliptic(eq.x, eq.y, dEps);
    // Meeus example 13.b: Venus seen from the US Naval Observatory.
    const CCoord2 hor = EquatorialToHorizontal(64.352133 / 15, DmsToDeg(6, 43, 11.61, 0), DmsToDeg(38, 55, 17, 1));
    ExpectCases({
        {"13.a right ascension 7h45m18.95s", [&] { return eq.x; }, 7.7552628, 1e-6, "h"},
        {"13.a declination", [&] { return eq.y; }, 28.026183, 1e-6, "deg"},
        {"13.a back to longitude", [&] { return ecl.x; }, 113.215629, 2e-6, "deg"},
        {"13.a back to latitude", [&] { return ecl.y; }, 6.684170, 1e-6, "deg"},
        {"13.b azimuth from the south", [&] { return hor.x; }, 68.0337, 1e-4, "deg"},
        {"13.b altitude", [&] { return hor.y; }, 15.1249, 1e-4, "deg"},
    });
}

TEST(Transformations, AzimuthFromTheSouthTowardsTheWest)
{
    // Hour angle 0 and declination 0 seen from latitude 45 culminate due south at altitude 90 - 45
    // = 45; the pole lies due north, azimuth 180 from the south, and -18 h reduces to the same
    // place as 6 h.
    ExpectCases({
        {"meridian, south", [] { return EquatorialToHorizontal(0, 0, 45).x; }, 0.0, 1e-12, "deg"},
        {"meridian altitude", [] { return EquatorialToHorizontal(0, 0, 45).y; }, 45.0, 1e-12, "deg"},
        {"pole, north", [] { return EquatorialToHorizontal(3.3, 90, 45).x; }, 180.0, 1e-9, "deg"},
        {"pole altitude", [] { return EquatorialToHorizontal(3.3, 90, 45).y; }, 45.0, 1e-9, "deg"},
        {"6 h west", [] { return EquatorialToHorizontal(6, 0, 0).x; }, 90.0, 1e-12, "deg"},
        {"6 h on the horizon", [] { return EquatorialToHorizontal(6, 0, 0).y; }, 0.0, 1e-12, "deg"},
        {"-18 h as 6 h", [] { return EquatorialToHorizontal(-18, 0, 0).x; }, 90.0, 1e-12, "deg"},
    });
}

TEST(Transformations, EclipticSolsticesAndInverse)
{
    const double dEps = 23.44;
    // Longitude 90 on the ecliptic maps to 6 h with declination equal to the obliquity; -90 maps
    // like 270 to 18 h, so negative longitudes are reduced.
    ExpectCases({
        {"lambda 90: 6 h", [&] { return EclipticToEquatorial(90, 0, dEps).x; }, 6.0, 1e-12, "h"},
        {"lambda 90: delta = eps", [&] { return EclipticToEquatorial(90, 0, dEps).y; }, dEps, 1e-12, "deg"},
        {"lambda 270: 18 h", [&] { return EclipticToEquatorial(270, 0, dEps).x; }, 18.0, 1e-12, "h"},
        {"lambda -90: 18 h", [&] { return EclipticToEquatorial(-90, 0, dEps).x; }, 18.0, 1e-12, "h"},
        {"lambda -90: delta = -eps", [&] { return EclipticToEquatorial(-90, 0, dEps).y; }, -dEps, 1e-12, "deg"},
        {"horizontal inverse: hour angle",
         [] {
             // The forward result goes back through the inverse at the same latitude, which should
             // return the starting hour angle and declination.
             const CCoord2 h = EquatorialToHorizontal(2.5, 20, 50);
             return HorizontalToEquatorial(h.x, h.y, 50).x;
         },
         2.5, 1e-10, "h"},
        {"horizontal inverse: declination",
         [] {
             const CCoord2 h = EquatorialToHorizontal(2.5, 20, 50);
             return HorizontalToEquatorial(h.x, h.y, 50).y;
         },
         20.0, 1e-10, "deg"},
    });
}

TEST(Transformations, GalacticPoleAndRoundTrip)
{
    ExpectCases({
        {"B1950 north galactic pole: b", [] { return EquatorialToGalactic(192.25 / 15, 27.4).y; }, 90.0, 1e-6, "deg"},
        {"round trip l",
         [] {
             const CCoord2 e = GalacticToEquatorial(33.0, -12.0);
             return EquatorialToGalactic(e.x, e.y).x;
         },
         33.0, 1e-10, "deg"},
        {"round trip b",
         [] {
             const CCoord2 e = GalacticToEquatorial(33.0, -12.0);
             return EquatorialToGalactic(e.x, e.y).y;
         },
         -12.0, 1e-10, "deg"},
        {"round trip l near 0",
         [] {
             // A longitude near a full turn must come back as 359.5, not as -0.5.
             const CCoord2 e = GalacticToEquatorial(359.5, 40.0);
             return EquatorialToGalactic(e.x, e.y).x;
         },
         359.5, 1e-10, "deg"},
    });
    // The right ascension returned lies in the reduced range [0, 24) hours.
    const CCoord2 e = GalacticToEquatorial(200.0, 5.0);
    EXPECT_GE(e.x, 0.0);
    EXPECT_LT(e.x, 24.0);
}

// At the zenith the arc-sine argument can round past 1; the clamp keeps the result finite.
TEST(Transformations, ZenithAndPolesStayFinite)
{
    for (double phi = -90.0; phi <= 90.0; phi += 0.37)
    {
        // Hour angle 0 with declination equal to the latitude puts the object at the zenith, so
        // the altitude should be 90.
        const CCoord2 h = EquatorialToHorizontal(0.0, phi, phi);
        EXPECT_WITHIN(h.y, 90.0, 1e-5, "deg");  // asin near 1 magnifies the last bit
    }
    // 1.0000000000000002 is the next double above 1; clamped, it gives exactly asin(1), not NaN.
    EXPECT_EQ(ClampedAsin(1.0000000000000002), std::asin(1.0));
    EXPECT_EQ(ClampedAsin(-1.0000000000000002), std::asin(-1.0));
}
