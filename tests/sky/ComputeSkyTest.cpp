/*
 * Checks CAstroCalc::ComputeSky on tables of entered local times. The tests cover how it
 * normalises, carries and clamps the date, how the zone and the summer-time rule pick the instant
 * behind the sidereal time and obliquity, which body fields it fills or leaves at zero, and that
 * it leaves the place table and flags alone. Each test builds a record with the SkyTest helper At,
 * runs ComputeSky on it and reads the same record back, because the record is both input and
 * output. HelioToGeo and EquToHor are also pinned on small hand-worked geometry.
 */
#include "sky/AstroCalc.h"

#include "astro/Astro.h"
#include "tests/sky/SkyTestSupport.h"

#include <cmath>

namespace {

// Used by the zone cases and the full-sky case below: under this rule, 30 June 24:00 counts as
// summer time and 15 January does not.
constexpr int DLS_AUSTRIA = 13;  // EU rule from 1996

// Fails the test, naming the body, if any of its sky coordinates or its geocentric distance is NaN
// or infinite. Heliocentric fields are not looked at here.
void ExpectFinite(const CSkyState& sky, int body)
{
    for (const double value :
         {sky.m_dRA[body], sky.m_dDec[body], sky.m_dAzimuth[body], sky.m_dAltitude[body], sky.m_dDist[body]})
        EXPECT_TRUE(std::isfinite(value)) << "body " << body;
}

}  // namespace

using ComputeSkyTest = SkyTest;

// Each row gives an entered local time, the day ComputeSky leaves in m_nDay, and the normalised
// date-time it writes. Out-of-range fields carry or borrow. For example, 31 Apr 24:00 is first
// read as 1 May 24:00 and then as 2 May 00:00, and minute -1 on 1 Mar 2007 borrows back to 28 Feb
// 23:59.
TEST_F(ComputeSkyTest, NormalisedTimeTable)
{
    struct Case
    {
        const char* name;
        int year, month, day, hour, minute, second;
        int wantDay;  // entered day after the computation (calendar shift)
        // The expected normalised fields. The whole-number second is compared against the double
        // m_dNormSecond.
        int normYear, normMonth, normDay, normHour, normMinute, normSecond;
    };
    const Case cases[] = {
        {"4 Oct 1582: Julian date shifted 10 days", 1582, 10, 4, 12, 0, 0, 14, 1582, 10, 4, 12, 0, 0},
        {"5 Oct 1582: Gregorian, read back in Julian", 1582, 10, 5, 12, 0, 0, 5, 1582, 9, 25, 12, 0, 0},
        {"15 Oct 1582", 1582, 10, 15, 12, 0, 0, 15, 1582, 10, 15, 12, 0, 0},
        {"1 Mar 1501", 1501, 3, 1, 12, 0, 0, 11, 1501, 3, 1, 12, 0, 0},
        {"1400 stays Julian", 1400, 6, 1, 6, 30, 0, 1, 1400, 6, 1, 6, 30, 0},
        {"30 Feb 2024 carries", 2024, 2, 30, 12, 0, 0, 30, 2024, 3, 1, 12, 0, 0},
        {"31 Apr 2024 24:00 carries", 2024, 4, 31, 24, 0, 0, 31, 2024, 5, 2, 0, 0, 0},
        {"20:40:00 stays (was 20:39:59 when cut)", 2007, 3, 1, 20, 40, 0, 1, 2007, 3, 1, 20, 40, 0},
        {"20:40:07 stays (was 20:40:06 when cut)", 2007, 7, 13, 20, 40, 7, 13, 2007, 7, 13, 20, 40, 7},
        {"midnight", 2000, 1, 1, 0, 0, 0, 1, 2000, 1, 1, 0, 0, 0},
        {"last second of the year", 2007, 12, 31, 23, 59, 59, 31, 2007, 12, 31, 23, 59, 59},
        {"second 60 carries into the new year", 2007, 12, 31, 23, 59, 60, 31, 2008, 1, 1, 0, 0, 0},
        {"minute -1 borrows", 2007, 3, 1, 0, -1, 0, 1, 2007, 2, 28, 23, 59, 0},
    };
    // ComputeSky is called on a const calculator, so every result it has goes into the CSkyState
    // it is given.
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        // A fresh record for each row, so no row sees what an earlier run wrote into it.
        CSkyState sky = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
        calc.ComputeSky(sky);
        EXPECT_EQ(sky.m_nDay, c.wantDay) << c.name;
        EXPECT_EQ(sky.m_nNormYear, c.normYear) << c.name;
        EXPECT_EQ(sky.m_nNormMonth, c.normMonth) << c.name;
        EXPECT_EQ(sky.m_nNormDay, c.normDay) << c.name;
        EXPECT_EQ(sky.m_nNormHour, c.normHour) << c.name;
        EXPECT_EQ(sky.m_nNormMinute, c.normMinute) << c.name;
        // A plain EXPECT_EQ on a double: the normalised second must come out exact, not merely
        // close.
        EXPECT_EQ(sky.m_dNormSecond, c.normSecond) << c.name;
    }
}

