#include "dst/DaylightSaving.h"

#include "dst/DlsZoneCache.h"

#include <algorithm>

namespace {

// Years in which any id but DLS_ALWAYS can answer 1.
constexpr int kFirstRuleYear = 1970;
constexpr int kLastRuleYear = 2100;

constexpr int kEuFirstYear = 1996;
constexpr int kUsFirstYear = 1970;
constexpr int kUsSundayRuleYear = 2007;

// US summer time 1970..2006, one row per year from 1970: starts 03:00 on the start date
// (inclusive), ends 01:00 on the end date (exclusive).
struct UsDates
{
    signed char nStartMonth, nStartDay, nEndMonth, nEndDay;
};
constexpr UsDates kUsDateTable[] = {
    {4, 26, 10, 25}, {4, 25, 10, 31}, {4, 30, 10, 29}, {4, 29, 10, 28},  // 1970..1973
    {1, 6, 10, 27},  {2, 23, 10, 26}, {4, 25, 10, 31}, {4, 24, 10, 30},  // 1974..1977
    {4, 30, 10, 29}, {4, 29, 10, 28}, {4, 27, 10, 26}, {4, 26, 10, 25},  // 1978..1981
    {4, 25, 10, 31}, {4, 24, 10, 30}, {4, 29, 10, 28}, {4, 28, 10, 27},  // 1982..1985
    {4, 27, 10, 26}, {4, 5, 10, 25},  {4, 3, 10, 30},  {4, 2, 10, 29},   // 1986..1989
    {4, 1, 10, 28},  {4, 7, 10, 27},  {4, 5, 10, 25},  {4, 4, 10, 31},   // 1990..1993
    {4, 3, 10, 30},  {4, 2, 10, 29},  {4, 7, 10, 27},  {4, 6, 10, 26},   // 1994..1997
    {4, 5, 10, 25},  {4, 4, 10, 31},  {4, 2, 10, 29},  {4, 1, 10, 28},   // 1998..2001
    {4, 7, 10, 27},  {4, 6, 10, 26},  {4, 4, 10, 31},  {4, 3, 10, 30},   // 2002..2005
    {4, 2, 10, 29},                                                      // 2006
};
static_assert(std::size(kUsDateTable) == kUsSundayRuleYear - kUsFirstYear);

// Month lengths for SUNDAY_LAST; February has 28 days in every year.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// start <= local <= end of two Sunday rules at the given hour; the end is built only when needed.
int InSundayWindow(const COleDateTime& local, int year, int startMonth, int startDay, int endMonth, int endDay,
                   int hour)
{
    if (startDay < 0 || endDay < 0)
        return 0;
    if (local < COleDateTime(year, startMonth, startDay, hour, 0, 0))
        return 0;
    return local <= COleDateTime(year, endMonth, endDay, hour, 0, 0) ? 1 : 0;
}

// 1 if a period contains local. The periods ascend and never overlap, so the only candidate is
// the first one that ends after local; this gives the answer of a scan in listed order.
int InAnyPeriod(std::span<const CDlsPeriod> periods, const COleDateTime& local)
{
    const auto it = std::upper_bound(periods.begin(), periods.end(), local,
                                     [](const COleDateTime& t, const CDlsPeriod& p) { return t < p.m_dtEnd; });
    return it != periods.end() && it->m_dtStart <= local ? 1 : 0;
}

}  // namespace

CDaylightSaving::CDaylightSaving() : m_pZones(&CDlsZoneCache::System()) {}

CDaylightSaving::CDaylightSaving(const CDlsZoneCache& zones) : m_pZones(&zones) {}

int CDaylightSaving::IsDaylightSaving(int dlsId, const COleDateTime& local) const
{
    if (dlsId == DLS_ALWAYS)
        return 1;
    const int year = local.GetYear();  // -1 for an invalid date-time
    if (year < kFirstRuleYear || year > kLastRuleYear || dlsId <= DLS_NEVER)
        return 0;
    if (year >= DLS_ZONE_FIRST_YEAR)
    {
        // The table could not know these years; it answers only where the zone cannot.
        const int fromZone = m_pZones->IsSummerTime(dlsId, local, year);
        if (fromZone >= 0)
            return fromZone;
    }
    if (dlsId == DLS_USA)
        return IsUsSummerTime(local, year);

    const CDlsCountryRule* rule = FindDlsCountryRule(dlsId);
    if (rule == nullptr)
        return 0;
    if (rule->m_nSwitchRule != DLS_RULE_NONE && year >= rule->m_nSwitchYear)
        return rule->m_nSwitchRule == DLS_RULE_EU ? IsEuSummerTime(local, year) : IsUsSummerTime(local, year);
    return InAnyPeriod(rule->m_periods, local);
}

int CDaylightSaving::IsEuSummerTime(const COleDateTime& local, int year) const
{
    if (year < kEuFirstYear)
        return 0;
    // Last Sunday of March 02:00 to last Sunday of October 02:00, both inclusive.
    return InSundayWindow(local, year, 3, NthSunday(year, 3, SUNDAY_LAST), 10, NthSunday(year, 10, SUNDAY_LAST), 2);
}

int CDaylightSaving::IsUsSummerTime(const COleDateTime& local, int year) const
{
    if (year < kUsFirstYear)
        return 0;
    if (year < kUsSundayRuleYear)
    {
        // Each row lies within its own year, so only the row of local's year can match.
        const UsDates& row = kUsDateTable[year - kUsFirstYear];
        if (local < COleDateTime(year, row.nStartMonth, row.nStartDay, 3, 0, 0))
            return 0;
        return local < COleDateTime(year, row.nEndMonth, row.nEndDay, 1, 0, 0) ? 1 : 0;
    }
    // Second Sunday of March 02:00 to first Sunday of November 02:00, both inclusive.
    return InSundayWindow(local, year, 3, NthSunday(year, 3, SUNDAY_SECOND), 11, NthSunday(year, 11, SUNDAY_FIRST), 2);
}

int CDaylightSaving::NthSunday(int year, int month, int code) const
{
    // Weekday of the 1st: 1 Sunday .. 7 Saturday, -1 when the date type rejects the month or year.
    const int firstWeekday = COleDateTime(year, month, 1, 0, 0, 0).GetDayOfWeek();
    if (firstWeekday < 1 || month < 1 || month > 12)
        return -1;
    const int first = 1 + (8 - firstWeekday) % 7;
    switch (code)
    {
    case SUNDAY_FIRST: return first;
    case SUNDAY_SECOND: return first + 7;
    case SUNDAY_THIRD: return first + 14;
    case SUNDAY_FOURTH: return first + 21;
    case SUNDAY_LAST: return first + 28 > kMonthDays[month - 1] ? first + 21 : first + 28;
    default: return -1;
    }
}
