#pragma once
// CNavEngine: what every navigation form does with its date, time, steps and runs, apart from
// the window: single steps, the fast run and the real-time run on window timers, "Faster",
// "Slower" and "Sync.", the year bounds, the picker edits and the navigation keys. A form
// supplies its controls and timers through the pure hooks and its own rules through the
// virtual ones; tests supply fakes.

#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/ui/WinMessages.h"  // the virtual keys the forms answer
#include "sky/AstroCalc.h"

// One row of a form's step list.
struct CNavTimeStep
{
    const char* text;  // English key, shown through LaGetStr
    int seconds;
};
inline constexpr int NAV_MAX_STEPS = 12;

// The step list of the geocentric and heliocentric forms; they start on "6 Hours".
inline constexpr int SKY_STEP_COUNT = 9;
extern const CNavTimeStep SKY_TIME_STEPS[SKY_STEP_COUNT];
inline constexpr int SKY_DEFAULT_STEP = 4;

inline constexpr UINT NAV_NOW_INTERVAL = 1000;  // ms, the real-time run
inline constexpr UINT NAV_RUN_INTERVAL = 5;     // ms, the fast run unless a form says otherwise

// "Slower" divides the run step no further than this (seconds), so a run never stands still.
inline constexpr double NAV_RUN_STEP_MIN = 1.0;

// The years the forms show; a date at or beyond a bound becomes the bound's 1 January.
inline constexpr int NAV_YEAR_LOW = 1760;
inline constexpr int NAV_YEAR_HIGH = 9999;

class CNavEngine
{
public:
    // Date and time from theState.m_dtCurrent, "Sync." ticked, idle.
    CNavEngine(double singleStep, double runStep);
    virtual ~CNavEngine() = default;
    CNavEngine(const CNavEngine&) = delete;
    CNavEngine& operator=(const CNavEngine&) = delete;

    // Writes the shown date into theSky (years 1761..9998; a bound stops any run), recomputes,
    // shares the date in theState and repaints the panes.
    void RecalcSky();

    void OnStepChange();
    void OnStepForward();
    void OnStepBackward();
    void OnRunForward();
    void OnRunBackward();
    void OnNowAnimation();
    // Ends both runs; a form may recompute afterwards.
    virtual void OnStop();
    // Default rule: the run step times (divided by) RunStepFactor, "Sync." cleared; "Faster"
    // only below FasterLimit seconds.
    virtual void OnFaster();
    virtual void OnSlower();
    void OnSync();
    void OnDateChange();
    void OnTimeChange();
    void OnDateSetFocus() { OnStop(); }
    void OnTimeSetFocus() { OnStop(); }
    // The run timer and TIMER_NOW; answers whether the id was one of the form's timers.
    virtual bool HandleNavTimer(UINT_PTR id);

    // A key the main frame forwards (UWM_NAV_KEY); acts only while OLDKEYNAV is 1.
    void OnNavKey(WPARAM key);
    // An arrow key on its way to a control: acts on it while OLDKEYNAV is 1; answers whether it
    // did (the caller then clears the key code).
    bool HandleArrowKey(UINT key);

    // Fills the step list from `table` and selects `firstRow`.
    void FillSteps(const CNavTimeStep* table, int count, int firstRow);

    COleDateTime m_dtDate;
    COleDateTime m_dtTime;
    int m_bSync = 1;
    CAstroCalc m_calc;
    int m_bRealTime = 0;
    CString m_strStepName[NAV_MAX_STEPS];
    int m_nStepSeconds[NAV_MAX_STEPS] = {};
    int m_nStepCount = 0;
    double m_dSingleStep;
    double m_dRunDirection = 1.0;
    double m_dRunStep;

protected:
    // UpdateData: controls into the members (TRUE) or members into the controls (FALSE).
    virtual void NavExchange(BOOL bSaveAndValidate) = 0;
    virtual void NavSetTimer(UINT id, UINT elapse) = 0;
    virtual void NavKillTimer(UINT id) = 0;
    virtual void InvalidatePanes() = 0;
    // The step list: its selection (-1 none), selecting an entry, appending an entry.
    virtual int NavStepSelection() const = 0;
    virtual void NavSelectStep(int index) = 0;
    virtual void NavAddStep(const CString& text) = 0;

    // The form's own rules.
    virtual UINT RunTimerId() const = 0;
    virtual UINT RunInterval() { return NAV_RUN_INTERVAL; }
    // Told when a fast run starts (true) or any step or stop ends it (false).
    virtual void OnRunStateChange(bool) {}
    // "Sync." was cleared.
    virtual void OnSyncCleared() {}
    // Whether "Now Animation" recomputes at once (else at the first real-time tick).
    virtual bool RecalcWhenNowStarts() const { return false; }
    virtual double RunStepFactor() const { return 1.5; }
    virtual double FasterLimit() const { return 20000.0; }
    // A forwarded key outside the shared table; answers whether the form took it.
    virtual bool OnFormKey(WPARAM) { return false; }

    // Kills both timers and clears the run flags, without recomputing.
    void StopRun();
    // The run step scaled up (below `limit` only) or down, "Sync." cleared and shown.
    void SpeedUpRunStep(double factor, double limit);
    void SlowDownRunStep(double factor);
    // Seconds of step-list row `index`, or -1 for no row.
    int StepSecondsAt(int index) const;
    // The current time of the current place (its zone and summer-time rule), which the "Now"
    // actions and the real-time run show.
    COleDateTime Now() const;

private:
    void Step(double direction);
    void StartRun(double direction);
    void ShowMoment(const COleDateTime& moment);
};
