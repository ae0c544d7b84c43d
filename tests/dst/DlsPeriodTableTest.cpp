#include "dst/DaylightSaving.h"
#include "dst/DlsZoneCache.h"
#include "tests/dst/NoZoneDatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct ExpectedEntry
{
    int nDLSId, nPeriods, nFirstStartYear, nLastEndYear, nSwitchRule, nSwitchYear;
};

// The country list's entries in order: periods, year of the first start and of the last end, switch.
const ExpectedEntry kExpectedEntries[] = {
    {2, 22, 1974, 1995, DLS_RULE_EU, 1996},    // Albania
    {3, 4, 1971, 1980, DLS_RULE_NONE, 0},      // Algeria
    {4, 11, 1985, 1995, DLS_RULE_EU, 1996},    // Andorra
    {8, 7, 1974, 2000, DLS_RULE_NONE, 0},      // Argentina
    {9, 12, 1984, 1995, DLS_RULE_EU, 1996},    // Armenia
    {12, 38, 1971, 2009, DLS_RULE_NONE, 0},    // Australia
    {13, 16, 1980, 1995, DLS_RULE_EU, 1996},   // Austria
    {14, 12, 1981, 1992, DLS_RULE_EU, 1996},   // Azerbaijan
    {18, 4, 1977, 1980, DLS_RULE_NONE, 0},     // Barbados
    {20, 14, 1981, 1995, DLS_RULE_EU, 1996},   // Belarus
    {21, 19, 1977, 1995, DLS_RULE_EU, 1996},   // Belgium
    {22, 2, 1973, 1983, DLS_RULE_NONE, 0},     // Belize
    {24, 33, 1974, 2006, DLS_RULE_US, 2007},   // Bermuda
    {30, 3, 1985, 1988, DLS_RULE_NONE, 0},     // Brazil
    {34, 17, 1979, 1995, DLS_RULE_EU, 1996},   // Bulgaria
    {40, 38, 1972, 2009, DLS_RULE_NONE, 0},    // Canada
    {44, 1, 1979, 1980, DLS_RULE_NONE, 0},     // Chad
    {45, 39, 1970, 2009, DLS_RULE_NONE, 0},    // Chile
    {46, 6, 1986, 1991, DLS_RULE_NONE, 0},     // China
    {50, 1, 1992, 1993, DLS_RULE_NONE, 0},     // Colombia
    {57, 13, 1983, 1995, DLS_RULE_EU, 1996},   // Croatia
    {58, 38, 1970, 2009, DLS_RULE_NONE, 0},    // Cuba
    {59, 21, 1975, 1995, DLS_RULE_EU, 1996},   // Cyprus
    {61, 16, 1980, 1995, DLS_RULE_EU, 1996},   // Denmark
    {67, 40, 1970, 2009, DLS_RULE_NONE, 0},    // Egypt
    {71, 15, 1981, 1995, DLS_RULE_EU, 1996},   // Estonia
    {76, 2, 1998, 2000, DLS_RULE_NONE, 0},     // Fiji
    {77, 15, 1981, 1995, DLS_RULE_EU, 1996},   // Finland
    {78, 20, 1976, 1995, DLS_RULE_EU, 1996},   // France
    {85, 25, 1981, 2004, DLS_RULE_NONE, 0},    // Georgia
    {86, 16, 1980, 1995, DLS_RULE_EU, 1996},   // Germany
    {88, 14, 1982, 1995, DLS_RULE_EU, 1996},   // Gibraltar
    {90, 21, 1975, 1995, DLS_RULE_EU, 1996},   // Greece
    {91, 16, 1980, 1995, DLS_RULE_EU, 1996},   // Greenland
    {94, 4, 1973, 2006, DLS_RULE_NONE, 0},     // Guatemala
    {95, 24, 1972, 1995, DLS_RULE_EU, 1996},   // Guernsey
    {99, 17, 1983, 2006, DLS_RULE_NONE, 0},    // Haiti
    {101, 3, 1987, 2006, DLS_RULE_NONE, 0},    // Honduras
    {103, 16, 1980, 1995, DLS_RULE_EU, 1996},  // Hungary
    {107, 18, 1978, 2005, DLS_RULE_NONE, 0},   // Iran
    {108, 28, 1982, 2009, DLS_RULE_NONE, 0},   // Iraq
    {109, 24, 1972, 1995, DLS_RULE_EU, 1996},  // Ireland
    {111, 27, 1974, 2009, DLS_RULE_NONE, 0},   // Israel
    {112, 26, 1970, 1995, DLS_RULE_EU, 1996},  // Italy
    {113, 10, 1974, 1983, DLS_RULE_NONE, 0},   // Jamaica
    {116, 40, 1970, 2009, DLS_RULE_NONE, 0},   // Jersey
    {117, 31, 1973, 2009, DLS_RULE_NONE, 0},   // Jordan
    {119, 23, 1981, 2004, DLS_RULE_NONE, 0},   // Kazakhstan
    {123, 16, 1981, 1996, DLS_RULE_NONE, 0},   // Kyrgyzstan
    {125, 16, 1981, 1996, DLS_RULE_EU, 1997},  // Latvia
    {126, 33, 1972, 2009, DLS_RULE_NONE, 0},   // Lebanon
    {129, 9, 1982, 1997, DLS_RULE_NONE, 0},    // Libya
    {130, 15, 1981, 1995, DLS_RULE_EU, 1996},  // Liechtenstein
    {131, 12, 1984, 1995, DLS_RULE_EU, 1996},  // Lithuania
    {132, 19, 1977, 1995, DLS_RULE_EU, 1996},  // Luxembourg
    {133, 4, 1972, 1980, DLS_RULE_NONE, 0},    // Macau
    {134, 13, 1983, 1995, DLS_RULE_EU, 1996},  // Macedonia
    {140, 26, 1970, 1995, DLS_RULE_EU, 1996},  // Malta
    {142, 1, 1980, 1980, DLS_RULE_NONE, 0},    // Martinique
    {146, 14, 1996, 2009, DLS_RULE_NONE, 0},   // Mexico
    {148, 14, 1981, 1995, DLS_RULE_EU, 1996},  // Moldova
    {149, 20, 1976, 1995, DLS_RULE_EU, 1996},  // Monaco
    {150, 22, 1983, 2006, DLS_RULE_NONE, 0},   // Mongolia
    {196, 13, 1983, 1995, DLS_RULE_EU, 1996},  // Montenegro
    {152, 4, 1974, 1978, DLS_RULE_NONE, 0},    // Morocco
    {161, 6, 1973, 2006, DLS_RULE_NONE, 0},    // Nicaragua
    {167, 16, 1980, 1995, DLS_RULE_EU, 1996},  // Norway
    {175, 34, 1975, 2009, DLS_RULE_NONE, 0},   // Paraguay
    {176, 4, 1986, 1994, DLS_RULE_NONE, 0},    // Peru
    {177, 1, 1978, 1978, DLS_RULE_NONE, 0},    // Philippines
    {179, 19, 1977, 1995, DLS_RULE_EU, 1996},  // Poland
    {180, 19, 1977, 1995, DLS_RULE_EU, 1996},  // Portugal
    {183, 17, 1979, 1995, DLS_RULE_EU, 1996},  // Romania
    {184, 29, 1981, 2009, DLS_RULE_NONE, 0},   // Russia
    {249, 13, 1983, 1995, DLS_RULE_EU, 1996},  // Serbia
    {200, 17, 1979, 1995, DLS_RULE_EU, 1996},  // Slovakia
    {201, 13, 1983, 1995, DLS_RULE_EU, 1996},  // Slovenia
    {210, 16, 1970, 1985, DLS_RULE_NONE, 0},   // Sudan
    {212, 16, 1980, 1995, DLS_RULE_EU, 1996},  // Svalbard
    {214, 16, 1980, 1995, DLS_RULE_EU, 1996},  // Sweden
    {215, 15, 1981, 1995, DLS_RULE_EU, 1996},  // Switzerland
    {216, 35, 1970, 2009, DLS_RULE_NONE, 0},   // Syria
    {217, 3, 1974, 1980, DLS_RULE_NONE, 0},    // Taiwan
    {218, 11, 1981, 1991, DLS_RULE_NONE, 0},   // Tajikistan
    {223, 3, 1999, 2002, DLS_RULE_NONE, 0},    // Tonga
    {226, 10, 1977, 2009, DLS_RULE_NONE, 0},   // Tunisia
    {227, 25, 1970, 1995, DLS_RULE_EU, 1996},  // Turkey
    {228, 11, 1981, 1991, DLS_RULE_NONE, 0},   // Turkmenistan
    {232, 13, 1981, 1995, DLS_RULE_EU, 1996},  // Ukraine
    {234, 24, 1972, 1995, DLS_RULE_EU, 1996},  // United Kingdom
    {235, 14, 1972, 2009, DLS_RULE_NONE, 0},   // Uruguay
    {236, 12, 1981, 1991, DLS_RULE_NONE, 0},   // Uzbekistan
    {237, 10, 1983, 1993, DLS_RULE_NONE, 0},   // Vanuatu
};

