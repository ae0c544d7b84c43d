#include "views/horizontal/HoriNavLogic.h"

#include <algorithm>
#include <cstdlib>

#include "platform/settings/Profile.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/ViewMessages.h"

const CNavTimeStep HORI_TIME_STEPS[HORI_STEP_COUNT] = {
    {"1 Second", 1},      {"15 Seconds", 15}, {"1 Minute", 60}, {"5 Minutes", 300},       {"15 Minutes", 900},
    {"30 Minutes", 1800}, {"1 Hour", 3600},   {"1 Day", 86400}, {"1 Sideral Day", 86164}, {"30 Days", 2592000},
};

CHoriNavLogic::CHoriNavLogic() : CNavEngine(240.0, 240.0)
{
    theState.m_bHoriRunning = 0;
    theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
}

UINT CHoriNavLogic::RunTimerId() const
{
    return TIMER_HORI_RUN;
}

UINT CHoriNavLogic::RunInterval()
{
    int& interval = theState.m_nHoriRunInterval;
    if (interval < HORI_RUN_INTERVAL_MIN)
        interval = HORI_RUN_INTERVAL_MIN;
    if (interval > HORI_RUN_INTERVAL_MAX)
        interval = HORI_RUN_INTERVAL_MAX;
    return static_cast<UINT>(interval);
}

void CHoriNavLogic::OnRunStateChange(bool running)
{
    theState.m_bHoriRunning = running ? 1 : 0;
}

void CHoriNavLogic::OnSyncCleared()
{
    theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
}

void CHoriNavLogic::RearmRun()
{
    if (theState.m_bHoriRunning != 1)
        return;
    NavKillTimer(TIMER_HORI_RUN);
    NavSetTimer(TIMER_HORI_RUN, RunInterval());
}

void CHoriNavLogic::OnStop()
{
    StopRun();
    RecalcSky();
}

void CHoriNavLogic::OnNow()
{
    OnStop();
    NavKillTimer(TIMER_NOW);
    m_dtDate = m_dtTime = Now();
    NavExchange(FALSE);
    RecalcSky();
}

void CHoriNavLogic::OnFaster()
{
    NavExchange(TRUE);
    if (m_bSync != 1)
    {
        SpeedUpRunStep(2.0, FasterLimit());
        return;
    }
    theState.m_nHoriRunInterval /= 2;
    if (theState.m_nHoriRunInterval <= HORI_RUN_INTERVAL_MIN)
        theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
    RearmRun();
}

void CHoriNavLogic::OnSlower()
{
    NavExchange(TRUE);
    if (m_bSync != 1)
    {
        SlowDownRunStep(2.0);
        return;
    }
    int& interval = theState.m_nHoriRunInterval;
    interval = interval > HORI_RUN_INTERVAL_MAX / 2 ? HORI_RUN_INTERVAL_MAX : interval * 2;
    RearmRun();
}

bool CHoriNavLogic::HandleNavTimer(UINT_PTR id)
{
    if (id == TIMER_FILL_LOCATIONS)
    {
        FillLocations(m_eFillLeftOut);
        return true;
    }
    return CNavEngine::HandleNavTimer(id);
}

void CHoriNavLogic::OnHoriDemo(WPARAM hour, LPARAM step)
{
    NavExchange(TRUE);
    if (hour < 24)
    {
        COleDateTime at;
        if (at.SetDateTime(m_dtDate.GetYear(), m_dtDate.GetMonth(), m_dtDate.GetDay(), static_cast<int>(hour), 0, 0) ==
            0)
            m_dtDate = at;
    }
    m_dtTime = m_dtDate;
    m_bSync = 1;
    if (step >= 0 && step < m_nStepCount)
        NavSelectStep(static_cast<int>(step));
    theState.m_nHoriRunInterval = 20;
    NavExchange(FALSE);
    OnRunForward();
}

void CHoriNavLogic::OnHoriRun(LPARAM step)
{
    NavExchange(TRUE);
    m_bSync = 1;
    if (step >= 0 && step < m_nStepCount)
        NavSelectStep(static_cast<int>(step));
    theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
    NavExchange(FALSE);
    OnRunForward();
}

void CHoriNavLogic::OnHoriResync()
{
    m_dtDate = m_dtTime = theState.m_dtCurrent;
    NavExchange(FALSE);
    // The stored slot becomes the current place, listed or not: a search may have found its time
    // at a slot the list leaves out. The list then selects no entry rather than another place.
    const int slot = ValidLocationSlot(theSky.m_nCitySel);
    NavSelectPlace(EntryOfSlot(slot));
    TakePlace(slot);
    RecalcSky();
}

void CHoriNavLogic::StartFillLocations(ELeftOutPlace leftOut)
{
    m_eFillLeftOut = leftOut;
    NavSetTimer(TIMER_FILL_LOCATIONS, FILL_LOCATIONS_DELAY);
}

void CHoriNavLogic::FillLocations(ELeftOutPlace leftOut)
{
    NavKillTimer(TIMER_FILL_LOCATIONS);
    NavClearPlaces();
    m_nPlaceSlot.clear();
    for (int slot = 0; slot < MAX_LOCATIONS; ++slot)
    {
        if (!theSky.IsListedLocation(slot))
            continue;
        NavAddPlace(theSky.m_strLocName[slot]);
        m_nPlaceSlot.push_back(slot);
    }
    const int entry = EntryOfSlot(ValidLocationSlot(theSky.m_nCitySel));
    if (entry >= 0 || m_nPlaceSlot.empty() || leftOut == ELeftOutPlace::KeepTheSky)
    {
        NavSelectPlace(entry);
        return;
    }
    NavSelectPlace(0);
    OnLocationChange();
}

int CHoriNavLogic::EntryOfSlot(int slot) const
{
    const auto found = std::find(m_nPlaceSlot.begin(), m_nPlaceSlot.end(), slot);
    return found != m_nPlaceSlot.end() ? static_cast<int>(found - m_nPlaceSlot.begin()) : -1;
}

void CHoriNavLogic::OnLocationChange()
{
    const int entry = NavPlaceSelection();
    if (entry < 0 || entry >= static_cast<int>(m_nPlaceSlot.size()))
        return;
    TakePlace(m_nPlaceSlot[entry]);
    RecalcSky();
}

void CHoriNavLogic::TakePlace(int slot)
{
    if (slot < 0 || slot >= MAX_LOCATIONS || slot > theSky.m_nLastLocation)
        return;
    theSky.m_nCitySel = slot;
    theSky.m_dLongitude = theSky.m_dLocLongitude[slot];
    theSky.m_dLatitude = theSky.m_dLocLatitude[slot];
    theSky.m_strLocation = theSky.m_strLocName[slot];
    theSky.m_dTimeZone = theSky.m_dLocTimeZone[slot];
    theSky.m_nDLSId = theSky.m_nLocDLSId[slot];
    WriteProfileInt("Preferences", "CITYSEL", slot);
}

bool CHoriNavLogic::NeedsSizeWarning(int clientWidth)
{
    // Against the column's width as the window chose it: 313, or wider where the column's
    // contents need it in the language on screen.
    return theState.m_bSmallMode == 0 && std::abs(clientWidth - theState.m_nHoriPane[0]) > 5 &&
           theState.m_nSmallDialog == 0;
}
