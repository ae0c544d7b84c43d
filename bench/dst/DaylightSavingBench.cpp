#include "dst/DaylightSaving.h"
#include "dst/DlsZoneCache.h"
#include "dst/QtZoneSource.h"
#include "tests/dst/NoZoneDatabase.h"

#include <benchmark/benchmark.h>

namespace {

void Run(benchmark::State& state, const CDaylightSaving& dls, int dlsId, const COleDateTime& local)
{
    benchmark::DoNotOptimize(dls.IsDaylightSaving(dlsId, local));  // fills the zone's year
    for (auto _ : state)
        benchmark::DoNotOptimize(dls.IsDaylightSaving(dlsId, local));
}

// The query as the program makes it: from 2010 on by the system's tz database, the zone's year
// cached.
void BM_IsDaylightSaving(benchmark::State& state, int dlsId, COleDateTime local)
{
    Run(state, CDaylightSaving(), dlsId, local);
}

// The same query answered by the table and rules alone.
void BM_TableQuery(benchmark::State& state, int dlsId, COleDateTime local)
{
    Run(state, TableOnly(), dlsId, local);
}

// The first query of a zone's year: the database is read and the year built.
void BM_ZoneQueryFirstOfYear(benchmark::State& state, int dlsId, COleDateTime local)
{
    const CQtZoneSource system;
    for (auto _ : state)
    {
        const CDlsZoneCache zones(system);
        benchmark::DoNotOptimize(CDaylightSaving(zones).IsDaylightSaving(dlsId, local));
    }
}

// Egypt (67) and Jersey (116) have 40 periods each: inside the last one, and after it.
BENCHMARK_CAPTURE(BM_IsDaylightSaving, egypt_last_period, 67, COleDateTime(2009, 7, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, jersey_after_periods, 116, COleDateTime(2009, 12, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, egypt_first_period, 67, COleDateTime(1970, 7, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, usa_date_table, DLS_USA, COleDateTime(1990, 7, 1, 12, 0, 0));

// Instants of 2010 on, answered by the tz database and by the table. Germany (86) and the USA by
// their Sunday rules; Egypt (67) and Sydney (12) after all 40 and 38 periods; Toronto (40) after
// its periods.
#define VELMO_DST_CASES(bm)                                                              \
    BENCHMARK_CAPTURE(bm, germany_eu_rule, 86, COleDateTime(2010, 7, 1, 12, 0, 0));      \
    BENCHMARK_CAPTURE(bm, usa_sunday_rule, DLS_USA, COleDateTime(2010, 7, 1, 12, 0, 0)); \
    BENCHMARK_CAPTURE(bm, egypt_2026, 67, COleDateTime(2026, 7, 1, 12, 0, 0));           \
    BENCHMARK_CAPTURE(bm, sydney_2026, 12, COleDateTime(2026, 12, 15, 5, 7, 0));         \
    BENCHMARK_CAPTURE(bm, toronto_2026, 40, COleDateTime(2026, 7, 15, 12, 0, 0))

VELMO_DST_CASES(BM_TableQuery);
VELMO_DST_CASES(BM_IsDaylightSaving);
BENCHMARK_CAPTURE(BM_ZoneQueryFirstOfYear, sydney_2026, 12, COleDateTime(2026, 12, 15, 5, 7, 0));

}  // namespace
