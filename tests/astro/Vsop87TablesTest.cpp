/*
 * Checks the VSOP87 coefficient tables as compiled and the series summation built on them. Each
 * planet's .inc file is included again inside its own namespace, so the test reads the arrays
 * directly. MakeSeries turns an array into a Series with a row pointer and a row count, and
 * SumSeries evaluates such a Series at a time argument tau. The tests cover each series' row
 * count, first and last row, the total count, the replaced first row of Earth's J2000 L1, the
 * phase of constant rows, and SumSeries against a plain loop over std::cos.
 */
#include "astro/Earth.h"
#include "astro/Jupiter.h"
#include "astro/Mars.h"
#include "astro/Mercury.h"
#include "astro/Neptune.h"
#include "astro/Saturn.h"
#include "astro/Uranus.h"
#include "astro/Venus.h"
#include "astro/Vsop87.h"

#include "tests/astro/AstroTestSupport.h"

#include <cmath>
#include <vector>

// The coefficient files themselves, so that each table is checked as compiled.
namespace mercury {
#include "astro/MercuryTerms.inc"
}
namespace venus {
#include "astro/VenusTerms.inc"
}
namespace earth {
#include "astro/EarthTerms.inc"
#include "astro/EarthJ2000Terms.inc"
}  // namespace earth
namespace mars {
#include "astro/MarsTerms.inc"
}
namespace jupiter {
#include "astro/JupiterTerms.inc"
}
namespace saturn {
#include "astro/SaturnTerms.inc"
}
namespace uranus {
#include "astro/UranusTerms.inc"
}
namespace neptune {
#include "astro/NeptuneTerms.inc"
}

namespace {
// One expected table: the name shown by SCOPED_TRACE, the series as compiled, the expected row
// count, and the expected first and last rows. For a one-row series, first and last are the same
// row and both must match.
struct TableCase
{
    const char* szName;
    // Built by MakeSeries from the included array, so its count is whatever MakeSeries derives
    // from that array.
    Series series;
    // Compared before any row is read, so a wrong count ends the test before indexing.
    std::size_t nRows;
    SeriesTerm first;
    SeriesTerm last;
};

// Compares the three fields of a row with EXPECT_EQ, so each must equal the literal exactly. In
// the reference sum below, A is the factor, B the phase and C the rate in A cos(B + C tau). Being
// non-fatal, all three mismatches of a row are reported together.
void ExpectRow(const SeriesTerm& got, const SeriesTerm& want)
{
    EXPECT_EQ(got.A, want.A);
    EXPECT_EQ(got.B, want.B);
    EXPECT_EQ(got.C, want.C);
}
}  // namespace

