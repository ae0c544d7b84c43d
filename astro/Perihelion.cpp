// Perihelion and aphelion of the planets.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 38.

#include "astro/Perihelion.h"

#include "astro/Coordinates.h"

#include <climits>
#include <cmath>

namespace {
#include "astro/PerihelionTerms.inc"

// Chooses where the orbit polynomial is evaluated: at the revolution number itself, or half a
// revolution later.
enum class Apsis
{
    Perihelion,
    Aphelion
};

// factor (year - epoch), truncated toward zero, saturating outside the range of int.
int RevolutionNumber(const ApsisOrbit& orbit, double dYear)
{
    // Truncation goes toward zero, so a product of -3.7 gives k = -3, not -4. The limits are
    // checked in double before the cast, because converting an out-of-range double to int is
    // undefined.
    const double dK = std::trunc(orbit.dKFactor * (dYear - orbit.dEpochYear));
    if (dK >= static_cast<double>(INT_MAX))
        return INT_MAX;
    // Written as a negated comparison so that a NaN product, which fails every comparison, also
    // returns INT_MIN instead of reaching the cast.
    if (!(dK > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(dK);
}

double ApsisX(int nK, Apsis apsis)
{
    // The aphelion after perihelion k lies at x = k + 0.5; for example, k = 3 gives x = 3.5.
    return apsis == Apsis::Perihelion ? static_cast<double>(nK) : nK + 0.5;
}

double ApsisJD(const ApsisOrbit& orbit, int nK, Apsis apsis)
{
    const double x = ApsisX(nK, apsis);
    // Quadratic in x. The c2 term uses x * x, so its sign does not depend on whether k is
    // negative.
    return orbit.dC0 + orbit.dC1 * x + orbit.dC2 * (x * x);
}

// The Earth's instant, with the correction to the Earth's centre when bBarycentre is 0.
double EarthApsisJD(int nK, int bBarycentre, Apsis apsis)
{
    double dJD = ApsisJD(EARTH_APSIS, nK, apsis);
    // A nonzero flag stops at the polynomial, which gives the barycentre instant. Zero goes on to
    // add the periodic terms below.
    if (bBarycentre)
        return dJD;
    const double x = ApsisX(nK, apsis);
    for (const EarthApsisTerm& term : EARTH_APSIS_TERMS)
    {
        // Each angle is built from the same x as the polynomial, so an aphelion's periodic terms
        // are also evaluated at k + 0.5.
        const double a = DegToRad(Normalize360(term.dConstant + term.dRate * x));
        dJD += (apsis == Apsis::Perihelion ? term.dPerihelion : term.dAphelion) * std::sin(a);
    }
    return dJD;
}
}  // namespace

// Each planet's functions pass that planet's orbit table to the shared helpers. The k from
// <Planet>PerihelionK is the number that the JD functions expect.
int MercuryPerihelionK(double dYear)
{
    return RevolutionNumber(MERCURY_APSIS, dYear);
}
double MercuryPerihelionJD(int nK)
{
    return ApsisJD(MERCURY_APSIS, nK, Apsis::Perihelion);
}
double MercuryAphelionJD(int nK)
{
    return ApsisJD(MERCURY_APSIS, nK, Apsis::Aphelion);
}

int VenusPerihelionK(double dYear)
{
    return RevolutionNumber(VENUS_APSIS, dYear);
}
double VenusPerihelionJD(int nK)
{
    return ApsisJD(VENUS_APSIS, nK, Apsis::Perihelion);
}
double VenusAphelionJD(int nK)
{
    return ApsisJD(VENUS_APSIS, nK, Apsis::Aphelion);
}

int EarthPerihelionK(double dYear)
{
    return RevolutionNumber(EARTH_APSIS, dYear);
}
// Only the Earth's functions take the barycentre flag; they use EarthApsisJD instead of ApsisJD.
double EarthPerihelionJD(int nK, int bBarycentre)
{
    return EarthApsisJD(nK, bBarycentre, Apsis::Perihelion);
}
double EarthAphelionJD(int nK, int bBarycentre)
{
    return EarthApsisJD(nK, bBarycentre, Apsis::Aphelion);
}

int MarsPerihelionK(double dYear)
{
    return RevolutionNumber(MARS_APSIS, dYear);
}
double MarsPerihelionJD(int nK)
{
    return ApsisJD(MARS_APSIS, nK, Apsis::Perihelion);
}
double MarsAphelionJD(int nK)
{
    return ApsisJD(MARS_APSIS, nK, Apsis::Aphelion);
}

int JupiterPerihelionK(double dYear)
{
    return RevolutionNumber(JUPITER_APSIS, dYear);
}
double JupiterPerihelionJD(int nK)
{
    return ApsisJD(JUPITER_APSIS, nK, Apsis::Perihelion);
}
double JupiterAphelionJD(int nK)
{
    return ApsisJD(JUPITER_APSIS, nK, Apsis::Aphelion);
}

int SaturnPerihelionK(double dYear)
{
    return RevolutionNumber(SATURN_APSIS, dYear);
}
double SaturnPerihelionJD(int nK)
{
    return ApsisJD(SATURN_APSIS, nK, Apsis::Perihelion);
}
double SaturnAphelionJD(int nK)
{
    return ApsisJD(SATURN_APSIS, nK, Apsis::Aphelion);
}

int UranusPerihelionK(double dYear)
{
    return RevolutionNumber(URANUS_APSIS, dYear);
}
double UranusPerihelionJD(int nK)
{
    return ApsisJD(URANUS_APSIS, nK, Apsis::Perihelion);
}
double UranusAphelionJD(int nK)
{
    return ApsisJD(URANUS_APSIS, nK, Apsis::Aphelion);
}

int NeptunePerihelionK(double dYear)
{
    return RevolutionNumber(NEPTUNE_APSIS, dYear);
}
double NeptunePerihelionJD(int nK)
{
    return ApsisJD(NEPTUNE_APSIS, nK, Apsis::Perihelion);
}
double NeptuneAphelionJD(int nK)
{
    return ApsisJD(NEPTUNE_APSIS, nK, Apsis::Aphelion);
}
