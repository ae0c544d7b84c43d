#include "dst/DaylightSaving.h"
#include "dst/DlsZoneCache.h"
#include "dst/QtZoneSource.h"
#include "tests/dst/DlsCase.h"
#include "tests/dst/NoZoneDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kMorocco = 152;

// The system's database seen through a list of the zone names it holds; counts every read.
class CSomeZones : public CDlsZoneSource
{
public:
    explicit CSomeZones(std::set<std::string> known) : m_known(std::move(known)) {}

    bool ReadTransitions(const char* zone, std::int64_t fromUtc, std::int64_t toUtc,
                         std::vector<CDlsZoneTransition>& out) const override
    {
        ++m_nReads;
        out.clear();
        return m_known.contains(zone) && m_system.ReadTransitions(zone, fromUtc, toUtc, out);
    }

    mutable std::atomic<int> m_nReads{0};

private:
    std::set<std::string> m_known;
    CQtZoneSource m_system;
};

// Seconds since 1970 UTC of a civil date and hour.
std::int64_t Utc(int year, int month, int day, int hour)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    return duration_cast<seconds>(date.time_since_epoch()).count() + hour * 3600;
}

bool SystemHasDatabase()
{
    std::vector<CDlsZoneTransition> states;
    return CQtZoneSource().ReadTransitions("Australia/Sydney", 0, 86400, states);
}

// What clocks showed, from 2010 on. Local time is read on the standard-time clock: the hour the
// clocks skip reads as summer time, the hour they repeat as standard time.
const DlsCase kZoneCases[] = {
    {"Sydney 5:07 AEDT 15 December 2026", 12, 2026, 12, 15, 5, 7, 0, 1},
    {"Sydney winter 2026", 12, 2026, 7, 15, 12, 0, 0, 0},
    {"Sydney first second of 2010", 12, 2010, 1, 1, 0, 0, 0, 1},
    {"Sydney April 2026 last summer second", 12, 2026, 4, 5, 1, 59, 59, 1},
    {"Sydney April 2026 repeated hour starts", 12, 2026, 4, 5, 2, 0, 0, 0},
    {"Sydney April 2026 repeated hour ends", 12, 2026, 4, 5, 2, 59, 59, 0},
    {"Sydney October 2026 before the gap", 12, 2026, 10, 4, 1, 59, 59, 0},
    {"Sydney October 2026 skipped hour starts", 12, 2026, 10, 4, 2, 0, 0, 1},
    {"Sydney October 2026 skipped hour ends", 12, 2026, 10, 4, 2, 59, 59, 1},
    {"Sydney October 2026 after the gap", 12, 2026, 10, 4, 3, 0, 0, 1},
    {"Toronto July 2026", 40, 2026, 7, 15, 12, 0, 0, 1},
    {"Mexico City 2021", 146, 2021, 7, 1, 12, 0, 0, 1},
    {"Mexico City 2023 after abolition", 146, 2023, 7, 1, 12, 0, 0, 0},
    {"Moscow 2010", 184, 2010, 7, 1, 12, 0, 0, 1},
    {"Moscow 2012 after abolition", 184, 2012, 7, 1, 12, 0, 0, 0},
    {"Istanbul 2015", 227, 2015, 7, 1, 12, 0, 0, 1},
    {"Istanbul 2017 after abolition", 227, 2017, 7, 1, 12, 0, 0, 0},
    {"Santiago January 2026", 45, 2026, 1, 15, 12, 0, 0, 1},
    {"Ireland summer by London", 109, 2026, 7, 15, 12, 0, 0, 1},
    {"Ireland winter by London", 109, 2026, 1, 15, 12, 0, 0, 0},
    {"Morocco in Ramadan keeps the table", kMorocco, 2026, 3, 1, 12, 0, 0, 0},
    {"Germany July 2026", 86, 2026, 7, 15, 12, 0, 0, 1},
    {"Germany March 2026 before the gap", 86, 2026, 3, 29, 1, 59, 59, 0},
    {"Germany March 2026 skipped hour", 86, 2026, 3, 29, 2, 30, 0, 1},
    {"Germany October 2026 before the repeat", 86, 2026, 10, 25, 1, 59, 59, 1},
    {"Germany October 2026 repeated hour", 86, 2026, 10, 25, 2, 0, 0, 0},
    {"Finland March 2026 still winter at 02:30", 77, 2026, 3, 29, 2, 30, 0, 0},
    {"Finland March 2026 skipped hour", 77, 2026, 3, 29, 3, 0, 0, 1},
    {"Finland October 2026 summer at 02:30", 77, 2026, 10, 25, 2, 30, 0, 1},
    {"Finland October 2026 repeated hour", 77, 2026, 10, 25, 3, 0, 0, 0},
    {"USA July 2026", DLS_USA, 2026, 7, 15, 12, 0, 0, 1},
    {"USA March 2026 skipped hour", DLS_USA, 2026, 3, 8, 2, 0, 0, 1},
    {"USA November 2026 before the repeat", DLS_USA, 2026, 11, 1, 0, 59, 59, 1},
    {"USA November 2026 repeated hour", DLS_USA, 2026, 11, 1, 1, 0, 0, 0},
    // The last year asked: Egypt's table ends in 2009, its zone keeps summer time from April.
    {"Egypt July 2100 by its zone", 67, 2100, 7, 1, 12, 0, 0, 1},
};

