#pragma once
// CAstroCalc: the sky computation of a CSkyState, the chart projections and body colours, the
// angle, date and zodiac texts, the loading of the location table and the visibility search.
// It keeps no state of its own: any instance gives the same results.

#include "dst/DaylightSaving.h"
#include "platform/core/CString.h"
#include "platform/core/Colour.h"
#include "platform/core/OleDateTime.h"
#include "sky/SkyState.h"

#include <cstddef>

// Degrees per radian: every angle in degrees is divided by it before a sine or cosine.
inline constexpr double DEG_PER_RAD = 57.29577951308232;

// The point given for an object below the horizon.
inline constexpr int OFF_DISC = -10;

// Styles of CAstroCalc::FormatAngle.
inline constexpr int ANGLE_UNSIGNED = 0;  // "ddd° mm' ss.s\"" of the magnitude
inline constexpr int ANGLE_SIGNED = 1;    // "+ dd° mm' ss.s\"" or "-  dd° ..."
inline constexpr int ANGLE_HOURS = 2;     // "14h 30m 45.0s" of the magnitude

// Styles of CAstroCalc::FormatDateTime (the values of CSkyState::m_nDateFormat).
inline constexpr int DATE_US = 0;
inline constexpr int DATE_EUROPEAN = 1;

// Size of the buffer LoadLocations converts a downloaded UTF-8 name into.
inline constexpr std::size_t LOCATION_NAME_BUFFER = 100;

// Hour angle (hours, not reduced) of a right ascension at the place and stored sidereal time
// of `sky`. The longitude is positive west, so a western place has a smaller local sidereal time.
double HourAngleAt(const CSkyState& sky, double ra);

// The point of the horizon disc at distance l (pixels) from the centre in the direction whose
// sine and cosine (from north, turned by the east-west factor) are given; each offset is cut
// toward zero, as ProjectHorizon does.
void DiscPoint(int centreX, int centreY, double sinG, double cosG, double l, int& x, int& y);

class CAstroCalc
{
public:
    CAstroCalc() = default;

    // --- Sky computation -------------------------------------------------------------------

    // Computes the sky of the record for its entered local date, time and place: the body names
    // (once, while the Sun's name is empty), the year clamped to -4713..9999, the normalised
    // local time (rounded to the whole second, or the entered time while m_bNowRunning), the
    // summer-time flag, obliquity, sidereal time and every body but Pluto.
    void ComputeSky(CSkyState& sky) const;

    // Heliocentric ecliptic position of the Earth (l0, b0 degrees, r0 AU) and of a body (l, b,
    // r) to the body's geocentric ecliptic longitude (degrees, -180..180), latitude (degrees)
    // and distance (AU); geometric, no light time.
    void HelioToGeo(double earthLon, double earthLat, double earthDist, double lon, double lat, double dist,
                    double& geoLon, double& geoLat, double& geoDist) const;

    // Azimuth (degrees from the south, [0, 360)) and altitude (degrees) of a right ascension
    // (hours) and declination (degrees) for the place and stored sidereal time of `sky`.
    void EquToHor(double ra, double dec, double& azimuth, double& altitude, const CSkyState& sky) const;

    // The current local date and time, in whole seconds, of a place with time zone `timeZone`
    // (hours, local standard time minus UT) and daylight-saving id `dlsId`: the clock's instant
    // (VelmoClockNow, UT) plus the zone, plus one hour when the place's rule has summer time in
    // force at that standard time. The computer's own time zone plays no part. Every "now" read
    // for a place comes from here.
    COleDateTime PlaceNow(double timeZone, int dlsId) const;

    // --- Projections and colours -----------------------------------------------------------

    // Point of the equatorial chart (width x height, RA 24..0 from left to right, declination
    // +45..-45 from top to bottom). `direction` 1 is the only value callers pass.
    void ProjectEquatorial(double ra, double dec, int& x, int& y, double width, double height, int direction) const;

    // Offset from the Sun's point of the orbit plan for a heliocentric longitude (degrees),
    // distance (AU) and scale (device units per AU); longitude 0 points up.
    void PolarToXY(double lon, double dist, double scale, int& x, int& y) const;

    // Point of the horizon disc for an azimuth (from the south) and altitude; north up, west
    // left for the east-west factor +1 and right for -1.
    void ProjectHorizon(int centreX, int centreY, double radius, double azimuth, double altitude, int& x, int& y,
                        int eastWest) const;

