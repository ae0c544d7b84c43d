// Evaluation of the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Vsop87.h"

#include "astro/Coordinates.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {
const double JD_J2000 = 2451545.0;
const double DAYS_PER_MILLENNIUM = 365250.0;
const double AMPLITUDE_SCALE = 100000000.0;  // amplitudes are in 1e-8 rad or 1e-8 AU
}  // namespace

double JulianMillennia(double dJD)
{
    return (dJD - JD_J2000) / DAYS_PER_MILLENNIUM;
}

namespace {

// The cosine of a series argument (|x| below about 1e6 radians) within a few units in the last
// place: x = k pi/2 + r with pi/2 in three parts (Cody and Waite), then the sine or cosine of
// |r| <= pi/4 as a polynomial. Plain arithmetic without calls or branches, so that a series'
// rows are evaluated side by side; the sums stay within 1e-12 radian of those through
// std::cos. Polynomial coefficients: the minimax fits of the freely distributed fdlibm
// (k_sin.c, k_cos.c); the parts of pi/2: fdlibm's e_rem_pio2.c.
inline double SeriesCos(double x)
{
    constexpr double TWO_OVER_PI = 6.36619772367581382433e-01;
    constexpr double ROUNDING = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
    constexpr double PIO2_1 = 1.57079632673412561417e+00;
    constexpr double PIO2_2 = 6.07710050630396597660e-11;
    constexpr double PIO2_3 = 2.02226624871116645580e-21;
    constexpr double S1 = -1.66666666666666324348e-01;
    constexpr double S2 = 8.33333333332248946124e-03;
    constexpr double S3 = -1.98412698298579493134e-04;
    constexpr double S4 = 2.75573137070700676789e-06;
    constexpr double S5 = -2.50507602534068634195e-08;
    constexpr double S6 = 1.58969099521155010221e-10;
    constexpr double C1 = 4.16666666666666019037e-02;
    constexpr double C2 = -1.38888888888741095749e-03;
    constexpr double C3 = 2.48015872894767294178e-05;
    constexpr double C4 = -2.75573143513906633035e-07;
    constexpr double C5 = 2.08757232129817482790e-09;
    constexpr double C6 = -1.13596475577881948265e-11;
    const double shifted = x * TWO_OVER_PI + ROUNDING;  // 1.5 * 2^52 + k: k in the low bits
    const double k = shifted - ROUNDING;
    const double r = ((x - k * PIO2_1) - k * PIO2_2) - k * PIO2_3;
    const double z = r * r;
    const double sine = r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
    const double cosine = (1.0 - 0.5 * z) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    // cos(k pi/2 + r) by the quadrant k mod 4: cos r, -sin r, -cos r, sin r. 1.5 * 2^52 is a
    // multiple of 4 and a unit in the last place of `shifted` is 1, so its two lowest bits are k
    // mod 4; read from the bits, a NaN or a huge x gives some quadrant instead of a conversion
    // out of range.
    const unsigned quadrant = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted) & 3u);
    const double value = (quadrant & 1) ? sine : cosine;
    return (quadrant == 1 || quadrant == 2) ? -value : value;
}

}  // namespace

double SumSeries(const Series& series, double dTau, double dStart)
{
    double dSum = dStart;
    for (std::size_t i = 0; i < series.nRows; ++i)
    {
        const SeriesTerm& term = series.pTerms[i];
        dSum += term.A * SeriesCos(term.B + term.C * dTau);
    }
    return dSum;
}

double CombineSeries(const Series* pSeries, std::size_t nSeries, double dTau)
{
    double dTotal = SumSeries(pSeries[0], dTau);
    double dPower = 1.0;
    for (std::size_t k = 1; k < nSeries; ++k)
    {
        dPower = k == 1 ? dTau : dPower * dTau;  // tau, tau*tau, (tau*tau)*tau, ...
        dTotal += SumSeries(pSeries[k], dTau) * dPower;
    }
    return dTotal / AMPLITUDE_SCALE;
}

double VsopLongitudeFromRadians(double dRad)
{
    return Normalize360(RadToDeg(dRad));
}

double VsopLatitudeFromRadians(double dRad)
{
    return RadToDeg(dRad);
}
