#pragma once

// Whether summer time is in force at a local civil date-time under a daylight-saving id.

#include "platform/core/OleDateTime.h"

#include <span>

class CDlsZoneCache;

// Daylight-saving ids with a fixed answer; every other id is one country of the period table.
inline constexpr int DLS_NEVER = 0;  // also every id below 0
inline constexpr int DLS_USA = 500;
inline constexpr int DLS_ALWAYS = 600;

// The general rule a country entry hands over to from its switch year on.
inline constexpr int DLS_RULE_NONE = 0;
inline constexpr int DLS_RULE_EU = 1;
inline constexpr int DLS_RULE_US = 2;

// Codes of CDaylightSaving::NthSunday (not 1 to 5).
inline constexpr int SUNDAY_FIRST = 1;
inline constexpr int SUNDAY_SECOND = 12;
inline constexpr int SUNDAY_THIRD = 13;
inline constexpr int SUNDAY_FOURTH = 14;
inline constexpr int SUNDAY_LAST = 2;

// One summer-time stretch of local civil time: start inclusive, end exclusive, whole hours.
struct CDlsPeriod
{
    COleDateTime m_dtStart;
    COleDateTime m_dtEnd;
};

// The period-table entry of one country id. m_periods are in ascending time order and never
// overlap; from m_nSwitchYear on, m_nSwitchRule (if not DLS_RULE_NONE) decides instead.
struct CDlsCountryRule
{
    int m_nDLSId;
    std::span<const CDlsPeriod> m_periods;
    int m_nSwitchRule;
    int m_nSwitchYear;
};

// Calculator without state of its own; every sky computation holds one. Safe to call from any
// thread.
class CDaylightSaving
{
public:
    // Answers from the system's tz database from 2010 on.
    CDaylightSaving();
    // Answers from zones' tz data from 2010 on; zones must outlive the calculator.
    explicit CDaylightSaving(const CDlsZoneCache& zones);

    // 1 if summer time is in force at local under dlsId, else 0. DLS_ALWAYS answers 1 for every
    // date-time, even an invalid one; every other id answers 0 outside the years 1970..2100 and for
    // an invalid date-time. From 1 January 2010 (local) an id with a tz zone answers from the zone
    // (see BuildZoneYear for the hours the clocks skip or repeat); before 2010, and whenever the
    // zone is missing, the table and the rules answer. Ids without a table entry answer 0.
    int IsDaylightSaving(int dlsId, const COleDateTime& local) const;

    // EU rule, from 1996 on: last Sunday of March 02:00 <= local <= last Sunday of October 02:00
    // (both inclusive). year must be local's year, as the caller computed it.
    int IsEuSummerTime(const COleDateTime& local, int year) const;

    // US rule: the 1970..2006 date table (03:00 inclusive to 01:00 exclusive), then from 2007 the
    // second Sunday of March 02:00 <= local <= the first Sunday of November 02:00 (both inclusive).
    // year must be local's year: only that year's row is consulted.
    int IsUsSummerTime(const COleDateTime& local, int year) const;

    // Day of the month of the Sunday a SUNDAY_* code names. SUNDAY_LAST counts February as 28 days
    // in every year. -1 for any other code, and -1 when the month has no Sunday the date type can
    // build (a month outside 1..12 or a year it rejects).
    int NthSunday(int year, int month, int code) const;

private:
    const CDlsZoneCache* m_pZones;
};

// The compiled period table, in the order of the location editor's country list.
std::span<const CDlsCountryRule> DlsPeriodTable();

// The entry of dlsId, or nullptr when the table has none.
const CDlsCountryRule* FindDlsCountryRule(int dlsId);
