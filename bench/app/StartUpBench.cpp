// Start-up to the first computed sky: the construction of the global records, the catalogue
// fill, the preferences, the usage record, the version check against a closed loopback port,
// the location table and the first sky. The settings file is that of a second start.

#include "app/StartUp.h"
#include "app/Version.h"
#include "online/VersionCheck.h"
#include "platform/settings/Profile.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/support/LoopbackPort.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A settings file of a program that has been started once before.
void PrepareSettings()
{
    const auto folder = std::filesystem::temp_directory_path() / ("velmo-app-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("VELMO_CONFIG", (folder / "settings.conf").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    WriteProfileString("Online", "Host", "127.0.0.1");
    WriteProfileInt("Online", "Port", velmo::test::ClosedLoopbackPort());
    theState.m_nBuildNumber = APP_BUILD_NUMBER;
    theState.m_strVersion = APP_VERSION_CODE;
    CStartUp().Run();
}

void BM_StartUpToFirstSky(benchmark::State& state)
{
    PrepareSettings();
    for (auto _ : state)
    {
        state.PauseTiming();
        theState.m_catalog.m_bFilled = 0;
        theState.m_usage = CUsageData();
        theSky = CSkyState();
        WriteProfileString("Update", "NextCheck", "");  // the check asks the server every time
        state.ResumeTiming();

        auto records = std::make_unique<CGlobalState>();  // what static construction builds
        benchmark::DoNotOptimize(records.get());
        CStartUp().Run();
        benchmark::DoNotOptimize(theSky.m_dSiderealTime);
    }
}
BENCHMARK(BM_StartUpToFirstSky)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