TEST_F(ComputeSkyTest, EveryWholeSecondOfADayComesBackUnchanged)
{
    // Runs that copy the normalised time back must never creep backwards.
    const CAstroCalc calc;
    // One record is reused across the loop. Only the time-of-day fields are rewritten, so the date
    // fields carry whatever the previous run left.
    CSkyState sky = At(2007, 3, 1, 0, 0, 0);
    // Steps of 7 seconds across the day; since 7 and 60 share no factor, every second value from 0
    // to 59 is met in some minute.
    for (int second = 0; second < 86400; second += 7)
    {
        sky.m_nHour = second / 3600;
        sky.m_nMinute = second / 60 % 60;
        sky.m_dSecond = second % 60;
        calc.ComputeSky(sky);
        // Recombining the normalised fields must give exactly the entered count. For example,
        // 20:40:07 must give 20*3600 + 40*60 + 7 = 74407, so a result one second short fails here.
        ASSERT_EQ(sky.m_nNormHour * 3600 + sky.m_nNormMinute * 60 + sky.m_dNormSecond, second);
    }
}

// Both the entered year and the normalised year are overwritten with the bound: -5000 becomes
// -4713 and 12000 becomes 9999.
TEST_F(ComputeSkyTest, YearsAreClampedIntoTheRecord)
{
    const CAstroCalc calc;
    CSkyState early = At(-5000, 1, 1, 12, 0, 0);
    calc.ComputeSky(early);
    EXPECT_EQ(early.m_nYear, -4713);
    EXPECT_EQ(early.m_nNormYear, -4713);
    CSkyState late = At(12000, 6, 1, 12, 0, 0);
    calc.ComputeSky(late);
    EXPECT_EQ(late.m_nYear, 9999);
    EXPECT_EQ(late.m_nNormYear, 9999);
}

TEST_F(ComputeSkyTest, RealTimeRunCopiesTheEnteredTime)
{
    const CAstroCalc calc;
    CSkyState sky = At(1582, 10, 4, 12, 0, 0);
    sky.m_dSecond = 7.25;
    // With m_bNowRunning set, the entered fields are copied straight into the normalised ones. So
    // 4 Oct 1582 keeps day 4 (the table above shifts it to 14), and the fractional second 7.25
    // survives.
    sky.m_bNowRunning = 1;
    calc.ComputeSky(sky);
    EXPECT_EQ(sky.m_nDay, 4);  // no calendar shift
    EXPECT_EQ(sky.m_nNormYear, 1582);
    EXPECT_EQ(sky.m_nNormMonth, 10);
    EXPECT_EQ(sky.m_nNormDay, 4);
    EXPECT_EQ(sky.m_nNormHour, 12);
    EXPECT_EQ(sky.m_nNormMinute, 0);
    EXPECT_EQ(sky.m_dNormSecond, 7.25);
    // The run flag itself is left set.
    EXPECT_EQ(sky.m_bNowRunning, 1);
}

