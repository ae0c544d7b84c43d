// Position of the Sun and FK5 frame corrections
// (Meeus, Astronomical Algorithms, 2nd ed., ch. 25, 26 and 32).
#pragma once

#include "astro/AstroBuild.h"

// Three doubles; here rectangular coordinates in AU.
struct CCoord3
{
    CCoord3() : x(0.0), y(0.0), z(0.0) {}
    double x;
    double y;
    double z;
};

/*
**  SunVsopLongitude / SunVsopLatitude: geometric position of the Sun in the VSOP87
**  frame of the date, opposite the Earth (Meeus ch. 25).
**  Given:    dJD  Julian day (dynamical time)
**  Returned:      EarthHelioLongitude + 180 reduced into [0, 360]; -EarthHelioLatitude;
**                 degrees
**  The J2000 pair does the same with the Earth's J2000.0 series (Meeus ch. 26).
*/
double SunVsopLongitude(double dJD);
double SunVsopLatitude(double dJD);
double SunVsopLongitudeJ2000(double dJD);
double SunVsopLatitudeJ2000(double dJD);

/*
**  Fk5CorrectionLongitude / Fk5CorrectionLatitude: conversion of a VSOP87 position
**  to the FK5 system (Meeus 32.3).
**  Given:    dL, dB  longitude and latitude in the VSOP87 frame, degrees; dJD Julian day
**  Returned:         Delta-L = -0.09033" + 0.03916" (cos L' + sin L') tan B;
**                    Delta-B = +0.03916" (cos L' - sin L'); in degrees,
**                    with L' = L - 1.397 T - 0.00031 T^2 (T centuries from J2000.0)
*/
double Fk5CorrectionLongitude(double dL, double dB, double dJD);
double Fk5CorrectionLatitude(double dL, double dJD);

/*
**  SunGeometricLongitude / SunGeometricLatitude: VSOP87 position plus the FK5
**  correction, degrees (the longitude is not reduced again).
*/
double SunGeometricLongitude(double dJD);
double SunGeometricLatitude(double dJD);

/*
**  SunApparentLongitude: geometric longitude plus the nutation in longitude, less
**  the aberration 20.4898" / R (Meeus ch. 25, higher accuracy), degrees.  Not
**  reduced: just after the Sun passes longitude 0 it can be up to ~40" below 0.
**  SunApparentLatitude: equal to SunGeometricLatitude, degrees.
*/
double SunApparentLongitude(double dJD);
double SunApparentLatitude(double dJD);

/*
**  Rectangular geocentric coordinates of the Sun, AU (Meeus ch. 26).
**  SunRectangularOfDate     mean equator and equinox of date (26.1; mean obliquity)
**  SunRectangularVsopJ2000  dynamical ecliptic and equinox of J2000.0 (no FK5 correction)
**  SunRectangularJ2000      FK5 equator and equinox of J2000.0 (26.2)
**  SunRectangularB1950      FK4 equator and equinox of B1950.0 (26.3)
**  SunRectangularEquinox    mean equator and equinox of dJDEquinox
*/
CCoord3 SunRectangularOfDate(double dJD);
CCoord3 SunRectangularVsopJ2000(double dJD);
CCoord3 SunRectangularJ2000(double dJD);
CCoord3 SunRectangularB1950(double dJD);
CCoord3 SunRectangularEquinox(double dJD, double dJDEquinox);

/*
**  Frame rotations of rectangular coordinates.
**  VsopToFk5J2000  dynamical ecliptic J2000.0 -> FK5 equator J2000.0 (Meeus 26.2)
**  VsopToB1950     dynamical ecliptic J2000.0 -> FK4 equator B1950.0 (Meeus 26.3)
**  Fk5J2000ToEquinox  FK5 J2000.0 -> mean equator and equinox of dJDEquinox, by the
**                     precession angles zeta, z, theta of Meeus 21.3 from J2000.0
*/
CCoord3 VsopToFk5J2000(const CCoord3& v);
CCoord3 VsopToB1950(const CCoord3& v);
CCoord3 Fk5J2000ToEquinox(const CCoord3& v, double dJDEquinox);