// Calendar fields of a table date-time, for facts stated in dates and hours.
using Stamp = std::tuple<int, int, int, int>;  // year, month, day, hour

Stamp StampOf(const COleDateTime& t)
{
    return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour()};
}

std::vector<std::pair<int, const CDlsPeriod*>> AllPeriods()
{
    std::vector<std::pair<int, const CDlsPeriod*>> all;
    for (const CDlsCountryRule& rule : DlsPeriodTable())
        for (const CDlsPeriod& period : rule.m_periods)
            all.emplace_back(rule.m_nDLSId, &period);
    return all;
}

TEST(DlsPeriodTable, EntriesFollowTheCountryList)
{
    const auto table = DlsPeriodTable();
    ASSERT_EQ(table.size(), std::size(kExpectedEntries));
    ASSERT_EQ(table.size(), 93u);
    size_t periods = 0;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const CDlsCountryRule& rule = table[i];
        const ExpectedEntry& want = kExpectedEntries[i];
        SCOPED_TRACE("id " + std::to_string(want.nDLSId));
        EXPECT_EQ(rule.m_nDLSId, want.nDLSId);
        ASSERT_EQ(rule.m_periods.size(), static_cast<size_t>(want.nPeriods));
        EXPECT_EQ(rule.m_periods.front().m_dtStart.GetYear(), want.nFirstStartYear);
        EXPECT_EQ(rule.m_periods.back().m_dtEnd.GetYear(), want.nLastEndYear);
        EXPECT_EQ(rule.m_nSwitchRule, want.nSwitchRule);
        EXPECT_EQ(rule.m_nSwitchYear, want.nSwitchYear);
        EXPECT_EQ(FindDlsCountryRule(want.nDLSId), &rule);
        periods += rule.m_periods.size();
    }
    EXPECT_EQ(periods, 1535u);
}

