// The sky computation: normalised local time, summer time, Julian day, and the positions of
// the Sun, the Moon and the planets for one record.

#include "sky/AstroCalc.h"

#include "astro/Astro.h"
#include "platform/core/Clock.h"
#include "platform/la/La.h"

#include <cmath>
#include <ctime>

#ifdef __FAST_MATH__
#error "The sky computation must not be built with -ffast-math."
#endif

namespace {

constexpr int MIN_YEAR = -4713;
constexpr int MAX_YEAR = 9999;
constexpr double SECONDS_PER_DAY = 86400.0;

// Heliocentric series of the planets that ComputeSky places, in the order it places them.
struct PlanetSeries
{
    int nBody;
    double (*pfnLongitude)(double);  // degrees
    double (*pfnLatitude)(double);   // degrees
    double (*pfnRadius)(double);     // AU
};

constexpr PlanetSeries PLANETS[] = {
    {BODY_MERCURY, MercuryHelioLongitude, MercuryHelioLatitude, MercuryRadiusVector},
    {BODY_VENUS, VenusHelioLongitude, VenusHelioLatitude, VenusRadiusVector},
    {BODY_MARS, MarsHelioLongitude, MarsHelioLatitude, MarsRadiusVector},
    {BODY_JUPITER, JupiterHelioLongitude, JupiterHelioLatitude, JupiterRadiusVector},
    {BODY_SATURN, SaturnHelioLongitude, SaturnHelioLatitude, SaturnRadiusVector},
    {BODY_URANUS, UranusHelioLongitude, UranusHelioLatitude, UranusRadiusVector},
    {BODY_NEPTUNE, NeptuneHelioLongitude, NeptuneHelioLatitude, NeptuneRadiusVector},
};

// The localised body names, set once per record (only the Sun's name is tested).
void SetBodyNames(CSkyState& sky)
{
    if (!sky.m_strBodyName[BODY_SUN].IsEmpty())
        return;
    const char* const names[NUM_BODIES] = {
        LaGetStr("Sun"),     LaGetStr("Mercury"), LaGetStr("Venus"),  LaGetStr("Earth"),
        LaGetStr("Mars"),    LaGetStr("Jupiter"), LaGetStr("Saturn"), LaGetStr("Uranus"),
        LaGetStr("Neptune"), LaGetStr("Pluto"),   LaGetStr("Moon"),
    };
    for (int body = 0; body < NUM_BODIES; ++body)
        sky.m_strBodyName[body] = names[body];
}

void ClampYear(CSkyState& sky)
{
    if (sky.m_nYear <= MIN_YEAR)
        sky.m_nYear = MIN_YEAR;
    else if (sky.m_nYear >= MAX_YEAR)
        sky.m_nYear = MAX_YEAR;
}

// Calendar of the entered date: Julian up to 1500; from 1501 to 4 October 1582 the Julian date
// is expressed as the Gregorian date 10 days later (the day is shifted in the record);
// Gregorian after that. Returns the Gregorian flag.
int ApplyCalendarOfYear(CSkyState& sky)
{
    if (sky.m_nYear <= 1500)
        return 0;
    if (sky.m_nYear <= 1582)
    {
        sky.m_nDay += 10;
        if (sky.m_nYear == 1582 && sky.m_nMonth * 30 + sky.m_nDay >= 315)
            sky.m_nDay -= 10;
    }
    return 1;
}

// The normalised fields of a local-time Julian day, rounded to the nearest whole second: a
// Julian day a hair below a full second still names that second.
void SetNormalisedFields(CSkyState& sky, double jd)
{
    double dayNumber = std::floor(jd + 0.5);  // the civil day, as the Julian day of its noon
    double second = std::floor((jd + 0.5 - dayNumber) * SECONDS_PER_DAY + 0.5);
    if (!std::isfinite(second))  // a non-finite entered field: no time of day to name
        second = 0.0;
    if (second >= SECONDS_PER_DAY)
    {
        dayNumber += 1.0;
        second -= SECONDS_PER_DAY;
    }
    const CJulianDate noon(dayNumber, 1);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double ignored = 0.0;
    noon.ToCalendar(year, month, day, hour, minute, ignored);
    const int seconds = static_cast<int>(second);
    sky.m_nNormYear = year;
    sky.m_nNormMonth = month;
    sky.m_nNormDay = day;
    sky.m_nNormHour = seconds / 3600;
    sky.m_nNormMinute = seconds / 60 % 60;
    sky.m_dNormSecond = seconds % 60;
}

void NormaliseEnteredTime(CSkyState& sky, int gregorian)
{
    const CJulianDate local(sky.m_nYear, sky.m_nMonth, sky.m_nDay, sky.m_nHour, sky.m_nMinute, sky.m_dSecond,
                            gregorian);
    SetNormalisedFields(sky, local.GetJD());
}

void CopyEnteredTime(CSkyState& sky)
{
    sky.m_nNormYear = sky.m_nYear;
    sky.m_nNormMonth = sky.m_nMonth;
    sky.m_nNormDay = sky.m_nDay;
    sky.m_nNormHour = sky.m_nHour;
    sky.m_nNormMinute = sky.m_nMinute;
    sky.m_dNormSecond = sky.m_dSecond;
}

void SetObliquityAndSiderealTime(CSkyState& sky, double jd)
{
    sky.m_dObliquity = TrueObliquity(jd);
    sky.m_dSiderealTime = ApparentSiderealTime(jd);
}

// Geocentric ecliptic to equatorial and horizontal coordinates of one body, with its distance.
void PlaceBody(CSkyState& sky, int body, double lambda, double beta, double distance)
{
    const CCoord2 equ = EclipticToEquatorial(lambda, beta, sky.m_dObliquity);
    const CCoord2 hor = EquatorialToHorizontal(HourAngleAt(sky, equ.x), equ.y, sky.m_dLatitude);
    sky.m_dRA[body] = equ.x;
    sky.m_dDec[body] = equ.y;
    sky.m_dDist[body] = distance;
    sky.m_dAzimuth[body] = hor.x;
    sky.m_dAltitude[body] = hor.y;
    sky.m_dDist2[body] = distance;
}

void PlaceEarth(CSkyState& sky, double jd)
{
    sky.m_dHelioLon[BODY_EARTH] = EarthHelioLongitude(jd);
    sky.m_dHelioLat[BODY_EARTH] = EarthHelioLatitude(jd);
    sky.m_dHelioDist[BODY_EARTH] = EarthRadiusVector(jd);
    sky.m_dDist[BODY_EARTH] = 0.0;
}

// The Moon's heliocentric slots hold its geocentric ecliptic position (nutation included).
void PlaceMoon(CSkyState& sky, double jd)
{
    sky.m_dHelioLon[BODY_MOON] = MoonLongitude(jd);
    sky.m_dHelioLat[BODY_MOON] = MoonLatitude(jd);
    sky.m_dMoonDistance = MoonDistance(jd);
    sky.m_dHelioDist[BODY_MOON] = 0.0;
    sky.m_dMoonParallax = MoonParallax(sky.m_dMoonDistance);
    PlaceBody(sky, BODY_MOON, sky.m_dHelioLon[BODY_MOON], sky.m_dHelioLat[BODY_MOON], sky.m_dMoonDistance);
}

// The apparent Sun; its distance is whatever the Earth slot holds.
void PlaceSun(CSkyState& sky, double jd)
{
    sky.m_dHelioLon[BODY_SUN] = 0.0;
    sky.m_dHelioLat[BODY_SUN] = 0.0;
    sky.m_dHelioDist[BODY_SUN] = 0.0;
    PlaceBody(sky, BODY_SUN, SunApparentLongitude(jd), SunApparentLatitude(jd), sky.m_dHelioDist[BODY_EARTH]);
}

}  // namespace

