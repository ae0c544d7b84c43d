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
#include <memory>
#include <optional>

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

// Pixel sizes of a window's three panes in one benchmark.
struct PaneSizes
{
    CSize main, moon, data;
};

void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One tick of a window's run per iteration: the run timer recomputes the sky, then the main pane,
// the Moon pane and the data table are painted and shown.
template <typename Nav, typename DrawMain, typename DrawTable>
void RunTicks(benchmark::State& state, Nav& nav, UINT timer, const PaneSizes& sizes, DrawMain drawMain,
              DrawTable drawTable)
{
    const CPlanetPainter painter;
    Surface mainPane(sizes.main.cx, sizes.main.cy);
    Surface moonPane(sizes.moon.cx, sizes.moon.cy);
    Surface dataPane(sizes.data.cx, sizes.data.cy);
    for (auto _ : state)
    {
        nav.HandleNavTimer(timer);
        drawMain(&mainPane.dc, mainPane.width, mainPane.height);
        mainPane.Show();
        painter.DrawMoonPanel(&moonPane.dc, theSky);
        moonPane.Show();
        {
            COffscreenDC dc(&dataPane.dc);
            drawTable(dc, painter);
        }
        dataPane.Show();
    }
    ReportPeakMemory(state);
}

void BM_HoriAnimationTick(benchmark::State& state)
{
    PrepareSky();
    BenchNav nav;
    nav.OnRunForward();
    const auto sky = std::make_unique<CHoriSkyDrawing>();
    const CAstroCalc calc;
    CFont tableFont;
    CreateDataTableFont(tableFont, DataTableFontHeight(theState.m_wLangId));
    // The pane places its columns once, when it makes its font.
    std::optional<HoriTablePlaces> places;
    RunTicks(
        state, nav, TIMER_HORI_RUN, {{1600, 1000}, {313, 140}, {313, 163}},
        [&](CDC* dc, int width, int height) { sky->DrawSky(dc, width, height); },
        [&](CDC& dc, const CPlanetPainter& painter) {
            if (!places)
            {
                CSelectGuard font(dc, tableFont);
                places = PlaceHoriTable(dc, HoriTableLayout::Large, calc);
            }
            DrawHoriTable(dc, &tableFont, theSky, theState.m_nNS, painter, calc, *places);
        });
    state.counters["stars_shown"] = theState.m_nVisibleStars;
}
BENCHMARK(BM_HoriAnimationTick)->Unit(benchmark::kMillisecond)->Apply(FixedIterationsFromEnvironment);

void BM_GeoAnimationTick(benchmark::State& state)
{
    PrepareSky();
    BenchSkyNav<CGeoNavLogic> nav(SKY_DEFAULT_STEP);
    nav.OnRunForward();
    const auto chart = std::make_unique<CGeoChart>();
    const CAstroCalc calc;
    CFont tableFont;
    CreateDataTableFont(tableFont, GeoTableFontHeight(theState.m_wLangId, 0));
    // The pane places its columns once, when it makes its font.
    std::optional<CGeoTablePlaces> places;
    RunTicks(
        state, nav, TIMER_GEO_RUN, {{1600, 1000}, {205, 247}, {530, 247}},
        [&](CDC* dc, int width, int height) { chart->DrawChart(dc, width, height); },
        [&](CDC& dc, const CPlanetPainter& painter) {
            if (!places)
            {
                CSelectGuard font(dc, tableFont);
                places = PlaceGeoTable(dc, 0, calc);
            }
            DrawGeoTable(dc, &tableFont, theSky, 0, 530, painter, calc, *places);
        });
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
    const auto plan = std::make_unique<CHelioPlan>();
    const CAstroCalc calc;
    CFont tableFont;
    CreateDataTableFont(tableFont, DataTableFontHeight(theState.m_wLangId));
    // The pane places its columns once, when it makes its font.
    std::optional<CHelioTablePlaces> places;
    RunTicks(
        state, nav, TIMER_HELIO_RUN, {{1600, 1000}, {313, 140}, {313, 163}},
        [&](CDC* dc, int width, int height) { plan->DrawPlan(dc, width, height); },
        [&](CDC& dc, const CPlanetPainter& painter) {
            if (!places)
            {
                CSelectGuard font(dc, tableFont);
                places = PlaceHelioTable(dc, 0, calc);
            }
            DrawHelioTable(dc, &tableFont, theSky, painter, calc, *places);
        });
}
BENCHMARK(BM_HelioAnimationTick)
    ->Arg(50)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->Apply(FixedIterationsFromEnvironment);

}  // namespace