TEST_F(ComputeSkyTest, InstantFromZoneAndSummerTime)
{
    // Each case names the Julian day of the UT instant that the entered local time should map to.
    // The test sees that instant only through the sidereal time and obliquity derived from it,
    // plus the summer-time flag.
    struct Case
    {
        const char* name;
        CSkyState sky;
        double wantJD;
        int wantDST;
    };
    // UT is local time minus the zone, minus one more hour in summer time. For example, 19:00 at
    // zone -5 is 24:00 UT, which is JD 2451545.0 + 0.5. Under DLS_AUSTRIA with zone 1, 1 July
    // 00:00 minus 2 h is 30 June 22:00 UT, while in January only the zone hour goes: 12:00 becomes
    // 11:00.
    const Case cases[] = {
        {"Greenwich noon J2000", At(2000, 1, 1, 12, 0, 0), 2451545.0, 0},
        {"19:00 at zone -5 is 00:00 UT next day", At(2000, 1, 1, 19, 0, 0, 75.0, 40.0, -5.0), 2451545.5, 0},
        {"summer time always: one hour earlier", At(2000, 1, 1, 13, 0, 0, 0.0, 0.0, 0.0, DLS_ALWAYS), 2451545.0, 1},
        // The entered 24:00 is no date-time; the normalised 1 July 00:00 is summer time.
        {"summer time asked with the normalised time", At(2024, 6, 30, 24, 0, 0, -13.4, 52.5, 1.0, DLS_AUSTRIA),
         CalendarToJD(2024, 6, 22.0 / 24 + 30, 1), 1},
        {"winter under the same rule", At(2024, 1, 15, 12, 0, 0, -13.4, 52.5, 1.0, DLS_AUSTRIA),
         CalendarToJD(2024, 1, 11.0 / 24 + 15, 1), 0},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        // A copy, so c.sky still holds the entered hour for the last check.
        CSkyState sky = c.sky;
        calc.ComputeSky(sky);
        EXPECT_EQ(sky.m_nDST, c.wantDST) << c.name;
        EXPECT_DOUBLE_EQ(sky.m_dSiderealTime, ApparentSiderealTime(c.wantJD)) << c.name;
        EXPECT_DOUBLE_EQ(sky.m_dObliquity, TrueObliquity(c.wantJD)) << c.name;
        // Entered and normalised fields stay local time.
        EXPECT_EQ(sky.m_nNormHour, c.sky.m_nHour % 24) << c.name;
    }
}

// Compares the Sun, the Moon and Venus at 0h on three dates with worked reference positions. Right
// ascension is checked in hours, declination in degrees, and distances in AU or, for the Moon, km.
TEST_F(ComputeSkyTest, PositionsAgainstPublishedExamples)
{
    const CAstroCalc calc;
    // Meeus example 25.b, 1992 October 13.0: apparent Sun RA 13h13m30.749s, Dec -7 deg 47' 01.74",
    // R 0.99760853 AU.
    CSkyState sun = At(1992, 10, 13, 0, 0, 0);
    calc.ComputeSky(sun);
    // The tolerance of 0.05 seconds of time is written as a fraction of an hour: 0.05/3600 h.
    EXPECT_NEAR(sun.m_dRA[BODY_SUN], 13.0 + 13.0 / 60 + 30.749 / 3600, 0.05 / 3600) << "hours";
    EXPECT_NEAR(sun.m_dDec[BODY_SUN], -(7.0 + 47.0 / 60 + 1.74 / 3600), 0.5 / 3600) << "degrees";
    EXPECT_NEAR(sun.m_dDist[BODY_SUN], 0.99760853, 1e-6) << "AU";
    // For the Sun, m_dDist2 holds exactly the same value as m_dDist.
    EXPECT_EQ(sun.m_dDist2[BODY_SUN], sun.m_dDist[BODY_SUN]);

    // Meeus example 47.a, 1992 April 12.0: Moon RA 134.688470 deg, Dec 13.768368 deg, 368409.7 km.
    CSkyState moon = At(1992, 4, 12, 0, 0, 0);
    calc.ComputeSky(moon);
    // The reference right ascension is in degrees; dividing by 15 turns it into hours.
    EXPECT_NEAR(moon.m_dRA[BODY_MOON], 134.688470 / 15, 1e-5) << "hours";
    EXPECT_NEAR(moon.m_dDec[BODY_MOON], 13.768368, 1e-4) << "degrees";
    EXPECT_NEAR(moon.m_dDist[BODY_MOON], 368409.7, 0.5) << "km";
    // The Moon's km distance is copied into m_dMoonDistance, its parallax is in degrees, and its
    // heliocentric distance stays 0.
    EXPECT_EQ(moon.m_dMoonDistance, moon.m_dDist[BODY_MOON]);
    EXPECT_NEAR(moon.m_dMoonParallax, 0.991990, 1e-5) << "degrees";
    EXPECT_EQ(moon.m_dHelioDist[BODY_MOON], 0.0);

    // Meeus example 33.a, 1992 December 20.0: Venus RA 21h04m41.45s, Dec -18 deg 53' 16.8" (apparent).
    // ComputeSky is geometric (no light time, aberration or nutation): within an arc minute.
    CSkyState venus = At(1992, 12, 20, 0, 0, 0);
    calc.ComputeSky(venus);
    // 4 seconds of time is one arc minute of right ascension, since 1 h is 15 degrees. This
    // matches the one arc minute allowed in declination.
    EXPECT_NEAR(venus.m_dRA[BODY_VENUS], 21.0 + 4.0 / 60 + 41.45 / 3600, 4.0 / 3600) << "hours";
    EXPECT_NEAR(venus.m_dDec[BODY_VENUS], -(18.0 + 53.0 / 60 + 16.8 / 3600), 1.0 / 60) << "degrees";
    EXPECT_NEAR(venus.m_dDist[BODY_VENUS], 0.910845, 1e-4) << "AU";
    EXPECT_NEAR(venus.m_dHelioDist[BODY_VENUS], 0.724604, 1e-5) << "AU";
}

