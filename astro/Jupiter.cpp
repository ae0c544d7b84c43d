// Heliocentric position of Jupiter by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Jupiter.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/JupiterTerms.inc"

const Series LONGITUDE[] = {MakeSeries(JUPITER_L0), MakeSeries(JUPITER_L1), MakeSeries(JUPITER_L2),
                            MakeSeries(JUPITER_L3), MakeSeries(JUPITER_L4), MakeSeries(JUPITER_L5)};
const Series LATITUDE[] = {MakeSeries(JUPITER_B0), MakeSeries(JUPITER_B1), MakeSeries(JUPITER_B2),
                           MakeSeries(JUPITER_B3), MakeSeries(JUPITER_B4), MakeSeries(JUPITER_B5)};
const Series RADIUS[] = {MakeSeries(JUPITER_R0), MakeSeries(JUPITER_R1), MakeSeries(JUPITER_R2),
                         MakeSeries(JUPITER_R3), MakeSeries(JUPITER_R4), MakeSeries(JUPITER_R5)};
}  // namespace

double JupiterHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double JupiterHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double JupiterRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
