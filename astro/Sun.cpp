// Position of the Sun and FK5 frame corrections.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapters 21, 25, 26 and 32.

#include "astro/Sun.h"

#include "astro/Coordinates.h"
#include "astro/Earth.h"
#include "astro/Nutation.h"

#include <cmath>

namespace {
#include "astro/Fk5Matrices.inc"

const double JD_J2000 = 2451545.0;
const double DAYS_PER_CENTURY = 36525.0;
const double ARCSEC_PER_DEG = 3600.0;
const double HALF_TURN_DEG = 180.0;
const double ABERRATION_ARCSEC_AU = 20.4898;  // aberration of the Sun times its distance, arcsec AU

double CenturiesFromJ2000(double dJD)
{
    return (dJD - JD_J2000) / DAYS_PER_CENTURY;
}

// L' of Meeus 32.3, radians.
double Fk5LongitudePrime(double dL, double dJD)
{
    const double t = CenturiesFromJ2000(dJD);
    return DegToRad(dL - 1.397 * t - 0.00031 * (t * t));
}

// Arcseconds to degrees, as DmsToDeg(0, 0, s, positive).
double ArcsecToDeg(double dArcsec)
{
    return DmsToDeg(0.0, 0.0, dArcsec, 1);
}

// Spherical (degrees, AU) to rectangular in the same frame.
CCoord3 SphericalToRectangular(double dLon, double dLat, double dR)
{
    const double l = DegToRad(dLon), b = DegToRad(dLat);
    CCoord3 v;
    v.x = dR * std::cos(b) * std::cos(l);
    v.y = dR * std::cos(b) * std::sin(l);
    v.z = dR * std::sin(b);
    return v;
}

CCoord3 Rotate(const double m[3][3], const CCoord3& v)
{
    CCoord3 out;
    out.x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
    out.y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
    out.z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
    return out;
}
}  // namespace

double SunVsopLongitude(double dJD)
{
    return Normalize360(EarthHelioLongitude(dJD) + HALF_TURN_DEG);
}
double SunVsopLatitude(double dJD)
{
    return -EarthHelioLatitude(dJD);
}
double SunVsopLongitudeJ2000(double dJD)
{
    return Normalize360(EarthHelioLongitudeJ2000(dJD) + HALF_TURN_DEG);
}
double SunVsopLatitudeJ2000(double dJD)
{
    return -EarthHelioLatitudeJ2000(dJD);
}

double Fk5CorrectionLongitude(double dL, double dB, double dJD)
{
    const double lp = Fk5LongitudePrime(dL, dJD);
    return ArcsecToDeg(-0.09033 + 0.03916 * (std::cos(lp) + std::sin(lp)) * std::tan(DegToRad(dB)));
}

double Fk5CorrectionLatitude(double dL, double dJD)
{
    const double lp = Fk5LongitudePrime(dL, dJD);
    return ArcsecToDeg(0.03916 * (std::cos(lp) - std::sin(lp)));
}

double SunGeometricLongitude(double dJD)
{
    const double dLon = SunVsopLongitude(dJD);
    const double dLat = SunVsopLatitude(dJD);
    return dLon + Fk5CorrectionLongitude(dLon, dLat, dJD);
}

double SunGeometricLatitude(double dJD)
{
    const double dLon = SunVsopLongitude(dJD);
    const double dLat = SunVsopLatitude(dJD);
    return dLat + Fk5CorrectionLatitude(dLon, dJD);
}

double SunApparentLongitude(double dJD)
{
    // FK5 geometric longitude, plus the nutation in longitude, less the aberration.
    double dLambda = SunGeometricLongitude(dJD);
    dLambda += NutationLongitude(dJD) / ARCSEC_PER_DEG;
    dLambda -= (ABERRATION_ARCSEC_AU / EarthRadiusVector(dJD)) / ARCSEC_PER_DEG;
    return dLambda;
}

double SunApparentLatitude(double dJD)
{
    return SunGeometricLatitude(dJD);
}

CCoord3 SunRectangularOfDate(double dJD)
{
    const double l = DegToRad(SunGeometricLongitude(dJD));
    const double b = DegToRad(SunGeometricLatitude(dJD));
    const double r = EarthRadiusVector(dJD);
    const double e = DegToRad(MeanObliquity(dJD));
    // Ecliptic of date to the mean equator of date (26.1).
    CCoord3 v;
    v.x = r * std::cos(b) * std::cos(l);
    v.y = r * (std::cos(b) * std::sin(l) * std::cos(e) - std::sin(b) * std::sin(e));
    v.z = r * (std::cos(b) * std::sin(l) * std::sin(e) + std::sin(b) * std::cos(e));
    return v;
}

CCoord3 SunRectangularVsopJ2000(double dJD)
{
    return SphericalToRectangular(SunVsopLongitudeJ2000(dJD), SunVsopLatitudeJ2000(dJD), EarthRadiusVector(dJD));
}

CCoord3 SunRectangularJ2000(double dJD)
{
    return VsopToFk5J2000(SunRectangularVsopJ2000(dJD));
}
CCoord3 SunRectangularB1950(double dJD)
{
    return VsopToB1950(SunRectangularVsopJ2000(dJD));
}

CCoord3 SunRectangularEquinox(double dJD, double dJDEquinox)
{
    return Fk5J2000ToEquinox(SunRectangularJ2000(dJD), dJDEquinox);
}

CCoord3 VsopToFk5J2000(const CCoord3& v)
{
    return Rotate(VSOP_TO_FK5_J2000, v);
}
CCoord3 VsopToB1950(const CCoord3& v)
{
    return Rotate(VSOP_TO_FK4_B1950, v);
}

CCoord3 Fk5J2000ToEquinox(const CCoord3& v, double dJDEquinox)
{
    // Precession angles from J2000.0 (21.3), arcseconds -> degrees -> radians.
    const double t = CenturiesFromJ2000(dJDEquinox);
    const double t2 = t * t, t3 = t2 * t;
    const double zeta = DegToRad((2306.2181 * t + 0.30188 * t2 + 0.017998 * t3) / ARCSEC_PER_DEG);
    const double z = DegToRad((2306.2181 * t + 1.09468 * t2 + 0.018203 * t3) / ARCSEC_PER_DEG);
    const double theta = DegToRad((2004.3109 * t - 0.42665 * t2 - 0.041833 * t3) / ARCSEC_PER_DEG);
    const double cZeta = std::cos(zeta), sZeta = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double cTheta = std::cos(theta), sTheta = std::sin(theta);
    // Precession matrix (Meeus ch. 26).
    const double xx = cZeta * cZ * cTheta - sZeta * sZ;
    const double xy = sZeta * cZ + cZeta * sZ * cTheta;
    const double xz = cZeta * sTheta;
    const double yx = -cZeta * sZ - sZeta * cZ * cTheta;
    const double yy = cZeta * cZ - sZeta * sZ * cTheta;
    const double yz = -sZeta * sTheta;
    const double zx = -cZ * sTheta;
    const double zy = -sZ * sTheta;
    const double zz = cTheta;
    CCoord3 out;
    out.x = xx * v.x + yx * v.y + zx * v.z;
    out.y = xy * v.x + yy * v.y + zy * v.z;
    out.z = xz * v.x + yz * v.y + zz * v.z;
    return out;
}
