// Heliocentric position of Neptune by the truncated VSOP87 series.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III.

#include "astro/Neptune.h"

#include "astro/Vsop87.h"

namespace {
#include "astro/NeptuneTerms.inc"

const Series LONGITUDE[] = {MakeSeries(NEPTUNE_L0), MakeSeries(NEPTUNE_L1), MakeSeries(NEPTUNE_L2),
                            MakeSeries(NEPTUNE_L3), MakeSeries(NEPTUNE_L4)};
const Series LATITUDE[] = {MakeSeries(NEPTUNE_B0), MakeSeries(NEPTUNE_B1), MakeSeries(NEPTUNE_B2),
                           MakeSeries(NEPTUNE_B3), MakeSeries(NEPTUNE_B4)};
const Series RADIUS[] = {MakeSeries(NEPTUNE_R0), MakeSeries(NEPTUNE_R1), MakeSeries(NEPTUNE_R2),
                         MakeSeries(NEPTUNE_R3)};
}  // namespace

double NeptuneHelioLongitude(double dJD)
{
    return VsopLongitude(LONGITUDE, dJD);
}
double NeptuneHelioLatitude(double dJD)
{
    return VsopLatitude(LATITUDE, dJD);
}
double NeptuneRadiusVector(double dJD)
{
    return VsopRadius(RADIUS, dJD);
}
