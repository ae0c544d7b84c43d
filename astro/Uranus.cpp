// Heliocentric position of Uranus by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Uranus.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/UranusTerms.inc"

const Series LONGITUDE[] = {MakeSeries(URANUS_L0), MakeSeries(URANUS_L1), MakeSeries(URANUS_L2), MakeSeries(URANUS_L3),
                            MakeSeries(URANUS_L4)};
const Series LATITUDE[] = {MakeSeries(URANUS_B0), MakeSeries(URANUS_B1), MakeSeries(URANUS_B2), MakeSeries(URANUS_B3),
                           MakeSeries(URANUS_B4)};
const Series RADIUS[] = {MakeSeries(URANUS_R0), MakeSeries(URANUS_R1), MakeSeries(URANUS_R2), MakeSeries(URANUS_R3),
                         MakeSeries(URANUS_R4)};
}  // namespace

double UranusHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double UranusHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double UranusRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
