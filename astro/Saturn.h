// Heliocentric position of Saturn by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  SaturnHelioLongitude / SaturnHelioLatitude / SaturnRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 90, L1 79, L2 63, L3 48, L4 27, L5 12;
**            B0 34, B1 32, B2 29, B3 21, B4 12, B5 2; R0 44, R1 38, R2 32, R3 28, R4 23, R5 18.
*/
double SaturnHelioLongitude(double dJD);
double SaturnHelioLatitude(double dJD);
double SaturnRadiusVector(double dJD);
