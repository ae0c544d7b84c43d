// The horizontal window's fastest run through the real window layer on the offscreen platform:
// each iteration is one tick of the run timer, which recomputes the sky and invalidates the
// panes; the panes then paint into their windows' backing images and Qt puts those on the
// window's surface. Reports the CPU time per tick.

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "bench/FixedIterations.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ui/Timers.h"
#include "platform/ui/Wnd.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"
#include "views/horizontal/HoriNavigation.h"
#include "views/horizontal/HoriView.h"
#include "views/horizontal/HorizontalView.h"

namespace {

constexpr int kWidth = 1913;  // the left column and a sky pane of 1600 pixels
constexpr int kHeight = 1000;

// A stand-in for the main frame: a top-level window whose client area the view fills.
class CBenchFrame : public CWnd
{};

void PrepareSky()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VELMO_CONFIG", (std::filesystem::temp_directory_path() / "views_window_bench.conf").c_str(), 1);
    theState.m_catalog.Fill();
    theState.m_nVisibleStars = theState.m_catalog.SetMagnitudeLimit(12.0);
    theState.m_nEW = 1;
    theState.m_nShowConst = 1;
    theState.m_nStarColor = 1;
    theState.m_bEquGrid = theState.m_bAziGrid = theState.m_bEcliptic = 1;
    theState.m_nSelStar = theState.m_nSelMessier = -1;
    theState.m_dtCurrent = COleDateTime(2007, 3, 1, 20, 40, 0);
    theSky.m_dLongitude = -8.55;
    theSky.m_dLatitude = 47.37;
    theSky.m_dTimeZone = 1.0;
}

void BM_HoriWindowRunTick(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "views_window_bench";
    static char* argv[] = {name, nullptr};
    PrepareSky();
    // One application for every repetition.
    static QApplication* app = QCoreApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
    CManualTimerSource timers;
    AfxSetTimerSource(&timers);

    CBenchFrame frame;
    frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr, nullptr);
    AfxSetMainWnd(&frame);
    auto* view = static_cast<CHorizontalView*>(RUNTIME_CLASS(CHorizontalView)->CreateObject());
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, AFX_IDW_PANE_FIRST,
                 nullptr);
    view->OnInitialUpdate();
    frame.ShowWindow(SW_SHOW);
    view->MoveWindow(0, 0, kWidth, kHeight, TRUE);
    AfxPumpPendingMessages();
    auto* nav = dynamic_cast<CHoriNavigation*>(view->m_wndInnerSplitter.GetPane(0, 0));
    auto* sky = dynamic_cast<CHoriView*>(view->m_wndOuterSplitter.GetPane(0, 1));
    if (!nav || !sky)
    {
        state.SkipWithError("the horizontal window has no navigation form or sky pane");
        return;
    }
    // The fastest run: the shortest interval "Faster" reaches.
    theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
    nav->OnRunForward();
    const UINT interval = timers.Interval(nav->GetSafeHwnd(), TIMER_HORI_RUN);
    if (interval == 0)
    {
        state.SkipWithError("the run did not start");
        return;
    }
    CRect skyClient;
    sky->GetClientRect(&skyClient);
    long unpainted = 0;
    for (auto _ : state)
    {
        timers.Advance(interval);
        AfxPumpPendingMessages();
        unpainted += sky->GetUpdateRect(nullptr, FALSE) ? 1 : 0;
    }
    if (unpainted > 0)
        state.SkipWithError("a tick left the sky pane unpainted");
    state.counters["sky_pane_width"] = skyClient.Width();
    state.counters["interval_ms"] = interval;
    theState.m_bHoriRunning = 0;
    view->DestroyWindow();
    frame.DestroyWindow();
    AfxSetMainWnd(nullptr);
    AfxSetTimerSource(nullptr);
    AfxPumpPendingMessages();
}
BENCHMARK(BM_HoriWindowRunTick)->Unit(benchmark::kMillisecond)->Iterations(200)->Apply(FixedIterationsFromEnvironment);

}  // namespace
