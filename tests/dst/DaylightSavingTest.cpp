#include "dst/DaylightSaving.h"
#include "tests/dst/DlsCase.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Boundary seconds and sample instants; periods are start-inclusive and end-exclusive, the EU and
// 2007+ US rules end-inclusive. From 2010 the zones answer (DlsZoneTest.cpp); the rows of 2010 on
// here are instants where zone and rule agree.
const DlsCase kBoundaryCases[] = {
    {"USA 1969 out of range", DLS_USA, 1969, 7, 4, 12, 0, 0, 0},
    {"USA 2101 out of range", DLS_USA, 2101, 7, 4, 12, 0, 0, 0},
    {"USA 1970 first year", DLS_USA, 1970, 7, 4, 12, 0, 0, 1},
    {"USA 2100 last year", DLS_USA, 2100, 7, 4, 12, 0, 0, 1},
    {"USA 1970 before start", DLS_USA, 1970, 4, 26, 2, 59, 59, 0},
    {"USA 1970 start 03:00", DLS_USA, 1970, 4, 26, 3, 0, 0, 1},
    {"USA 1970 before end", DLS_USA, 1970, 10, 25, 0, 59, 59, 1},
    {"USA 1970 end 01:00", DLS_USA, 1970, 10, 25, 1, 0, 0, 0},
    {"USA 1974 January start", DLS_USA, 1974, 1, 6, 3, 0, 0, 1},
    {"USA 1986 last old row", DLS_USA, 1986, 4, 27, 2, 59, 59, 0},
    {"USA 2006 last table row", DLS_USA, 2006, 10, 29, 0, 59, 59, 1},
    {"USA 2010 before start", DLS_USA, 2010, 3, 14, 1, 59, 59, 0},
    {"USA 2010 start 02:00", DLS_USA, 2010, 3, 14, 2, 0, 0, 1},
    {"USA 2010 October", DLS_USA, 2010, 10, 15, 12, 0, 0, 1},
    {"USA 2010 after end", DLS_USA, 2010, 11, 7, 2, 0, 1, 0},
    {"EU 2010 before start", 86, 2010, 3, 28, 1, 59, 59, 0},
    {"EU 2010 start 02:00", 86, 2010, 3, 28, 2, 0, 0, 1},
    {"EU 2010 after end", 86, 2010, 10, 31, 2, 0, 1, 0},
    {"EU entry 2100 last year", 86, 2100, 7, 4, 12, 0, 0, 1},
    {"EU entry 2101 out of range", 86, 2101, 7, 4, 12, 0, 0, 0},
    {"Germany 1995 before last end", 86, 1995, 9, 24, 1, 59, 59, 1},
    {"Germany 1995 last end", 86, 1995, 9, 24, 2, 0, 0, 0},
    {"Germany 1995 October", 86, 1995, 10, 15, 12, 0, 0, 0},
    {"Germany 1996 October by EU", 86, 1996, 10, 15, 12, 0, 0, 1},
    {"Germany 1990 before start", 86, 1990, 3, 25, 2, 59, 59, 0},
    {"Germany 1990 start", 86, 1990, 3, 25, 3, 0, 0, 1},
    {"Germany 1990 before end", 86, 1990, 9, 30, 1, 59, 59, 1},
    {"Germany 1990 end", 86, 1990, 9, 30, 2, 0, 0, 0},
    {"Germany 1969", 86, 1969, 7, 1, 12, 0, 0, 0},
    {"Latvia 1996 own period", 125, 1996, 7, 1, 12, 0, 0, 1},
    {"Latvia 1996 October no EU yet", 125, 1996, 10, 15, 12, 0, 0, 0},
    {"Latvia 1997 October by EU", 125, 1997, 10, 15, 12, 0, 0, 1},
    {"Estonia 1996 October by EU", 71, 1996, 10, 15, 12, 0, 0, 1},
    {"Bermuda 2006 before start", 24, 2006, 4, 2, 2, 59, 59, 0},
    {"Bermuda 2006 start", 24, 2006, 4, 2, 3, 0, 0, 1},
    {"Bermuda 2006 before end", 24, 2006, 10, 29, 0, 59, 59, 1},
    {"Bermuda 2006 end", 24, 2006, 10, 29, 1, 0, 0, 0},
    {"Bermuda 2007 March by US", 24, 2007, 3, 20, 12, 0, 0, 1},
    {"Bermuda 2007 October by US", 24, 2007, 10, 15, 12, 0, 0, 1},
    {"Chile January of 1971", 45, 1971, 1, 15, 12, 0, 0, 1},
    {"Chile 2009 before last end", 45, 2009, 3, 14, 22, 59, 59, 1},
    {"Chile 2009 last end", 45, 2009, 3, 14, 23, 0, 0, 0},
    {"Chile after its last period", 45, 2009, 12, 1, 12, 0, 0, 0},
    {"Australia 1971 before start", 12, 1971, 10, 31, 2, 59, 59, 0},
    {"Australia 1971 start", 12, 1971, 10, 31, 3, 0, 0, 1},
    {"Australia January 1972", 12, 1972, 1, 15, 12, 0, 0, 1},
    {"Australia Sun<=4 Mar in February", 12, 1972, 2, 27, 1, 59, 59, 1},
    {"Australia Sun<=4 Mar end", 12, 1972, 2, 27, 2, 0, 0, 0},
    {"Cuba period over two new years", 58, 2005, 1, 15, 12, 0, 0, 1},
    {"Nicaragua period over two new years", 161, 1974, 6, 1, 12, 0, 0, 1},
    {"Georgia before touch", 85, 1991, 4, 8, 23, 59, 59, 1},
    {"Georgia at touch", 85, 1991, 4, 9, 0, 0, 0, 1},
    {"Armenia across touching new year", 9, 1993, 1, 15, 12, 0, 0, 1},
    {"Turkey across touching new year", 227, 1979, 1, 15, 12, 0, 0, 1},
    {"Greece 1979 before 10:00 start", 90, 1979, 4, 1, 9, 59, 59, 0},
    {"Greece 1979 10:00 start", 90, 1979, 4, 1, 10, 0, 0, 1},
    {"Egypt 2009", 67, 2009, 7, 1, 12, 0, 0, 1},
    {"Egypt after its last period", 67, 2009, 12, 1, 12, 0, 0, 0},
    {"Jersey US date row 1974", 116, 1974, 1, 6, 3, 0, 0, 1},
    {"Guernsey own row 1974", 95, 1974, 1, 6, 3, 0, 0, 0},
    {"Belgium Sun<=1 Oct in September", 21, 1977, 9, 25, 1, 59, 59, 1},
    {"Belgium Sun<=1 Oct end", 21, 1977, 9, 25, 2, 0, 0, 0},
    {"Argentina Sat<=6 Mar next year", 8, 1990, 3, 3, 22, 59, 59, 1},
    {"Argentina Sat<=6 Mar end", 8, 1990, 3, 3, 23, 0, 0, 0},
    {"Fiji lastSun Feb leap year", 76, 2000, 2, 27, 1, 59, 59, 1},
    {"Fiji lastSun Feb end", 76, 2000, 2, 27, 2, 0, 0, 0},
    {"Ecuador listed without periods", 66, 2000, 7, 1, 12, 0, 0, 0},
    {"Pakistan listed without periods", 170, 2000, 7, 1, 12, 0, 0, 0},
    {"Qatar listed without periods", 181, 2000, 7, 1, 12, 0, 0, 0},
    {"id 1 in no list row", 1, 2000, 7, 1, 12, 0, 0, 0},
    {"always 1760", DLS_ALWAYS, 1760, 1, 1, 0, 0, 0, 1},
    {"always 9999", DLS_ALWAYS, 9999, 12, 31, 23, 59, 59, 1},
    {"always 1969 winter", DLS_ALWAYS, 1969, 1, 1, 0, 0, 0, 1},
};

