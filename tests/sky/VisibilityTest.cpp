#include "sky/AstroCalc.h"

#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"
#include "tests/sky/SkyTestSupport.h"
#include "tests/support/StoredPlaces.h"

#include <ctime>

namespace {

// 2007-03-01 20:40:00 UTC, the local time of the tests.
constexpr std::time_t SEARCH_START = 1172781600;

// Slot `slot`, named "Place <slot>", at the given longitude and latitude (degrees) in zone 0.
void StorePlace(int slot, double longitude, double latitude)
{
    CString name, longitudeText, latitudeText;
    name.Format("Place %d", slot);
    longitudeText.Format("%0.4f", longitude);
    latitudeText.Format("%0.4f", latitude);
    velmo::test::StorePlace(slot, name, longitudeText, latitudeText, "0.0");
}

}  // namespace

class VisibilityTest : public SkyTest
{
protected:
    void SetUp() override
    {
        SkyTest::SetUp();
        SetClockForTesting([] { return SEARCH_START; });
    }

    CAstroCalc calc;
};

TEST_F(VisibilityTest, TwilightRuleTable)
{
    struct Case
    {
        double sun, magnitude;
        int want;
    };
    const Case cases[] = {
        {10.0, -5.0, 0},   {-1.0, -30.0, 0},  {-2.0, -1.2, 1},  {-2.0, -1.1, 0},  {-4.0, -0.1, 1},
        {-4.0, 0.0, 0},    {-10.0, 3.29, 1},  {-10.0, 3.31, 0}, {-14.0, 5.49, 1}, {-14.99, 6.04, 1},
        {-14.99, 6.05, 0}, {-15.0, 11.58, 1}, {-40.0, 20.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc.IsStarVisible(c.sun, c.magnitude), c.want) << c.sun << " " << c.magnitude;
    // The limit at -10 is 6 x 0.55 in doubles, 3.3000000000000003: the comparison is strict, but a
    // magnitude of 3.3 lies just below it.
    EXPECT_EQ(calc.IsStarVisible(-10.0, 3.3000000000000003), 0);
    EXPECT_EQ(calc.IsStarVisible(-10.0, 3.3), 1);
}

TEST_F(VisibilityTest, ComputeSunMatchesComputeSky)
{
    CSkyState full = At(2007, 3, 1, 20, 40, 0, -8.55, 47.37, 1.0, 13);
    CSkyState sunOnly = full;
    calc.ComputeSky(full);
    calc.ComputeSun(sunOnly);
    EXPECT_EQ(sunOnly.m_dAltitude[BODY_SUN], full.m_dAltitude[BODY_SUN]);
    EXPECT_EQ(sunOnly.m_dRA[BODY_SUN], full.m_dRA[BODY_SUN]);
    EXPECT_EQ(sunOnly.m_dSiderealTime, full.m_dSiderealTime);
    EXPECT_EQ(sunOnly.m_nNormMinute, 40);
    EXPECT_EQ(sunOnly.m_dNormSecond, 0.0);
    // Nothing else: no names, no Moon.
    EXPECT_TRUE(sunOnly.m_strBodyName[BODY_SUN].IsEmpty());
    EXPECT_EQ(sunOnly.m_dRA[BODY_MOON], 0.0);

    CSkyState sunAndMoon = At(2007, 3, 1, 20, 40, 0, -8.55, 47.37, 1.0, 13);
    calc.ComputeSunAndMoon(sunAndMoon);
    EXPECT_EQ(sunAndMoon.m_dRA[BODY_MOON], full.m_dRA[BODY_MOON]);
    EXPECT_EQ(sunAndMoon.m_dDist[BODY_SUN], full.m_dDist[BODY_SUN]);
    EXPECT_EQ(sunAndMoon.m_dRA[BODY_MARS], 0.0);
    calc.ComputeMercuryApsides(full);
}

TEST_F(VisibilityTest, FirstDarkHourAtTheFirstPlace)
{
    // Greenwich at 51.5 N: on 1 March 21:00 the Sun is far below -12 degrees, and a star near the
    // pole stands about 50 degrees high. Reported one hour after the step.
    StorePlace(0, 0.0, 51.5);
    COleDateTime found;
    int location = -2;
    calc.FindVisibleTime(2.5, 89.0, found, location);
    EXPECT_EQ(location, 0);
    EXPECT_EQ(found.GetYear(), 2007);
    EXPECT_EQ(found.GetMonth(), 3);
    EXPECT_EQ(found.GetDay(), 1);
    EXPECT_EQ(found.GetHour(), 22);
    EXPECT_EQ(found.GetMinute(), 0);
}

TEST_F(VisibilityTest, EachPlaceIsSearchedFromItsOwnNow)
{
    // At 20:40 UT it is 06:40 the next morning at 151.2 E (zone 10, no summer time): the first
    // dark hour there is that evening, not the evening that has already passed. A star near the
    // south pole stands high all night at 33.9 S.
    StorePlace(0, -151.2, -33.87);
    WriteProfileString("Locations", "timezone0", "10.0");
    COleDateTime found;
    int location = -1;
    calc.FindVisibleTime(6.0, -80.0, found, location);
    ASSERT_EQ(location, 0);
    EXPECT_EQ(found.GetMonth(), 3);
    EXPECT_EQ(found.GetDay(), 2);
    EXPECT_GE(found.GetHour(), 19);
}

TEST_F(VisibilityTest, NothingFoundLeavesTheTime)
{
    // Every one of the ten slots lies at 50 N: a declination of -60 never rises above 12 degrees.
    for (int slot = 0; slot < FIRST_ONLINE_SLOT; ++slot)
        StorePlace(slot, 0.0, 50.0);
    // Slots 4 to 9 come from the downloaded list: put them at 50 N as well.
    std::string payload;
    for (int i = 0; i < 6; ++i)
        payload += "*|id|P|P|C||0|50|0|0|**";
    ASSERT_TRUE(WriteLocDataFile(GetUserFilePath("locdata.dat").Str(), payload));
    const COleDateTime before(1999, 1, 2, 3, 4, 5);
    COleDateTime found = before;
    int location = 7;
    calc.FindVisibleTime(3.0, -60.0, found, location);
    EXPECT_EQ(location, -1);
    EXPECT_EQ(found, before);
}

TEST_F(VisibilityTest, AnEmptySlotTakesPart)
{
    // Slots 0 to 3 at 50 N cannot see declination -60; slot 4 is "Empty", at latitude 0, where it
    // culminates 30 degrees high.
    for (int slot = 0; slot < 4; ++slot)
        StorePlace(slot, 0.0, 50.0);
    COleDateTime found;
    int location = -1;
    calc.FindVisibleTime(8.0, -60.0, found, location);
    EXPECT_EQ(location, 4);
    EXPECT_EQ(found.GetMinute(), 0);
    EXPECT_EQ(found.GetSecond(), 0);
}

TEST_F(VisibilityTest, StartedAt23TheThirdStepJumpsThirtyDays)
{
    // From 1 March 2007 23:40 the steps test 2 March 00:00 and 01:00, then jump to 1 April 02:00.
    // At the equator (slot 0 at 0, 0) an object at RA 18 h, declination 0 is below the horizon
    // at the first two steps and about 39 degrees high at the third, with the Sun far down.
    SetClockForTesting([] { return SEARCH_START + 3 * 3600; });
    StorePlace(0, 0.0, 0.0);
    COleDateTime found;
    int location = -1;
    calc.FindVisibleTime(18.0, 0.0, found, location);
    ASSERT_EQ(location, 0);
    EXPECT_EQ(found, COleDateTime(2007, 4, 1, 3, 0, 0));
}
