// Position of the Moon.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 47.

#include "astro/Moon.h"

#include "astro/Coordinates.h"
#include "astro/Earth.h"
#include "astro/Nutation.h"

#include <cmath>

#include "astro/MoonTerms.inc"

namespace {
const double JD_J2000 = 2451545.0;
const double DAYS_PER_CENTURY = 36525.0;
const double ARCSEC_PER_DEG = 3600.0;
const double TERM_UNIT_DEG = 1000000.0;  // Sigma-l, Sigma-b in 0.000001 degree
const double TERM_UNIT_KM = 1000.0;      // Sigma-r in 0.001 km
const double MEAN_DISTANCE_KM = 385000.56;
const double EARTH_RADIUS_KM = 6378.14;  // equatorial radius of the Earth

struct Powers
{
    double t, t2, t3, t4;  // Julian centuries from J2000.0 and its powers
};

Powers PowersOf(double dJD)
{
    Powers p;
    p.t = (dJD - JD_J2000) / DAYS_PER_CENTURY;
    p.t2 = p.t * p.t;
    p.t3 = p.t2 * p.t;
    p.t4 = p.t3 * p.t;
    return p;
}

// Everything one series needs, angles in radians (Meeus ch. 47).
struct MoonArguments
{
    double dLPrimeDeg;       // mean longitude, degrees
    double lp, d, m, mp, f;  // L', D, M, M', F in radians
    double e, e2;            // eccentricity factor and its square
    double a1, a2, a3;       // additive arguments, radians
};

MoonArguments ComputeArguments(double dJD)
{
    const Powers p = PowersOf(dJD);
    MoonArguments args;
    args.dLPrimeDeg = MoonMeanLongitude(dJD);
    args.lp = DegToRad(args.dLPrimeDeg);
    args.d = DegToRad(MoonMeanElongation(dJD));
    args.m = DegToRad(SunMeanAnomaly(dJD));
    args.mp = DegToRad(MoonMeanAnomaly(dJD));
    args.f = DegToRad(MoonArgumentOfLatitude(dJD));
    args.e = EccentricityFactor(dJD);
    args.e2 = args.e * args.e;
    args.a1 = DegToRad(Normalize360(119.75 + 131.849 * p.t));
    args.a2 = DegToRad(Normalize360(53.09 + 479264.29 * p.t));
    args.a3 = DegToRad(Normalize360(313.45 + 481266.484 * p.t));
    return args;
}

// Argument of a row (radians) and the factor E or E^2 of its M multiplier.
double RowArgument(const double k[4], const MoonArguments& args)
{
    return k[0] * args.d + k[1] * args.m + k[2] * args.mp + k[3] * args.f;
}

double RowFactor(const double k[4], const MoonArguments& args, double dTerm)
{
    const double dM = std::fabs(k[1]);
    if (dM == 1.0)
        return dTerm * args.e;
    if (dM == 2.0)
        return dTerm * args.e2;
    return dTerm;
}
}  // namespace

double MoonMeanLongitude(double dJD)
{
    const Powers p = PowersOf(dJD);
    return Normalize360(218.3164477 + 481267.88123421 * p.t - 0.0015786 * p.t2 + p.t3 / 538841 - p.t4 / 65194000);
}

double MoonMeanElongation(double dJD)
{
    const Powers p = PowersOf(dJD);
    return Normalize360(297.8501921 + 445267.1114034 * p.t - 0.0018819 * p.t2 + p.t3 / 545868 - p.t4 / 113065000);
}

double MoonMeanAnomaly(double dJD)
{
    const Powers p = PowersOf(dJD);
    return Normalize360(134.9633964 + 477198.8675055 * p.t + 0.0087414 * p.t2 + p.t3 / 69699 - p.t4 / 14712000);
}

double MoonArgumentOfLatitude(double dJD)
{
    const Powers p = PowersOf(dJD);
    return Normalize360(93.2720950 + 483202.0175233 * p.t - 0.0036539 * p.t2 - p.t3 / 3526000 + p.t4 / 863310000);
}

