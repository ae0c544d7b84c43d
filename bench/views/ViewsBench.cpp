// One animation tick of each sky window as a 5 ms run makes it: the sky recomputed, the sky pane,
// chart or orbit plan drawn at 1600 x 1000 (with every star where there are stars), the Moon pane
// and the data pane drawn into their windows' backing images, each then put on the screen.
// Reports the process's peak resident memory.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "bench/FixedIterations.h"
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gdi/GdiQt.h"
#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/common/PaneTexts.h"
#include "views/common/ViewMessages.h"
#include "views/horizontal/HoriNavLogic.h"
#include "views/horizontal/HoriSkyDrawing.h"
#include "views/horizontal/HoriTable.h"
#include "views/geocentric/GeoChart.h"
#include "views/geocentric/GeoNavLogic.h"
#include "views/geocentric/GeoTable.h"
#include "views/heliocentric/HelioNavLogic.h"
#include "views/heliocentric/HelioPlan.h"
#include "views/heliocentric/HelioTable.h"

namespace {

// The navigation logic without a window: the run's tick recomputes the sky; the panes are
// painted by the benchmark itself.
class BenchNav : public CHoriNavLogic
{
public:
    BenchNav() { FillStepTable(); }

protected:
    void NavExchange(BOOL) override {}
    void NavSetTimer(UINT, UINT) override {}
    void NavKillTimer(UINT) override {}
    void InvalidatePanes() override {}
    int NavStepSelection() const override { return HORI_DEFAULT_STEP; }
    void NavSelectStep(int) override {}
    void NavAddStep(const CString&) override {}
    void NavClearPlaces() override {}
    void NavAddPlace(const CString&) override {}
    int NavPlaceSelection() const override { return -1; }
    void NavSelectPlace(int) override {}
};

// The geocentric or heliocentric navigation logic on the step-list row `row`.
template <class Logic>
class BenchSkyNav : public Logic
{
public:
    explicit BenchSkyNav(int row) : m_nRow(row) { this->FillStepTable(); }

protected:
    void NavExchange(BOOL) override {}
    void NavSetTimer(UINT, UINT) override {}
    void NavKillTimer(UINT) override {}
    void InvalidatePanes() override {}
    int NavStepSelection() const override { return m_nRow; }
    void NavSelectStep(int) override {}
    void NavAddStep(const CString&) override {}

private:
    int m_nRow;
};

// A window surface as the window layer makes it: a context over the window's backing image,
// black background as OnPrepareDC sets it; Show puts the backing image on the screen the way
// the window's paint event does.
// A pane's window: each paint draws on a fresh context over the backing image, numbered as the
// window layer numbers them, and the backing image is then put on the window's surface.
struct Surface
{
    Surface(int w, int h) : width(w), height(h), backing(w, h, QImage::Format_RGB32), screen(w, h, QImage::Format_RGB32)
    {
        backing.fill(Qt::white);
        BeginPaint();
    }
    ~Surface() { dc.DeleteDC(); }
    void Show()
    {
        dc.DeleteDC();
        QPainter painter(&screen);
        GdiShowImage(painter, backing, QRegion(backing.rect()));
        BeginPaint();
    }
    int width;
    int height;
    QImage backing;
    QImage screen;
    CDC dc;

private:
    void BeginPaint()
    {
        dc.Attach(GdiCreateImageDC(&backing));
        GdiMarkWindowSurface(dc.m_hDC, ++sessions);
        dc.SetBkColor(RGB(0, 0, 0));
    }
    std::uint64_t sessions = 0;
};

void PrepareSky()
{
    static int argc = 1;
    static char name[] = "views_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    setenv("VELMO_CONFIG", (std::filesystem::temp_directory_path() / "views_bench.conf").c_str(), 1);

    theState.m_catalog.Fill();
    theState.m_nVisibleStars = theState.m_catalog.SetMagnitudeLimit(12.0);
    theState.m_nEW = 1;
    theState.m_nShowConst = 1;
    theState.m_nStarColor = 1;
    theState.m_nPlanetMode = 0;
    theState.m_bEquGrid = theState.m_bAziGrid = theState.m_bEcliptic = 1;
    theState.m_nSelStar = theState.m_nSelMessier = -1;
    theState.m_dtCurrent = COleDateTime(2007, 3, 1, 20, 40, 0);
    theSky.m_nLastLocation = MAX_LOCATIONS - 1;
    theSky.m_dLongitude = -8.55;
    theSky.m_dLatitude = 47.37;
    theSky.m_dTimeZone = 1.0;
}

void BM_HoriAnimationTick(benchmark::State& state)
{
    PrepareSky();
    BenchNav nav;
    nav.OnRunForward();
    CHoriSkyDrawing* sky = new CHoriSkyDrawing;
    const CPlanetPainter painter;
    const CAstroCalc calc;
    CFont tableFont;
    CreateDataTableFont(tableFont, DataTableFontHeight(theState.m_wLangId));
    Surface skyPane(1600, 1000);
    Surface moonPane(313, 140);
    Surface dataPane(313, 163);
    for (auto _ : state)
    {
        nav.HandleNavTimer(TIMER_HORI_RUN);
        sky->DrawSky(&skyPane.dc, skyPane.width, skyPane.height);
        skyPane.Show();
        painter.DrawMoonPanel(&moonPane.dc, theSky);
        moonPane.Show();
        {
            COffscreenDC dc(&dataPane.dc);
            DrawHoriTable(dc, &tableFont, theSky, theState.m_nNS, painter, calc);
        }
        dataPane.Show();
    }
    delete sky;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["stars_shown"] = theState.m_nVisibleStars;
}
BENCHMARK(BM_HoriAnimationTick)->Unit(benchmark::kMillisecond)->Apply(FixedIterationsFromEnvironment);

void BM_GeoAnimationTick(benchmark::State& state)
{
    PrepareSky();
    BenchSkyNav<CGeoNavLogic> nav(SKY_DEFAULT_STEP);
    nav.OnRunForward();
    CGeoChart* chart = new CGeoChart;
    const CPlanetPainter painter;
    const CAstroCalc calc;
    CFont tableFont;
    CreateDataTableFont(tableFont, GeoTableFontHeight(theState.m_wLangId, 0));
    Surface chartPane(1600, 1000);
    Surface moonPane(205, 247);
    Surface dataPane(530, 247);
    for (auto _ : state)
    {
        nav.HandleNavTimer(TIMER_GEO_RUN);
        chart->DrawChart(&chartPane.dc, chartPane.width, chartPane.height);
        chartPane.Show();
        painter.DrawMoonPanel(&moonPane.dc, theSky);
        moonPane.Show();
        {
            COffscreenDC dc(&dataPane.dc);
            DrawGeoTable(dc, &tableFont, theSky, 0, 530, painter, calc);
        }
        dataPane.Show();
    }
    delete chart;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["stars_shown"] = theState.m_nVisibleStars;
}
BENCHMARK(BM_GeoAnimationTick)->Unit(benchmark::kMillisecond)->Apply(FixedIterationsFromEnvironment);

// One tick of the heliocentric run at the zoom of the argument: at 50 (the start) with the form's
// "1 Hour", at 240 with the inner-planet demonstration's "6 Hours".
void BM_HelioAnimationTick(benchmark::State& state)
{
    PrepareSky();
    const int zoom = static_cast<int>(state.range(0));
    theState.m_nHelioZoom = zoom;
    BenchSkyNav<CHelioNavLogic> nav(zoom == 240 ? 4 : HELIO_DEFAULT_STEP);
    nav.OnRunForward();
    CHelioPlan* plan = new CHelioPlan;
    const CPlanetPainter painter;
    const CAstroCalc calc;
    CFont tableFont;
    CreateDataTableFont(tableFont, DataTableFontHeight(theState.m_wLangId));
    Surface orbitPane(1600, 1000);
    Surface moonPane(313, 140);
    Surface dataPane(313, 163);
    for (auto _ : state)
    {
        nav.HandleNavTimer(TIMER_HELIO_RUN);
        plan->DrawPlan(&orbitPane.dc, orbitPane.width, orbitPane.height);
        orbitPane.Show();
        painter.DrawMoonPanel(&moonPane.dc, theSky);
        moonPane.Show();
        {
            COffscreenDC dc(&dataPane.dc);
            DrawHelioTable(dc, &tableFont, theSky, 0, painter, calc);
        }
        dataPane.Show();
    }
    delete plan;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HelioAnimationTick)
    ->Arg(50)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->Apply(FixedIterationsFromEnvironment);

}  // namespace
