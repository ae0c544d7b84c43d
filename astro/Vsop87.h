// Evaluation of the truncated VSOP87 series (Meeus, Astronomical Algorithms, 2nd ed., ch. 32).
#pragma once

#include "astro/AstroBuild.h"

#include <cstddef>

// One row of a series: A cos(B + C tau).
struct SeriesTerm
{
    double A;  // amplitude: 1e-8 radian (longitude, latitude) or 1e-8 AU (radius vector)
    double B;  // phase, radians
    double C;  // frequency, radians per Julian millennium
};

// The rows of one series (one power of tau), in table order.
struct Series
{
    const SeriesTerm* pTerms;
    std::size_t nRows;
};

template <std::size_t N>
constexpr Series MakeSeries(const SeriesTerm (&terms)[N])
{
    return Series{terms, N};
}

// Julian millennia from J2000.0: tau = (JD - 2451545.0) / 365250.
double JulianMillennia(double dJD);

/*
**  SumSeries: dStart plus A cos(B + C tau) of every row, first row first.
*/
double SumSeries(const Series& series, double dTau, double dStart = 0.0);

/*
**  CombineSeries: one coordinate from its series of power 0 .. n.
**  Given:    pSeries, nSeries  the series S0 .. Sn in order of power
**            dTau              Julian millennia from J2000.0
**  Returned: (S0 + S1 tau + S2 tau^2 + ... + Sn tau^n) / 1e8, with the powers of tau
**            formed by repeated multiplication: radians (L, B) or AU (R)
*/
double CombineSeries(const Series* pSeries, std::size_t nSeries, double dTau);

// A coordinate of a planet, from the series of its table (Meeus ch. 32 and Appendix III).
template <std::size_t N>
double VsopLongitude(const Series (&series)[N], double dJD);  // degrees in [0, 360]
template <std::size_t N>
double VsopLatitude(const Series (&series)[N], double dJD);  // degrees, not reduced
template <std::size_t N>
double VsopRadius(const Series (&series)[N], double dJD);  // AU

double VsopLongitudeFromRadians(double dRad);  // RadToDeg, then Normalize360
double VsopLatitudeFromRadians(double dRad);   // RadToDeg

template <std::size_t N>
double VsopLongitude(const Series (&series)[N], double dJD)
{
    return VsopLongitudeFromRadians(CombineSeries(series, N, JulianMillennia(dJD)));
}

template <std::size_t N>
double VsopLatitude(const Series (&series)[N], double dJD)
{
    return VsopLatitudeFromRadians(CombineSeries(series, N, JulianMillennia(dJD)));
}

template <std::size_t N>
double VsopRadius(const Series (&series)[N], double dJD)
{
    return CombineSeries(series, N, JulianMillennia(dJD));
}
