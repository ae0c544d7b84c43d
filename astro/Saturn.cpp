// Heliocentric position of Saturn by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Saturn.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/SaturnTerms.inc"

const Series LONGITUDE[] = {MakeSeries(SATURN_L0), MakeSeries(SATURN_L1), MakeSeries(SATURN_L2),
                            MakeSeries(SATURN_L3), MakeSeries(SATURN_L4), MakeSeries(SATURN_L5)};
const Series LATITUDE[] = {MakeSeries(SATURN_B0), MakeSeries(SATURN_B1), MakeSeries(SATURN_B2),
                           MakeSeries(SATURN_B3), MakeSeries(SATURN_B4), MakeSeries(SATURN_B5)};
const Series RADIUS[] = {MakeSeries(SATURN_R0), MakeSeries(SATURN_R1), MakeSeries(SATURN_R2),
                         MakeSeries(SATURN_R3), MakeSeries(SATURN_R4), MakeSeries(SATURN_R5)};
}  // namespace

double SaturnHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double SaturnHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double SaturnRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