class BoundaryTest : public testing::TestWithParam<DlsCase>
{};

TEST_P(BoundaryTest, AnswersAtTheGivenSecond)
{
    const DlsCase& c = GetParam();
    ASSERT_EQ(c.Local().GetStatus(), COleDateTime::valid);
    EXPECT_EQ(CDaylightSaving().IsDaylightSaving(c.nDLSId, c.Local()), c.nWant);
}

INSTANTIATE_TEST_SUITE_P(DaylightSaving, BoundaryTest, testing::ValuesIn(kBoundaryCases), DlsCaseName);

// Ids answered without the table, or with no entry, for every date-time of 1960..2110.
TEST(DaylightSaving, IdsWithoutEntryNeverAnswerOneAndAlwaysAlwaysDoes)
{
    const int noEntryIds[] = {INT_MIN, -600, -500, -1,  DLS_NEVER, 1,   66,   170,
                              181,     250,  499,  501, 599,       601, 1000, INT_MAX};
    const CDaylightSaving dls;
    for (int year = 1960; year <= 2110; ++year)
    {
        for (int month = 1; month <= 12; ++month)
        {
            const COleDateTime local(year, month, 15, 12, 0, 0);
            for (int id : noEntryIds)
                ASSERT_EQ(dls.IsDaylightSaving(id, local), 0) << "id " << id << " " << year << "-" << month;
            ASSERT_EQ(dls.IsDaylightSaving(DLS_ALWAYS, local), 1) << year << "-" << month;
        }
    }
}

// Every id but DLS_ALWAYS answers 0 outside 1970..2100, even in the middle of summer.
TEST(DaylightSaving, OutsideTheRuleYearsOnlyAlwaysAnswersOne)
{
    const CDaylightSaving dls;
    for (int year : {1760, 1900, 1969, 2101, 2500, 9999})
    {
        const COleDateTime july(year, 7, 15, 12, 0, 0);
        EXPECT_EQ(dls.IsDaylightSaving(DLS_USA, july), 0) << year;
        EXPECT_EQ(dls.IsDaylightSaving(DLS_ALWAYS, july), 1) << year;
        for (const CDlsCountryRule& rule : DlsPeriodTable())
            EXPECT_EQ(dls.IsDaylightSaving(rule.m_nDLSId, july), 0) << "id " << rule.m_nDLSId << " " << year;
    }
}

