#include "platform/core/OleDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/core/Time.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days

struct FieldsCase
{
    const char* name;
    double value;  // days since 1899-12-30
    int year, month, day, hour, minute, second;
    int dayOfWeek;  // 1 = Sunday
    int dayOfYear;
};

// Calendar facts cross-checked with a proleptic Gregorian calendar (days since 1899-12-30).
const FieldsCase kFieldCases[] = {
    {"day zero (a Saturday)", 0.0, 1899, 12, 30, 0, 0, 0, 7, 364},
    {"1900-01-01", 2.0, 1900, 1, 1, 0, 0, 0, 2, 1},
    {"negative with time", -1.25, 1899, 12, 29, 6, 0, 0, 6, 363},
    {"negative half day", -0.5, 1899, 12, 30, 12, 0, 0, 7, 364},
    {"1900 is no leap year", 61.0, 1900, 3, 1, 0, 0, 0, 5, 60},
    {"2000-01-01", 36526.0, 2000, 1, 1, 0, 0, 0, 7, 1},
    {"2023-03-15 18:00", 45000.75, 2023, 3, 15, 18, 0, 0, 4, 74},
    {"first valid day", -657434.0, 100, 1, 1, 0, 0, 0, 6, 1},
    {"last valid day", 2958465.0, 9999, 12, 31, 0, 0, 0, 6, 365},
    {"last second", 2958465.0 + 86399 * kSecond, 9999, 12, 31, 23, 59, 59, 6, 365},
    {"rounds down below half a second", 2.0 + 0.49 * kSecond, 1900, 1, 1, 0, 0, 0, 2, 1},
    {"rounds up from half a second", 2.0 + 0.51 * kSecond, 1900, 1, 1, 0, 0, 1, 2, 1},
    {"rounding carries into the next day", 3.0 - 0.2 * kSecond, 1900, 1, 2, 0, 0, 0, 3, 2},
    {"20:40:00 stays", 46370.0 + (20 * 3600 + 40 * 60) * kSecond, 2026, 12, 14, 20, 40, 0, 2, 348},
};

TEST(COleDateTimeFields, KnownValues)
{
    for (const auto& c : kFieldCases)
    {
        const COleDateTime dt(c.value);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << c.name;
        EXPECT_EQ(dt.GetYear(), c.year) << c.name;
        EXPECT_EQ(dt.GetMonth(), c.month) << c.name;
        EXPECT_EQ(dt.GetDay(), c.day) << c.name;
        EXPECT_EQ(dt.GetHour(), c.hour) << c.name;
        EXPECT_EQ(dt.GetMinute(), c.minute) << c.name;
        EXPECT_EQ(dt.GetSecond(), c.second) << c.name;
        EXPECT_EQ(dt.GetDayOfWeek(), c.dayOfWeek) << c.name;
        EXPECT_EQ(dt.GetDayOfYear(), c.dayOfYear) << c.name;
    }
}

TEST(COleDateTimeFields, BuildingFromFieldsGivesTheEncodedValue)
{
    const struct
    {
        const char* name;
        int year, month, day, hour, minute, second;
        double want;
    } cases[] = {
        {"1900-01-01", 1900, 1, 1, 0, 0, 0, 2.0},
        {"before day zero, time counts forward", 1899, 12, 29, 6, 0, 0, -1.25},
        {"day zero noon", 1899, 12, 30, 12, 0, 0, 0.5},
        {"2000-01-01", 2000, 1, 1, 0, 0, 0, 36526.0},
        {"leap day", 2000, 2, 29, 0, 0, 0, 36585.0},
        {"year 100", 100, 1, 1, 0, 0, 0, -657434.0},
    };
    for (const auto& c : cases)
    {
        const COleDateTime dt(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::valid) << c.name;
        EXPECT_DOUBLE_EQ(dt.m_dt, c.want) << c.name;
    }
}

TEST(COleDateTimeFields, EveryDayRoundTrips)
{
    // Each day from 1890 to 2110 at 13:14:15, built from its fields and read back.
    COleDateTime start(1890, 1, 1, 13, 14, 15);
    ASSERT_EQ(start.GetStatus(), COleDateTime::valid);
    int expectedDow = start.GetDayOfWeek();
    for (int i = 0; i < 80000; ++i)
    {
        const COleDateTime day = start + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
        const COleDateTime rebuilt(day.GetYear(), day.GetMonth(), day.GetDay(), day.GetHour(), day.GetMinute(),
                                   day.GetSecond());
        ASSERT_EQ(rebuilt.GetStatus(), COleDateTime::valid) << i;
        ASSERT_NEAR(rebuilt.m_dt, day.m_dt, 1e-6) << i;
        ASSERT_EQ(day.GetHour() * 3600 + day.GetMinute() * 60 + day.GetSecond(), 13 * 3600 + 14 * 60 + 15) << i;
        ASSERT_EQ(day.GetDayOfWeek(), expectedDow) << i;
        expectedDow = expectedDow % 7 + 1;
    }
}

