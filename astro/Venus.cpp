// Heliocentric position of Venus by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Venus.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/VenusTerms.inc"

const Series LONGITUDE[] = {MakeSeries(VENUS_L0), MakeSeries(VENUS_L1), MakeSeries(VENUS_L2),
                            MakeSeries(VENUS_L3), MakeSeries(VENUS_L4), MakeSeries(VENUS_L5)};
const Series LATITUDE[] = {MakeSeries(VENUS_B0), MakeSeries(VENUS_B1), MakeSeries(VENUS_B2), MakeSeries(VENUS_B3),
                           MakeSeries(VENUS_B4)};
const Series RADIUS[] = {MakeSeries(VENUS_R0), MakeSeries(VENUS_R1), MakeSeries(VENUS_R2), MakeSeries(VENUS_R3),
                         MakeSeries(VENUS_R4)};
}  // namespace

double VenusHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double VenusHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double VenusRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
