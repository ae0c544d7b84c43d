// Sidereal time at Greenwich (Meeus, Astronomical Algorithms, 2nd ed., ch. 12).
#pragma once

#include "astro/AstroBuild.h"

/*
**  MeanSiderealTime: Greenwich mean sidereal time (Meeus 12.3 at 0 h UT, then
**  the time of day times 1.00273790935).
**  Given:    dJD  Julian day (taken as universal time)
**  Returned:      hours in [0, 24] (a value reducing to exactly 24 stays 24)
*/
double MeanSiderealTime(double dJD);

/*
**  ApparentSiderealTime: mean sidereal time plus the nutation in right
**  ascension, Delta-psi cos(epsilon) / 15 seconds of time (Meeus ch. 12).
**  Given:    dJD  Julian day
**  Returned:      hours in [0, 24]
*/
double ApparentSiderealTime(double dJD);
