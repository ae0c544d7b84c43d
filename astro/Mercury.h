// Heliocentric position of Mercury by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  MercuryHelioLongitude / MercuryHelioLatitude / MercuryRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 38, L1 16, L2 10, L3 8, L4 6, L5 1;
**            B0 14, B1 11, B2 9, B3 7, B4 2; R0 13, R1 8, R2 7, R3 5.
*/
double MercuryHelioLongitude(double dJD);
double MercuryHelioLatitude(double dJD);
double MercuryRadiusVector(double dJD);
