/*
 * Tests conversion between calendar dates and Julian days in both directions, the CJulianDate
 * class, and the weekday, month-length, day-of-year, leap-year and Julian/Gregorian helpers.
 * CalendarToJD turns a date into a JD. Decompose goes back by building a CJulianDate with
 * Gregorian flag 1 and calling ToCalendar, and ExpectFields checks all six resulting fields at
 * once. The expected numbers come from worked examples, round trips and rollover cases, such as
 * month 13 or a day past the month's end.
 */
#include "astro/JulianDate.h"

#include "tests/astro/AstroTestSupport.h"

#include <climits>
#include <limits>

namespace {
// Holds the six outputs of ToCalendar so that one call can be checked against one expectation.
struct Fields
{
    int y, mo, d, h, mi;
    double s;
};

Fields Decompose(double dJD)
{
    Fields f{};
    // Flag 1 asks for Gregorian reckoning, yet JDs below 2299160.5 still come out as Julian dates
    // (see the calendar switch case below).
    CJulianDate(dJD, 1).ToCalendar(f.y, f.mo, f.d, f.h, f.mi, f.s);
    return f;
}

void ExpectFields(const Fields& got, int y, int mo, int d, int h, int mi, double s, double dSecondTol)
{
    EXPECT_EQ(got.y, y);
    EXPECT_EQ(got.mo, mo);
    EXPECT_EQ(got.d, d);
    EXPECT_EQ(got.h, h);
    EXPECT_EQ(got.mi, mi);
    // Seconds are compared within a tolerance because a day fraction rarely gives whole seconds
    // exactly, while the integer fields must match exactly.
    EXPECT_WITHIN(got.s, s, dSecondTol, "s");
}
}  // namespace

TEST(IntPart, FloorAsInt)
{
    EXPECT_EQ(IntPart(7.9), 7);
    // Flooring rather than truncation: -7.5 becomes -8, not -7.
    EXPECT_EQ(IntPart(-7.5), -8);
    EXPECT_EQ(IntPart(-8.0), -8);
    // Out of range saturates instead of undefined conversion.
    EXPECT_EQ(IntPart(1e300), INT_MAX);
    EXPECT_EQ(IntPart(-1e300), INT_MIN);
    // NaN lands on the same value as negative overflow.
    EXPECT_EQ(IntPart(std::numeric_limits<double>::quiet_NaN()), INT_MIN);
}

// The fractional day carries the time of day, and the last argument chooses Gregorian (1) or
// Julian (0). Out-of-range months and days roll into the neighbouring month or year instead of
// being rejected.
TEST(CalendarToJD, MeeusExamples)
{
    // Meeus ch. 7 (examples 7.a, 7.b and the table of the chapter) and the edge cases above it.
    ExpectCases({
        {"1957 Oct 4.81 (Sputnik 1)", [] { return CalendarToJD(1957, 10, 4.81, 1); }, 2436116.31, 1e-9, "d"},
        {"333 Jan 27.5 Julian", [] { return CalendarToJD(333, 1, 27.5, 0); }, 1842713.0, 0.0, "d"},
        {"2000 Jan 1.5", [] { return CalendarToJD(2000, 1, 1.5, 1); }, 2451545.0, 0.0, "d"},
        {"-1000 Feb 29.0 Julian", [] { return CalendarToJD(-1000, 2, 29.0, 0); }, 1355866.5, 0.0, "d"},
        {"-4712 Jan 1.5 Julian", [] { return CalendarToJD(-4712, 1, 1.5, 0); }, 0.0, 0.0, "d"},
        {"1582 Oct 15.0 Gregorian", [] { return CalendarToJD(1582, 10, 15.0, 1); }, 2299160.5, 0.0, "d"},
        {"1582 Oct 4.0 Julian", [] { return CalendarToJD(1582, 10, 4.0, 0); }, 2299159.5, 0.0, "d"},
        {"1582 Oct 10.0 Gregorian flag", [] { return CalendarToJD(1582, 10, 10.0, 1); }, 2299155.5, 0.0, "d"},
        {"-100 Mar 1.0 proleptic Gregorian", [] { return CalendarToJD(-100, 3, 1.0, 1); }, 1684594.5, 0.0, "d"},
        {"month 13 of 2024", [] { return CalendarToJD(2024, 13, 1, 1); }, CalendarToJD(2025, 1, 1, 1), 0.0, "d"},
        {"month 0 of 2024", [] { return CalendarToJD(2024, 0, 15, 1); }, CalendarToJD(2023, 12, 15, 1), 0.0, "d"},
        {"2023 Feb 29", [] { return CalendarToJD(2023, 2, 29, 1); }, CalendarToJD(2023, 3, 1, 1), 0.0, "d"},
        {"day 32 of January", [] { return CalendarToJD(2001, 1, 32, 1); }, CalendarToJD(2001, 2, 1, 1), 0.0, "d"},
    });
}

