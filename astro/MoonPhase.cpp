// Instants of the Moon's phases.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 49.

#include "astro/MoonPhase.h"

#include "astro/Coordinates.h"

#include <cmath>

#include "astro/MoonPhaseTerms.inc"

namespace {
const double LUNATIONS_PER_CENTURY = 1236.85;

// Angles of one lunation, radians.
struct PhaseArguments
{
    double m, mp, f, om;  // M, M', F, Omega
    double e, e2;         // eccentricity factor and its square
};

double SumPeriodic(const PhaseTerm (&terms)[25], const PhaseArguments& a)
{
    double dSum = 0.0;
    for (const PhaseTerm& t : terms)
    {
        double dTerm = t.dCoefficient * std::sin(t.nMPrime * a.mp + t.nM * a.m + t.nF * a.f + t.nOmega * a.om);
        if (t.nEPower == 1)
            dTerm *= a.e;
        else if (t.nEPower == 2)
            dTerm *= a.e2;
        dSum += dTerm;
    }
    return dSum;
}
}  // namespace

double MoonPhaseK(double dYear)
{
    return (dYear - 2000) * 12.3685;
}

double MoonMeanPhaseJD(double dK)
{
    const double t = dK / LUNATIONS_PER_CENTURY;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    return 2451550.09766 + 29.530588861 * dK + 0.00015437 * t2 - 0.00000015 * t3 + 0.00000000073 * t4;
}

double MoonPhaseJD(double dK)
{
    double dJDE = MoonMeanPhaseJD(dK);
    const double t = dK / LUNATIONS_PER_CENTURY;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;

    // Eccentricity factor from T and the arguments of the lunation (49.4 - 49.7).
    PhaseArguments a;
    a.e = 1 - 0.002516 * t - 0.0000074 * t2;
    a.e2 = a.e * a.e;
    a.m = DegToRad(Normalize360(2.5534 + 29.1053567 * dK - 0.0000014 * t2 - 0.00000011 * t3));
    a.mp = DegToRad(Normalize360(201.5643 + 385.81693528 * dK + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4));
    a.f = DegToRad(Normalize360(160.7108 + 390.67050284 * dK - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4));
    a.om = DegToRad(Normalize360(124.7746 - 1.56375588 * dK + 0.0020672 * t2 + 0.00000215 * t3));

    // The phase from the fraction of k, counted upwards for negative k.
    double dFraction = std::fmod(dK, 1.0);
    if (dFraction < 0.0)
        dFraction += 1.0;

    if (dFraction == 0.0)
    {
        dJDE += SumPeriodic(NEW_MOON_TERMS, a);
    }
    else if (dFraction == 0.5)
    {
        dJDE += SumPeriodic(FULL_MOON_TERMS, a);
    }
    else if (dFraction == 0.25 || dFraction == 0.75)
    {
        dJDE += SumPeriodic(QUARTER_TERMS, a);
        const double dW = 0.00306 - 0.00038 * a.e * std::cos(a.m) + 0.00026 * std::cos(a.mp) -
                          0.00002 * std::cos(a.mp - a.m) + 0.00002 * std::cos(a.mp + a.m) + 0.00002 * std::cos(2 * a.f);
        dJDE += dFraction == 0.25 ? dW : -dW;
    }

    // Additional corrections by the planetary arguments.
    double dAdditional = 0.0;
    for (const PlanetaryArgument& p : PLANETARY_ARGUMENTS)
    {
        const double dA = DegToRad(Normalize360(p.dConstant + p.dPerLunation * dK + p.dPerT2 * t2));
        dAdditional += p.dCoefficient * std::sin(dA);
    }
    return dJDE + dAdditional;
}
