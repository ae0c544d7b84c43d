// Heliocentric position of Mars by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Mars.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/MarsTerms.inc"

const Series LONGITUDE[] = {MakeSeries(MARS_L0), MakeSeries(MARS_L1), MakeSeries(MARS_L2),
                            MakeSeries(MARS_L3), MakeSeries(MARS_L4), MakeSeries(MARS_L5)};
const Series LATITUDE[] = {MakeSeries(MARS_B0), MakeSeries(MARS_B1), MakeSeries(MARS_B2), MakeSeries(MARS_B3),
                           MakeSeries(MARS_B4)};
const Series RADIUS[] = {MakeSeries(MARS_R0), MakeSeries(MARS_R1), MakeSeries(MARS_R2), MakeSeries(MARS_R3),
                         MakeSeries(MARS_R4)};
}  // namespace

double MarsHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double MarsHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double MarsRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
