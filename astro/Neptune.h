// Heliocentric position of Neptune by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  NeptuneHelioLongitude / NeptuneHelioLatitude / NeptuneRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 38, L1 18, L2 7, L3 4, L4 1;
**            B0 17, B1 13, B2 6, B3 4, B4 1; R0 32, R1 15, R2 5, R3 1.
*/
double NeptuneHelioLongitude(double dJD);
double NeptuneHelioLatitude(double dJD);
double NeptuneRadiusVector(double dJD);