TEST(ToCalendar, Decompositions)
{
    {
        SCOPED_TRACE("JD 0.0");
        // Julian days begin at noon, so JD 0.0 is 12h and not midnight.
        ExpectFields(Decompose(0.0), -4712, 1, 1, 12, 0, 0.0, 0.0);
    }
    {
        SCOPED_TRACE("JD 2451544.5");
        // Half a day before J2000.0 (2451545.0) is midnight opening 2000 Jan 1.
        ExpectFields(Decompose(2451544.5), 2000, 1, 1, 0, 0, 0.0, 0.0);
    }
    {
        SCOPED_TRACE("JD 2436116.31, 19h26m24.0000048s");
        // 2436116.31 is 0.81 day past midnight, which is 19.44 h = 19h26m24s; binary rounding
        // leaves about 4.8 microseconds extra.
        ExpectFields(Decompose(2436116.31), 1957, 10, 4, 19, 26, 24.0000048, 1e-6);
    }
    {
        SCOPED_TRACE("calendar switch");
        ExpectFields(Decompose(2299160.5), 1582, 10, 15, 0, 0, 0.0, 0.0);
        ExpectFields(Decompose(2299159.5), 1582, 10, 4, 0, 0, 0.0, 0.0);
        // CalendarToJD with flag 1 places "Oct 10" five days before Oct 15 in proleptic Gregorian
        // terms, but ToCalendar reads that JD back as the Julian date Sep 30.
        ExpectFields(Decompose(2299155.5), 1582, 9, 30, 0, 0, 0.0, 0.0);
    }
}

// With floor splitting, instants before JD -0.5 decompose into the day they belong to.
TEST(ToCalendar, NegativeJulianDays)
{
    {
        SCOPED_TRACE("JD -0.5 is -4712 Jan 1, 0h");
        ExpectFields(Decompose(-0.5), -4712, 1, 1, 0, 0, 0.0, 0.0);
    }
    {
        SCOPED_TRACE("JD -1.0 is -4713 Dec 31, 12h");
        ExpectFields(Decompose(-1.0), -4713, 12, 31, 12, 0, 0.0, 0.0);
    }
    {
        SCOPED_TRACE("JD -0.75 is -4713 Dec 31, 18h");
        // -0.75 + 0.5 = -0.25, whose floor -1 selects the day before JD -0.5, and the remaining
        // fraction 0.75 of that day is 18h.
        ExpectFields(Decompose(-0.75), -4713, 12, 31, 18, 0, 0.0, 0.0);
    }
    // Round trip through the Julian calendar for days of the year -4713.
    for (double dDay = 1.0; dDay <= 31.0; dDay += 0.25)
    {
        // Quarter-day steps give hours 0, 6, 12 and 18, and truncating dDay gives the expected day
        // number.
        const double dJD = CalendarToJD(-4713, 12, dDay, 0);
        const Fields f = Decompose(dJD);
        EXPECT_EQ(f.y, -4713) << dJD;
        EXPECT_EQ(f.mo, 12) << dJD;
        EXPECT_EQ(f.d, static_cast<int>(dDay)) << dJD;
        EXPECT_GE(f.h, 0);
        EXPECT_LT(f.h, 24);
    }
}

