// Angle units, angle reduction and coordinate transformations.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 13.

#include "astro/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const double DEG_TO_RAD = 0.017453292519943295;   // pi / 180
const double RAD_TO_DEG = 57.29577951308232;      // 180 / pi
const double RAD_TO_HOURS = 3.819718634205488;    // 12 / pi
const double HOURS_TO_RAD = 0.26179938779914946;  // pi / 12
const double DEG_PER_HOUR = 15.0;
const double PI = 3.141592653589793;

// Galactic pole and node for the equator and equinox of B1950.0 (Meeus 13.7 - 13.10), degrees.
const double GAL_POLE_RA_DEG = 192.25;
const double GAL_POLE_DEC_DEG = 27.4;
const double GAL_NODE_L_DEG = 303.0;
const double GAL_NODE_L2_DEG = 123.0;
const double GAL_NODE_RA_DEG = 12.25;

const double TURN_DEG = 360.0;
const double TURN_HOURS = 24.0;

// Whole-turn reduction with the result of the stepping rule (see the header):
// add dTurn while below 0, then subtract it while above dTurn.  With dTurn a
// multiple of 8, every step of that loop is exact for |value| < 2^56, so the
// loop ends on the exact remainder; only the last addition from below zero
// can round (up to dTurn itself).
double ReduceIntoTurn(double dValue, double dTurn)
{
    if (!std::isfinite(dValue))
        return std::numeric_limits<double>::quiet_NaN();
    if (dValue >= 0.0 && dValue <= dTurn)
        return dValue;                              // no step (keeps -0.0 as given)
    const double dRest = std::fmod(dValue, dTurn);  // exact, sign of dValue
    if (dValue > dTurn)
        return dRest == 0.0 ? dTurn : dRest;  // a multiple stops at dTurn
    if (dRest == 0.0)
        return 0.0;        // -dTurn + dTurn = +0
    return dRest + dTurn;  // the one rounded step
}

// Last steps of a transformation: a negative first coordinate is raised by one
// turn, once; both coordinates are stored.
CCoord2 StoreCoordinates(double dFirst, double dTurn, double dSecond)
{
    CCoord2 result;
    if (dFirst < 0.0)
        dFirst += dTurn;
    result.x = dFirst;
    result.y = dSecond;
    return result;
}
}  // namespace

double DegToRad(double dDeg)
{
    return dDeg * DEG_TO_RAD;
}
double RadToDeg(double dRad)
{
    return dRad * RAD_TO_DEG;
}
double RadToHours(double dRad)
{
    return dRad * RAD_TO_HOURS;
}
double HoursToRad(double dHours)
{
    return dHours * HOURS_TO_RAD;
}
double HoursToDeg(double dHours)
{
    return dHours * DEG_PER_HOUR;
}
double DegToHours(double dDeg)
{
    return dDeg / DEG_PER_HOUR;
}
double Pi()
{
    return PI;
}

double DmsToDeg(double dDeg, double dMin, double dSec, int nPositive)
{
    if (nPositive)
        return (dMin / 60.0 + dDeg) + dSec / 3600.0;
    return ((-dDeg) - dMin / 60.0) - dSec / 3600.0;
}

double Normalize360(double dValue)
{
    return ReduceIntoTurn(dValue, TURN_DEG);
}
double Normalize24(double dValue)
{
    return ReduceIntoTurn(dValue, TURN_HOURS);
}

double ClampedAsin(double dArg)
{
    return std::asin(std::clamp(dArg, -1.0, 1.0));
}

CCoord2 EclipticToEquatorial(double dLambda, double dBeta, double dEpsilon)
{
    const double l = DegToRad(dLambda), b = DegToRad(dBeta), e = DegToRad(dEpsilon);
    // Right ascension (13.3), hours.
    const double dAlpha = RadToHours(std::atan2(std::cos(e) * std::sin(l) - std::sin(e) * std::tan(b), std::cos(l)));
    // Declination (13.4), degrees.
    const double dDelta = RadToDeg(ClampedAsin(std::cos(e) * std::sin(b) + std::sin(l) * (std::sin(e) * std::cos(b))));
    return StoreCoordinates(dAlpha, TURN_HOURS, dDelta);
}

