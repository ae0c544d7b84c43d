// The current local time of a place: the clock's instant in the place's zone and summer-time
// rule, never the computer's.

#include "sky/AstroCalc.h"

#include "tests/sky/SkyTestSupport.h"

#include <ctime>
#include <string>

namespace {

// Daylight-saving ids of the country list.
constexpr int DLS_AUSTRALIA = 12;
constexpr int DLS_CANADA = 40;
constexpr int DLS_SWITZERLAND = 215;
constexpr int DLS_UNITED_KINGDOM = 234;

// 2026-12-14 12:39:00 UTC: 4:39 AM in California.
constexpr std::time_t WINTER = 1797251940;
// 2026-07-01 12:39:00 UTC.
constexpr std::time_t SUMMER = 1782909540;
// 2026-03-08 10:00:00 UTC: 2:00 AM standard time in California, where summer time begins.
constexpr std::time_t US_SPRING_SWITCH = 1772964000;
// 2026-10-25 01:00:00 UTC: 2:00 AM standard time in Zurich, where summer time ends.
constexpr std::time_t EU_AUTUMN_SWITCH = 1792890000;
// 2026-10-03 16:00:00 UTC: 2:00 AM standard time in Sydney, where summer time begins.
constexpr std::time_t SYDNEY_SPRING_SWITCH = 1791043200;
// 2026-04-04 16:00:00 UTC: 2:00 AM standard time in Sydney, where summer time ends.
constexpr std::time_t SYDNEY_AUTUMN_SWITCH = 1775318400;

std::string Text(const COleDateTime& t)
{
    return std::string(t.Format("%Y-%m-%d %H:%M:%S"));
}

class PlaceNowTest : public SkyTest
{
protected:
    void TearDown() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        SkyTest::TearDown();
    }

    static void SetComputerZone(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }

    CAstroCalc calc;
};

TEST_F(PlaceNowTest, ThePlacesOwnTimeWhateverTheComputersZone)
{
    struct Row
    {
        const char* name;
        std::time_t instant;
        double zone;
        int dlsId;
        const char* want;
    };
    const Row rows[] = {
        {"California, winter", WINTER, -8, DLS_USA, "2026-12-14 04:39:00"},
        {"Zurich, winter", WINTER, 1, DLS_SWITZERLAND, "2026-12-14 13:39:00"},
        {"New York, winter", WINTER, -5, DLS_USA, "2026-12-14 07:39:00"},
        {"California, summer time", SUMMER, -8, DLS_USA, "2026-07-01 05:39:00"},
        {"Zurich, summer time", SUMMER, 1, DLS_SWITZERLAND, "2026-07-01 14:39:00"},
        {"London, summer time", SUMMER, 0, DLS_UNITED_KINGDOM, "2026-07-01 13:39:00"},
        {"half-hour zone, no rule", SUMMER, 5.5, DLS_NEVER, "2026-07-01 18:09:00"},
        {"always summer time", WINTER, 0, DLS_ALWAYS, "2026-12-14 13:39:00"},
        {"across the date line", WINTER, 13, DLS_NEVER, "2026-12-15 01:39:00"},
        {"a second before the US switch", US_SPRING_SWITCH - 1, -8, DLS_USA, "2026-03-08 01:59:59"},
        {"at the US switch", US_SPRING_SWITCH, -8, DLS_USA, "2026-03-08 03:00:00"},
        {"an hour before the EU switch", EU_AUTUMN_SWITCH - 3600, 1, DLS_SWITZERLAND, "2026-10-25 02:00:00"},
        {"a second after the EU switch", EU_AUTUMN_SWITCH + 1, 1, DLS_SWITZERLAND, "2026-10-25 02:00:01"},
        {"Sydney, summer time", WINTER, 10, DLS_AUSTRALIA, "2026-12-14 23:39:00"},
        {"Toronto, summer time", SUMMER, -5, DLS_CANADA, "2026-07-01 08:39:00"},
        {"a second before the Sydney spring switch", SYDNEY_SPRING_SWITCH - 1, 10, DLS_AUSTRALIA,
         "2026-10-04 01:59:59"},
        {"at the Sydney spring switch", SYDNEY_SPRING_SWITCH, 10, DLS_AUSTRALIA, "2026-10-04 03:00:00"},
        {"a second before the Sydney autumn switch", SYDNEY_AUTUMN_SWITCH - 1, 10, DLS_AUSTRALIA,
         "2026-04-05 02:59:59"},
        {"at the Sydney autumn switch", SYDNEY_AUTUMN_SWITCH, 10, DLS_AUSTRALIA, "2026-04-05 02:00:00"},
    };
    // The computer in UTC, in Tokyo and on the US west coast: the answers do not move.
    for (const char* computer : {"UTC0", "JST-9", "PST8PDT,M3.2.0,M11.1.0"})
    {
        SetComputerZone(computer);
        for (const Row& row : rows)
        {
            SetClockForTesting([&row] { return row.instant; });
            EXPECT_EQ(Text(calc.PlaceNow(row.zone, row.dlsId)), row.want) << row.name << ", computer in " << computer;
        }
    }
}

TEST_F(PlaceNowTest, APlaceInTheComputersZoneGetsTheComputersTime)
{
    SetComputerZone("PST8PDT,M3.2.0,M11.1.0");
    for (const std::time_t instant : {WINTER, SUMMER, US_SPRING_SWITCH - 1, US_SPRING_SWITCH})
    {
        SetClockForTesting([instant] { return instant; });
        EXPECT_EQ(calc.PlaceNow(-8, DLS_USA), COleDateTime::GetCurrentTime()) << instant;
    }
    SetComputerZone("UTC0");
    SetClockForTesting([] { return WINTER; });
    EXPECT_EQ(calc.PlaceNow(0, DLS_NEVER), COleDateTime::GetCurrentTime());
}

// Computed at the place's now, the sky's universal time is the clock's instant.
TEST_F(PlaceNowTest, TheSkyAtPlaceNowIsTheClocksInstant)
{
    SetComputerZone("JST-9");
    SetClockForTesting([] { return SUMMER; });
    CSkyState here = At(0, 0, 0, 0, 0, 0, 118.82, 34.21, -8, DLS_USA);
    here.SetEnteredTime(calc.PlaceNow(here.m_dTimeZone, here.m_nDLSId));
    calc.ComputeSky(here);
    CSkyState greenwich = At(2026, 7, 1, 12, 39, 0, 118.82, 34.21);
    calc.ComputeSky(greenwich);
    EXPECT_EQ(here.m_nDST, 1);
    EXPECT_NEAR(here.m_dSiderealTime, greenwich.m_dSiderealTime, 1e-9) << "hours";
    EXPECT_NEAR(here.m_dAltitude[BODY_SUN], greenwich.m_dAltitude[BODY_SUN], 1e-9) << "degrees";
}

}  // namespace
