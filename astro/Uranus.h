// Heliocentric position of Uranus by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  UranusHelioLongitude / UranusHelioLatitude / UranusRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 91, L1 57, L2 35, L3 18, L4 4;
**            B0 28, B1 20, B2 11, B3 4, B4 1; R0 59, R1 35, R2 18, R3 10, R4 2.
*/
double UranusHelioLongitude(double dJD);
double UranusHelioLatitude(double dJD);
double UranusRadiusVector(double dJD);
