// Nutation and obliquity of the ecliptic (Meeus, Astronomical Algorithms, 2nd ed., ch. 22, 23).
#pragma once

#include "astro/AstroBuild.h"

#include <cstdint>

// One row of the nutation series (Meeus table 22.A).
struct NutationTerm
{
    std::int32_t nD, nM, nMPrime, nF, nOmega;  // multipliers of the fundamental arguments
    std::int32_t nLongitude;                   // Delta-psi coefficient at J2000.0, 0.0001"
    double dLongitudeRate;                     // its change per Julian century, 0.0001"
    std::int32_t nObliquity;                   // Delta-epsilon coefficient at J2000.0, 0.0001"
    double dObliquityRate;                     // its change per Julian century, 0.0001"
};

// The 63 rows of Meeus table 22.A in the book's order.
extern const NutationTerm NUTATION_TERMS[63];

/*
**  NutationLongitude / NutationObliquity: nutation by the full 63-term series
**  (IAU 1980 theory; Meeus ch. 22, table 22.A).
**  Given:    dJD  Julian day (taken as dynamical time)
**  Returned:      Delta-psi / Delta-epsilon, arcseconds
**  Notes:    every row is summed at every instant; nothing is dropped by size.
*/
double NutationLongitude(double dJD);
double NutationObliquity(double dJD);

/*
**  MeanObliquity: mean obliquity of the ecliptic after Laskar (Meeus 22.3).
**  Given:    dJD  Julian day
**  Returned:      epsilon-0, degrees (not reduced)
**  Notes:    valid for |U| < 1, U in units of 10,000 Julian years from J2000.0.
*/
double MeanObliquity(double dJD);

// TrueObliquity: MeanObliquity + NutationObliquity / 3600, degrees (Meeus ch. 22).
double TrueObliquity(double dJD);

/*
**  NutationRightAscension / NutationDeclination: first-order nutation
**  corrections of an equatorial position (Meeus 23.1).
**  Given:    dAlpha  right ascension, hours;  dDelta  declination, degrees
**            dEpsilon obliquity, degrees;     dDeltaPsi, dDeltaEpsilon  nutation
**  Returned:         Delta-alpha-1 / Delta-delta-1, in the unit of the nutation given
**                    (arcseconds in, arcseconds of arc out; no conversion to time)
**  Notes:    NutationDeclination does not use the declination.
*/
double NutationRightAscension(double dAlpha, double dDelta, double dEpsilon, double dDeltaPsi, double dDeltaEpsilon);
double NutationDeclination(double dAlpha, double dDelta, double dEpsilon, double dDeltaPsi, double dDeltaEpsilon);
