#include "views/horizontal/HoriNavLogic.h"

#include <cstdlib>

#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/ViewMessages.h"

const CHoriTimeStep HORI_TIME_STEPS[HORI_STEP_COUNT] = {
    {"1 Second", 1},      {"15 Seconds", 15}, {"1 Minute", 60}, {"5 Minutes", 300},       {"15 Minutes", 900},
    {"30 Minutes", 1800}, {"1 Hour", 3600},   {"1 Day", 86400}, {"1 Sideral Day", 86164}, {"30 Days", 2592000},
};

namespace {

// `date` moved by whole seconds and held on the whole second, so that long runs do not drift.
COleDateTime AddSeconds(const COleDateTime& date, int seconds)
{
    COleDateTime moved = date + COleDateTimeSpan(0, 0, 0, seconds);
    if (moved.GetStatus() == COleDateTime::valid && moved.GetYear() > 0)
        moved.SetDateTime(moved.GetYear(), moved.GetMonth(), moved.GetDay(), moved.GetHour(), moved.GetMinute(),
                          moved.GetSecond());
    return moved;
}

// The day of `date` at the given time of day; `date` unchanged when that is no time.
COleDateTime AtTimeOfDay(const COleDateTime& date, int hour, int minute, int second)
{
    COleDateTime result;
    if (result.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, second) != 0)
        return date;
    return result;
}

const COleDateTime& LowBound()
{
    static const COleDateTime bound(HORI_YEAR_LOW, 1, 1, 0, 0, 0);
    return bound;
}

const COleDateTime& HighBound()
{
    static const COleDateTime bound(HORI_YEAR_HIGH, 1, 1, 0, 0, 0);
    return bound;
}

}  // namespace

CHoriNavLogic::CHoriNavLogic() : m_dtDate(theState.m_dtCurrent), m_dtTime(theState.m_dtCurrent)
{
    theState.m_bHoriRunning = 0;
    theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
}

void CHoriNavLogic::StopTimers()
{
    theSky.m_bNowRunning = 0;
    m_bRealTime = 0;
    theState.m_bHoriRunning = 0;
    NavKillTimer(TIMER_HORI_RUN);
    NavKillTimer(TIMER_NOW);
}

void CHoriNavLogic::RecalcSky()
{
    NavExchange(TRUE);
    // Dates from 1761 to 9998 pass; anything else becomes the bound's first moment and stops.
    static const COleDateTime firstShown(HORI_YEAR_LOW + 1, 1, 1, 0, 0, 0);
    if (m_dtDate >= HighBound())
    {
        m_dtDate = m_dtTime = HighBound();
        NavExchange(FALSE);
        StopTimers();
    }
    else if (m_dtDate.GetStatus() != COleDateTime::valid || m_dtDate < firstShown)
    {
        m_dtDate = m_dtTime = LowBound();
        NavExchange(FALSE);
        StopTimers();
    }

    theSky.m_nYear = m_dtDate.GetYear();
    theSky.m_nMonth = m_dtDate.GetMonth();
    theSky.m_nDay = m_dtDate.GetDay();
    theSky.m_nHour = m_dtTime.GetHour();
    theSky.m_nMinute = m_dtTime.GetMinute();
    theSky.m_dSecond = m_dtTime.GetSecond();
    m_calc.ComputeSky(theSky);
    theSky.m_nYear = theSky.m_nNormYear;
    theSky.m_nMonth = theSky.m_nNormMonth;
    theSky.m_nDay = theSky.m_nNormDay;
    theSky.m_nHour = theSky.m_nNormHour;
    theSky.m_nMinute = theSky.m_nNormMinute;
    theSky.m_dSecond = theSky.m_dNormSecond;
    theState.m_dtCurrent = m_dtDate;
    InvalidatePanes();
}

int CHoriNavLogic::StepSecondsAt(int index) const
{
    return index >= 0 && index < m_nStepCount ? m_nStepSeconds[index] : -1;
}

void CHoriNavLogic::OnStepChange()
{
    const int seconds = StepSecondsAt(NavStepSelection());
    if (seconds >= 0)
        m_dStep = seconds;
    NavExchange(TRUE);
    if (seconds >= 0 && m_bSync == 1)
        m_dRunStep = seconds;
}

void CHoriNavLogic::Step(double direction)
{
    OnStepChange();
    theState.m_bHoriRunning = 0;
    NavKillTimer(TIMER_HORI_RUN);
    NavKillTimer(TIMER_NOW);
    m_dtDate = AddSeconds(m_dtDate, static_cast<int>(direction * static_cast<int>(m_dStep)));
    m_dtTime = m_dtDate;
    NavExchange(FALSE);
    RecalcSky();
}