double MoonLongitude(double dJD)
{
    const MoonArguments args = ComputeArguments(dJD);
    // Table 47.A, sine terms.
    double dSigmaL = 0.0;
    for (int i = 0; i < 60; ++i)
        dSigmaL +=
            RowFactor(MOON_LR_ARGS[i], args, MOON_LR_COEFFS[i][0] * std::sin(RowArgument(MOON_LR_ARGS[i], args)));
    // Venus, Jupiter and the flattening of the Earth.
    dSigmaL += 3958 * std::sin(args.a1);
    dSigmaL += 1962 * std::sin(args.lp - args.f);
    dSigmaL += 318 * std::sin(args.a2);
    // Mean longitude plus the periodic terms plus the nutation in longitude.
    return Normalize360(args.dLPrimeDeg + dSigmaL / TERM_UNIT_DEG + NutationLongitude(dJD) / ARCSEC_PER_DEG);
}

double MoonDistance(double dJD)
{
    const MoonArguments args = ComputeArguments(dJD);
    // Table 47.A, cosine terms.
    double dSigmaR = 0.0;
    for (int i = 0; i < 60; ++i)
        dSigmaR +=
            RowFactor(MOON_LR_ARGS[i], args, MOON_LR_COEFFS[i][1] * std::cos(RowArgument(MOON_LR_ARGS[i], args)));
    return MEAN_DISTANCE_KM + dSigmaR / TERM_UNIT_KM;
}

double MoonLatitude(double dJD)
{
    const MoonArguments args = ComputeArguments(dJD);
    // Table 47.B, sine terms.
    double dSigmaB = 0.0;
    for (int i = 0; i < 60; ++i)
        dSigmaB += RowFactor(MOON_B_ARGS[i], args, MOON_B_COEFFS[i] * std::sin(RowArgument(MOON_B_ARGS[i], args)));
    // Additive terms, in the order of Meeus ch. 47.
    dSigmaB -= 2235 * std::sin(args.lp);
    dSigmaB += 382 * std::sin(args.a3);
    dSigmaB += 175 * std::sin(args.a1 - args.f);
    dSigmaB += 175 * std::sin(args.a1 + args.f);
    dSigmaB += 127 * std::sin(args.lp - args.mp);
    dSigmaB -= 115 * std::sin(args.lp + args.mp);
    return dSigmaB / TERM_UNIT_DEG;
}

double MoonParallax(double dDistanceKm)
{
    return RadToDeg(ClampedAsin(EARTH_RADIUS_KM / dDistanceKm));
}

double MoonParallaxToDistance(double dParallaxDeg)
{
    return EARTH_RADIUS_KM / std::sin(DegToRad(dParallaxDeg));
}

double MoonMeanNode(double dJD)
{
    const Powers p = PowersOf(dJD);
    return Normalize360(125.0445479 - 1934.1362891 * p.t + 0.0020754 * p.t2 + p.t3 / 467441 - p.t4 / 60616000);
}

double MoonMeanPerigee(double dJD)
{
    const Powers p = PowersOf(dJD);
    return Normalize360(83.3532465 + 4069.0137287 * p.t - 0.01032 * p.t2 - p.t3 / 80053 + p.t4 / 18999000);
}

double MoonTrueNode(double dJD)
{
    const double d = DegToRad(MoonMeanElongation(dJD));
    const double m = DegToRad(SunMeanAnomaly(dJD));
    const double mp = DegToRad(MoonMeanAnomaly(dJD));
    const double f = DegToRad(MoonArgumentOfLatitude(dJD));
    return Normalize360(MoonMeanNode(dJD) - 1.4979 * std::sin(2 * (d - f)) - 0.15 * std::sin(m) -
                        0.1226 * std::sin(2 * d) + 0.1176 * std::sin(2 * f) - 0.0801 * std::sin(2 * (mp - f)));
}
