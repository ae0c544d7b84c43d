// Nutation and obliquity of the ecliptic.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapters 22 and 23.

#include "astro/Nutation.h"

#include "astro/Coordinates.h"
#include "astro/LastResult.h"

#include <cmath>

const NutationTerm NUTATION_TERMS[63] = {
#include "astro/NutationTerms.inc"
};

namespace {
const double JD_J2000 = 2451545.0;
const double DAYS_PER_CENTURY = 36525.0;
const double DAYS_PER_10000_YEARS = 3652500.0;
const double TERM_UNIT_ARCSEC = 0.0001;  // unit of the table's coefficients, arcseconds
const double ARCSEC_PER_DEG = 3600.0;

// The five fundamental arguments of the nutation (Meeus ch. 22), degrees in [0, 360].
struct NutationArguments
{
    double dT;  // Julian centuries from J2000.0
    double dD, dM, dMPrime, dF, dOmega;
};

NutationArguments ComputeArguments(double dJD)
{
    NutationArguments args;
    const double t = (dJD - JD_J2000) / DAYS_PER_CENTURY;
    const double t2 = t * t;
    const double t3 = t2 * t;
    args.dT = t;
    // Mean elongation of the Moon from the Sun.
    args.dD = Normalize360(297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474);
    // Mean anomaly of the Sun.
    args.dM = Normalize360(357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000);
    // Mean anomaly of the Moon.
    args.dMPrime = Normalize360(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250);
    // Moon's argument of latitude.
    args.dF = Normalize360(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270);
    // Longitude of the ascending node of the Moon's mean orbit.
    args.dOmega = Normalize360(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000);
    return args;
}

// Both nutation sums of one instant, arcseconds.
struct NutationPair
{
    double dLongitude;
    double dObliquity;
};

// Cosine and sine of one angle: rows multiply these instead of calling sin and cos 63 times.
struct Rotor
{
    double c, s;
};

Rotor Compose(const Rotor& a, const Rotor& b)
{
    return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// e^(ik*angle) for every multiplier k the table uses.
class CMultiples
{
public:
    static constexpr int MAX_MULTIPLIER = 4;

    explicit CMultiples(double dAngleDeg)
    {
        const double dRad = DegToRad(dAngleDeg);
        m_powers[0] = {1.0, 0.0};
        m_powers[1] = {std::cos(dRad), std::sin(dRad)};
        for (int k = 2; k <= MAX_MULTIPLIER; ++k)
            m_powers[k] = Compose(m_powers[k - 1], m_powers[1]);
    }

    Rotor operator()(int k) const
    {
        if (k >= 0)
            return m_powers[k];
        const Rotor& r = m_powers[-k];
        return {r.c, -r.s};
    }

private:
    Rotor m_powers[MAX_MULTIPLIER + 1];
};

// The 63 rows, first row first: sine of the row's argument with the longitude columns into one
// sum, cosine with the obliquity columns into the other.  Each row's argument is a sum of whole
// multiples of the five fundamental arguments, so its cosine and sine come from products of
// their powers (the same values as sin and cos of the summed angle to rounding, 1e-15 relative).
NutationPair SumSeries(double dJD)
{
    const NutationArguments args = ComputeArguments(dJD);
    const CMultiples d(args.dD), m(args.dM), mPrime(args.dMPrime), f(args.dF), omega(args.dOmega);
    NutationPair sums{0.0, 0.0};
    for (const NutationTerm& term : NUTATION_TERMS)
    {
        const Rotor row = Compose(Compose(Compose(d(term.nD), m(term.nM)), Compose(mPrime(term.nMPrime), f(term.nF))),
                                  omega(term.nOmega));
        sums.dLongitude += row.s * (term.nLongitude + term.dLongitudeRate * args.dT) * TERM_UNIT_ARCSEC;
        sums.dObliquity += row.c * (term.nObliquity + term.dObliquityRate * args.dT) * TERM_UNIT_ARCSEC;
    }
    return sums;
}

const NutationPair& Nutation(double dJD)
{
    thread_local CLastResult<NutationPair> s_last;
    return s_last.Get(dJD, SumSeries);
}
}  // namespace

double NutationLongitude(double dJD)
{
    return Nutation(dJD).dLongitude;
}

double NutationObliquity(double dJD)
{
    return Nutation(dJD).dObliquity;
}

double MeanObliquity(double dJD)
{
    const double u = (dJD - JD_J2000) / DAYS_PER_10000_YEARS;
    const double u2 = u * u, u3 = u2 * u, u4 = u3 * u, u5 = u4 * u;
    const double u6 = u5 * u, u7 = u6 * u, u8 = u7 * u, u9 = u8 * u, u10 = u9 * u;
    // Laskar's polynomial (22.3); each coefficient in degrees, terms in rising power.
    return DmsToDeg(23, 26, 21.448, 1) - DmsToDeg(0, 0, 4680.93, 1) * u - DmsToDeg(0, 0, 1.55, 1) * u2 +
           DmsToDeg(0, 0, 1999.25, 1) * u3 - DmsToDeg(0, 0, 51.38, 1) * u4 - DmsToDeg(0, 0, 249.67, 1) * u5 -
           DmsToDeg(0, 0, 39.05, 1) * u6 + DmsToDeg(0, 0, 7.12, 1) * u7 + DmsToDeg(0, 0, 27.87, 1) * u8 +
           DmsToDeg(0, 0, 5.79, 1) * u9 + DmsToDeg(0, 0, 2.45, 1) * u10;
}

double TrueObliquity(double dJD)
{
    return MeanObliquity(dJD) + NutationObliquity(dJD) / ARCSEC_PER_DEG;
}

double NutationRightAscension(double dAlpha, double dDelta, double dEpsilon, double dDeltaPsi, double dDeltaEpsilon)
{
    const double a = HoursToRad(dAlpha), d = DegToRad(dDelta), e = DegToRad(dEpsilon);
    return (std::cos(e) + std::sin(e) * std::sin(a) * std::tan(d)) * dDeltaPsi -
           (std::cos(a) * std::tan(d)) * dDeltaEpsilon;
}

double NutationDeclination(double dAlpha, double /*dDelta*/, double dEpsilon, double dDeltaPsi, double dDeltaEpsilon)
{
    const double a = HoursToRad(dAlpha), e = DegToRad(dEpsilon);
    return (std::sin(e) * std::cos(a)) * dDeltaPsi + (std::sin(a)) * dDeltaEpsilon;
}