// Row count, first and last row of every series against the published truncation.
TEST(Vsop87Tables, RowCountsFirstAndLastRows)
{
    // Names, expected counts and rows for each series, planet by planet, with Earth's J2000
    // alternates last. Rows with C = 0 carry no time dependence, like the large first rows of the
    // L0 and L1 series. The counts of the series of date add up to 2430, checked after the loop.
    const std::vector<TableCase> cases = {
        {"Mercury L0", MakeSeries(mercury::MERCURY_L0), 38, {440250710.0, 0.0, 0.0}, {106.0, 4.206, 19804.827}},
        {"Mercury L1", MakeSeries(mercury::MERCURY_L1), 16, {2608814706223.0, 0.0, 0.0}, {27.0, 5.09, 234791.13}},
        {"Mercury L2", MakeSeries(mercury::MERCURY_L2), 10, {53050.0, 0.0, 0.0}, {12.0, 0.79, 208703.23}},
        {"Mercury L3", MakeSeries(mercury::MERCURY_L3), 8, {188.0, 0.035, 52175.806}, {3.0, 2.57, 182615.32}},
        {"Mercury L4", MakeSeries(mercury::MERCURY_L4), 6, {114.0, 3.1416, 0.0}, {1.0, 1.27, 130439.52}},
        {"Mercury L5", MakeSeries(mercury::MERCURY_L5), 1, {1.0, 3.14, 0.0}, {1.0, 3.14, 0.0}},
        {"Mercury B0",
         MakeSeries(mercury::MERCURY_B0),
         14,
         {11737529.0, 1.98357499, 26087.90314157},
         {100.0, 5.657, 20426.571}},
        {"Mercury B1",
         MakeSeries(mercury::MERCURY_B1),
         11,
         {429151.0, 3.501698, 26087.903142},
         {26.0, 5.98, 234791.13}},
        {"Mercury B2", MakeSeries(mercury::MERCURY_B2), 9, {11831.0, 4.79066, 26087.90314}, {7.0, 1.43, 208703.23}},
        {"Mercury B3", MakeSeries(mercury::MERCURY_B3), 7, {235.0, 0.354, 26087.903}, {2.0, 6.27, 156527.42}},
        {"Mercury B4", MakeSeries(mercury::MERCURY_B4), 2, {4.0, 1.75, 26087.9}, {1.0, 3.14, 0.0}},
        {"Mercury R0", MakeSeries(mercury::MERCURY_R0), 13, {39528272.0, 0.0, 0.0}, {100.0, 3.734, 21535.95}},
        {"Mercury R1", MakeSeries(mercury::MERCURY_R1), 8, {217348.0, 4.656172, 26087.903142}, {39.0, 4.11, 182615.32}},
        {"Mercury R2", MakeSeries(mercury::MERCURY_R2), 7, {3118.0, 3.0823, 26087.9031}, {13.0, 5.8, 156527.42}},
        {"Mercury R3", MakeSeries(mercury::MERCURY_R3), 5, {33.0, 1.68, 26087.9}, {2.0, 1.21, 130439.52}},
        {"Venus L0", MakeSeries(venus::VENUS_L0), 24, {317614667.0, 0.0, 0.0}, {106.0, 1.537, 801.821}},
        {"Venus L1", MakeSeries(venus::VENUS_L1), 12, {1021352943053.0, 0.0, 0.0}, {25.0, 6.11, 10404.73}},
        {"Venus L2", MakeSeries(venus::VENUS_L2), 8, {54127.0, 0.0, 0.0}, {6.0, 1.0, 191.45}},
        {"Venus L3", MakeSeries(venus::VENUS_L3), 3, {136.0, 4.804, 10213.286}, {26.0, 0.0, 0.0}},
        {"Venus L4", MakeSeries(venus::VENUS_L4), 3, {114.0, 3.1416, 0.0}, {2.0, 2.51, 10213.29}},
        {"Venus L5", MakeSeries(venus::VENUS_L5), 1, {1.0, 3.14, 0.0}, {1.0, 3.14, 0.0}},
        {"Venus B0", MakeSeries(venus::VENUS_B0), 9, {5923638.0, 0.2670278, 10213.2855462}, {108.0, 4.539, 22003.915}},
        {"Venus B1", MakeSeries(venus::VENUS_B1), 4, {513348.0, 1.803643, 10213.285546}, {197.0, 2.53, 30639.857}},
        {"Venus B2", MakeSeries(venus::VENUS_B2), 4, {22378.0, 3.38509, 10213.28555}, {27.0, 3.87, 30639.86}},
        {"Venus B3", MakeSeries(venus::VENUS_B3), 4, {647.0, 4.992, 10213.286}, {3.0, 5.44, 30639.86}},
        {"Venus B4", MakeSeries(venus::VENUS_B4), 1, {14.0, 0.32, 10213.29}, {14.0, 0.32, 10213.29}},
        {"Venus R0", MakeSeries(venus::VENUS_R0), 12, {72334821.0, 0.0, 0.0}, {119.0, 3.02, 10404.734}},
        {"Venus R1", MakeSeries(venus::VENUS_R1), 3, {34551.0, 0.89199, 10213.28555}, {234.0, 3.142, 0.0}},
        {"Venus R2", MakeSeries(venus::VENUS_R2), 3, {1407.0, 5.0637, 10213.2855}, {13.0, 0.0, 0.0}},
        {"Venus R3", MakeSeries(venus::VENUS_R3), 1, {50.0, 3.22, 10213.29}, {50.0, 3.22, 10213.29}},
        {"Venus R4", MakeSeries(venus::VENUS_R4), 1, {1.0, 0.92, 10213.29}, {1.0, 0.92, 10213.29}},
        {"Earth L0", MakeSeries(earth::EARTH_L0), 64, {175347046.0, 0.0, 0.0}, {25.0, 3.16, 4690.48}},
        {"Earth L1", MakeSeries(earth::EARTH_L1), 34, {628331966747.0, 0.0, 0.0}, {6.0, 4.67, 4690.48}},
        {"Earth L2", MakeSeries(earth::EARTH_L2), 20, {52919.0, 0.0, 0.0}, {2.0, 3.75, 0.98}},
        {"Earth L3", MakeSeries(earth::EARTH_L3), 7, {289.0, 5.844, 6283.076}, {1.0, 5.97, 242.73}},
        {"Earth L4", MakeSeries(earth::EARTH_L4), 3, {114.0, 3.142, 0.0}, {1.0, 3.84, 12566.15}},
        {"Earth L5", MakeSeries(earth::EARTH_L5), 1, {1.0, 3.14, 0.0}, {1.0, 3.14, 0.0}},
        {"Earth B0", MakeSeries(earth::EARTH_B0), 5, {280.0, 3.199, 84334.662}, {32.0, 4.0, 1577.34}},
        {"Earth B1", MakeSeries(earth::EARTH_B1), 2, {9.0, 3.9, 5507.55}, {6.0, 1.73, 5223.69}},
        {"Earth R0", MakeSeries(earth::EARTH_R0), 40, {100013989.0, 0.0, 0.0}, {26.0, 4.59, 10447.39}},
        {"Earth R1", MakeSeries(earth::EARTH_R1), 10, {103019.0, 1.10749, 6283.07585}, {9.0, 0.27, 5486.78}},
        {"Earth R2", MakeSeries(earth::EARTH_R2), 6, {4359.0, 5.7846, 6283.0758}, {3.0, 5.47, 18849.23}},
        {"Earth R3", MakeSeries(earth::EARTH_R3), 2, {145.0, 4.273, 6283.076}, {7.0, 3.92, 12566.15}},
        {"Earth R4", MakeSeries(earth::EARTH_R4), 1, {4.0, 2.56, 6283.08}, {4.0, 2.56, 6283.08}},
        {"Mars L0", MakeSeries(mars::MARS_L0), 69, {620347712.0, 0.0, 0.0}, {100.0, 3.243, 11773.377}},
        {"Mars L1", MakeSeries(mars::MARS_L1), 46, {334085627474.0, 0.0, 0.0}, {27.0, 5.11, 2700.72}},
        {"Mars L2", MakeSeries(mars::MARS_L2), 33, {58016.0, 2.04979, 3340.61243}, {6.0, 2.34, 3097.88}},
        {"Mars L3", MakeSeries(mars::MARS_L3), 12, {1482.0, 0.4443, 3340.6124}, {3.0, 0.65, 553.57}},
        {"Mars L4", MakeSeries(mars::MARS_L4), 8, {114.0, 3.1416, 0.0}, {1.0, 1.32, 242.73}},
        {"Mars L5", MakeSeries(mars::MARS_L5), 2, {1.0, 3.14, 0.0}, {1.0, 4.04, 6681.22}},
        {"Mars B0", MakeSeries(mars::MARS_B0), 16, {3197135.0, 3.7683204, 3340.6124267}, {139.0, 2.418, 8962.455}},
        {"Mars B1", MakeSeries(mars::MARS_B1), 9, {350069.0, 5.368478, 3340.612427}, {26.0, 2.48, 2281.23}},
        {"Mars B2", MakeSeries(mars::MARS_B2), 7, {16727.0, 0.60221, 3340.61243}, {8.0, 2.25, 16703.06}},
        {"Mars B3", MakeSeries(mars::MARS_B3), 4, {607.0, 1.981, 3340.612}, {3.0, 3.45, 10021.84}},
        {"Mars B4", MakeSeries(mars::MARS_B4), 3, {13.0, 0.0, 0.0}, {1.0, 0.5, 6681.22}},
        {"Mars R0", MakeSeries(mars::MARS_R0), 45, {153033488.0, 0.0, 0.0}, {164.0, 3.799, 4136.91}},
        {"Mars R1", MakeSeries(mars::MARS_R1), 27, {1107433.0, 2.0325052, 3340.6124267}, {39.0, 2.32, 4136.91}},
        {"Mars R2", MakeSeries(mars::MARS_R2), 11, {44242.0, 0.47931, 3340.61243}, {10.0, 0.42, 796.3}},
        {"Mars R3", MakeSeries(mars::MARS_R3), 6, {1113.0, 5.1499, 3340.6124}, {3.0, 0.43, 16703.06}},
        {"Mars R4", MakeSeries(mars::MARS_R4), 4, {20.0, 3.58, 3340.61}, {2.0, 4.84, 13362.45}},
        {"Jupiter L0", MakeSeries(jupiter::JUPITER_L0), 64, {59954691.0, 0.0, 0.0}, {106.0, 4.554, 526.51}},
        {"Jupiter L1", MakeSeries(jupiter::JUPITER_L1), 61, {52993480757.0, 0.0, 0.0}, {25.0, 1.61, 831.86}},
        {"Jupiter L2", MakeSeries(jupiter::JUPITER_L2), 57, {47234.0, 4.32148, 7.11355}, {6.0, 0.5, 949.18}},
        {"Jupiter L3", MakeSeries(jupiter::JUPITER_L3), 39, {6502.0, 2.5986, 7.1135}, {2.0, 2.36, 942.06}},
        {"Jupiter L4", MakeSeries(jupiter::JUPITER_L4), 19, {669.0, 0.853, 7.114}, {1.0, 1.29, 1589.07}},
        {"Jupiter L5", MakeSeries(jupiter::JUPITER_L5), 5, {50.0, 5.26, 7.11}, {1.0, 3.14, 0.0}},
        {"Jupiter B0",
         MakeSeries(jupiter::JUPITER_B0),
         26,
         {2268616.0, 3.5585261, 529.6909651},
         {102.0, 3.153, 1581.959}},
        {"Jupiter B1", MakeSeries(jupiter::JUPITER_B1), 22, {177352.0, 5.701665, 529.690965}, {32.0, 4.92, 1581.96}},
        {"Jupiter B2", MakeSeries(jupiter::JUPITER_B2), 14, {8094.0, 1.4632, 529.691}, {6.0, 6.21, 1045.15}},
        {"Jupiter B3", MakeSeries(jupiter::JUPITER_B3), 9, {252.0, 3.381, 529.691}, {3.0, 3.14, 0.0}},
        {"Jupiter B4", MakeSeries(jupiter::JUPITER_B4), 6, {15.0, 4.53, 522.58}, {1.0, 4.2, 1052.27}},
        {"Jupiter B5", MakeSeries(jupiter::JUPITER_B5), 1, {1.0, 0.09, 522.58}, {1.0, 0.09, 522.58}},
        {"Jupiter R0", MakeSeries(jupiter::JUPITER_R0), 46, {520887429.0, 0.0, 0.0}, {542.0, 0.284, 525.759}},
        {"Jupiter R1",
         MakeSeries(jupiter::JUPITER_R1),
         43,
         {1271802.0, 2.6493751, 529.6909651},
         {132.0, 4.512, 525.759}},
        {"Jupiter R2", MakeSeries(jupiter::JUPITER_R2), 36, {79645.0, 1.35866, 529.69097}, {40.0, 5.95, 95.98}},
        {"Jupiter R3", MakeSeries(jupiter::JUPITER_R3), 28, {3519.0, 6.058, 529.691}, {9.0, 3.45, 838.97}},
        {"Jupiter R4", MakeSeries(jupiter::JUPITER_R4), 15, {129.0, 0.084, 536.805}, {3.0, 2.9, 426.6}},
        {"Jupiter R5", MakeSeries(jupiter::JUPITER_R5), 7, {11.0, 4.75, 536.8}, {2.0, 5.49, 1066.5}},
        {"Saturn L0", MakeSeries(saturn::SATURN_L0), 90, {87401354.0, 0.0, 0.0}, {101.0, 4.965, 269.921}},
        {"Saturn L1", MakeSeries(saturn::SATURN_L1), 79, {21354295596.0, 0.0, 0.0}, {26.0, 4.51, 340.77}},
        {"Saturn L2", MakeSeries(saturn::SATURN_L2), 63, {116441.0, 1.179879, 7.113547}, {6.0, 5.93, 405.26}},
        {"Saturn L3", MakeSeries(saturn::SATURN_L3), 48, {16039.0, 5.73945, 7.11355}, {2.0, 3.07, 654.12}},
        {"Saturn L4", MakeSeries(saturn::SATURN_L4), 27, {1662.0, 3.9983, 7.1135}, {1.0, 1.55, 191.96}},
        {"Saturn L5", MakeSeries(saturn::SATURN_L5), 12, {124.0, 2.259, 7.114}, {1.0, 3.14, 0.0}},
        {"Saturn B0", MakeSeries(saturn::SATURN_B0), 34, {4330678.0, 3.6028443, 213.2990954}, {114.0, 0.963, 210.118}},
        {"Saturn B1", MakeSeries(saturn::SATURN_B1), 32, {397555.0, 5.3329, 213.299095}, {27.0, 4.44, 11.05}},
        {"Saturn B2", MakeSeries(saturn::SATURN_B2), 29, {20630.0, 0.50482, 213.2991}, {6.0, 3.61, 869.31}},
        {"Saturn B3", MakeSeries(saturn::SATURN_B3), 21, {666.0, 1.99, 213.299}, {2.0, 3.72, 216.48}},
        {"Saturn B4", MakeSeries(saturn::SATURN_B4), 12, {80.0, 1.12, 206.19}, {1.0, 6.18, 639.9}},
        {"Saturn B5", MakeSeries(saturn::SATURN_B5), 2, {8.0, 2.82, 206.19}, {1.0, 0.51, 220.41}},
        {"Saturn R0", MakeSeries(saturn::SATURN_R0), 44, {955758136.0, 0.0, 0.0}, {2024.0, 5.0541, 11.0457}},
        {"Saturn R1", MakeSeries(saturn::SATURN_R1), 38, {6182981.0, 0.2584352, 213.2990954}, {503.0, 2.13, 3.932}},
        {"Saturn R2", MakeSeries(saturn::SATURN_R2), 32, {436902.0, 4.786717, 213.299095}, {132.0, 5.933, 309.278}},
        {"Saturn R3", MakeSeries(saturn::SATURN_R3), 28, {20315.0, 3.02187, 213.2991}, {32.0, 4.01, 21.34}},
        {"Saturn R4", MakeSeries(saturn::SATURN_R4), 23, {1202.0, 1.415, 220.4126}, {8.0, 1.27, 234.64}},
        {"Saturn R5", MakeSeries(saturn::SATURN_R5), 18, {129.0, 5.913, 220.413}, {2.0, 0.56, 117.32}},
        {"Uranus L0", MakeSeries(uranus::URANUS_L0), 91, {548129294.0, 0.0, 0.0}, {103.0, 0.681, 14.978}},
        {"Uranus L1", MakeSeries(uranus::URANUS_L1), 57, {7502543122.0, 0.0, 0.0}, {25.0, 5.74, 380.13}},
        {"Uranus L2", MakeSeries(uranus::URANUS_L2), 35, {53033.0, 0.0, 0.0}, {6.0, 5.73, 462.02}},
        {"Uranus L3", MakeSeries(uranus::URANUS_L3), 18, {121.0, 0.024, 74.782}, {2.0, 5.66, 9.56}},
        {"Uranus L4", MakeSeries(uranus::URANUS_L4), 4, {114.0, 3.142, 0.0}, {1.0, 3.42, 56.62}},
        {"Uranus B0", MakeSeries(uranus::URANUS_B0), 28, {1346278.0, 2.6187781, 74.7815986}, {102.0, 2.619, 78.714}},
        {"Uranus B1", MakeSeries(uranus::URANUS_B1), 20, {206366.0, 4.123943, 74.781599}, {26.0, 0.42, 380.13}},
        {"Uranus B2", MakeSeries(uranus::URANUS_B2), 11, {9212.0, 5.8004, 74.7816}, {8.0, 6.27, 78.71}},
        {"Uranus B3", MakeSeries(uranus::URANUS_B3), 4, {268.0, 1.251, 74.782}, {3.0, 5.78, 73.3}},
        {"Uranus B4", MakeSeries(uranus::URANUS_B4), 1, {6.0, 2.85, 74.78}, {6.0, 2.85, 74.78}},
        {"Uranus R0", MakeSeries(uranus::URANUS_R0), 59, {1921264848.0, 0.0, 0.0}, {2183.0, 2.9404, 305.3462}},
        {"Uranus R1", MakeSeries(uranus::URANUS_R1), 35, {1479896.0, 3.6720571, 74.7815986}, {528.0, 5.151, 2.969}},
        {"Uranus R2", MakeSeries(uranus::URANUS_R2), 18, {22440.0, 0.69953, 74.7816}, {129.0, 2.081, 3.181}},
        {"Uranus R3", MakeSeries(uranus::URANUS_R3), 10, {1164.0, 4.7345, 74.7816}, {32.0, 3.6, 131.4}},
        {"Uranus R4", MakeSeries(uranus::URANUS_R4), 2, {53.0, 3.01, 74.78}, {10.0, 1.91, 56.62}},
        {"Neptune L0", MakeSeries(neptune::NEPTUNE_L0), 38, {531188633.0, 0.0, 0.0}, {102.0, 5.705, 0.112}},
        {"Neptune L1", MakeSeries(neptune::NEPTUNE_L1), 18, {3837687717.0, 0.0, 0.0}, {26.0, 5.25, 168.05}},
        {"Neptune L2", MakeSeries(neptune::NEPTUNE_L2), 7, {53893.0, 0.0, 0.0}, {7.0, 0.54, 2.45}},
        {"Neptune L3", MakeSeries(neptune::NEPTUNE_L3), 4, {31.0, 0.0, 0.0}, {12.0, 6.11, 38.13}},
        {"Neptune L4", MakeSeries(neptune::NEPTUNE_L4), 1, {114.0, 3.142, 0.0}, {114.0, 3.142, 0.0}},
        {"Neptune B0", MakeSeries(neptune::NEPTUNE_B0), 17, {3088623.0, 1.4410437, 38.1330356}, {140.0, 3.53, 137.033}},
        {"Neptune B1", MakeSeries(neptune::NEPTUNE_B1), 13, {227279.0, 3.807931, 38.133036}, {26.0, 5.22, 213.3}},
        {"Neptune B2", MakeSeries(neptune::NEPTUNE_B2), 6, {9691.0, 5.5712, 38.133}, {6.0, 5.61, 74.78}},
        {"Neptune B3", MakeSeries(neptune::NEPTUNE_B3), 4, {273.0, 1.017, 38.133}, {2.0, 5.33, 76.27}},
        {"Neptune B4", MakeSeries(neptune::NEPTUNE_B4), 1, {6.0, 2.67, 38.13}, {6.0, 2.67, 38.13}},
        {"Neptune R0", MakeSeries(neptune::NEPTUNE_R0), 32, {3007013206.0, 0.0, 0.0}, {2087.0, 0.6186, 33.9402}},
        {"Neptune R1", MakeSeries(neptune::NEPTUNE_R1), 15, {236339.0, 0.70498, 38.133036}, {561.0, 2.887, 498.671}},
        {"Neptune R2", MakeSeries(neptune::NEPTUNE_R2), 5, {4247.0, 5.8991, 38.133}, {127.0, 2.848, 35.164}},
        {"Neptune R3", MakeSeries(neptune::NEPTUNE_R3), 1, {166.0, 4.552, 38.133}, {166.0, 4.552, 38.133}},
        {"Earth J2000 L2", MakeSeries(earth::EARTH_J2000_L2), 20, {8722.0, 1.0725, 6283.0758}, {2.0, 3.75, 0.98}},
        {"Earth J2000 L3", MakeSeries(earth::EARTH_J2000_L3), 7, {289.0, 5.842, 6283.076}, {1.0, 5.54, 18849.23}},
        {"Earth J2000 L4", MakeSeries(earth::EARTH_J2000_L4), 2, {8.0, 4.14, 6283.08}, {1.0, 3.28, 12566.15}},
        {"Earth J2000 B1", MakeSeries(earth::EARTH_J2000_B1), 7, {227778.0, 3.413766, 6283.07585}, {6.0, 5.2, 2352.87}},
        {"Earth J2000 B2", MakeSeries(earth::EARTH_J2000_B2), 4, {9721.0, 5.1519, 6283.07585}, {7.0, 1.07, 18849.23}},
        {"Earth J2000 B3", MakeSeries(earth::EARTH_J2000_B3), 3, {276.0, 0.595, 6283.076}, {4.0, 0.12, 12566.15}},
        {"Earth J2000 B4", MakeSeries(earth::EARTH_J2000_B4), 2, {6.0, 2.27, 6283.08}, {1.0, 0.0, 0.0}},
    };
    // Counts only rows of the series of date; the seven Earth J2000 series are left out by the
    // name filter below.
    std::size_t nTotal = 0;
    for (const TableCase& c : cases)
    {
        // Tags every failure in this iteration with the series name, so one bad table is easy to
        // find among the many.
        SCOPED_TRACE(c.szName);
        // ASSERT ends the whole test at the first wrong count, before the row at nRows - 1 is
        // read. For an empty series that index would wrap around std::size_t.
        ASSERT_EQ(c.series.nRows, c.nRows);
        ExpectRow(c.series.pTerms[0], c.first);
        // The last row is reached through the series' own count, which the assert has just matched
        // to the expected one.
        ExpectRow(c.series.pTerms[c.series.nRows - 1], c.last);
        // Matches by name: any case whose name contains J2000 is left out of the total.
        if (std::string(c.szName).find("J2000") == std::string::npos)
            nTotal += c.series.nRows;
    }
    // 2430 is the sum of the expected counts over the eight planets, e.g. Mercury 79 + 43 + 33 =
    // 155 and Neptune 68 + 41 + 53 = 162.
    EXPECT_EQ(nTotal, 2430u);
}

