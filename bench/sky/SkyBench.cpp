// Speed of the sky computation, the star placement of one horizontal sky and a fruitless
// visibility search.

#include "bench/TenPlaces.h"
#include "online/crypto/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

CSkyState Zurich()
{
    CSkyState sky;
    sky.m_nYear = 2007;
    sky.m_nMonth = 3;
    sky.m_nDay = 1;
    sky.m_nHour = 20;
    sky.m_nMinute = 40;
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
BENCHMARK(BM_ComputeSky);

// Every catalogue star placed on the horizon disc for one computed sky.
void BM_AllStarsOnTheDisc(benchmark::State& state)
{
    CSkyCatalog& catalog = theState.m_catalog;
    catalog.Fill();
    theState.m_nEW = 1;
    const CAstroCalc calc;
    CSkyState sky = Zurich();
    calc.ComputeSky(sky);
    for (auto _ : state)
    {
        int shown = 0;
        for (int star = 0; star < catalog.m_nStars; ++star)
        {
            int visible = 0, x = 0, y = 0;
            calc.StarToDisc(sky, catalog.m_dRA[star], catalog.m_dDec[star], 300, 300, 280, visible, x, y);
            shown += visible;
            catalog.m_rcStar[star] = CRect(x - 1, y - 1, x + 2, y + 2);
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["stars"] = catalog.m_nStars;
}
BENCHMARK(BM_AllStarsOnTheDisc)->Unit(benchmark::kMicrosecond);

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