void CHoriNavLogic::OnStepForward()
{
    Step(+1.0);
}
void CHoriNavLogic::OnStepBackward()
{
    Step(-1.0);
}

void CHoriNavLogic::StartRun(double direction)
{
    m_dDirection = direction;
    m_bRealTime = 0;
    theState.m_bHoriRunning = 1;
    NavKillTimer(TIMER_NOW);
    theSky.m_bNowRunning = 0;
    RearmRun();
}

void CHoriNavLogic::RearmRun()
{
    int& interval = theState.m_nHoriRunInterval;
    if (interval < HORI_RUN_INTERVAL_MIN)
        interval = HORI_RUN_INTERVAL_MIN;
    if (interval > HORI_RUN_INTERVAL_MAX)
        interval = HORI_RUN_INTERVAL_MAX;
    NavSetTimer(TIMER_HORI_RUN, static_cast<UINT>(interval));
}

void CHoriNavLogic::OnRunForward()
{
    StartRun(+1.0);
}
void CHoriNavLogic::OnRunBackward()
{
    StartRun(-1.0);
}

void CHoriNavLogic::OnNowAnimation()
{
    m_bRealTime = 1;
    theState.m_bHoriRunning = 0;
    NavSetTimer(TIMER_NOW, NOW_INTERVAL);
    NavKillTimer(TIMER_HORI_RUN);
    m_dtDate = m_dtTime = m_calc.PlaceNow(theSky.m_dTimeZone, theSky.m_nDLSId);
    NavExchange(FALSE);
    RecalcSky();
    theSky.m_bNowRunning = m_bRealTime;
}

void CHoriNavLogic::OnStop()
{
    StopTimers();
    RecalcSky();
}

void CHoriNavLogic::OnNow()
{
    OnStop();
    NavKillTimer(TIMER_NOW);
    m_dtDate = m_dtTime = m_calc.PlaceNow(theSky.m_dTimeZone, theSky.m_nDLSId);
    NavExchange(FALSE);
    RecalcSky();
}

void CHoriNavLogic::OnFaster()
{
    NavExchange(TRUE);
    if (m_bSync == 1)
    {
        theState.m_nHoriRunInterval /= 2;
        if (theState.m_nHoriRunInterval <= HORI_RUN_INTERVAL_MIN)
            theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
        if (theState.m_bHoriRunning == 1)
        {
            NavKillTimer(TIMER_HORI_RUN);
            RearmRun();
        }
    }
    else if (m_dRunStep < 20000)
    {
        m_dRunStep *= 2;
    }
}

void CHoriNavLogic::OnSlower()
{
    NavExchange(TRUE);
    if (m_bSync == 1)
    {
        int& interval = theState.m_nHoriRunInterval;
        interval = interval > HORI_RUN_INTERVAL_MAX / 2 ? HORI_RUN_INTERVAL_MAX : interval * 2;
        if (theState.m_bHoriRunning == 1)
        {
            NavKillTimer(TIMER_HORI_RUN);
            RearmRun();
        }
    }
    else
    {
        m_dRunStep /= 2;
        if (m_dRunStep < HORI_RUN_STEP_MIN)
            m_dRunStep = HORI_RUN_STEP_MIN;
    }
}

void CHoriNavLogic::OnSync()
{
    NavExchange(TRUE);
    if (m_bSync == 1)
    {
        const int seconds = StepSecondsAt(NavStepSelection());
        if (seconds >= 0)
            m_dRunStep = seconds;
    }
    else
    {
        theState.m_nHoriRunInterval = HORI_RUN_INTERVAL_MIN;
    }
}

void CHoriNavLogic::OnDateChange()
{
    NavKillTimer(TIMER_NOW);
    RecalcSky();
}

void CHoriNavLogic::OnTimeChange()
{
    NavKillTimer(TIMER_NOW);
    NavExchange(TRUE);
    m_dtDate = AtTimeOfDay(m_dtDate, m_dtTime.GetHour(), m_dtTime.GetMinute(), m_dtTime.GetSecond());
    NavExchange(FALSE);
    RecalcSky();
}

