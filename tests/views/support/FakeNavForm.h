#pragma once
// A navigation form's controls and timers as plain values, around any navigation logic: the
// pickers, the "Sync." box, the step list, the armed timers and the repaints.

#include <map>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"

namespace viewstest {

template <class Logic>
class FakeNavForm : public Logic
{
public:
    // Fires a timer the way the message loop would: only while it is armed.
    bool Tick(UINT id)
    {
        if (!timers.count(id))
            return false;
        this->HandleNavTimer(id);
        return true;
    }
    bool Armed(UINT id) const { return timers.count(id) != 0; }
    UINT Interval(UINT id) const { return timers.count(id) ? timers.at(id) : 0; }
    void UserSetsDate(const COleDateTime& date)
    {
        pickerDate = date;
        this->OnDateChange();
    }
    void UserPicksStep(int index)
    {
        stepSel = index;
        this->OnStepChange();
    }
    void UserTicksSync(int on)
    {
        checkSync = on;
        this->OnSync();
    }

    COleDateTime pickerDate;
    COleDateTime pickerTime;
    int checkSync = 0;
    std::map<UINT, UINT> timers;
    int invalidations = 0;
    std::vector<CString> steps;
    int stepSel = -1;

protected:
    void NavExchange(BOOL save) override
    {
        if (save)
        {
            this->m_dtDate = pickerDate;
            this->m_dtTime = pickerTime;
            this->m_bSync = checkSync;
        }
        else
        {
            pickerDate = this->m_dtDate;
            pickerTime = this->m_dtTime;
            checkSync = this->m_bSync;
        }
    }
    void NavSetTimer(UINT id, UINT elapse) override { timers[id] = elapse; }
    void NavKillTimer(UINT id) override { timers.erase(id); }
    void InvalidatePanes() override { ++invalidations; }
    int NavStepSelection() const override { return stepSel; }
    void NavSelectStep(int index) override { stepSel = index; }
    void NavAddStep(const CString& text) override { steps.push_back(text); }
};

// A geocentric or heliocentric form: its step list filled and shown, as the window does.
template <class Logic>
class FakeSkyNavForm : public FakeNavForm<Logic>
{
public:
    FakeSkyNavForm()
    {
        this->FillStepTable();
        this->NavExchange(FALSE);
    }
    // The user picks a whole moment in the date picker.
    void UserSetsMoment(const COleDateTime& moment)
    {
        this->pickerTime = moment;
        this->UserSetsDate(moment);
    }
};

}  // namespace viewstest
