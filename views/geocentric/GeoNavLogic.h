#pragma once
// CGeoNavLogic: the geocentric navigation form apart from the window: the shared navigation
// engine on TIMER_GEO_RUN with the sky step list, and the pane areas the form repaints.
// CGeoNavigation supplies the controls and timers through the hooks; tests supply their own.

#include "platform/core/Geometry.h"
#include "views/common/NavEngine.h"

// The areas the form invalidates: the chart in the outer splitter's client coordinates, the
// data table and the Moon pane in the inner splitter's. `pane` holds the data-table and the
// navigation-form widths. None goes below its top or left edge, however small the window.
struct CGeoPaneRects
{
    CRect chart;
    CRect data;
    CRect moon;
};
CGeoPaneRects GeoPaneRects(const int pane[3], const CRect& outerClient, const CRect& innerClient);

class CGeoNavLogic : public CNavEngine
{
public:
    // Date and time from theState.m_dtCurrent, "Sync." ticked, one step 86400 s, the run step
    // 3600 s.
    CGeoNavLogic();

    void FillStepTable() { FillSteps(SKY_TIME_STEPS, SKY_STEP_COUNT, SKY_DEFAULT_STEP); }

    // Window messages.
    void OnGeoStop() { OnStop(); }
    void OnGeoRepaint() { InvalidatePanes(); }

protected:
    UINT RunTimerId() const override;
};