class ZoneFactTest : public testing::TestWithParam<DlsCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(SystemHasDatabase()) << "the system's tz database (tzdata) is missing"; }
};

TEST_P(ZoneFactTest, AnswersAsTheClocksShowed)
{
    const DlsCase& c = GetParam();
    EXPECT_EQ(CDaylightSaving().IsDaylightSaving(c.nDLSId, c.Local()), c.nWant);
}

INSTANTIATE_TEST_SUITE_P(DlsZone, ZoneFactTest, testing::ValuesIn(kZoneCases), DlsCaseName);

// Answers of 2009 stay the table's, also where the zone says otherwise (marked *).
const DlsCase kBefore2010Cases[] = {
    {"Armenia", 9, 2009, 7, 1, 12, 0, 0, 1},
    {"Australia*", 12, 2009, 12, 15, 12, 0, 0, 0},
    {"Azerbaijan", 14, 2009, 7, 1, 12, 0, 0, 1},
    {"Belarus", 20, 2009, 7, 1, 12, 0, 0, 1},
    {"Bermuda*", 24, 2009, 11, 1, 1, 30, 0, 1},
    {"Brazil*", 30, 2009, 1, 1, 12, 0, 0, 0},
    {"Canada", 40, 2009, 7, 1, 12, 0, 0, 1},
    {"Chile*", 45, 2009, 10, 11, 12, 0, 0, 0},
    {"Cuba*", 58, 2009, 10, 25, 12, 0, 0, 1},
    {"Egypt*", 67, 2009, 8, 21, 12, 0, 0, 1},
    {"Fiji*", 76, 2009, 11, 29, 12, 0, 0, 0},
    {"Finland*", 77, 2009, 3, 29, 2, 30, 0, 1},
    {"Germany*", 86, 2009, 10, 25, 2, 0, 0, 1},
    {"Greenland", 91, 2009, 7, 1, 12, 0, 0, 1},
    {"Haiti", 99, 2009, 7, 1, 12, 0, 0, 0},
    {"Iran*", 107, 2009, 3, 22, 12, 0, 0, 0},
    {"Israel*", 111, 2009, 3, 27, 12, 0, 0, 0},
    {"Jersey*", 116, 2009, 3, 8, 12, 0, 0, 1},
    {"Jordan*", 117, 2009, 3, 26, 12, 0, 0, 1},
    {"Lebanon", 126, 2009, 7, 1, 12, 0, 0, 1},
    {"Libya", 129, 2009, 7, 1, 12, 0, 0, 0},
    {"Mexico", 146, 2009, 7, 1, 12, 0, 0, 1},
    {"Mongolia", 150, 2009, 7, 1, 12, 0, 0, 0},
    {"Paraguay*", 175, 2009, 10, 18, 12, 0, 0, 0},
    {"Russia", 184, 2009, 7, 1, 12, 0, 0, 1},
    {"Syria*", 216, 2009, 10, 1, 12, 0, 0, 0},
    {"Tonga", 223, 2009, 7, 1, 12, 0, 0, 0},
    {"Turkey", 227, 2009, 7, 1, 12, 0, 0, 1},
    {"United Kingdom*", 234, 2009, 10, 25, 1, 30, 0, 1},
    {"Uruguay*", 235, 2009, 10, 4, 12, 0, 0, 0},
    {"USA*", DLS_USA, 2009, 11, 1, 1, 30, 0, 1},
    {"Sydney last second of 2009*", 12, 2009, 12, 31, 23, 59, 59, 0},
};