double HourAngleAt(const CSkyState& sky, double ra)
{
    return sky.m_dSiderealTime - DegToHours(sky.m_dLongitude) - ra;
}

double CAstroCalc::InstantJD(CSkyState& sky, int gregorian) const
{
    // Summer time at the normalised local time (entered fields may lie outside their ranges).
    const COleDateTime local(sky.m_nNormYear, sky.m_nNormMonth, sky.m_nNormDay, sky.m_nNormHour, sky.m_nNormMinute,
                             static_cast<int>(sky.m_dNormSecond));
    sky.m_nDST = m_dls.IsDaylightSaving(sky.m_nDLSId, local);

    // Local time to universal time; an hour leaving 0..24 carries into the neighbouring day.
    const double utHour = sky.m_nHour - sky.m_dTimeZone - sky.m_nDST;
    const CJulianDate instant(sky.m_nYear, sky.m_nMonth, sky.m_nDay, utHour, sky.m_nMinute, sky.m_dSecond, gregorian);
    return instant.GetJD();
}

COleDateTime CAstroCalc::PlaceNow(double timeZone, int dlsId) const
{
    constexpr double SECONDS_PER_HOUR = 3600.0;
    // Local standard time of the place: the instant shifted by the zone, read as UT fields.
    const std::time_t standard = VelmoClockNow() + static_cast<std::time_t>(std::lround(timeZone * SECONDS_PER_HOUR));
    // The rule is asked at standard time: summer time begins when standard time reaches the
    // switch hour in spring and ends when it reaches it again in autumn.
    if (m_dls.IsDaylightSaving(dlsId, UtDateTime(standard)) != 0)
        return UtDateTime(standard + static_cast<std::time_t>(SECONDS_PER_HOUR));
    return UtDateTime(standard);
}

