#pragma once
// CHoriNavLogic: what the horizontal navigation form does with its date, time, steps, runs and
// places, apart from the window. CHoriNavigation supplies the controls and timers through the
// hooks; tests supply their own.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/ui/WinMessages.h"  // the virtual keys the form answers
#include "sky/AstroCalc.h"

// The time steps of the step list, by index.
struct CHoriTimeStep
{
    const char* text;
    int seconds;
};
inline constexpr int HORI_STEP_COUNT = 10;
extern const CHoriTimeStep HORI_TIME_STEPS[HORI_STEP_COUNT];
inline constexpr int HORI_DEFAULT_STEP = 3;  // "5 Minutes"

inline constexpr UINT TIMER_FILL_LOCATIONS = 1506;
inline constexpr UINT FILL_LOCATIONS_DELAY = 10;  // ms
inline constexpr UINT NOW_INTERVAL = 1000;        // ms

// The fast run's interval stays within these bounds (ms).
inline constexpr int HORI_RUN_INTERVAL_MIN = 5;
inline constexpr int HORI_RUN_INTERVAL_MAX = 60000;
// "Slower" with "Sync." cleared halves the run step no further than this (seconds), so a run
// never stands still.
inline constexpr double HORI_RUN_STEP_MIN = 1.0;

// The years the form shows; a date at or beyond a bound becomes the bound's 1 January.
inline constexpr int HORI_YEAR_LOW = 1760;
inline constexpr int HORI_YEAR_HIGH = 9999;

class CHoriNavLogic
{
public:
    // Date and time from theState.m_dtCurrent, "Sync." ticked, both steps 240 s; the run is off
    // at 5 ms.
    CHoriNavLogic();
    virtual ~CHoriNavLogic() = default;
    CHoriNavLogic(const CHoriNavLogic&) = delete;
    CHoriNavLogic& operator=(const CHoriNavLogic&) = delete;

    // Recomputation.
    void RecalcSky();

    // Time controls.
    void OnStepChange();
    void OnStepForward();
    void OnStepBackward();
    void OnRunForward();
    void OnRunBackward();
    void OnNowAnimation();
    void OnStop();
    void OnNow();
    void OnFaster();
    void OnSlower();
    void OnSync();
    void OnDateChange();
    void OnTimeChange();
    void OnDateSetFocus() { OnStop(); }
    void OnTimeSetFocus() { OnStop(); }
    // TIMER_HORI_RUN, TIMER_NOW and TIMER_FILL_LOCATIONS; answers whether the id was one of them.
    bool HandleNavTimer(UINT_PTR id);

    // Window messages.
    void OnHoriDemo(WPARAM hour, LPARAM step);
    void OnHoriRun(LPARAM step);
    void OnHoriResync();
    void OnHoriStop() { OnStop(); }
    void OnNavKey(WPARAM key);
    // An arrow key on its way to a control: acts on it while OLDKEYNAV is 1; answers whether it
    // did (the caller then clears the key code).
    bool HandleArrowKey(UINT key);

    // Set-up and places.
    void FillStepTable();
    void StartFillLocations();
    void FillLocations();
    void OnLocationChange();
    // Whether the large template needs the restart warning for this client width.
    static bool NeedsSizeWarning(int clientWidth);
    // The slot of each place-list entry.
    const std::vector<int>& PlaceSlots() const { return m_nPlaceSlot; }

    COleDateTime m_dtDate;
    COleDateTime m_dtTime;
    int m_bSync = 1;
    CAstroCalc m_calc;
    int m_bRealTime = 0;
    CString m_strStepName[12];
    int m_nStepSeconds[12] = {};
    int m_nStepCount = 0;
    double m_dStep = 240.0;
    double m_dDirection = 1.0;
    double m_dRunStep = 240.0;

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
    // The place list.
    virtual void NavClearPlaces() = 0;
    virtual void NavAddPlace(const CString& name) = 0;
    virtual int NavPlaceSelection() const = 0;
    virtual void NavSelectPlace(int index) = 0;

private:
    // Stops both runs without recomputing.
    void StopTimers();
    void Step(double direction);
    void StartRun(double direction);
    void RearmRun();
    // The place of `slot` becomes the current one; CITYSEL is written and the sky recomputed.
    void TakePlace(int slot);
    int StepSecondsAt(int index) const;

    std::vector<int> m_nPlaceSlot;
};