// Checks every listed body after one run: its values are finite, its right ascension lies in [0,
// 24) hours, its azimuth lies in [0, 360) degrees, and m_dDist2 equals m_dDist.
TEST_F(ComputeSkyTest, WritesEveryBodyButPlutoAndTheEarthsSkyPosition)
{
    const CAstroCalc calc;
    CSkyState sky = At(2007, 3, 1, 20, 40, 0, -8.55, 47.37, 1.0, DLS_AUSTRIA);
    calc.ComputeSky(sky);
    for (const int body : {BODY_SUN, BODY_MERCURY, BODY_VENUS, BODY_MARS, BODY_JUPITER, BODY_SATURN, BODY_URANUS,
                           BODY_NEPTUNE, BODY_MOON})
    {
        ExpectFinite(sky, body);
        EXPECT_GE(sky.m_dRA[body], 0.0);
        EXPECT_LT(sky.m_dRA[body], 24.0);
        EXPECT_GE(sky.m_dAzimuth[body], 0.0);
        EXPECT_LT(sky.m_dAzimuth[body], 360.0);
        EXPECT_EQ(sky.m_dDist2[body], sky.m_dDist[body]);
    }
    // Pluto gets no values at all, not even heliocentric ones.
    for (const double* field : {sky.m_dHelioLon, sky.m_dHelioLat, sky.m_dHelioDist, sky.m_dRA, sky.m_dDec, sky.m_dDist,
                                sky.m_dAzimuth, sky.m_dAltitude, sky.m_dDist2})
        EXPECT_EQ(field[BODY_PLUTO], 0.0);
    // The Earth has no sky position and no geocentric distance. Only its heliocentric fields are
    // filled, and its heliocentric distance becomes the Sun's geocentric distance.
    for (const double* field : {sky.m_dRA, sky.m_dDec, sky.m_dAzimuth, sky.m_dAltitude, sky.m_dDist2})
        EXPECT_EQ(field[BODY_EARTH], 0.0);
    EXPECT_EQ(sky.m_dDist[BODY_EARTH], 0.0);
    EXPECT_GT(sky.m_dHelioDist[BODY_EARTH], 0.98);
    EXPECT_EQ(sky.m_dDist[BODY_SUN], sky.m_dHelioDist[BODY_EARTH]);
    EXPECT_EQ(sky.m_dHelioLon[BODY_SUN], 0.0);
    // The horizontal position agrees with EquToHor on the same record.
    double azimuth = 0.0, altitude = 0.0;
    // Exact equality shows that the stored azimuth and altitude are what EquToHor gives for the
    // finished record.
    calc.EquToHor(sky.m_dRA[BODY_MARS], sky.m_dDec[BODY_MARS], azimuth, altitude, sky);
    EXPECT_EQ(azimuth, sky.m_dAzimuth[BODY_MARS]);
    EXPECT_EQ(altitude, sky.m_dAltitude[BODY_MARS]);
}

// The names are filled only into a record that has none: a preset Sun name stops the filling, and
// the Moon's name stays empty.
TEST_F(ComputeSkyTest, BodyNamesAreSetOncePerRecord)
{
    const CAstroCalc calc;
    CSkyState fresh = At(2007, 3, 1, 20, 40, 0);
    calc.ComputeSky(fresh);
    // Listed in the index order of the BODY_ constants, with the Earth fourth and the Moon last.
    const char* const english[NUM_BODIES] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                             "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
    for (int body = 0; body < NUM_BODIES; ++body)
        EXPECT_EQ(fresh.m_strBodyName[body].Str(), english[body]);

    CSkyState named = At(2007, 3, 1, 20, 40, 0);
    named.m_strBodyName[BODY_SUN] = "Sol";
    calc.ComputeSky(named);
    EXPECT_EQ(named.m_strBodyName[BODY_SUN].Str(), "Sol");
    EXPECT_TRUE(named.m_strBodyName[BODY_MOON].IsEmpty());
}

