#include "views/common/NavEngine.h"

#include "platform/la/La.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/ViewMessages.h"

const CNavTimeStep SKY_TIME_STEPS[SKY_STEP_COUNT] = {
    {"15 Second", 15}, {"1 Minute", 60},   {"30 Minutes", 1800}, {"1 Hour", 3600},       {"6 Hours", 21600},
    {"1 Day", 86400},  {"7 Days", 604800}, {"28 Days", 2419200}, {"180 Days", 15552000},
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

// The day of `date` at the time of day of `time`; `date` unchanged when that is no time.
COleDateTime AtTimeOfDay(const COleDateTime& date, const COleDateTime& time)
{
    COleDateTime result;
    if (result.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(),
                           time.GetSecond()) != 0)
        return date;
    return result;
}

const COleDateTime& LowBound()
{
    static const COleDateTime bound(NAV_YEAR_LOW, 1, 1, 0, 0, 0);
    return bound;
}

const COleDateTime& HighBound()
{
    static const COleDateTime bound(NAV_YEAR_HIGH, 1, 1, 0, 0, 0);
    return bound;
}

}  // namespace

CNavEngine::CNavEngine(double singleStep, double runStep)
    : m_dtDate(theState.m_dtCurrent), m_dtTime(theState.m_dtCurrent), m_dSingleStep(singleStep), m_dRunStep(runStep)
{}

COleDateTime CNavEngine::Now() const
{
    return m_calc.PlaceNow(theSky.m_dTimeZone, theSky.m_nDLSId);
}

void CNavEngine::StopRun()
{
    theSky.m_bNowRunning = 0;
    m_bRealTime = 0;
    OnRunStateChange(false);
    NavKillTimer(RunTimerId());
    NavKillTimer(TIMER_NOW);
}

void CNavEngine::ShowMoment(const COleDateTime& moment)
{
    m_dtDate = m_dtTime = moment;
    NavExchange(FALSE);
}

void CNavEngine::RecalcSky()
{
    NavExchange(TRUE);
    // Dates from 1761 to 9998 pass; anything else becomes the bound's first moment and stops.
    static const COleDateTime firstShown(NAV_YEAR_LOW + 1, 1, 1, 0, 0, 0);
    if (m_dtDate >= HighBound())
    {
        ShowMoment(HighBound());
        StopRun();
    }
    else if (m_dtDate.GetStatus() != COleDateTime::valid || m_dtDate < firstShown)
    {
        ShowMoment(LowBound());
        StopRun();
    }

    theSky.SetEnteredTime(m_dtDate.GetYear(), m_dtDate.GetMonth(), m_dtDate.GetDay(), m_dtTime.GetHour(),
                          m_dtTime.GetMinute(), m_dtTime.GetSecond());
    m_calc.ComputeSky(theSky);
    theSky.SetEnteredTime(theSky.m_nNormYear, theSky.m_nNormMonth, theSky.m_nNormDay, theSky.m_nNormHour,
                          theSky.m_nNormMinute, theSky.m_dNormSecond);
    theState.m_dtCurrent = m_dtDate;
    InvalidatePanes();
}

int CNavEngine::StepSecondsAt(int index) const
{
    return index >= 0 && index < m_nStepCount ? m_nStepSeconds[index] : -1;
}

void CNavEngine::OnStepChange()
{
    // Typed text can leave the list without a selection: the steps then stay as they are.
    const int seconds = StepSecondsAt(NavStepSelection());
    if (seconds >= 0)
        m_dSingleStep = seconds;
    NavExchange(TRUE);
    if (seconds >= 0 && m_bSync == 1)
        m_dRunStep = seconds;
}

void CNavEngine::Step(double direction)
{
    OnStepChange();
    OnRunStateChange(false);
    NavKillTimer(RunTimerId());
    NavKillTimer(TIMER_NOW);
    ShowMoment(AddSeconds(m_dtDate, static_cast<int>(direction * static_cast<int>(m_dSingleStep))));
    RecalcSky();
}

void CNavEngine::OnStepForward()
{
    Step(+1.0);
}

void CNavEngine::OnStepBackward()
{
    Step(-1.0);
}