    // Whether a right ascension and declination stands above the horizon of `sky`, and its
    // point on the disc ((OFF_DISC, OFF_DISC) when not), using theState.m_nEW. Reads only the
    // sidereal time, longitude and latitude of the record.
    void StarToDisc(const CSkyState& sky, double ra, double dec, int centreX, int centreY, int radius, int& visible,
                    int& x, int& y) const;

    // Declination (degrees) of the sine curve through the solstices drawn as the ecliptic.
    double EclipticDec(double ra, double obliquity) const;

    // Display colour of a body index; black outside 0..10.
    COLORREF PlanetColor(int body) const;

    // --- Texts -----------------------------------------------------------------------------

    // Degrees-minutes-seconds (or hours) text of an angle in one of the ANGLE_* styles (the
    // degree sign is UTF-8, two bytes; the seconds are not carried: 2.3 h gives "02h 17m 60.0s"); empty
    // for any other style and for an angle that is not finite or of 10^9 or more.
    CString FormatAngle(double angle, int style) const;

    // "mm/dd/yyyy AD  hh:mm:ss PM*" (DATE_US) or "dd.mm.yyyy AD  hh:mm:ss*" (DATE_EUROPEAN);
    // the star when summerMark is 1; empty for any other style.
    CString FormatDateTime(int year, int month, int day, int hour, int minute, double second, int style,
                           int summerMark) const;

    // Translated name of the zodiac sign of a right ascension (two hours per sign from Aries)
    // and the degrees into it. Hours outside [0, 24) are wrapped into it first.
    void ZodiacSign(double hours, CString& name, double& degrees) const;

    // --- Locations -------------------------------------------------------------------------

    // Converts zero-terminated UTF-8 into Latin-1 in `out` (outSize bytes, terminator
    // included). Returns 0 when every character was represented exactly, else 1 (also when the
    // output had to be cut to fit, or a sequence was cut short by the end of the text). Letters
    // of U+1E00..U+1EF9 fold to their base letter; other lossy characters give their low byte,
    // or '?' when that byte would be zero or the lead byte 0xE1 has no fold.
    unsigned char Utf8ToLatin1(const char* text, char* out, std::size_t outSize) const;

    // Refills the location table: m_nCitySel from Preferences/CITYSEL (slot 0 when outside the
    // table), slots 0..4 from the settings section "Locations", then the records of
    // "locdata.dat" into slots 4, 5, ... 23; downloaded slots left without a place are "Empty".
    // A longitude, latitude or time zone that is not finite or lies outside MAX_LOC_LONGITUDE,
    // MAX_LOC_LATITUDE or MAX_LOC_TIMEZONE reads as 0, as a text that holds no number does.
    void LoadLocations(CSkyState& sky) const;

    // --- Visibility ------------------------------------------------------------------------

    // 1 when a star of magnitude `magnitude` shows with the Sun at `sunAltitude` degrees.
    int IsStarVisible(double sunAltitude, double magnitude) const;

    // The normalised time, summer-time flag, obliquity, sidereal time and the Sun alone.
    void ComputeSun(CSkyState& sky) const;

    // ComputeSky without body names, real-time mode and planets.
    void ComputeSunAndMoon(CSkyState& sky) const;

    // Evaluates Mercury at its perihelion and aphelion near the record's date; no effect.
    void ComputeMercuryApsides(const CSkyState& sky) const;

    // First hour, over about a year from each place's current time (PlaceNow) and the first ten
    // location slots, at which the object stands more than 12 degrees high with the Sun more
    // than 12 degrees down. On success `location` is the slot and `time` (the place's local
    // time) one hour after the step that passed (whole hour); otherwise `location` is -1 and
    // `time` unchanged.
    void FindVisibleTime(double ra, double dec, COleDateTime& time, int& location) const;

private:
    // The year clamp, the normalised time (the entered one when realTime is not 0), summer
    // time, obliquity, sidereal time, the Earth, the Moon and the Sun; returns the Julian day.
    double ComputeEarthMoonSun(CSkyState& sky, int realTime) const;

    // Summer-time flag and Julian day of the record's entered time, the normalised fields set.
    double InstantJD(CSkyState& sky, int gregorian) const;

    CDaylightSaving m_dls;
};
