#pragma once
// CSkyState: one complete sky. Its writers set the entered local date, time and place;
// CAstroCalc::ComputeSky derives the rest. theSky is the current sky of the program.
//
// Units: angles in degrees; right ascension, hour angle and sidereal time in hours; longitude
// positive WEST of Greenwich; latitude positive north; time zone = local standard time minus
// universal time, hours; azimuth from the SOUTH, [0, 360); distances in AU, the Moon's in km.
//
// A plain record, copied by value (Moon pane, print pages): numbers plus 36 strings, nothing
// else to copy.

#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"

inline constexpr int NUM_BODIES = 11;
inline constexpr int MAX_LOCATIONS = 24;
// Slots 0..3 are the user's stored places; 4..23 the downloaded ones.
inline constexpr int FIRST_ONLINE_SLOT = 4;
// The name of a downloaded slot that holds no place.
inline constexpr const char* EMPTY_LOCATION_NAME = "Empty";
// The largest magnitude of a place's longitude and latitude (degrees) and time zone (hours).
inline constexpr double MAX_LOC_LONGITUDE = 180.0;
inline constexpr double MAX_LOC_LATITUDE = 90.0;
inline constexpr double MAX_LOC_TIMEZONE = 14.0;

// Body indices of every per-body array.
inline constexpr int BODY_SUN = 0;
inline constexpr int BODY_MERCURY = 1;
inline constexpr int BODY_VENUS = 2;
inline constexpr int BODY_EARTH = 3;
inline constexpr int BODY_MARS = 4;
inline constexpr int BODY_JUPITER = 5;
inline constexpr int BODY_SATURN = 6;
inline constexpr int BODY_URANUS = 7;
inline constexpr int BODY_NEPTUNE = 8;
inline constexpr int BODY_PLUTO = 9;
inline constexpr int BODY_MOON = 10;

class CSkyState
{
public:
    // Entered local date and time; the writers store whole seconds.
    int m_nYear = 0;  // astronomical numbering
    int m_nMonth = 0;
    int m_nDay = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    double m_dSecond = 0.0;
    double m_dTimeZone = 0.0;  // hours; UT = local - zone - summer-time flag

    // Normalised local date and time (results).
    int m_nNormYear = 0;
    int m_nNormMonth = 0;
    int m_nNormDay = 0;
    int m_nNormHour = 0;
    int m_nNormMinute = 0;
    double m_dNormSecond = 0.0;

    double m_dLongitude = 0.0;  // degrees, positive west
    double m_dLatitude = 0.0;   // degrees, positive north

    // Per body (BODY_*). The Moon's heliocentric slots hold its geocentric ecliptic position.
    double m_dHelioLon[NUM_BODIES] = {};   // degrees
    double m_dHelioLat[NUM_BODIES] = {};   // degrees
    double m_dHelioDist[NUM_BODIES] = {};  // AU
    double m_dRA[NUM_BODIES] = {};         // hours, [0, 24)
    double m_dDec[NUM_BODIES] = {};        // degrees
    double m_dDist[NUM_BODIES] = {};       // from the Earth: AU, the Moon's km
    double m_dAzimuth[NUM_BODIES] = {};    // degrees from the south, [0, 360)
    double m_dAltitude[NUM_BODIES] = {};   // degrees, geometric
    double m_dDist2[NUM_BODIES] = {};      // copy of m_dDist

    double m_dObliquity = 0.0;     // true obliquity, degrees
    double m_dSiderealTime = 0.0;  // apparent Greenwich sidereal time, hours
    double m_dMoonDistance = 0.0;  // km
    double m_dMoonParallax = 0.0;  // degrees

    int m_nCitySel = 0;       // selected location slot
    int m_nLastLocation = 0;  // highest slot index loops visit (23 in theSky)
    int m_bNowRunning = 0;    // 1 during real-time animation: the entered time is used as it is
    int m_nDateFormat = 0;    // printed dates: 0 US, 1 European

    CString m_strBodyName[NUM_BODIES];  // localised, by body index
    CString m_strLocation;              // name of the current place

    // The location table, by slot.
    double m_dLocLongitude[MAX_LOCATIONS] = {};  // degrees, positive west
    double m_dLocLatitude[MAX_LOCATIONS] = {};   // degrees
    double m_dLocTimeZone[MAX_LOCATIONS] = {};   // hours
    CString m_strLocName[MAX_LOCATIONS];         // "Empty" for a free downloaded slot
    int m_nLocDLSId[MAX_LOCATIONS] = {};

    int m_nDLSId = 0;  // daylight-saving id of the current place
    int m_nDST = 0;    // 1 when summer time is in force at the entered time (result)

    // Sets the entered local date and time (astronomical year numbering). Nothing else changes;
    // CAstroCalc::ComputeSky normalises them.
    void SetEnteredTime(int year, int month, int day, int hour, int minute, double second);
    // The same from a local date and time (whole seconds).
    void SetEnteredTime(const COleDateTime& local);

    // Makes slot `slot` the current place (longitude, latitude, name, zone, DLS id). A slot
    // outside the table selects slot 0.
    void SelectLocation(int slot);

    // Whether the place list offers slot `slot`: a slot of the table up to m_nLastLocation that
    // is not named "Empty" and does not lie at latitude 0.
    bool IsListedLocation(int slot) const;
    // The first slot the place list offers; -1 when it offers none.
    int FirstListedLocation() const;
};

// `slot` when it is a slot of the table, else 0.
int ValidLocationSlot(int slot);

// The current sky of the program; constructed before theState, destroyed after it.
extern CSkyState theSky;