TEST(DaylightSaving, InvalidDateTimeAnswersZeroButOneUnderAlways)
{
    const COleDateTime invalid[] = {
        COleDateTime(2000, 13, 1, 12, 0, 0),  // month out of range
        COleDateTime(2000, 0, 1, 12, 0, 0),   // month 0
        COleDateTime(2001, 2, 29, 12, 0, 0),  // day past the month's end
        COleDateTime(2000, 7, 1, 25, 0, 0),   // hour out of range
        COleDateTime(50, 7, 1, 12, 0, 0),     // year below the date type's range
    };
    const CDaylightSaving dls;
    for (size_t i = 0; i < std::size(invalid); ++i)
    {
        ASSERT_NE(invalid[i].GetStatus(), COleDateTime::valid) << "case " << i;
        for (int id : {DLS_NEVER, DLS_USA, 86, 125, 24, 45, 1})
            EXPECT_EQ(dls.IsDaylightSaving(id, invalid[i]), 0) << "case " << i << " id " << id;
        EXPECT_EQ(dls.IsDaylightSaving(DLS_ALWAYS, invalid[i]), 1) << "case " << i;
    }
}

struct RuleCase
{
    const char* name;
    int (CDaylightSaving::*rule)(const COleDateTime&, int) const;
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    int nWant;
};

// The rules themselves keep both bounds inclusive at 02:00, whatever the zones answer.
TEST(DaylightSaving, SundayRulesIncludeBothBounds)
{
    const RuleCase cases[] = {
        {"US 2010 start 02:00", &CDaylightSaving::IsUsSummerTime, 2010, 3, 14, 2, 0, 0, 1},
        {"US 2010 end inclusive", &CDaylightSaving::IsUsSummerTime, 2010, 11, 7, 2, 0, 0, 1},
        {"US 2010 after end", &CDaylightSaving::IsUsSummerTime, 2010, 11, 7, 2, 0, 1, 0},
        {"EU 2010 start 02:00", &CDaylightSaving::IsEuSummerTime, 2010, 3, 28, 2, 0, 0, 1},
        {"EU 2010 end inclusive", &CDaylightSaving::IsEuSummerTime, 2010, 10, 31, 2, 0, 0, 1},
        {"EU 2010 after end", &CDaylightSaving::IsEuSummerTime, 2010, 10, 31, 2, 0, 1, 0},
    };
    const CDaylightSaving dls;
    for (const RuleCase& c : cases)
    {
        const COleDateTime local(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond);
        EXPECT_EQ((dls.*c.rule)(local, c.nYear), c.nWant) << c.name;
    }
}

TEST(DaylightSaving, EuRuleBefore1996AnswersZero)
{
    const CDaylightSaving dls;
    EXPECT_EQ(dls.IsEuSummerTime(COleDateTime(1995, 7, 1, 12, 0, 0), 1995), 0);
    EXPECT_EQ(dls.IsEuSummerTime(COleDateTime(1996, 7, 1, 12, 0, 0), 1996), 1);
    EXPECT_EQ(dls.IsUsSummerTime(COleDateTime(1969, 7, 1, 12, 0, 0), 1969), 0);
}

struct SundayCase
{
    int nYear, nMonth, nCode, nWant;
};

TEST(DaylightSaving, NthSunday)
{
    const SundayCase cases[] = {
        {2009, 3, SUNDAY_FIRST, 1},
        {2009, 3, SUNDAY_SECOND, 8},
        {2009, 3, SUNDAY_THIRD, 15},
        {2009, 3, SUNDAY_FOURTH, 22},
        {2009, 3, SUNDAY_LAST, 29},
        {2010, 10, SUNDAY_LAST, 31},
        {2010, 11, SUNDAY_FIRST, 7},
        {2010, 11, SUNDAY_LAST, 28},
        {2010, 8, SUNDAY_FIRST, 1},
        {2010, 5, SUNDAY_FIRST, 2},
        {2010, 1, SUNDAY_FIRST, 3},
        {2011, 1, SUNDAY_FIRST, 2},
        {2010, 2, SUNDAY_LAST, 28},
        {2009, 3, 3, -1},
        {2009, 3, 0, -1},
        {2009, 3, 5, -1},
        {2009, 0, SUNDAY_FIRST, -1},
        {2009, 13, SUNDAY_LAST, -1},
        {50, 3, SUNDAY_LAST, -1},
        // February counts 28 days even in a leap year: 29 February 2004 is a Sunday.
        {2004, 2, SUNDAY_LAST, 22},
    };
    const CDaylightSaving dls;
    for (const SundayCase& c : cases)
        EXPECT_EQ(dls.NthSunday(c.nYear, c.nMonth, c.nCode), c.nWant)
            << c.nYear << "-" << c.nMonth << " code " << c.nCode;
}

}  // namespace