// The J2000.0 L1 is the L1 of the date with another first row.
TEST(Vsop87Tables, EarthJ2000FirstRowOfL1)
{
    // The J2000 L1 is stored as a one-row array holding only the replacing first row; std::size
    // checks that it has exactly one.
    ASSERT_EQ(std::size(earth::EARTH_J2000_L1_FIRST), 1u);
    // Only the constant factor differs, 628307584999 here, with phase and rate both 0.
    ExpectRow(earth::EARTH_J2000_L1_FIRST[0], SeriesTerm{628307584999.0, 0.0, 0.0});
    // The row of date, 628331966747, is checked too, so the two first rows are shown to be
    // distinct values.
    ExpectRow(earth::EARTH_L1[0], SeriesTerm{628331966747.0, 0.0, 0.0});
}

namespace {
// Every series of the tables.
const std::vector<Series>& AllSeries()
{
    // A function-local static, built on the first call and shared by the two tests below; C++ runs
    // its initialisation once, even across threads. It lists the planet series followed by Earth's
    // J2000 alternates, but not the one-row EARTH_J2000_L1_FIRST.
    static const std::vector<Series> all = {
        MakeSeries(mercury::MERCURY_L0),   MakeSeries(mercury::MERCURY_L1),   MakeSeries(mercury::MERCURY_L2),
        MakeSeries(mercury::MERCURY_L3),   MakeSeries(mercury::MERCURY_L4),   MakeSeries(mercury::MERCURY_L5),
        MakeSeries(mercury::MERCURY_B0),   MakeSeries(mercury::MERCURY_B1),   MakeSeries(mercury::MERCURY_B2),
        MakeSeries(mercury::MERCURY_B3),   MakeSeries(mercury::MERCURY_B4),   MakeSeries(mercury::MERCURY_R0),
        MakeSeries(mercury::MERCURY_R1),   MakeSeries(mercury::MERCURY_R2),   MakeSeries(mercury::MERCURY_R3),
        MakeSeries(venus::VENUS_L0),       MakeSeries(venus::VENUS_L1),       MakeSeries(venus::VENUS_L2),
        MakeSeries(venus::VENUS_L3),       MakeSeries(venus::VENUS_L4),       MakeSeries(venus::VENUS_L5),
        MakeSeries(venus::VENUS_B0),       MakeSeries(venus::VENUS_B1),       MakeSeries(venus::VENUS_B2),
        MakeSeries(venus::VENUS_B3),       MakeSeries(venus::VENUS_B4),       MakeSeries(venus::VENUS_R0),
        MakeSeries(venus::VENUS_R1),       MakeSeries(venus::VENUS_R2),       MakeSeries(venus::VENUS_R3),
        MakeSeries(venus::VENUS_R4),       MakeSeries(earth::EARTH_L0),       MakeSeries(earth::EARTH_L1),
        MakeSeries(earth::EARTH_L2),       MakeSeries(earth::EARTH_L3),       MakeSeries(earth::EARTH_L4),
        MakeSeries(earth::EARTH_L5),       MakeSeries(earth::EARTH_B0),       MakeSeries(earth::EARTH_B1),
        MakeSeries(earth::EARTH_R0),       MakeSeries(earth::EARTH_R1),       MakeSeries(earth::EARTH_R2),
        MakeSeries(earth::EARTH_R3),       MakeSeries(earth::EARTH_R4),       MakeSeries(mars::MARS_L0),
        MakeSeries(mars::MARS_L1),         MakeSeries(mars::MARS_L2),         MakeSeries(mars::MARS_L3),
        MakeSeries(mars::MARS_L4),         MakeSeries(mars::MARS_L5),         MakeSeries(mars::MARS_B0),
        MakeSeries(mars::MARS_B1),         MakeSeries(mars::MARS_B2),         MakeSeries(mars::MARS_B3),
        MakeSeries(mars::MARS_B4),         MakeSeries(mars::MARS_R0),         MakeSeries(mars::MARS_R1),
        MakeSeries(mars::MARS_R2),         MakeSeries(mars::MARS_R3),         MakeSeries(mars::MARS_R4),
        MakeSeries(jupiter::JUPITER_L0),   MakeSeries(jupiter::JUPITER_L1),   MakeSeries(jupiter::JUPITER_L2),
        MakeSeries(jupiter::JUPITER_L3),   MakeSeries(jupiter::JUPITER_L4),   MakeSeries(jupiter::JUPITER_L5),
        MakeSeries(jupiter::JUPITER_B0),   MakeSeries(jupiter::JUPITER_B1),   MakeSeries(jupiter::JUPITER_B2),
        MakeSeries(jupiter::JUPITER_B3),   MakeSeries(jupiter::JUPITER_B4),   MakeSeries(jupiter::JUPITER_B5),
        MakeSeries(jupiter::JUPITER_R0),   MakeSeries(jupiter::JUPITER_R1),   MakeSeries(jupiter::JUPITER_R2),
        MakeSeries(jupiter::JUPITER_R3),   MakeSeries(jupiter::JUPITER_R4),   MakeSeries(jupiter::JUPITER_R5),
        MakeSeries(saturn::SATURN_L0),     MakeSeries(saturn::SATURN_L1),     MakeSeries(saturn::SATURN_L2),
        MakeSeries(saturn::SATURN_L3),     MakeSeries(saturn::SATURN_L4),     MakeSeries(saturn::SATURN_L5),
        MakeSeries(saturn::SATURN_B0),     MakeSeries(saturn::SATURN_B1),     MakeSeries(saturn::SATURN_B2),
        MakeSeries(saturn::SATURN_B3),     MakeSeries(saturn::SATURN_B4),     MakeSeries(saturn::SATURN_B5),
        MakeSeries(saturn::SATURN_R0),     MakeSeries(saturn::SATURN_R1),     MakeSeries(saturn::SATURN_R2),
        MakeSeries(saturn::SATURN_R3),     MakeSeries(saturn::SATURN_R4),     MakeSeries(saturn::SATURN_R5),
        MakeSeries(uranus::URANUS_L0),     MakeSeries(uranus::URANUS_L1),     MakeSeries(uranus::URANUS_L2),
        MakeSeries(uranus::URANUS_L3),     MakeSeries(uranus::URANUS_L4),     MakeSeries(uranus::URANUS_B0),
        MakeSeries(uranus::URANUS_B1),     MakeSeries(uranus::URANUS_B2),     MakeSeries(uranus::URANUS_B3),
        MakeSeries(uranus::URANUS_B4),     MakeSeries(uranus::URANUS_R0),     MakeSeries(uranus::URANUS_R1),
        MakeSeries(uranus::URANUS_R2),     MakeSeries(uranus::URANUS_R3),     MakeSeries(uranus::URANUS_R4),
        MakeSeries(neptune::NEPTUNE_L0),   MakeSeries(neptune::NEPTUNE_L1),   MakeSeries(neptune::NEPTUNE_L2),
        MakeSeries(neptune::NEPTUNE_L3),   MakeSeries(neptune::NEPTUNE_L4),   MakeSeries(neptune::NEPTUNE_B0),
        MakeSeries(neptune::NEPTUNE_B1),   MakeSeries(neptune::NEPTUNE_B2),   MakeSeries(neptune::NEPTUNE_B3),
        MakeSeries(neptune::NEPTUNE_B4),   MakeSeries(neptune::NEPTUNE_R0),   MakeSeries(neptune::NEPTUNE_R1),
        MakeSeries(neptune::NEPTUNE_R2),   MakeSeries(neptune::NEPTUNE_R3),   MakeSeries(earth::EARTH_J2000_L2),
        MakeSeries(earth::EARTH_J2000_L3), MakeSeries(earth::EARTH_J2000_L4), MakeSeries(earth::EARTH_J2000_B1),
        MakeSeries(earth::EARTH_J2000_B2), MakeSeries(earth::EARTH_J2000_B3), MakeSeries(earth::EARTH_J2000_B4)};
    // Returns a reference to the static, so callers iterate over it without copying the list.
    return all;
}
}  // namespace

