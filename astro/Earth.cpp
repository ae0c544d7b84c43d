// Heliocentric position of Earth by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Earth.h"

#include "astro/Coordinates.h"
#include "astro/LastResult.h"
#include "astro/Vsop87.h"

#include <iterator>

namespace {
#include "astro/EarthTerms.inc"

const Series LONGITUDE[] = {MakeSeries(EARTH_L0), MakeSeries(EARTH_L1), MakeSeries(EARTH_L2),
                            MakeSeries(EARTH_L3), MakeSeries(EARTH_L4), MakeSeries(EARTH_L5)};
const Series LATITUDE[] = {MakeSeries(EARTH_B0), MakeSeries(EARTH_B1)};
const Series RADIUS[] = {MakeSeries(EARTH_R0), MakeSeries(EARTH_R1), MakeSeries(EARTH_R2), MakeSeries(EARTH_R3),
                         MakeSeries(EARTH_R4)};
}  // namespace

// The Sun's position evaluates the Earth's series again for the same instant;
// the last result per thread is handed back unchanged.
double EarthHelioLongitude(double dJD)
{
    thread_local CLastResult<double> s_last;
    return s_last.Get(dJD, [](double jd) { return VsopLongitude(LONGITUDE, jd); });
}

double EarthHelioLatitude(double dJD)
{
    thread_local CLastResult<double> s_last;
    return s_last.Get(dJD, [](double jd) { return VsopLatitude(LATITUDE, jd); });
}

double EarthRadiusVector(double dJD)
{
    thread_local CLastResult<double> s_last;
    return s_last.Get(dJD, [](double jd) { return VsopRadius(RADIUS, jd); });
}

namespace {
#include "astro/EarthJ2000Terms.inc"

const double JD_J2000 = 2451545.0;
const double DAYS_PER_CENTURY = 36525.0;

// L1 of J2000.0: its own first row, then rows 2 to 34 of the L1 of the date, summed in that order.
double SumJ2000L1(double dTau)
{
    const double dFirst = SumSeries(MakeSeries(EARTH_J2000_L1_FIRST), dTau);
    return SumSeries(Series{EARTH_L1 + 1, std::size(EARTH_L1) - 1}, dTau, dFirst);
}
}  // namespace

double EarthHelioLongitudeJ2000(double dJD)
{
    const double dTau = JulianMillennia(dJD);
    const double dTau2 = dTau * dTau, dTau3 = dTau2 * dTau, dTau4 = dTau3 * dTau;
    const double dRad =
        (SumSeries(MakeSeries(EARTH_L0), dTau) + SumJ2000L1(dTau) * dTau +
         SumSeries(MakeSeries(EARTH_J2000_L2), dTau) * dTau2 + SumSeries(MakeSeries(EARTH_J2000_L3), dTau) * dTau3 +
         SumSeries(MakeSeries(EARTH_J2000_L4), dTau) * dTau4) /
        100000000.0;
    return VsopLongitudeFromRadians(dRad);
}

double EarthHelioLatitudeJ2000(double dJD)
{
    const Series latitude[] = {MakeSeries(EARTH_B0), MakeSeries(EARTH_J2000_B1), MakeSeries(EARTH_J2000_B2),
                               MakeSeries(EARTH_J2000_B3), MakeSeries(EARTH_J2000_B4)};
    return VsopLatitude(latitude, dJD);
}

double SunMeanAnomaly(double dJD)
{
    const double t = (dJD - JD_J2000) / DAYS_PER_CENTURY;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return Normalize360(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000);
}

double EccentricityFactor(double dJD)
{
    const double t = (dJD - JD_J2000) / DAYS_PER_CENTURY;
    const double t2 = t * t;
    return 1 - 0.002516 * t - 0.0000074 * t2;
}
