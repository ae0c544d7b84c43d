#pragma once
// CHoriNavLogic: the horizontal navigation form apart from the window: the shared navigation
// engine with the form's own run interval, "Now", demo runs and place list. CHoriNavigation
// supplies the controls and timers through the hooks; tests supply their own.

#include <vector>

#include "views/common/NavEngine.h"

// The time steps of the step list, by index.
inline constexpr int HORI_STEP_COUNT = 10;
extern const CNavTimeStep HORI_TIME_STEPS[HORI_STEP_COUNT];
inline constexpr int HORI_DEFAULT_STEP = 3;  // "5 Minutes"

inline constexpr UINT TIMER_FILL_LOCATIONS = 1506;
inline constexpr UINT FILL_LOCATIONS_DELAY = 10;  // ms

// The fast run's interval stays within these bounds (ms).
inline constexpr int HORI_RUN_INTERVAL_MIN = 5;
inline constexpr int HORI_RUN_INTERVAL_MAX = 60000;

// What filling the place list does when the current slot is one the list leaves out.
enum class ELeftOutPlace
{
    // No entry is selected and the sky stays where it is (the form's set-up: a search may have
    // put the sky on such a slot).
    KeepTheSky,
    // The first entry is selected and taken as if chosen (the location editor's return).
    TakeFirstEntry,
};

class CHoriNavLogic : public CNavEngine
{
public:
    // Date and time from theState.m_dtCurrent, "Sync." ticked, both steps 240 s; the run is off
    // at 5 ms.
    CHoriNavLogic();

    void OnStop() override;
    void OnNow();
    // With "Sync." ticked they halve or double the run interval, else double or halve the run
    // step.
    void OnFaster() override;
    void OnSlower() override;
    // TIMER_FILL_LOCATIONS besides the engine's timers.
    bool HandleNavTimer(UINT_PTR id) override;

    // Window messages.
    void OnHoriDemo(WPARAM hour, LPARAM step);
    void OnHoriRun(LPARAM step);
    void OnHoriResync();
    void OnHoriStop() { OnStop(); }

    // Set-up and places.
    void FillStepTable() { FillSteps(HORI_TIME_STEPS, HORI_STEP_COUNT, HORI_DEFAULT_STEP); }
    // Arms the one-shot fill of the place list; `leftOut` says what the fill does with a current
    // slot the list leaves out.
    void StartFillLocations(ELeftOutPlace leftOut);
    // Fills the place list from theSky's table and selects the entry of the current slot.
    void FillLocations(ELeftOutPlace leftOut);
    void OnLocationChange();
    // Whether the large template needs the restart warning for this client width: it differs
    // from the left column's width (theState.m_nHoriPane[0]) by more than 5 pixels.
    static bool NeedsSizeWarning(int clientWidth);
    // The slot of each place-list entry.
    const std::vector<int>& PlaceSlots() const { return m_nPlaceSlot; }

protected:
    // The place list.
    virtual void NavClearPlaces() = 0;
    virtual void NavAddPlace(const CString& name) = 0;
    virtual int NavPlaceSelection() const = 0;
    virtual void NavSelectPlace(int index) = 0;

    UINT RunTimerId() const override;
    UINT RunInterval() override;
    void OnRunStateChange(bool running) override;
    void OnSyncCleared() override;
    bool RecalcWhenNowStarts() const override { return true; }

private:
    // Arms the run timer again at the current interval.
    void RearmRun();
    // The place of `slot` becomes the current one and CITYSEL is written; the caller recomputes
    // the sky.
    void TakePlace(int slot);
    // The place-list entry of `slot`, -1 when the list leaves the slot out.
    int EntryOfSlot(int slot) const;

    std::vector<int> m_nPlaceSlot;
    ELeftOutPlace m_eFillLeftOut = ELeftOutPlace::KeepTheSky;
};