TEST(DlsPeriodTable, IdsAreUniqueAndLeaveOutTheIdsAnsweredElsewhere)
{
    std::set<int> ids;
    for (const CDlsCountryRule& rule : DlsPeriodTable())
    {
        EXPECT_TRUE(ids.insert(rule.m_nDLSId).second) << "id " << rule.m_nDLSId << " twice";
        EXPECT_GE(rule.m_nDLSId, 2);
        EXPECT_LE(rule.m_nDLSId, 249);
    }
    for (int id : {INT_MIN, -1, DLS_NEVER, 1, 66, 170, 181, 250, DLS_USA, DLS_ALWAYS, INT_MAX})
    {
        EXPECT_EQ(ids.count(id), 0u) << "id " << id;
        EXPECT_EQ(FindDlsCountryRule(id), nullptr) << "id " << id;
    }
}

TEST(DlsPeriodTable, SwitchCounts)
{
    std::map<std::pair<int, int>, int> switches;
    for (const CDlsCountryRule& rule : DlsPeriodTable())
        ++switches[{rule.m_nSwitchRule, rule.m_nSwitchYear}];
    const std::map<std::pair<int, int>, int> want = {
        {{DLS_RULE_NONE, 0}, 48}, {{DLS_RULE_EU, 1996}, 43}, {{DLS_RULE_EU, 1997}, 1}, {{DLS_RULE_US, 2007}, 1}};
    EXPECT_EQ(switches, want);
    EXPECT_EQ(FindDlsCountryRule(125)->m_nSwitchYear, 1997);        // Latvia
    EXPECT_EQ(FindDlsCountryRule(24)->m_nSwitchRule, DLS_RULE_US);  // Bermuda
}