class Before2010Test : public testing::TestWithParam<DlsCase>
{};

TEST_P(Before2010Test, TableAnswersWithOrWithoutDatabase)
{
    const DlsCase& c = GetParam();
    EXPECT_EQ(CDaylightSaving().IsDaylightSaving(c.nDLSId, c.Local()), c.nWant) << "system database";
    EXPECT_EQ(TableOnly().IsDaylightSaving(c.nDLSId, c.Local()), c.nWant) << "no database";
}

INSTANTIATE_TEST_SUITE_P(DlsZone, Before2010Test, testing::ValuesIn(kBefore2010Cases), DlsCaseName);

// An EU and a US country answer as their rules did, every day of 2010..2040, at hours away from
// the switches.
TEST(DlsZone, EuAndUsCountriesKeepTheirRulesAwayFromTheSwitchHours)
{
    ASSERT_TRUE(SystemHasDatabase());
    const CDaylightSaving dls;
    constexpr int kGermany = 86;
    for (int year = 2010; year <= 2040; ++year)
    {
        for (COleDateTime day(year, 1, 1, 0, 0, 0); day.GetYear() == year; day += COleDateTimeSpan(1.0))
        {
            for (int hour : {0, 5, 12, 18, 23})
            {
                const COleDateTime local(year, day.GetMonth(), day.GetDay(), hour, 30, 0);
                ASSERT_EQ(dls.IsDaylightSaving(kGermany, local), dls.IsEuSummerTime(local, year)) << local.Format();
                ASSERT_EQ(dls.IsDaylightSaving(DLS_USA, local), dls.IsUsSummerTime(local, year)) << local.Format();
            }
        }
    }
}

TEST(DlsZone, WithoutDatabaseTheTableAndRulesAnswer)
{
    const CDaylightSaving& dls = TableOnly();
    const DlsCase cases[] = {
        {"Sydney has no period after 2009", 12, 2026, 12, 15, 5, 7, 0, 0},
        {"Toronto has no period after 2009", 40, 2026, 7, 15, 12, 0, 0, 0},
        {"Istanbul keeps the EU rule", 227, 2017, 7, 1, 12, 0, 0, 1},
        {"Germany by the EU rule at its end", 86, 2026, 10, 25, 2, 0, 0, 1},
        {"USA by the US rule at its end", DLS_USA, 2026, 11, 1, 2, 0, 0, 1},
    };
    for (const DlsCase& c : cases)
        EXPECT_EQ(dls.IsDaylightSaving(c.nDLSId, c.Local()), c.nWant) << c.name;
}

TEST(DlsZone, MissingZoneFallsBackForItsEntryOnly)
{
    ASSERT_TRUE(SystemHasDatabase());
    const CSomeZones withoutSydney({"America/Toronto"});
    const CDlsZoneCache zones(withoutSydney);
    const CDaylightSaving dls(zones);
    EXPECT_EQ(dls.IsDaylightSaving(12, COleDateTime(2026, 12, 15, 5, 7, 0)), 0);  // the table's answer
    EXPECT_EQ(dls.IsDaylightSaving(40, COleDateTime(2026, 7, 15, 12, 0, 0)), 1);
}

