// Instants of the Moon's phases (Meeus, Astronomical Algorithms, 2nd ed., ch. 49).
#pragma once

#include "astro/AstroBuild.h"

// One periodic term: coefficient sin(nMPrime M' + nM M + nF F + nOmega Omega) E^nEPower.
struct PhaseTerm
{
    double dCoefficient;  // days
    int nMPrime, nM, nF, nOmega;
    int nEPower;  // 0, 1 or 2
};

// A planetary argument A = c0 + c1 k + c2 T^2 (degrees) and its correction coefficient (days).
struct PlanetaryArgument
{
    double dConstant, dPerLunation, dPerT2;
    double dCoefficient;
};

extern const PhaseTerm NEW_MOON_TERMS[25];
extern const PhaseTerm FULL_MOON_TERMS[25];
extern const PhaseTerm QUARTER_TERMS[25];
extern const PlanetaryArgument PLANETARY_ARGUMENTS[14];

/*
**  MoonPhaseK: approximate lunation number for a year with its fraction (49.2),
**  k = (year - 2000) x 12.3685, not rounded.  k = 0 is the new Moon of 2000 January 6.
*/
double MoonPhaseK(double dYear);

/*
**  MoonMeanPhaseJD: Julian Ephemeris Day of the mean phase of lunation k (49.1).
*/
double MoonMeanPhaseJD(double dK);

/*
**  MoonPhaseJD: Julian Ephemeris Day of the true phase of lunation k (Meeus ch. 49).
**  Given:    dK  an integer for a new Moon, + 0.25 first quarter, + 0.5 full Moon,
**                + 0.75 last quarter (negative k count back: -283.25 is a last quarter)
**  Returned:     the mean phase plus the periodic corrections of the phase (with W for
**                the quarters) and the fourteen additional corrections
**  Notes:    a k with any other fraction selects no periodic list: the result is the
**            mean phase plus the additional corrections.
*/
double MoonPhaseJD(double dK);