// The lookup relies on this: within an entry, periods ascend, are never empty and never overlap.
TEST(DlsPeriodTable, PeriodsAscendWholeHoursAndOnlyFiveTouch)
{
    std::vector<std::pair<int, Stamp>> touching;
    for (const CDlsCountryRule& rule : DlsPeriodTable())
    {
        SCOPED_TRACE("id " + std::to_string(rule.m_nDLSId));
        for (size_t i = 0; i < rule.m_periods.size(); ++i)
        {
            const CDlsPeriod& p = rule.m_periods[i];
            ASSERT_EQ(p.m_dtStart.GetStatus(), COleDateTime::valid);
            ASSERT_EQ(p.m_dtEnd.GetStatus(), COleDateTime::valid);
            EXPECT_EQ(p.m_dtStart.GetMinute() + p.m_dtStart.GetSecond(), 0) << "period " << i;
            EXPECT_EQ(p.m_dtEnd.GetMinute() + p.m_dtEnd.GetSecond(), 0) << "period " << i;
            EXPECT_LT(p.m_dtStart, p.m_dtEnd) << "period " << i;
            if (rule.m_nSwitchRule != DLS_RULE_NONE)
            {
                EXPECT_LT(p.m_dtEnd.GetYear(), rule.m_nSwitchYear) << "period " << i;
            }
            if (i == 0)
                continue;
            const CDlsPeriod& before = rule.m_periods[i - 1];
            EXPECT_LE(before.m_dtEnd, p.m_dtStart) << "period " << i;
            if (before.m_dtEnd == p.m_dtStart)
                touching.emplace_back(rule.m_nDLSId, StampOf(p.m_dtStart));
        }
    }
    const std::vector<std::pair<int, Stamp>> want = {{9, {1993, 3, 28, 3}},
                                                     {85, {1991, 4, 9, 0}},
                                                     {85, {2004, 6, 26, 23}},
                                                     {227, {1978, 10, 15, 1}},
                                                     {236, {1991, 9, 1, 0}}};
    EXPECT_EQ(touching, want);
}

TEST(DlsPeriodTable, YearSpansAndExtremes)
{
    const auto all = AllPeriods();
    int overNewYear = 0;
    std::vector<std::pair<int, Stamp>> overSeveral;
    Stamp earliest = StampOf(all.front().second->m_dtStart), latest = StampOf(all.front().second->m_dtEnd);
    std::set<int> earliestIds, latestIds;
    for (const auto& [id, p] : all)
    {
        const int years = p->m_dtEnd.GetYear() - p->m_dtStart.GetYear();
        overNewYear += years > 0;
        if (years > 1)
            overSeveral.emplace_back(id, StampOf(p->m_dtStart));
        earliest = std::min(earliest, StampOf(p->m_dtStart));
        latest = std::max(latest, StampOf(p->m_dtEnd));
    }
    for (const auto& [id, p] : all)
    {
        if (StampOf(p->m_dtStart) == earliest)
            earliestIds.insert(id);
        if (StampOf(p->m_dtEnd) == latest)
            latestIds.insert(id);
    }
    EXPECT_EQ(overNewYear, 159);
    const std::vector<std::pair<int, Stamp>> wantSeveral = {
        {58, {2004, 3, 28, 1}}, {161, {1973, 1, 4, 1}}, {161, {1992, 1, 1, 5}}};
    EXPECT_EQ(overSeveral, wantSeveral);
    EXPECT_EQ(earliest, Stamp(1970, 4, 26, 1));
    EXPECT_EQ(earliestIds, std::set<int>({58}));
    EXPECT_EQ(latest, Stamp(2009, 11, 1, 1));
    EXPECT_EQ(latestIds, std::set<int>({40, 116}));
}

TEST(DlsPeriodTable, HoursAndHourPairs)
{
    std::set<int> startHours, endHours;
    std::map<std::pair<int, int>, int> pairs;
    for (const auto& [id, p] : AllPeriods())
    {
        startHours.insert(p->m_dtStart.GetHour());
        endHours.insert(p->m_dtEnd.GetHour());
        ++pairs[{p->m_dtStart.GetHour(), p->m_dtEnd.GetHour()}];
    }
    EXPECT_EQ(startHours, std::set<int>({0, 1, 2, 3, 4, 5, 10, 23}));
    EXPECT_EQ(endHours, std::set<int>({0, 1, 2, 3, 4, 22, 23}));
    const std::map<std::pair<int, int>, int> common = {{{3, 2}, 606}, {{1, 23}, 436}, {{3, 1}, 174}, {{2, 1}, 87},
                                                       {{1, 0}, 79},  {{4, 3}, 50},   {{2, 2}, 38}};
    int others = 0;
    for (const auto& [pair, count] : pairs)
    {
        if (common.count(pair))
        {
            EXPECT_EQ(count, common.at(pair)) << pair.first << ":00 to " << pair.second << ":00";
        }
        else
        {
            others += count;
        }
    }
    EXPECT_EQ(others, 65);
}

