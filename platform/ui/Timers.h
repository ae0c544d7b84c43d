#pragma once
// Window timers. The source that fires them is replaceable: the default one runs on Qt timers;
// tests install a CManualTimerSource and advance its clock instead of sleeping.

#include <map>
#include <utility>

#include "platform/ui/UiTypes.h"

class CTimerSource
{
public:
    virtual ~CTimerSource() = default;
    // Arms timer `id` of `hWnd` every `ms` milliseconds, replacing an armed one of that id.
    virtual void Arm(HWND hWnd, UINT_PTR id, UINT ms) = 0;
    // Answers whether the timer was armed.
    virtual bool Kill(HWND hWnd, UINT_PTR id) = 0;
    virtual void KillAll(HWND hWnd) = 0;
};

// The installed source (the Qt one unless a test installed another).
CTimerSource& AfxTimerSource();
// Installs `source` (not owned); null restores the Qt source.
void AfxSetTimerSource(CTimerSource* source);
// Delivers WM_TIMER for (hWnd, id) as the message loop does: through PreTranslateMessage.
void AfxFireTimer(HWND hWnd, UINT_PTR id);

// A timer source on a clock that only moves when told to.
class CManualTimerSource : public CTimerSource
{
public:
    void Arm(HWND hWnd, UINT_PTR id, UINT ms) override;
    bool Kill(HWND hWnd, UINT_PTR id) override;
    void KillAll(HWND hWnd) override;

    // Moves the clock forward by `ms`, firing every timer that falls due, in time order (timers
    // due at the same moment in the order they were armed). A handler may arm or kill timers.
    void Advance(UINT ms);
    bool IsArmed(HWND hWnd, UINT_PTR id) const;
    // The interval of an armed timer, 0 when not armed.
    UINT Interval(HWND hWnd, UINT_PTR id) const;
    unsigned long long Now() const { return m_now; }

private:
    struct Timer
    {
        UINT interval;
        unsigned long long due;
        unsigned long long order;
    };
    std::map<std::pair<HWND, UINT_PTR>, Timer> m_timers;
    unsigned long long m_now = 0;
    unsigned long long m_order = 0;
};
