// Speed of the sky computation, the star placement of one horizontal sky and a fruitless
// visibility search.

#include "bench/TenPlaces.h"
#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "sky/StarPlacement.h"

#include <benchmark/benchmark.h>

#include "bench/FixedIterations.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

CSkyState Zurich()
{
    CSkyState sky;
    sky.SetEnteredTime(2007, 3, 1, 20, 40, 0.0);
    sky.m_dLongitude = -8.55;
    sky.m_dLatitude = 47.37;
    sky.m_dTimeZone = 1.0;
    sky.m_nDLSId = 13;
    return sky;
}

// One moment per call; the minute moves on so that no result of an earlier call is reused.
void BM_ComputeSky(benchmark::State& state)
{
    const CAstroCalc calc;
    CSkyState sky = Zurich();
    int minute = 0;
    for (auto _ : state)
    {
        sky.m_nMinute = minute++ % 60;
        calc.ComputeSky(sky);
        benchmark::DoNotOptimize(sky.m_dAltitude[BODY_MOON]);
    }
}
BENCHMARK(BM_ComputeSky)->Apply(FixedIterationsFromEnvironment);

// Every catalogue star placed on the horizon disc for one computed sky, as a sky pane places
// them each tick (the directions kept from the previous tick; the magnitude limit shows all).
void BM_AllStarsOnTheDisc(benchmark::State& state)
{
    CSkyCatalog& catalog = theState.m_catalog;
    catalog.Fill();
    catalog.SetMagnitudeLimit(99.0);
    const CAstroCalc calc;
    CSkyState sky = Zurich();
    calc.ComputeSky(sky);
    CStarPlacement placement;
    std::vector<int> x(MAX_STARS), y(MAX_STARS), above(MAX_STARS);
    for (auto _ : state)
    {
        placement.Place(catalog, sky, 300, 300, 280, 1, x.data(), y.data(), above.data());
        int shown = 0;
        for (const int star : placement.Stars())
        {
            shown += above[star];
            catalog.m_rcStar[star] = CRect(x[star] - 1, y[star] - 1, x[star] + 2, y[star] + 2);
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["stars"] = static_cast<double>(placement.Stars().size());
}
BENCHMARK(BM_AllStarsOnTheDisc)->Unit(benchmark::kMicrosecond)->Apply(FixedIterationsFromEnvironment);

// Ten places at 50 N and an object at declination -60: no step passes, all 2880 are run.
void BM_FindVisibleTimeNothingVisible(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sky-bench";
    PrepareTenPlacesAtFiftyNorth(dir);

    const CAstroCalc calc;
    for (auto _ : state)
    {
        COleDateTime found;
        int location = 0;
        calc.FindVisibleTime(3.0, -60.0, found, location);
        if (location != -1)
            state.SkipWithError("the search found a time");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FindVisibleTimeNothingVisible)->Unit(benchmark::kMillisecond);

}  // namespace