// Greenland kept standard time through summer 2023, where the EU rule of the table says summer
// time; Ukraine's clocks change at 03:00 where the EU rule changes at 02:00.
TEST(DlsZone, OlderZoneNameAnswersWhenTheCurrentOneIsMissing)
{
    ASSERT_TRUE(SystemHasDatabase());
    const COleDateTime greenlandJuly(2023, 7, 1, 12, 0, 0);
    const COleDateTime ukraineBeforeItsChange(2026, 3, 29, 2, 30, 0);
    constexpr int kGreenland = 91;
    constexpr int kUkraine = 232;

    const CSomeZones olderNames({"America/Godthab", "Europe/Kiev"});
    const CDlsZoneCache older(olderNames);
    EXPECT_EQ(CDaylightSaving(older).IsDaylightSaving(kGreenland, greenlandJuly), 0);
    EXPECT_EQ(CDaylightSaving(older).IsDaylightSaving(kUkraine, ukraineBeforeItsChange), 0);

    const CSomeZones neither({});
    const CDlsZoneCache table(neither);
    EXPECT_EQ(CDaylightSaving(table).IsDaylightSaving(kGreenland, greenlandJuly), 1);
    EXPECT_EQ(CDaylightSaving(table).IsDaylightSaving(kUkraine, ukraineBeforeItsChange), 1);
}

TEST(DlsZone, EachZoneYearIsReadOnce)
{
    ASSERT_TRUE(SystemHasDatabase());
    const CSomeZones sydneyOnly({"Australia/Sydney"});
    const CDlsZoneCache zones(sydneyOnly);
    const CDaylightSaving dls(zones);
    for (int day = 1; day <= 28; ++day)
        dls.IsDaylightSaving(12, COleDateTime(2026, 2, day, 12, 0, 0));
    EXPECT_EQ(sydneyOnly.m_nReads, 1);
    dls.IsDaylightSaving(12, COleDateTime(2027, 2, 1, 12, 0, 0));
    EXPECT_EQ(sydneyOnly.m_nReads, 2);
    // A missing zone is remembered too: Toronto's name read once.
    for (int day = 1; day <= 28; ++day)
        dls.IsDaylightSaving(40, COleDateTime(2026, 2, day, 12, 0, 0));
    EXPECT_EQ(sydneyOnly.m_nReads, 3);
}

// Every table entry but Morocco, and the USA, names a zone the system's database holds.
TEST(DlsZone, EveryEntryButMoroccoHasAZoneTheDatabaseHolds)
{
    ASSERT_TRUE(SystemHasDatabase());
    std::set<int> tableIds;
    for (const CDlsCountryRule& rule : DlsPeriodTable())
        tableIds.insert(rule.m_nDLSId);
    tableIds.erase(kMorocco);
    tableIds.insert(DLS_USA);

    std::set<int> zoneIds;
    const CQtZoneSource system;
    std::vector<CDlsZoneTransition> states;
    for (const CDlsZoneName& zone : DlsZoneNames())
    {
        zoneIds.insert(zone.m_nDLSId);
        EXPECT_EQ(FindDlsZoneName(zone.m_nDLSId), &zone);
        const bool known =
            system.ReadTransitions(zone.m_pszZone, Utc(2010, 1, 1, 0), Utc(2011, 1, 1, 0), states) ||
            (zone.m_pszOlderName != nullptr &&
             system.ReadTransitions(zone.m_pszOlderName, Utc(2010, 1, 1, 0), Utc(2011, 1, 1, 0), states));
        EXPECT_TRUE(known) << zone.m_pszZone;
    }
    EXPECT_EQ(zoneIds, tableIds);
    EXPECT_EQ(FindDlsZoneName(kMorocco), nullptr);
    // Past the largest country id (Serbia, 249) and below the first, no zone.
    for (int id : {250, 499, 501, DLS_ALWAYS, DLS_NEVER, -1})
        EXPECT_EQ(FindDlsZoneName(id), nullptr) << id;
}