double CAstroCalc::ComputeEarthMoonSun(CSkyState& sky, int realTime) const
{
    ClampYear(sky);
    int gregorian = 1;
    if (realTime != 0)
    {
        CopyEnteredTime(sky);
    }
    else
    {
        gregorian = ApplyCalendarOfYear(sky);
        NormaliseEnteredTime(sky, gregorian);
    }
    const double jd = InstantJD(sky, gregorian);
    SetObliquityAndSiderealTime(sky, jd);

    // The Earth once: the Sun's distance and every planet's reduction use it.
    PlaceEarth(sky, jd);
    PlaceMoon(sky, jd);
    PlaceSun(sky, jd);
    return jd;
}

void CAstroCalc::ComputeSky(CSkyState& sky) const
{
    SetBodyNames(sky);
    const double jd = ComputeEarthMoonSun(sky, sky.m_bNowRunning);

    // Heliocentric ecliptic of date to geocentric ecliptic, then to the sky of the place.
    const double earthLon = sky.m_dHelioLon[BODY_EARTH];
    const double earthLat = sky.m_dHelioLat[BODY_EARTH];
    const double earthDist = sky.m_dHelioDist[BODY_EARTH];
    for (const PlanetSeries& planet : PLANETS)
    {
        const int body = planet.nBody;
        sky.m_dHelioLon[body] = planet.pfnLongitude(jd);
        sky.m_dHelioLat[body] = planet.pfnLatitude(jd);
        sky.m_dHelioDist[body] = planet.pfnRadius(jd);
        double lambda = 0.0, beta = 0.0, delta = 0.0;
        HelioToGeo(earthLon, earthLat, earthDist, sky.m_dHelioLon[body], sky.m_dHelioLat[body], sky.m_dHelioDist[body],
                   lambda, beta, delta);
        PlaceBody(sky, body, lambda, beta, delta);
    }
}

void CAstroCalc::HelioToGeo(double earthLon, double earthLat, double earthDist, double lon, double lat, double dist,
                            double& geoLon, double& geoLat, double& geoDist) const
{
    const double l0 = earthLon / DEG_PER_RAD, b0 = earthLat / DEG_PER_RAD;
    const double l = lon / DEG_PER_RAD, b = lat / DEG_PER_RAD;
    const double x = dist * std::cos(b) * std::cos(l) - earthDist * std::cos(b0) * std::cos(l0);
    const double y = dist * std::cos(b) * std::sin(l) - earthDist * std::cos(b0) * std::sin(l0);
    const double z = dist * std::sin(b) - earthDist * std::sin(b0);
    geoDist = std::sqrt(x * x + y * y + z * z);
    geoLon = std::atan2(y, x) * DEG_PER_RAD;
    geoLat = std::atan2(z, std::sqrt(x * x + y * y)) * DEG_PER_RAD;
}

void CAstroCalc::EquToHor(double ra, double dec, double& azimuth, double& altitude, const CSkyState& sky) const
{
    const CCoord2 hor = EquatorialToHorizontal(HourAngleAt(sky, ra), dec, sky.m_dLatitude);
    azimuth = hor.x;
    altitude = hor.y;
}

void CAstroCalc::ComputeSun(CSkyState& sky) const
{
    NormaliseEnteredTime(sky, 1);
    const double jd = InstantJD(sky, 1);
    SetObliquityAndSiderealTime(sky, jd);
    PlaceSun(sky, jd);
}

void CAstroCalc::ComputeSunAndMoon(CSkyState& sky) const
{
    ComputeEarthMoonSun(sky, 0);
}

void CAstroCalc::ComputeMercuryApsides(const CSkyState& sky) const
{
    const double year = sky.m_nYear + sky.m_nMonth / 12.0 + sky.m_nDay / 365.25;
    const int k = MercuryPerihelionK(year);
    for (const double jd : {MercuryPerihelionJD(k), MercuryAphelionJD(k)})
    {
        [[maybe_unused]] const double lon = MercuryHelioLongitude(jd);
        [[maybe_unused]] const double lat = MercuryHelioLatitude(jd);
        [[maybe_unused]] const double radius = MercuryRadiusVector(jd);
    }
}