TEST(CJulianDate, SetNormalisesOutOfRangeFields)
{
    CJulianDate date;
    // The arguments are year, month, day, hour, minute, second and flag. One second before 2024
    // Jan 1, 0h rolls back into the previous year, with rounding error in the seconds.
    date.Set(2024, 1, 1.0, 0.0, 0.0, -1.0, 1);
    ExpectFields(Decompose(date.GetJD()), 2023, 12, 31, 23, 59, 59.0000054, 1e-6);
    // 25 h after Jan 31, 0h is Feb 1, 1h, but the stored JD falls a hair short, so the fields read
    // 0h 59m and just under 60 s, never a seconds value of 60.
    date.Set(2024, 1, 31.0, 25.0, 0.0, 0.0, 1);
    EXPECT_EQ(date.GetYear(), 2024);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetDay(), 1);
    EXPECT_EQ(date.GetHour(), 0);
    EXPECT_EQ(date.GetMinute(), 59);
    EXPECT_WITHIN(date.GetSecond(), 60.0, 1e-4, "s");
    EXPECT_LT(date.GetSecond(), 60.0);
}

TEST(CJulianDate, ConstructorsAndFlags)
{
    // The default object holds JD 0 with flag 1, which is -4712 Jan 1 at 12h.
    const CJulianDate def;
    EXPECT_EQ(def.GetJD(), 0.0);
    EXPECT_EQ(def.GetGregorian(), 1);
    EXPECT_EQ(def.GetYear(), -4712);
    EXPECT_EQ(def.GetHour(), 12);
    CJulianDate date;
    date.SetJD(2451545.0, 0);
    EXPECT_EQ(date.GetGregorian(), 0);
    EXPECT_EQ(CJulianDate(2000, 1, 1.5, 1).GetJD(), 2451545.0);
    // Day 1.0 plus 12 h gives the same JD as day 1.5.
    EXPECT_EQ(CJulianDate(2000, 1, 1.0, 12.0, 0.0, 0.0, 1).GetJD(), 2451545.0);
    EXPECT_EQ(CJulianDate(2436116.31, 0).GetGregorian(), 0);
}

