#include "dst/DaylightSaving.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IsDaylightSaving(benchmark::State& state, int dlsId, COleDateTime local)
{
    const CDaylightSaving dls;
    for (auto _ : state)
        benchmark::DoNotOptimize(dls.IsDaylightSaving(dlsId, local));
}

// Egypt (67) and Jersey (116) have 40 periods each: inside the last one, and after it.
BENCHMARK_CAPTURE(BM_IsDaylightSaving, egypt_last_period, 67, COleDateTime(2009, 7, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, jersey_after_periods, 116, COleDateTime(2009, 12, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, egypt_first_period, 67, COleDateTime(1970, 7, 1, 12, 0, 0));
// Germany (86) past its switch year, answered by the EU Sunday rule.
BENCHMARK_CAPTURE(BM_IsDaylightSaving, germany_eu_rule, 86, COleDateTime(2010, 7, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, usa_sunday_rule, DLS_USA, COleDateTime(2010, 7, 1, 12, 0, 0));
BENCHMARK_CAPTURE(BM_IsDaylightSaving, usa_date_table, DLS_USA, COleDateTime(1990, 7, 1, 12, 0, 0));

}  // namespace