CCoord2 EquatorialToEcliptic(double dAlpha, double dDelta, double dEpsilon)
{
    const double a = HoursToRad(dAlpha), d = DegToRad(dDelta), e = DegToRad(dEpsilon);
    // Longitude (13.1), degrees.
    const double dLambda = RadToDeg(std::atan2(std::cos(e) * std::sin(a) + std::sin(e) * std::tan(d), std::cos(a)));
    // Latitude (13.2), degrees.
    const double dBeta = RadToDeg(ClampedAsin(std::cos(e) * std::sin(d) - std::sin(a) * (std::sin(e) * std::cos(d))));
    return StoreCoordinates(dLambda, TURN_DEG, dBeta);
}

CCoord2 EquatorialToHorizontal(double dHourAngle, double dDelta, double dPhi)
{
    const double h = HoursToRad(dHourAngle), d = DegToRad(dDelta), p = DegToRad(dPhi);
    return EquatorialToHorizontal(
        CHorizontalTerms{std::sin(h), std::cos(h), std::sin(d), std::cos(d), std::tan(d), std::sin(p), std::cos(p)});
}

double HorizontalAltitudeSine(const CHorizontalTerms& t)
{
    return t.dSinPhi * t.dSinDelta + t.dCosH * (t.dCosPhi * t.dCosDelta);
}

CCoord2 EquatorialToHorizontal(const CHorizontalTerms& t)
{
    // Azimuth from the south (13.5), degrees.
    const double dAzimuth = RadToDeg(std::atan2(t.dSinH, t.dSinPhi * t.dCosH - t.dCosPhi * t.dTanDelta));
    // Altitude (13.6), degrees.
    const double dAltitude = RadToDeg(ClampedAsin(HorizontalAltitudeSine(t)));
    return StoreCoordinates(dAzimuth, TURN_DEG, dAltitude);
}

CCoord2 HorizontalToEquatorial(double dAzimuth, double dAltitude, double dPhi)
{
    const double a = DegToRad(dAzimuth), h = DegToRad(dAltitude), p = DegToRad(dPhi);
    // Local hour angle, hours.
    const double dHourAngle =
        RadToHours(std::atan2(std::sin(a), std::sin(p) * std::cos(a) + std::cos(p) * std::tan(h)));
    // Declination, degrees.
    const double dDelta = RadToDeg(ClampedAsin(std::sin(p) * std::sin(h) - std::cos(a) * (std::cos(p) * std::cos(h))));
    return StoreCoordinates(dHourAngle, TURN_HOURS, dDelta);
}

CCoord2 EquatorialToGalactic(double dAlpha, double dDelta)
{
    const double x = DegToRad(GAL_POLE_RA_DEG - HoursToDeg(dAlpha));
    const double d = DegToRad(dDelta);
    const double g = DegToRad(GAL_POLE_DEC_DEG);
    CCoord2 result;
    // Galactic longitude (13.7), degrees.
    double dL =
        GAL_NODE_L_DEG - RadToDeg(std::atan2(std::sin(x), std::sin(g) * std::cos(x) - std::cos(g) * std::tan(d)));
    if (dL >= TURN_DEG)
        dL -= TURN_DEG;
    // Galactic latitude (13.8), degrees.
    const double dB = RadToDeg(ClampedAsin(std::sin(g) * std::sin(d) + std::cos(x) * (std::cos(g) * std::cos(d))));
    result.x = dL;
    result.y = dB;
    return result;
}

CCoord2 GalacticToEquatorial(double dL, double dB)
{
    const double x = DegToRad(dL - GAL_NODE_L2_DEG);
    const double b = DegToRad(dB);
    const double g = DegToRad(GAL_POLE_DEC_DEG);
    CCoord2 result;
    // Right ascension of B1950.0 (13.9), via degrees.
    double dY =
        RadToDeg(std::atan2(std::sin(x), std::sin(g) * std::cos(x) - std::cos(g) * std::tan(b))) + GAL_NODE_RA_DEG;
    if (dY < 0.0)
        dY += TURN_DEG;
    // Declination of B1950.0 (13.10), degrees.
    const double dDelta = RadToDeg(ClampedAsin(std::sin(g) * std::sin(b) + std::cos(x) * (std::cos(g) * std::cos(b))));
    result.x = DegToHours(dY);
    result.y = dDelta;
    return result;
}
