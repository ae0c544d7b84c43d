// Angle units, angle reduction and coordinate transformations.
#pragma once

#include "astro/AstroBuild.h"

// A pair of doubles; what x and y hold depends on the function returning it.
struct CCoord2
{
    CCoord2() : x(0.0), y(0.0) {}
    double x;
    double y;
};

/*
**  Unit converters.  Given an angle in the first unit, returned in the second.
**  None of them reduces its result into one turn.
*/
double DegToRad(double dDeg);      // degrees -> radians (x pi/180)
double RadToDeg(double dRad);      // radians -> degrees (x 180/pi)
double RadToHours(double dRad);    // radians -> hours (x 12/pi)
double HoursToRad(double dHours);  // hours -> radians (x pi/12)
double HoursToDeg(double dHours);  // hours -> degrees (x 15)
double DegToHours(double dDeg);    // degrees -> hours (/ 15)
double Pi();                       // pi

/*
**  DmsToDeg: sexagesimal angle to decimal degrees.
**
**  Given:
**     dDeg, dMin, dSec  double  degrees, minutes, seconds of arc
**     nPositive         int     sign of the whole angle: nonzero positive, 0 negative
**  Returned:
**                       double  the angle in degrees
**  Notes:
**     The three parts enter unchanged; a negative dDeg is not treated specially
**     (-1, 30, 0 with a positive flag gives -0.5).
*/
double DmsToDeg(double dDeg, double dMin, double dSec, int nPositive);

/*
**  Normalize360 / Normalize24: reduce an angle into one turn.
**
**  Given:
**     dValue  double  degrees (Normalize360) or hours (Normalize24)
**  Returned:
**             double  the value in [0, 360] or [0, 24], both ends included
**  Notes:
**  1) The result is that of adding whole turns while the value is below 0, then
**     subtracting them while it is above the turn, one turn per step: an exact
**     multiple above zero comes out as the full turn (720 -> 360), one below zero
**     as 0, and a negative value too close to 0 rounds to the full turn.  It is
**     computed in constant time and is bit-identical to that stepping for every
**     finite value below 2^56 in size; larger values, where stepping would
**     not finish, get the exact remainder by the same rule.
**  2) A non-finite value (infinity or NaN) returns NaN.
*/
double Normalize360(double dValue);
double Normalize24(double dValue);

/*
**  Coordinate transformations (Meeus, Astronomical Algorithms, 2nd ed., ch. 13).
**  Angle arguments need no prior reduction.  The arc-sine argument is clamped
**  into [-1, 1], so a point at a pole of the target system gives +/-90 instead
**  of NaN when rounding pushes the argument past 1.
**
**  EclipticToEquatorial (13.3, 13.4)
**     Given:    dLambda, dBeta  ecliptic longitude and latitude, degrees
**               dEpsilon        obliquity of the ecliptic, degrees
**     Returned: x  right ascension, hours in [0, 24);  y  declination, degrees
**
**  EquatorialToEcliptic (13.1, 13.2)
**     Given:    dAlpha  right ascension, hours;  dDelta  declination, degrees
**               dEpsilon  obliquity, degrees
**     Returned: x  ecliptic longitude, degrees in [0, 360);  y  latitude, degrees
**
**  EquatorialToHorizontal (13.5, 13.6)
**     Given:    dHourAngle  local hour angle, hours;  dDelta  declination, degrees
**               dPhi        observer's latitude, degrees
**     Returned: x  azimuth, degrees in [0, 360), from the south towards the west
**               y  altitude, degrees
**
**  HorizontalToEquatorial (inverse of 13.5, 13.6)
**     Given:    dAzimuth  degrees from the south towards the west
**               dAltitude degrees;  dPhi  observer's latitude, degrees
**     Returned: x  local hour angle, hours in [0, 24);  y  declination, degrees
**
**  EquatorialToGalactic (13.7, 13.8)
**     Given:    dAlpha  right ascension, hours;  dDelta  declination, degrees
**               (both for the equator and equinox of B1950.0)
**     Returned: x  galactic longitude, degrees in [0, 360);  y  latitude, degrees
**
**  GalacticToEquatorial (13.9, 13.10)
**     Given:    dL, dB  galactic longitude and latitude, degrees
**     Returned: x  right ascension of B1950.0, hours in [0, 24)
**               y  declination, degrees
**
**  Notes:
**     The first coordinate is raised by one turn when atan2 gives a negative
**     value; a negative value very close to 0 may thereby round to the full turn.
*/
CCoord2 EclipticToEquatorial(double dLambda, double dBeta, double dEpsilon);
CCoord2 EquatorialToEcliptic(double dAlpha, double dDelta, double dEpsilon);
CCoord2 EquatorialToHorizontal(double dHourAngle, double dDelta, double dPhi);

/* The sines, cosines and tangent that EquatorialToHorizontal forms from its arguments
** (hour angle H, declination delta, latitude phi, each turned into radians first), for a
** caller that transforms many points of one sky and keeps the terms that do not change.
** EquatorialToHorizontal(CHorizontalTerms) returns exactly what the three-argument form
** returns for the same angles. */
struct CHorizontalTerms
{
    double dSinH = 0.0, dCosH = 0.0;                           // hour angle
    double dSinDelta = 0.0, dCosDelta = 0.0, dTanDelta = 0.0;  // declination
    double dSinPhi = 0.0, dCosPhi = 0.0;                       // observer's latitude
};
CCoord2 EquatorialToHorizontal(const CHorizontalTerms& terms);
// The altitude's sine before the arc sine: positive exactly when the altitude is.
double HorizontalAltitudeSine(const CHorizontalTerms& terms);
CCoord2 HorizontalToEquatorial(double dAzimuth, double dAltitude, double dPhi);
CCoord2 EquatorialToGalactic(double dAlpha, double dDelta);
CCoord2 GalacticToEquatorial(double dL, double dB);

// Arc sine in radians of an argument clamped into [-1, 1].
double ClampedAsin(double dArg);