// Jersey's rows repeat the US dates: the table rows 1970..2006, then the Sunday rule at 03:00/01:00.
TEST(DlsPeriodTable, JerseyFollowsTheUsDates)
{
    const CDaylightSaving dls;
    const CDlsCountryRule* jersey = FindDlsCountryRule(116);
    ASSERT_NE(jersey, nullptr);
    ASSERT_EQ(jersey->m_periods.size(), 40u);
    const COleDateTimeSpan second(0, 0, 0, 1);
    for (const CDlsPeriod& p : jersey->m_periods)
    {
        const int year = p.m_dtStart.GetYear();
        SCOPED_TRACE(year);
        ASSERT_EQ(p.m_dtEnd.GetYear(), year);
        EXPECT_EQ(p.m_dtStart.GetHour(), 3);
        EXPECT_EQ(p.m_dtEnd.GetHour(), 1);
        if (year <= 2006)
        {
            EXPECT_EQ(dls.IsUsSummerTime(p.m_dtStart - second, year), 0);
            EXPECT_EQ(dls.IsUsSummerTime(p.m_dtStart, year), 1);
            EXPECT_EQ(dls.IsUsSummerTime(p.m_dtEnd - second, year), 1);
            EXPECT_EQ(dls.IsUsSummerTime(p.m_dtEnd, year), 0);
        }
        else
        {
            EXPECT_EQ(p.m_dtStart.GetMonth(), 3);
            EXPECT_EQ(p.m_dtStart.GetDay(), dls.NthSunday(year, 3, SUNDAY_SECOND));
            EXPECT_EQ(p.m_dtEnd.GetMonth(), 11);
            EXPECT_EQ(p.m_dtEnd.GetDay(), dls.NthSunday(year, 11, SUNDAY_FIRST));
        }
    }
}

// The query as a plain scan of the listed periods, with the switch and year rules around it.
int ReferenceAnswer(const CDlsCountryRule& rule, const COleDateTime& t)
{
    const CDaylightSaving dls;
    const int year = t.GetYear();
    if (year < 1970 || year > 2100)
        return 0;
    if (rule.m_nSwitchRule == DLS_RULE_EU && year >= rule.m_nSwitchYear)
        return dls.IsEuSummerTime(t, year);
    if (rule.m_nSwitchRule == DLS_RULE_US && year >= rule.m_nSwitchYear)
        return dls.IsUsSummerTime(t, year);
    for (const CDlsPeriod& p : rule.m_periods)
        if (p.m_dtStart <= t && t < p.m_dtEnd)
            return 1;
    return 0;
}

// Around every boundary of every entry and at every new year, the query gives the scan's answer;
// a period answers 1 at its start, 0 at its end unless the next one starts there. Without a tz
// database, so the table and rules answer every year.
TEST(DlsPeriodTable, QueryMatchesAListedOrderScan)
{
    const CDaylightSaving& dls = TableOnly();
    const COleDateTimeSpan second(0, 0, 0, 1);
    for (const CDlsCountryRule& rule : DlsPeriodTable())
    {
        SCOPED_TRACE("id " + std::to_string(rule.m_nDLSId));
        const int id = rule.m_nDLSId;
        for (size_t i = 0; i < rule.m_periods.size(); ++i)
        {
            const CDlsPeriod& p = rule.m_periods[i];
            const bool nextTouches = i + 1 < rule.m_periods.size() && rule.m_periods[i + 1].m_dtStart == p.m_dtEnd;
            EXPECT_EQ(dls.IsDaylightSaving(id, p.m_dtStart), 1) << "start of period " << i;
            EXPECT_EQ(dls.IsDaylightSaving(id, p.m_dtEnd), nextTouches ? 1 : 0) << "end of period " << i;
            for (const COleDateTime& t : {p.m_dtStart - second, p.m_dtEnd - second, p.m_dtEnd + second})
                EXPECT_EQ(dls.IsDaylightSaving(id, t), ReferenceAnswer(rule, t)) << "near period " << i;
            for (int year = p.m_dtStart.GetYear() + 1; year <= p.m_dtEnd.GetYear(); ++year)
                EXPECT_EQ(dls.IsDaylightSaving(id, COleDateTime(year, 1, 1, 0, 0, 0)), 1) << "new year " << year;
        }
        for (int year = 1969; year <= 2101; ++year)
            for (int month : {1, 4, 7, 10})
            {
                const COleDateTime t(year, month, 1, 12, 0, 0);
                EXPECT_EQ(dls.IsDaylightSaving(id, t), ReferenceAnswer(rule, t)) << year << "-" << month;
            }
    }
}

}  // namespace
