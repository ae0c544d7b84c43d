// Heliocentric position of Mercury by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Mercury.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/MercuryTerms.inc"

const Series LONGITUDE[] = {MakeSeries(MERCURY_L0), MakeSeries(MERCURY_L1), MakeSeries(MERCURY_L2),
                            MakeSeries(MERCURY_L3), MakeSeries(MERCURY_L4), MakeSeries(MERCURY_L5)};
const Series LATITUDE[] = {MakeSeries(MERCURY_B0), MakeSeries(MERCURY_B1), MakeSeries(MERCURY_B2),
                           MakeSeries(MERCURY_B3), MakeSeries(MERCURY_B4)};
const Series RADIUS[] = {MakeSeries(MERCURY_R0), MakeSeries(MERCURY_R1), MakeSeries(MERCURY_R2),
                         MakeSeries(MERCURY_R3)};
}  // namespace

double MercuryHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double MercuryHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double MercuryRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