// A constant term (frequency 0) has phase 0 or pi written to its row's precision.
TEST(Vsop87Tables, ConstantTermsHavePhaseZeroOrPi)
{
    // Scans every row of every series, but tests only rows whose rate C is exactly 0.
    const std::vector<Series>& all = AllSeries();
    for (const Series& s : all)
        for (std::size_t i = 0; i < s.nRows; ++i)
            if (s.pTerms[i].C == 0.0)
            {
                // A phase written as 3.14 is off pi by about 0.00159, just inside the 0.0016
                // allowed, and 3.1416 or 3.142 are closer still. Any other phase, including a
                // small non-zero one such as 0.001, fails and reports the row index and phase.
                EXPECT_TRUE(s.pTerms[i].B == 0.0 || std::fabs(s.pTerms[i].B - 3.14159265358979) < 0.0016)
                    << "row " << i << " phase " << s.pTerms[i].B;
            }
}

// The series sums (their cosines evaluated side by side) agree with sums through std::cos, row
// by row in table order, within 1e-9 degree over six millennia; a single row is the cosine.
TEST(Vsop87Tables, SumsAgreeWithTheLibraryCosine)
{
    // 1e-9 degree in radians: dividing by degrees per radian gives about 1.745e-11.
    const double toleranceRad = 1e-9 / 57.29577951308232;
    // Each series is summed at nine values of tau, negative, zero and positive, out to plus and
    // minus 3.
    for (const Series& series : AllSeries())
        for (double tau : {-3.0, -0.3, -0.1234, 0.0, 0.00712, 0.05, 0.2, 0.5, 3.0})
        {
            // Reference sum in double precision through std::cos, A cos(B + C tau) added one row
            // at a time.
            double want = 0.0;
            for (std::size_t i = 0; i < series.nRows; ++i)
                want += series.pTerms[i].A * std::cos(series.pTerms[i].B + series.pTerms[i].C * tau);
            // The function under test, given the same Series and tau.
            const double got = SumSeries(series, tau);
            // Both sums are divided by 1e8 before comparing, and the radian tolerance applies to
            // the scaled values. For a series led by a row like Earth's L1, 628331966747 / 1e8 is
            // about 6283, so the allowed gap is about 3e-15 of the sum. The message prints tau and
            // the first row's factor to identify the series.
            EXPECT_NEAR(got / 1e8, want / 1e8, toleranceRad) << "tau " << tau << ", first row A " << series.pTerms[0].A;
        }
    // Angles from 0 through quarter turns and pi out to large positive and negative values such as
    // 1e6, so arguments far outside one turn are covered.
    for (double x : {0.0, 0.5, 0.7853981633974483, 1.5707963267948966, -2.0, 3.141592653589793, 4.0, 6283.07585,
                     -12345.678, 234791.13, 1.0e6})
    {
        // One row with factor 1 and rate 0 makes the sum equal cos(B) at tau 0.
        const SeriesTerm row{1.0, x, 0.0};
        // A Series built directly from a pointer to the local row and a count of 1; 1e-15 leaves
        // room only for rounding.
        EXPECT_NEAR(SumSeries(Series{&row, 1}, 0.0), std::cos(x), 1e-15) << "cos " << x;
    }
}
