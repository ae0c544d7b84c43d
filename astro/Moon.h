// Position of the Moon (Meeus, Astronomical Algorithms, 2nd ed., ch. 47).
#pragma once

#include "astro/AstroBuild.h"

// Tables 47.A (longitude and distance) and 47.B (latitude), 60 rows each in the book's order.
extern const double MOON_LR_ARGS[60][4];    // multipliers of D, M, M', F
extern const double MOON_LR_COEFFS[60][2];  // Sigma-l (0.000001 deg), Sigma-r (0.001 km)
extern const double MOON_B_ARGS[60][4];     // multipliers of D, M, M', F
extern const double MOON_B_COEFFS[60];      // Sigma-b (0.000001 deg)

/*
**  Fundamental arguments of the Moon (Meeus 47.1 - 47.5).
**  Given:    dJD  Julian day (dynamical time)
**  Returned:      degrees in [0, 360]: mean longitude L', mean elongation D,
**                 mean anomaly M', argument of latitude F
*/
double MoonMeanLongitude(double dJD);
double MoonMeanElongation(double dJD);
double MoonMeanAnomaly(double dJD);
double MoonArgumentOfLatitude(double dJD);

/*
**  MoonLongitude: apparent geocentric ecliptic longitude, table 47.A (60 rows) and
**  the additive terms, plus the nutation in longitude; degrees in [0, 360].
**  MoonLatitude: geocentric ecliptic latitude, table 47.B (60 rows) and the
**  additive terms; degrees, signed, not reduced.
**  MoonDistance: Earth-Moon distance, 385000.56 km + Sigma-r; kilometres.
**  Given:    dJD  Julian day (dynamical time)
**  Notes:    a row with M multiplier +/-1 is multiplied by E, +/-2 by E^2 (Meeus 47.6).
*/
double MoonLongitude(double dJD);
double MoonLatitude(double dJD);
double MoonDistance(double dJD);

/*
**  MoonParallax: equatorial horizontal parallax asin(6378.14 / distance), degrees
**  (the argument is clamped into [-1, 1]).
**  MoonParallaxToDistance: 6378.14 / sin(parallax), kilometres.
*/
double MoonParallax(double dDistanceKm);
double MoonParallaxToDistance(double dParallaxDeg);

/*
**  MoonMeanNode, MoonMeanPerigee, MoonTrueNode: longitudes of the mean ascending
**  node, the mean perigee and the true ascending node (Meeus ch. 47), degrees in [0, 360].
*/
double MoonMeanNode(double dJD);
double MoonMeanPerigee(double dJD);
double MoonTrueNode(double dJD);
