// The jump of the object searches to a well-placed time, in its worst case: ten places at
// 50 degrees north and an object at declination -60, so no hour qualifies and all 2880 steps
// run. The search runs on a worker while the interface thread goes on handling events; the
// counter "ui_gap_ms" is the longest pause between two ticks of a 0 ms timer on the interface
// thread during the jump (how long the window would not answer).

#include "app/ObjectSearch.h"
#include "bench/TenPlaces.h"
#include "sky/AstroCalc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void BM_JumpToVisibleTimeNothingVisible(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "app_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmo-search-bench-" + std::to_string(getpid()));
    PrepareTenPlacesAtFiftyNorth(dir);

    const CAstroCalc calc;
    double longestGapMs = 0.0;
    for (auto _ : state)
    {
        QElapsedTimer sinceTick;
        sinceTick.start();
        double gapMs = 0.0;
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gapMs = std::max(gapMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticker.start();
        const VisibleTime found = FindVisibleTimeBusy(calc, 3.0, -60.0);
        ticker.stop();
        if (found.slot != -1)
            state.SkipWithError("the search found a time");
        longestGapMs = std::max(longestGapMs, gapMs);
    }
    state.counters["ui_gap_ms"] = longestGapMs;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JumpToVisibleTimeNothingVisible)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