// Sets the selection, the date format, the current place and one table slot, then checks that
// ComputeSky writes none of them.
TEST_F(ComputeSkyTest, LeavesPlaceTableAndFlagsAlone)
{
    const CAstroCalc calc;
    CSkyState sky = At(2007, 3, 1, 20, 40, 0);
    sky.m_nCitySel = 3;
    sky.m_nLastLocation = 23;
    sky.m_nDateFormat = 1;
    sky.m_strLocation = "Here";
    sky.m_strLocName[5] = "There";
    sky.m_dLocLatitude[5] = 12.5;
    calc.ComputeSky(sky);
    EXPECT_EQ(sky.m_nCitySel, 3);
    EXPECT_EQ(sky.m_nLastLocation, 23);
    EXPECT_EQ(sky.m_nDateFormat, 1);
    EXPECT_EQ(sky.m_strLocation.Str(), "Here");
    EXPECT_EQ(sky.m_strLocName[5].Str(), "There");
    EXPECT_EQ(sky.m_dLocLatitude[5], 12.5);
}

// The first three arguments place the Earth and the next three the body, both heliocentric. lon,
// lat and dist receive the geocentric result.
TEST_F(ComputeSkyTest, HelioToGeoGivesNegativeLongitudesPastHalfATurn)
{
    const CAstroCalc calc;
    double lon = 0.0, lat = 0.0, dist = 0.0;
    // The Earth at the origin's far side: a body straight "below" gives -90, not 270.
    calc.HelioToGeo(0.0, 0.0, 0.0, 270.0, 0.0, 2.0, lon, lat, dist);
    // With the Earth at distance 0, the body is seen at its own longitude of 270 degrees, which is
    // reported as 270 - 360 = -90.
    EXPECT_NEAR(lon, -90.0, 1e-12);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(dist, 2.0, 1e-12);
    // Earth at longitude 0, 1 AU; body at longitude 90, 1 AU, latitude 0: seen at 135 deg, sqrt(2) AU.
    calc.HelioToGeo(0.0, 0.0, 1.0, 90.0, 0.0, 1.0, lon, lat, dist);
    // From the Earth at (1, 0) to the body at (0, 1) the vector is (-1, 1): an angle of 135
    // degrees and a length of sqrt(2).
    EXPECT_NEAR(lon, 135.0, 1e-12);
    EXPECT_NEAR(dist, std::sqrt(2.0), 1e-12);
}

TEST_F(ComputeSkyTest, EquToHorUsesTheStoredSiderealTime)
{
    const CAstroCalc calc;
    // Only the sidereal time, longitude and latitude are set, which is all EquToHor needs from the
    // record here.
    CSkyState sky;
    sky.m_dSiderealTime = 6.0;
    sky.m_dLongitude = -15.0;  // one hour east
    sky.m_dLatitude = 0.0;
    double azimuth = 0.0, altitude = 0.0;
    // Hour angle 6 + 1 - 7 = 0: on the meridian of an equatorial place, declination 0 is the zenith.
    calc.EquToHor(7.0, 0.0, azimuth, altitude, sky);
    EXPECT_NEAR(altitude, 90.0, 1e-9);
    // The hour angle is now 12 + 1 - 7 = 6 h. The expected azimuth of 90 for the western horizon
    // shows that azimuth is counted from the south.
    sky.m_dSiderealTime = 12.0;  // six hours later the same object sets in the west
    calc.EquToHor(7.0, 0.0, azimuth, altitude, sky);
    EXPECT_NEAR(altitude, 0.0, 1e-9);
    EXPECT_NEAR(azimuth, 90.0, 1e-9);
}

// A NaN second still gives a normalised hour and second of 0, while the sidereal time comes out as
// NaN.
TEST_F(ComputeSkyTest, NonFiniteInputGivesNoUndefinedValues)
{
    const CAstroCalc calc;
    CSkyState sky = At(2007, 3, 1, 20, 40, 0);
    sky.m_dSecond = std::nan("");
    calc.ComputeSky(sky);
    EXPECT_EQ(sky.m_nNormHour, 0);
    EXPECT_EQ(sky.m_dNormSecond, 0.0);
    EXPECT_TRUE(std::isnan(sky.m_dSiderealTime));
}