// Dublin's zone takes summer (+1 h) as its standard time and marks winter with a negative daylight
// offset; the reader counts neither as summer time. London's clocks change at the same instants.
TEST(DlsZone, ANegativeDaylightOffsetIsNotSummerTime)
{
    ASSERT_TRUE(SystemHasDatabase());
    // The tz data's main form marks Dublin's winter as a negative daylight offset; its
    // "rearguard" form marks the summer instead, and then Dublin has nothing to show here.
    const QDateTime january(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    if (QTimeZone("Europe/Dublin").offsetData(january).daylightTimeOffset >= 0)
        GTEST_SKIP() << "this tz data marks no negative daylight offset for Dublin";
    constexpr int kHour = 3600;
    const std::int64_t from = Utc(2024, 1, 1, 0), to = Utc(2025, 1, 1, 0);
    const std::int64_t spring = Utc(2024, 3, 31, 1), autumn = Utc(2024, 10, 27, 1);
    const CQtZoneSource system;
    struct Row
    {
        const char* zone;
        int standardOffset;
        bool summer[3];  // from the year's start, from the spring change, from the autumn change
    };
    for (const Row& row :
         {Row{"Europe/Dublin", kHour, {false, false, false}}, Row{"Europe/London", 0, {false, true, false}}})
    {
        SCOPED_TRACE(row.zone);
        std::vector<CDlsZoneTransition> states;
        ASSERT_TRUE(system.ReadTransitions(row.zone, from, to, states));
        ASSERT_EQ(states.size(), 3u);
        const std::int64_t at[3] = {from, spring, autumn};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(states[i].m_nUtcSeconds, at[i]) << i;
            EXPECT_EQ(states[i].m_nStandardOffsetSeconds, row.standardOffset) << i;
            EXPECT_EQ(states[i].m_bSummer, row.summer[i]) << i;
        }
    }
}

// Changes count when standard time reaches them, also where that lies in another year than the
// instant.
TEST(DlsZone, BuildZoneYearPlacesChangesAtTheirStandardTime)
{
    constexpr int kHour = 3600;
    const CDlsZoneTransition states[] = {
        {Utc(2029, 12, 29, 0), 12 * kHour, true},
        {Utc(2029, 12, 31, 12), 12 * kHour, false},  // standard time 1 January 00:00: the year's start state
        {Utc(2030, 3, 1, 0), 13 * kHour, false},     // the standard offset alone changes: no change of state
        {Utc(2030, 10, 5, 13), 13 * kHour, true},    // 6 October 02:00
        {Utc(2030, 12, 31, 11), 13 * kHour, false},  // 1 January 2031 00:00: next year's
    };
    const CDlsZoneYear year = BuildZoneYear(states, 2030);
    EXPECT_FALSE(year.m_bSummerAtStart);
    ASSERT_EQ(year.m_changes.size(), 1u);
    EXPECT_TRUE(year.m_changes[0].m_dtFrom == COleDateTime(2030, 10, 6, 2, 0, 0))
        << year.m_changes[0].m_dtFrom.Format();
    EXPECT_TRUE(year.m_changes[0].m_bSummer);

    const CDlsZoneYear next = BuildZoneYear(states, 2031);
    EXPECT_FALSE(next.m_bSummerAtStart);
    EXPECT_TRUE(next.m_changes.empty());
}

// Threads that ask a fresh cache at once all get the same answers.
TEST(DlsZone, ConcurrentFirstQueriesAgree)
{
    ASSERT_TRUE(SystemHasDatabase());
    const CQtZoneSource system;
    const CDlsZoneCache zones(system);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&zones, &wrong] {
            const CDaylightSaving dls(zones);
            for (int year = 2010; year <= 2040; ++year)
            {
                wrong += dls.IsDaylightSaving(12, COleDateTime(year, 1, 15, 12, 0, 0)) != 1;
                wrong += dls.IsDaylightSaving(86, COleDateTime(year, 1, 15, 12, 0, 0)) != 0;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
