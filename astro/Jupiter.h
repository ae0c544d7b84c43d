// Heliocentric position of Jupiter by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  JupiterHelioLongitude / JupiterHelioLatitude / JupiterRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 64, L1 61, L2 57, L3 39, L4 19, L5 5;
**            B0 26, B1 22, B2 14, B3 9, B4 6, B5 1; R0 46, R1 43, R2 36, R3 28, R4 15, R5 7.
*/
double JupiterHelioLongitude(double dJD);
double JupiterHelioLatitude(double dJD);
double JupiterRadiusVector(double dJD);
