// Heliocentric position of Earth by the truncated VSOP87 series
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 32 and Appendix III).
#pragma once

#include "astro/AstroBuild.h"

/*
**  EarthHelioLongitude / EarthHelioLatitude / EarthRadiusVector
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      L, degrees in [0, 360]; B, degrees (not reduced); R, AU
**  Notes:    ecliptic and equinox of the date.  Series (rows): L0 64, L1 34, L2 20, L3 7, L4 3, L5 1;
**            B0 5, B1 2; R0 40, R1 10, R2 6, R3 2, R4 1.
*/
double EarthHelioLongitude(double dJD);
double EarthHelioLatitude(double dJD);
double EarthRadiusVector(double dJD);

/*
**  EarthHelioLongitudeJ2000 / EarthHelioLatitudeJ2000: the Earth's L and B referred
**  to the mean dynamical ecliptic and equinox of J2000.0 (Meeus ch. 26).
**  Given:    dJD  Julian day
**  Returned:      L, degrees in [0, 360]; B, degrees
**  Notes:    L0 and B0 as of the date; L1 with its first row 628307584999, 0, 0;
**            L2 20, L3 7, L4 2, B1 7, B2 4, B3 3, B4 2 rows of their own.
*/
double EarthHelioLongitudeJ2000(double dJD);
double EarthHelioLatitudeJ2000(double dJD);

/*
**  SunMeanAnomaly: the Sun's mean anomaly M (Meeus 47.3), degrees in [0, 360].
**  EccentricityFactor: E = 1 - 0.002516 T - 0.0000074 T^2 (Meeus 47.6), T in
**  Julian centuries from J2000.0; neither reduced nor clamped.
*/
double SunMeanAnomaly(double dJD);
double EccentricityFactor(double dJD);
