// Heliocentric position of Mars by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  MarsHelioLongitude / MarsHelioLatitude / MarsRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 69, L1 46, L2 33, L3 12, L4 8, L5 2;
**            B0 16, B1 9, B2 7, B3 4, B4 3; R0 45, R1 27, R2 11, R3 6, R4 4.
*/
double MarsHelioLongitude(double dJD);
double MarsHelioLatitude(double dJD);
double MarsRadiusVector(double dJD);