bool CHoriNavLogic::HandleNavTimer(UINT_PTR id)
{
    switch (id)
    {
    case TIMER_HORI_RUN:
    {
        OnStepChange();
        const int span = static_cast<int>(m_dRunStep);
        m_dtDate = AddSeconds(m_dtDate, m_dDirection < 0 ? -span : span);
        m_dtTime = m_dtDate;
        NavExchange(FALSE);
        RecalcSky();
        return true;
    }
    case TIMER_NOW:
        m_dtDate = m_dtTime = m_calc.PlaceNow(theSky.m_dTimeZone, theSky.m_nDLSId);
        NavExchange(FALSE);
        RecalcSky();
        return true;
    case TIMER_FILL_LOCATIONS: FillLocations(); return true;
    default: return false;
    }
}

void CHoriNavLogic::OnHoriDemo(WPARAM hour, LPARAM step)
{
    NavExchange(TRUE);
    if (hour < 24)
        m_dtDate = AtTimeOfDay(m_dtDate, static_cast<int>(hour), 0, 0);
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
    const int slot = ValidLocationSlot(theSky.m_nCitySel);
    int entry = -1;
    for (int i = 0; i < static_cast<int>(m_nPlaceSlot.size()); ++i)
        if (m_nPlaceSlot[i] == slot)
            entry = i;
    if (entry >= 0)
    {
        NavSelectPlace(entry);
        OnLocationChange();
    }
    else
    {
        TakePlace(slot);
    }
    RecalcSky();
}

void CHoriNavLogic::OnNavKey(WPARAM key)
{
    if (theState.m_nOldKeyNav != 1)
        return;
    switch (key)
    {
    case NAV_KEY_RETURN: OnStop(); break;
    case NAV_KEY_LEFT: OnStepBackward(); break;
    case NAV_KEY_UP: OnFaster(); break;
    case NAV_KEY_RIGHT: OnStepForward(); break;
    case NAV_KEY_DOWN: OnSlower(); break;
    case 'B': OnRunBackward(); break;
    case 'F': OnRunForward(); break;
    case 'N': OnNowAnimation(); break;
    default: break;
    }
}

bool CHoriNavLogic::HandleArrowKey(UINT key)
{
    if (theState.m_nOldKeyNav != 1)
        return false;
    switch (key)
    {
    case NAV_KEY_LEFT: OnStepBackward(); return true;
    case NAV_KEY_UP: OnFaster(); return true;
    case NAV_KEY_RIGHT: OnStepForward(); return true;
    case NAV_KEY_DOWN: OnSlower(); return true;
    default: return false;
    }
}

void CHoriNavLogic::FillStepTable()
{
    for (int i = 0; i < HORI_STEP_COUNT; ++i)
    {
        m_strStepName[i] = LaGetStr(HORI_TIME_STEPS[i].text);
        m_nStepSeconds[i] = HORI_TIME_STEPS[i].seconds;
    }
    m_nStepCount = HORI_STEP_COUNT;
    for (int i = 0; i < m_nStepCount; ++i)
        NavAddStep(m_strStepName[i]);
    NavSelectStep(HORI_DEFAULT_STEP);
}

void CHoriNavLogic::StartFillLocations()
{
    NavSetTimer(TIMER_FILL_LOCATIONS, FILL_LOCATIONS_DELAY);
}

void CHoriNavLogic::FillLocations()
{
    NavKillTimer(TIMER_FILL_LOCATIONS);
    NavClearPlaces();
    m_nPlaceSlot.clear();
    const int last = theSky.m_nLastLocation < MAX_LOCATIONS ? theSky.m_nLastLocation : MAX_LOCATIONS - 1;
    for (int slot = 0; slot <= last; ++slot)
    {
        if (theSky.m_strLocName[slot] == EMPTY_LOCATION_NAME || theSky.m_dLocLatitude[slot] == 0.0)
            continue;
        NavAddPlace(theSky.m_strLocName[slot]);
        m_nPlaceSlot.push_back(slot);
    }
    int entry = 0;
    for (int i = 0; i < static_cast<int>(m_nPlaceSlot.size()); ++i)
        if (m_nPlaceSlot[i] == theSky.m_nCitySel)
            entry = i;
    NavSelectPlace(entry);
}

void CHoriNavLogic::OnLocationChange()
{
    const int entry = NavPlaceSelection();
    if (entry < 0 || entry >= static_cast<int>(m_nPlaceSlot.size()))
        return;
    TakePlace(m_nPlaceSlot[entry]);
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
    RecalcSky();
}

bool CHoriNavLogic::NeedsSizeWarning(int clientWidth)
{
    return theState.m_bSmallMode == 0 && std::abs(clientWidth - 313) > 5 && theState.m_nSmallDialog == 0;
}
