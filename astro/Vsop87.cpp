// Evaluation of the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Vsop87.h"

#include "astro/Coordinates.h"

#include <cmath>

namespace {
const double JD_J2000 = 2451545.0;
const double DAYS_PER_MILLENNIUM = 365250.0;
const double AMPLITUDE_SCALE = 100000000.0;  // amplitudes are in 1e-8 rad or 1e-8 AU
}  // namespace

double JulianMillennia(double dJD)
{
    return (dJD - JD_J2000) / DAYS_PER_MILLENNIUM;
}

double SumSeries(const Series& series, double dTau, double dStart)
{
    double dSum = dStart;
    for (std::size_t i = 0; i < series.nRows; ++i)
    {
        const SeriesTerm& term = series.pTerms[i];
        dSum += term.A * std::cos(term.B + term.C * dTau);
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