TEST(COleDateTimeStatus, InvalidFields)
{
    const struct
    {
        const char* name;
        int year, month, day, hour, minute, second;
    } cases[] = {
        {"month 13", 2020, 13, 1, 0, 0, 0},  {"month 0", 2020, 0, 1, 0, 0, 0},
        {"Feb 30", 2020, 2, 30, 0, 0, 0},    {"Feb 29 in 1900", 1900, 2, 29, 0, 0, 0},
        {"day 0", 2020, 1, 0, 0, 0, 0},      {"April 31", 2020, 4, 31, 0, 0, 0},
        {"year 99", 99, 1, 1, 0, 0, 0},      {"year 10000", 10000, 1, 1, 0, 0, 0},
        {"hour 24", 2020, 1, 1, 24, 0, 0},   {"minute 60", 2020, 1, 1, 0, 60, 0},
        {"second 60", 2020, 1, 1, 0, 0, 60}, {"negative second", 2020, 1, 1, 0, 0, -1},
    };
    for (const auto& c : cases)
    {
        COleDateTime dt;
        EXPECT_EQ(dt.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), 1) << c.name;
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << c.name;
        EXPECT_EQ(dt.GetYear(), -1) << c.name;
        EXPECT_EQ(dt.GetDayOfWeek(), -1) << c.name;
        EXPECT_EQ(dt.Format("%Y"), "Invalid DateTime") << c.name;
    }
    COleDateTime kept(2.5);
    EXPECT_EQ(kept.SetDateTime(2021, 2, 29, 0, 0, 0), 1);
    EXPECT_EQ(kept.m_dt, 2.5) << "a failed set leaves the value";
    EXPECT_EQ(kept.SetDateTime(2021, 2, 28, 0, 0, 0), 0);
    EXPECT_EQ(kept.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(2000, 2, 29, 23, 59, 59).GetStatus(), COleDateTime::valid);
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeStatus, NullFormatsEmpty)
{
    COleDateTime dt(2.0);
    dt.SetStatus(COleDateTime::null);
    EXPECT_EQ(dt.Format("%Y"), "");
    EXPECT_EQ(dt.GetMonth(), -1);
    EXPECT_EQ((dt + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
}

TEST(COleDateTimeArithmetic, SpansFollowTheTimeLine)
{
    const COleDateTime plusHour = COleDateTime(2026, 3, 29, 23, 30, 0) + COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(plusHour.Format("%Y-%m-%d %H:%M:%S"), "2026-03-30 00:30:00");

    const COleDateTime earlier = COleDateTime(1899, 12, 30, 3, 0, 0) - COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_DOUBLE_EQ(earlier.m_dt, -1.875) << "1899-12-29 21:00";
    EXPECT_EQ(earlier.GetHour(), 21);

    const COleDateTimeSpan gap = COleDateTime(1900, 1, 1, 0, 0, 0) - COleDateTime(-1.25);
    EXPECT_DOUBLE_EQ(gap.m_span, 2.75);

    EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-1.5)) << "06:00 comes before 12:00 that day";
    EXPECT_TRUE(COleDateTime(-1.75) < COleDateTime(-0.25));
    EXPECT_TRUE(COleDateTime(2.0) == COleDateTime(1900, 1, 1, 0, 0, 0));
    EXPECT_TRUE(COleDateTime(2.0) <= COleDateTime(2.0));
    EXPECT_TRUE(COleDateTime(3.0) > COleDateTime(2.0));

    COleDateTime dt(2000, 1, 1, 0, 0, 0);
    dt += COleDateTimeSpan(31, 0, 0, 0);
    dt -= COleDateTimeSpan(0, 0, 0, 1);
    EXPECT_EQ(dt.Format("%Y-%m-%d %H:%M:%S"), "2000-01-31 23:59:59");

    COleDateTime bad;
    bad.SetDateTime(2000, 13, 1, 0, 0, 0);
    EXPECT_EQ((bad + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(2958465.0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeSpanParts, SplitRoundedToTheSecond)
{
    const struct
    {
        const char* name;
        COleDateTimeSpan span;
        long days, hours, minutes, seconds;
        double totalSeconds;
    } cases[] = {
        {"1d 2h 3m 4s", COleDateTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 93784.0},
        {"negative", -COleDateTimeSpan(1, 2, 3, 4), -1, -2, -3, -4, -93784.0},
        {"one hour", COleDateTimeSpan(0, 1, 0, 0), 0, 1, 0, 0, 3600.0},
        {"just under a minute rounds up", COleDateTimeSpan(59.6 / 86400.0), 0, 0, 1, 0, 60.0},
        {"hours past a day", COleDateTimeSpan(0, 25, 0, 0), 1, 1, 0, 0, 90000.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.span.GetDays(), c.days) << c.name;
        EXPECT_EQ(c.span.GetHours(), c.hours) << c.name;
        EXPECT_EQ(c.span.GetMinutes(), c.minutes) << c.name;
        EXPECT_EQ(c.span.GetSeconds(), c.seconds) << c.name;
        EXPECT_EQ(c.span.GetTotalSeconds(), c.totalSeconds) << c.name;
    }
    EXPECT_EQ(COleDateTimeSpan(0, 25, 30, 0).GetTotalHours(), 25.0);
    EXPECT_EQ(COleDateTimeSpan(0, 25, 30, 0).GetTotalMinutes(), 1530.0);
    EXPECT_EQ((COleDateTimeSpan(1.0) + COleDateTimeSpan(0.5)).m_span, 1.5);
    EXPECT_EQ((COleDateTimeSpan(1.0) - COleDateTimeSpan(0.5)).m_span, 0.5);
}

TEST(COleDateTimeFormat, Codes)
{
    const COleDateTime dt(2023, 3, 5, 7, 8, 9);
    EXPECT_EQ(dt.Format("%Y-%m-%d %H:%M:%S"), "2023-03-05 07:08:09");
    EXPECT_EQ(dt.Format("%d.%m.%y %I:%M %p"), "05.03.23 07:08 AM");
    EXPECT_EQ(dt.Format("%A %a %B %b %j"), "Sunday Sun March Mar 064");
    EXPECT_EQ(dt.Format(""), "");
    EXPECT_EQ(dt.Format(), "03/05/2023 07:08:09");
    EXPECT_EQ(COleDateTime(2023, 3, 5, 0, 0, 0).Format(), "03/05/2023");
}

class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz)
            m_oldTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        SetClockForTesting(nullptr);
        SetTickCountForTesting(nullptr);
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(ClockTest, CurrentTimeComesFromTheInstalledClock)
{
    // 2026-12-14 08:22:20 UTC.
    SetClockForTesting([] { return static_cast<std::time_t>(1797236540); });
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.Format("%Y-%m-%d %H:%M:%S"), "2026-12-14 08:22:20");
    EXPECT_DOUBLE_EQ(now.m_dt, 46370.0 + (8 * 3600 + 22 * 60 + 20) / 86400.0);

    const CTime t = CTime::GetCurrentTime();
    EXPECT_EQ(t.GetTime(), 1797236540);
    EXPECT_EQ(t.GetYear(), 2026);
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 14);
    EXPECT_EQ(t.GetHour(), 8);
    EXPECT_EQ(t.GetMinute(), 22);
    EXPECT_EQ(t.GetSecond(), 20);
    EXPECT_EQ(t.GetDayOfWeek(), 2);
    EXPECT_EQ(t.Format("%H:%M"), "08:22");
}

