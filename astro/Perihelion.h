// Perihelion and aphelion of the planets (Meeus, Astronomical Algorithms, 2nd ed., ch. 38).
#pragma once

#include "astro/AstroBuild.h"

// Mean orbit of a planet: k = trunc(factor (year - epoch)); JDE = c0 + c1 x + c2 x^2.
struct ApsisOrbit
{
    double dKFactor;
    double dEpochYear;
    double dC0, dC1, dC2;  // days, days per revolution, days per revolution^2
};

// One term of the Earth's barycentre-to-centre correction: A = constant + rate x (degrees).
struct EarthApsisTerm
{
    double dConstant, dRate;
    double dPerihelion, dAphelion;  // coefficients of sin A, days
};

/*
**  <Planet>PerihelionK: number k of the perihelion passage for a year with its
**  fraction, factor (year - epoch) truncated toward zero (not the floor); k = 0 is
**  the reference passage near 2000.
**  <Planet>PerihelionJD: Julian Ephemeris Day of perihelion k, c0 + c1 k + c2 k^2.
**  <Planet>AphelionJD: the same polynomial at k + 0.5, the aphelion after perihelion k.
**  Earth: with bBarycentre nonzero the instant of the Earth-Moon barycentre (the
**  polynomial alone); with 0 that of the Earth's centre (plus five periodic terms).
**  Notes:  a product beyond the range of int saturates instead of converting with
**          undefined behaviour (for years -4713 to 9999 every k is far within range).
*/
int MercuryPerihelionK(double dYear);
double MercuryPerihelionJD(int nK);
double MercuryAphelionJD(int nK);
int VenusPerihelionK(double dYear);
double VenusPerihelionJD(int nK);
double VenusAphelionJD(int nK);
int EarthPerihelionK(double dYear);
double EarthPerihelionJD(int nK, int bBarycentre);
double EarthAphelionJD(int nK, int bBarycentre);
int MarsPerihelionK(double dYear);
double MarsPerihelionJD(int nK);
double MarsAphelionJD(int nK);
int JupiterPerihelionK(double dYear);
double JupiterPerihelionJD(int nK);
double JupiterAphelionJD(int nK);
int SaturnPerihelionK(double dYear);
double SaturnPerihelionJD(int nK);
double SaturnAphelionJD(int nK);
int UranusPerihelionK(double dYear);
double UranusPerihelionJD(int nK);
double UranusAphelionJD(int nK);
int NeptunePerihelionK(double dYear);
double NeptunePerihelionJD(int nK);
double NeptuneAphelionJD(int nK);
