// Sidereal time at Greenwich.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 12.

#include "astro/SiderealTime.h"

#include "astro/Coordinates.h"
#include "astro/JulianDate.h"
#include "astro/Nutation.h"

#include <cmath>

namespace {
const double JD_J2000 = 2451545.0;
const double DAYS_PER_CENTURY = 36525.0;
const double SIDEREAL_PER_SOLAR = 1.00273790935;  // ratio of sidereal to solar time
const double ARCSEC_PER_DEG = 3600.0;
const double NUTATION_RA_DIVISOR = 54000.0;  // arcseconds -> seconds of time (/15) -> hours (/3600)
}  // namespace

double MeanSiderealTime(double dJD)
{
    // Calendar day and time of day of the instant.
    CJulianDate date;
    date.SetJD(dJD, 1);
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0;
    double dSecond = 0.0;
    date.ToCalendar(nYear, nMonth, nDay, nHour, nMinute, dSecond);

    // 0 h UT of the same day, in the calendar the decomposition used.
    const int bGregorian = dJD + 0.5 >= 2299161.0 ? 1 : 0;
    const double dJD0 = CalendarToJD(nYear, nMonth, nDay, bGregorian);

    // Mean sidereal time at 0 h UT (12.3), degrees.
    const double t0 = (dJD0 - JD_J2000) / DAYS_PER_CENTURY;
    const double t02 = t0 * t0;
    const double t03 = t02 * t0;
    const double dTheta0 = 100.46061837 + 36000.770053608 * t0 + 0.000387933 * t02 - t03 / 38710000;

    // Plus the time of day in sidereal degrees.
    const double dTheta = dTheta0 + SIDEREAL_PER_SOLAR * (15.0 * nHour + 0.25 * nMinute + dSecond / 240);
    return Normalize24(DegToHours(dTheta));
}

double ApparentSiderealTime(double dJD)
{
    const double dEpsilon = MeanObliquity(dJD) + NutationObliquity(dJD) / ARCSEC_PER_DEG;
    const double dDeltaPsi = NutationLongitude(dJD);
    const double dThetaMean = MeanSiderealTime(dJD);
    const double dTheta = dThetaMean + dDeltaPsi * std::cos(DegToRad(dEpsilon)) / NUTATION_RA_DIVISOR;
    return Normalize24(dTheta);
}