void CNavEngine::StartRun(double direction)
{
    m_dRunDirection = direction;
    m_bRealTime = 0;
    OnRunStateChange(true);
    NavKillTimer(TIMER_NOW);
    theSky.m_bNowRunning = 0;
    NavSetTimer(RunTimerId(), RunInterval());
}

void CNavEngine::OnRunForward()
{
    StartRun(+1.0);
}

void CNavEngine::OnRunBackward()
{
    StartRun(-1.0);
}

void CNavEngine::OnNowAnimation()
{
    m_bRealTime = 1;
    OnRunStateChange(false);
    NavSetTimer(TIMER_NOW, NAV_NOW_INTERVAL);
    NavKillTimer(RunTimerId());
    ShowMoment(Now());
    if (RecalcWhenNowStarts())
        RecalcSky();
    theSky.m_bNowRunning = m_bRealTime;
}

void CNavEngine::OnStop()
{
    StopRun();
}

void CNavEngine::SpeedUpRunStep(double factor, double limit)
{
    if (m_dRunStep >= limit)
        return;
    m_dRunStep *= factor;
    m_bSync = 0;
    NavExchange(FALSE);
}

void CNavEngine::SlowDownRunStep(double factor)
{
    m_dRunStep /= factor;
    if (m_dRunStep < NAV_RUN_STEP_MIN)
        m_dRunStep = NAV_RUN_STEP_MIN;
    m_bSync = 0;
    NavExchange(FALSE);
}

void CNavEngine::OnFaster()
{
    SpeedUpRunStep(RunStepFactor(), FasterLimit());
}

void CNavEngine::OnSlower()
{
    SlowDownRunStep(RunStepFactor());
}

void CNavEngine::OnSync()
{
    NavExchange(TRUE);
    if (m_bSync != 1)
    {
        OnSyncCleared();
        return;
    }
    const int seconds = StepSecondsAt(NavStepSelection());
    if (seconds >= 0)
        m_dRunStep = seconds;
}

void CNavEngine::OnDateChange()
{
    NavKillTimer(TIMER_NOW);
    RecalcSky();
}

void CNavEngine::OnTimeChange()
{
    NavKillTimer(TIMER_NOW);
    NavExchange(TRUE);
    m_dtDate = AtTimeOfDay(m_dtDate, m_dtTime);
    NavExchange(FALSE);
    RecalcSky();
}

bool CNavEngine::HandleNavTimer(UINT_PTR id)
{
    if (id == RunTimerId())
    {
        OnStepChange();
        const int span = static_cast<int>(m_dRunStep);
        ShowMoment(AddSeconds(m_dtDate, m_dRunDirection < 0 ? -span : span));
        RecalcSky();
        return true;
    }
    if (id == TIMER_NOW)
    {
        ShowMoment(Now());
        RecalcSky();
        return true;
    }
    return false;
}

void CNavEngine::OnNavKey(WPARAM key)
{
    if (theState.m_nOldKeyNav != 1)
        return;
    if (HandleArrowKey(static_cast<UINT>(key)))
        return;
    switch (key)
    {
    case VK_RETURN: OnStop(); break;
    case 'B': OnRunBackward(); break;
    case 'F': OnRunForward(); break;
    case 'N': OnNowAnimation(); break;
    default: OnFormKey(key); break;
    }
}

bool CNavEngine::HandleArrowKey(UINT key)
{
    if (theState.m_nOldKeyNav != 1)
        return false;
    switch (key)
    {
    case VK_LEFT: OnStepBackward(); return true;
    case VK_UP: OnFaster(); return true;
    case VK_RIGHT: OnStepForward(); return true;
    case VK_DOWN: OnSlower(); return true;
    default: return false;
    }
}

void CNavEngine::FillSteps(const CNavTimeStep* table, int count, int firstRow)
{
    if (count > NAV_MAX_STEPS)
        count = NAV_MAX_STEPS;
    for (int i = 0; i < count; ++i)
    {
        m_strStepName[i] = LaGetStr(table[i].text);
        m_nStepSeconds[i] = table[i].seconds;
    }
    m_nStepCount = count;
    for (int i = 0; i < m_nStepCount; ++i)
        NavAddStep(m_strStepName[i]);
    NavSelectStep(firstRow);
}
