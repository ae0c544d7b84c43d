#pragma once
// CHelioNavLogic: the heliocentric navigation form apart from the window: the shared navigation
// engine on TIMER_HELIO_RUN with the sky step list, "Faster" and "Slower" by a factor of 2, the
// zoom of the orbit plan ("Closer", "Farther") and the two demonstration runs of the info form.
// CHelioNavigation supplies the controls and timers through the hooks; tests supply their own.

#include "views/common/NavEngine.h"

// The heliocentric form starts on "1 Hour".
inline constexpr int HELIO_DEFAULT_STEP = 3;

// The orbit plan's scale in pixels per AU: the program starts at 50, "Closer" and "Farther"
// keep it within 12..250; the outer-planet demonstration goes below, to 11.
inline constexpr int HELIO_ZOOM_START = 50;
inline constexpr int HELIO_ZOOM_MIN = 12;
inline constexpr int HELIO_ZOOM_MAX = 250;

// The zoom after one "Closer" (x 1.13) or "Farther" (/ 1.13), truncated and held in range.
int HelioZoomCloser(int zoom);
int HelioZoomFarther(int zoom);

// The demonstrations the info form asks for (wParam of UWM_HELIO_DEMO).
inline constexpr int HELIO_DEMO_INNER = 1;
inline constexpr int HELIO_DEMO_OUTER = 2;

class CHelioNavLogic : public CNavEngine
{
public:
    // Date and time from theState.m_dtCurrent, "Sync." ticked, one step 86400 s, the run step
    // 3600 s.
    CHelioNavLogic();

    void FillStepTable() { FillSteps(SKY_TIME_STEPS, SKY_STEP_COUNT, HELIO_DEFAULT_STEP); }

    // "Closer" and "Farther": the new zoom in theState, the panes repainted; the sky is not
    // recomputed and a run goes on.
    void OnCloser();
    void OnFarther();

    // UWM_HELIO_DEMO: the shown day at w o'clock, "Sync." ticked, the demonstration's zoom and
    // step, then a forward run. Any w other than the two demonstrations does nothing.
    void OnHelioDemo(WPARAM w);
    void OnHelioStop() { OnStop(); }

protected:
    UINT RunTimerId() const override;
    double RunStepFactor() const override { return 2.0; }
    double FasterLimit() const override { return 2000000.0; }
    // The keypad's add and subtract keys zoom.
    bool OnFormKey(WPARAM key) override;

private:
    void SetZoom(int zoom);
};
