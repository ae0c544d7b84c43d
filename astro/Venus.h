// Heliocentric position of Venus by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  VenusHelioLongitude / VenusHelioLatitude / VenusRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 24, L1 12, L2 8, L3 3, L4 3, L5 1;
**            B0 9, B1 4, B2 4, B3 4, B4 1; R0 12, R1 3, R2 3, R3 1, R4 1.
*/
double VenusHelioLongitude(double dJD);
double VenusHelioLatitude(double dJD);
double VenusRadiusVector(double dJD);