// UT fields whatever the computer's zone, here nine hours ahead.
TEST_F(ClockTest, UtDateTimeReadsUniversalTime)
{
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_EQ(UtDateTime(1797236540).Format("%Y-%m-%d %H:%M:%S"), "2026-12-14 08:22:20");
    EXPECT_EQ(UtDateTime(0).Format("%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
    EXPECT_NE(UtDateTime(static_cast<std::time_t>(1) << 62).GetStatus(), COleDateTime::valid);
}

TEST_F(ClockTest, TickCountComesFromTheInstalledCounter)
{
    DWORD fake = 0xfffffff0u;
    SetTickCountForTesting([&] { return fake; });
    const DWORD t0 = GetTickCount();
    fake += 0x20;
    EXPECT_EQ(GetTickCount() - t0, 0x20u) << "differences survive the wrap";
    SetTickCountForTesting(nullptr);
    const DWORD a = GetTickCount();
    EXPECT_LT(GetTickCount() - a, 1000u);
}

TEST_F(ClockTest, CTimeFieldsAndSpans)
{
    const CTime t(2005, 1, 1, 0, 0, 0);
    EXPECT_EQ(t.GetTime(), 1104537600);
    const CTimeSpan span = CTime(2005, 1, 2, 1, 2, 3) - t;
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 2);
    EXPECT_EQ(span.GetSeconds(), 3);
    EXPECT_EQ(span.GetTotalSeconds(), 90123);
    EXPECT_EQ(span.GetTotalMinutes(), 1502);
    EXPECT_EQ(span.GetTotalHours(), 25);
    EXPECT_EQ((t + CTimeSpan(0, 0, 15, 0)).GetMinute(), 15);
    EXPECT_TRUE(t < t + CTimeSpan(1));
}

}  // namespace