TEST(CJulianDate, WeekdayLengthsAndDayOfYear)
{
    // Weekdays count Saturday as 6, Wednesday as 3 and Monday as 1, and JD 0.0 falls on a Monday.
    EXPECT_EQ(CJulianDate(2451544.5, 1).GetWeekday(), 6);  // 2000 Jan 1, Saturday
    EXPECT_EQ(CJulianDate(2434923.5, 1).GetWeekday(), 3);  // 1954 Jun 30, Wednesday
    EXPECT_EQ(CJulianDate(0.0, 1).GetWeekday(), 1);        // Monday
    EXPECT_EQ(CJulianDate(2000, 2, 10.0, 1).GetDaysInMonth(), 29);
    EXPECT_EQ(CJulianDate(2001, 2, 10.0, 1).GetDaysInMonth(), 28);
    EXPECT_EQ(CJulianDate(2001, 4, 10.0, 1).GetDaysInMonth(), 30);
    EXPECT_EQ(CJulianDate(2000, 5, 1.0, 1).GetDaysInYear(), 366);
    EXPECT_EQ(CJulianDate(1900, 5, 1.0, 1).GetDaysInYear(), 365);
    // With flag 0 the Julian rule makes 1900 a leap year.
    EXPECT_EQ(CJulianDate(1900, 5, 1.0, 0).IsLeap(), 1);
    // Day of year carries the time fraction, so 2000 Dec 31 at 18h is 366.75. Fractional year
    // starts at the year itself on Jan 1 at 0h: Jul 2 at 0h is day 184, and (184 - 1) / 366 = 0.5.
    ExpectCases({
        {"1978 Nov 14, day 318 (Meeus 7.f)", [] { return CJulianDate(1978, 11, 14.0, 1).GetDayOfYear(); }, 318.0, 0.0,
         "d"},
        {"1988 Apr 22, day 113 (Meeus 7.g)", [] { return CJulianDate(1988, 4, 22.0, 1).GetDayOfYear(); }, 113.0, 0.0,
         "d"},
        {"2000 Dec 31, 18h", [] { return CJulianDate(2000, 12, 31.0, 18.0, 0.0, 0.0, 1).GetDayOfYear(); }, 366.75, 0.0,
         "d"},
        {"2000 Jan 1, 0h", [] { return CJulianDate(2000, 1, 1.0, 1).GetFractionalYear(); }, 2000.0, 0.0, "yr"},
        {"2000 Jul 2, 0h", [] { return CJulianDate(2000, 7, 2.0, 1).GetFractionalYear(); }, 2000.5, 0.0, "yr"},
    });
    // Rows for the inverse mapping, where bLeap gives February 29 days.
    struct DayRow
    {
        const char* name;
        int nDayOfYear, bLeap, nMonth, nDay;
    } dayRows[] = {
        {"day 318 of a common year (Meeus 7.f)", 318, 0, 11, 14},
        {"day 113 of a leap year (Meeus 7.g)", 113, 1, 4, 22},
        {"day 31, last of January", 31, 0, 1, 31},
        {"day 32, first of February", 32, 0, 2, 1},
        {"day 32 of a leap year", 32, 1, 2, 1},
    };
    for (const DayRow& r : dayRows)
    {
        int nDay = 0, nMonth = 0;
        // The outputs come back by reference in the order day, then month.
        DayOfYearToDate(r.nDayOfYear, r.bLeap, nDay, nMonth);
        EXPECT_EQ(nMonth, r.nMonth) << r.name;
        EXPECT_EQ(nDay, r.nDay) << r.name;
    }
}

TEST(IsLeapYear, BothCalendars)
{
    struct Row
    {
        int nYear, nGregorian, nJulian;
    } rows[] = {{1900, 0, 1}, {2000, 1, 1}, {0, 1, 1},    {-4, 1, 1},
                {-100, 0, 1}, {-1, 0, 0},   {2023, 0, 0}, {2024, 1, 1}};
    for (const Row& r : rows)
    {
        EXPECT_EQ(IsLeapYear(r.nYear, 1), r.nGregorian) << r.nYear;
        EXPECT_EQ(IsLeapYear(r.nYear, 0), r.nJulian) << r.nYear;
    }
}

TEST(CalendarConversion, JulianAndGregorian)
{
    struct Row
    {
        int y, m, d, wy, wm, wd;
        bool toGregorian;
    } rows[] = {
        {1582, 10, 5, 1582, 10, 15, true}, {1999, 12, 19, 2000, 1, 1, true},   {1586, 12, 28, 1587, 1, 7, true},
        {1000, 1, 1, 1000, 1, 1, true},    {1582, 10, 15, 1582, 10, 5, false}, {2000, 1, 1, 1999, 12, 19, false},
        {1000, 1, 1, 999, 12, 27, false},
    };
    for (const Row& r : rows)
    {
        // In 1582 the calendars are 10 days apart and in 1999/2000 they are 13 days apart. For the
        // year 1000 the rows expect JulianToGregorian to return the date unchanged, while
        // GregorianToJulian shifts it back 5 days.
        const CCalendarDate c = r.toGregorian ? JulianToGregorian(r.y, r.m, r.d) : GregorianToJulian(r.y, r.m, r.d);
        EXPECT_EQ(c.nYear, r.wy) << r.y << "-" << r.m << "-" << r.d;
        EXPECT_EQ(c.nMonth, r.wm) << r.y << "-" << r.m << "-" << r.d;
        EXPECT_EQ(c.nDay, r.wd) << r.y << "-" << r.m << "-" << r.d;
    }
}
