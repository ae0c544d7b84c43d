#pragma once
// CGeoNavLogic: the geocentric navigation form apart from the window: the shared navigation
// engine on TIMER_GEO_RUN with the sky step list.
// CGeoNavigation supplies the controls and timers through the hooks; tests supply their own.

#include "views/common/NavEngine.h"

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
