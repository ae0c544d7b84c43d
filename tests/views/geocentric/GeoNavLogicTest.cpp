// The geocentric navigation driven by hand-fed timer ticks and a fake clock. The engine's
// shared behaviour is covered with the horizontal form; these are the geocentric rules: its
// step list and start steps, Faster/Slower by 1.5, the year bounds, "Now Animation" showing the
// clock before it recomputes, the stop that keeps the sky, the repaint message and the keys.

#include "views/geocentric/GeoNavLogic.h"

#include "platform/core/Clock.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/ViewMessages.h"
#include "tests/views/support/FakeNavForm.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using FakeGeoNav = viewstest::FakeSkyNavForm<CGeoNavLogic>;

COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

std::string Text(const COleDateTime& t)
{
    return std::string(t.Format("%Y-%m-%d %H:%M:%S"));
}

// Rows of SKY_TIME_STEPS.
constexpr int ONE_HOUR = 3;
constexpr int ONE_DAY = 5;
constexpr int DAYS_28 = 7;

class GeoNavLogicTest : public viewstest::ViewsTest
{
protected:
    void SetUp() override
    {
        viewstest::ViewsTest::SetUp();
        SetClockForTesting([this] { return m_now; });
    }
    std::time_t m_now = 1175000000;  // 2007-03-27 12:53:20 UTC
};

TEST_F(GeoNavLogicTest, StartsOnSixHoursWithTheConstructorSteps)
{
    FakeGeoNav nav;
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:25:00");
    ASSERT_EQ(nav.steps.size(), 9u);
    EXPECT_EQ(nav.steps[0], CString("15 Second"));
    EXPECT_EQ(nav.steps[8], CString("180 Days"));
    EXPECT_EQ(nav.m_nStepSeconds[8], 15552000);
    EXPECT_EQ(nav.stepSel, 4);
    EXPECT_EQ(nav.m_dSingleStep, 86400.0) << "selecting in code re-reads nothing";
    EXPECT_EQ(nav.m_dRunStep, 3600.0);
    EXPECT_EQ(nav.m_bSync, 1);
    EXPECT_TRUE(nav.timers.empty());

    nav.OnStepForward();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 20:25:00") << "the step re-reads \"6 Hours\"";
    nav.OnRunForward();
    EXPECT_EQ(nav.Interval(TIMER_GEO_RUN), 5u);
    EXPECT_EQ(nav.invalidations, 1) << "nothing is recomputed before the first tick";
    nav.Tick(TIMER_GEO_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-18 02:25:00");
    nav.OnFaster();
    EXPECT_EQ(nav.m_dRunStep, 21600.0) << "21600 s is not below 20000 s";
    EXPECT_EQ(nav.m_bSync, 1);
}

TEST_F(GeoNavLogicTest, FasterAndSlowerScaleTheRunStep)
{
    struct Case
    {
        const char* name;
        int row;  // -1: the constructor's run step, untouched
        int faster;
        int slower;
        double runStep;
        int sync;
    };
    const Case cases[] = {
        {"constructor step, Faster once", -1, 1, 0, 5400.0, 0},
        {"1 Hour, five presses accepted", ONE_HOUR, 5, 0, 3600.0 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5, 0},
        {"1 Hour, the sixth ignored", ONE_HOUR, 6, 0, 3600.0 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5, 0},
        {"28 Days, Faster does nothing", DAYS_28, 1, 0, 2419200.0, 1},
        {"1 Hour, Slower once", ONE_HOUR, 0, 1, 2400.0, 0},
        {"1 Hour, Slower held at a second", ONE_HOUR, 0, 30, NAV_RUN_STEP_MIN, 0},
    };
    for (const Case& c : cases)
    {
        FakeGeoNav nav;
        if (c.row >= 0)
            nav.UserPicksStep(c.row);
        for (int i = 0; i < c.faster; ++i)
            nav.OnFaster();
        for (int i = 0; i < c.slower; ++i)
            nav.OnSlower();
        EXPECT_DOUBLE_EQ(nav.m_dRunStep, c.runStep) << c.name;
        EXPECT_EQ(nav.m_bSync, c.sync) << c.name;
        EXPECT_EQ(nav.checkSync, c.sync) << c.name << ": shown";
        EXPECT_TRUE(nav.timers.empty()) << c.name << ": no timer touched";
    }
}

TEST_F(GeoNavLogicTest, UnsyncedRunKeepsItsStepAndDropsTheFraction)
{
    FakeGeoNav nav;
    nav.UserPicksStep(ONE_HOUR);
    for (int i = 0; i < 5; ++i)
        nav.OnFaster();  // 27337.5 s
    nav.OnRunForward();
    nav.Tick(TIMER_GEO_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 22:00:37") << "27337 whole seconds on";
    nav.UserPicksStep(ONE_DAY);
    EXPECT_DOUBLE_EQ(nav.m_dRunStep, 27337.5) << "Sync. cleared: the list does not set the run step";
    nav.checkSync = 1;
    nav.OnSync();
    EXPECT_EQ(nav.m_dRunStep, 86400.0);
}

TEST_F(GeoNavLogicTest, AStepListWithoutSelectionKeepsTheSteps)
{
    FakeGeoNav nav;
    nav.UserPicksStep(ONE_HOUR);
    nav.stepSel = -1;  // typed text in the combo's edit field
    nav.OnStepChange();
    EXPECT_EQ(nav.m_dSingleStep, 3600.0);
    EXPECT_EQ(nav.m_dRunStep, 3600.0);
    nav.OnStepForward();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 15:25:00");
    nav.checkSync = 0;
    nav.OnSync();
    nav.checkSync = 1;
    nav.OnSync();
    EXPECT_EQ(nav.m_dRunStep, 3600.0);
}

TEST_F(GeoNavLogicTest, YearBoundsClampToTheFirstMomentAndStop)
{
    struct Case
    {
        const char* name;
        COleDateTime from;
        bool forward;
        const char* want;
    };
    const Case cases[] = {
        {"last day forward", At(9998, 12, 31), true, "9999-01-01 00:00:00"},
        {"bound forward again", At(9999, 1, 1), true, "9999-01-01 00:00:00"},
        {"bound back", At(9999, 1, 1), false, "9998-12-31 00:00:00"},
        {"first day back", At(1761, 1, 1), false, "1760-01-01 00:00:00"},
        {"mid-day back", At(1761, 1, 1, 13, 5), false, "1760-01-01 00:00:00"},
    };
    for (const Case& c : cases)
    {
        FakeGeoNav nav;
        nav.UserSetsMoment(c.from);
        nav.UserPicksStep(ONE_DAY);
        nav.OnRunForward();
        c.forward ? nav.OnStepForward() : nav.OnStepBackward();
        EXPECT_EQ(Text(nav.m_dtDate), c.want) << c.name;
        EXPECT_EQ(Text(nav.pickerDate), c.want) << c.name;
        EXPECT_EQ(Text(theState.m_dtCurrent), c.want) << c.name;
        EXPECT_FALSE(nav.Armed(TIMER_GEO_RUN)) << c.name;
    }
    // From the low bound no step leads forward out of 1760.
    FakeGeoNav nav;
    nav.UserSetsMoment(At(1760, 1, 1));
    nav.UserPicksStep(8);
    nav.OnStepForward();
    EXPECT_EQ(Text(nav.m_dtDate), "1760-01-01 00:00:00");
    EXPECT_EQ(theSky.m_nYear, 1760);
}

TEST_F(GeoNavLogicTest, NowAnimationShowsTheClockAndRecomputesOnTheTick)
{
    FakeGeoNav nav;
    nav.OnRunForward();
    nav.OnNowAnimation();
    EXPECT_EQ(Text(nav.pickerDate), "2007-03-27 12:53:20");
    EXPECT_EQ(nav.invalidations, 0) << "the panes keep the previous sky until the first tick";
    EXPECT_EQ(nav.Interval(TIMER_NOW), 1000u);
    EXPECT_FALSE(nav.Armed(TIMER_GEO_RUN));
    EXPECT_EQ(theSky.m_bNowRunning, 1);
    m_now += 1;
    nav.Tick(TIMER_NOW);
    EXPECT_EQ(nav.invalidations, 1);
    EXPECT_EQ(theSky.m_nHour, 12);
    EXPECT_EQ(theSky.m_dSecond, 21.0);

    // "Stop" leaves date, time and sky as they are.
    nav.OnStop();
    EXPECT_TRUE(nav.timers.empty());
    EXPECT_EQ(theSky.m_bNowRunning, 0);
    EXPECT_EQ(nav.invalidations, 1);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 12:53:21");
}

TEST_F(GeoNavLogicTest, TimePickerEditSetsTheSkyAndStopsRealTime)
{
    FakeGeoNav nav;
    nav.UserSetsMoment(At(2010, 5, 5, 8));
    nav.OnNowAnimation();
    nav.pickerDate = At(2010, 5, 5, 8);
    nav.pickerTime = At(1999, 1, 1, 21, 30, 0);
    nav.OnTimeChange();
    EXPECT_FALSE(nav.Armed(TIMER_NOW));
    EXPECT_EQ(Text(nav.pickerDate), "2010-05-05 21:30:00");
    EXPECT_EQ(theSky.m_nYear, 2010);
    EXPECT_EQ(theSky.m_nDay, 5);
    EXPECT_EQ(theSky.m_nHour, 21);
    EXPECT_EQ(theSky.m_nMinute, 30);
}

TEST_F(GeoNavLogicTest, RepaintAndStopMessages)
{
    FakeGeoNav nav;
    nav.OnRunForward();
    nav.Tick(TIMER_GEO_RUN);
    const COleDateTime shown = nav.m_dtDate;
    nav.OnGeoRepaint();
    EXPECT_EQ(nav.invalidations, 2);
    EXPECT_EQ(nav.m_dtDate, shown) << "nothing moves";
    EXPECT_TRUE(nav.Armed(TIMER_GEO_RUN)) << "the run goes on";
    nav.OnGeoStop();
    EXPECT_TRUE(nav.timers.empty());
}

TEST_F(GeoNavLogicTest, KeysActOnlyWithTheOldKeyboardSetting)
{
    struct Case
    {
        UINT key;
        const char* date;  // after the key, from 2007-03-17 14:25:00 with "6 Hours"
        UINT armed;        // timer armed afterwards, 0 for none
    };
    const Case cases[] = {
        {VK_RIGHT, "2007-03-17 20:25:00", 0},        {VK_LEFT, "2007-03-17 08:25:00", 0},
        {'F', "2007-03-17 14:25:00", TIMER_GEO_RUN}, {'B', "2007-03-17 14:25:00", TIMER_GEO_RUN},
        {'N', "2007-03-27 12:53:20", TIMER_NOW},     {'X', "2007-03-17 14:25:00", 0},
    };
    for (const int oldKeys : {0, 1})
        for (const Case& c : cases)
        {
            theState.m_nOldKeyNav = oldKeys;
            theState.m_dtCurrent = At(2007, 3, 17, 14, 25);
            FakeGeoNav nav;
            nav.OnNavKey(c.key);
            EXPECT_EQ(Text(nav.pickerDate), oldKeys ? c.date : "2007-03-17 14:25:00") << c.key << " " << oldKeys;
            EXPECT_EQ(nav.Armed(c.armed), oldKeys == 1 && c.armed != 0) << c.key << " " << oldKeys;
        }
    theState.m_nOldKeyNav = 1;
    FakeGeoNav nav;
    nav.OnNavKey(VK_UP);
    EXPECT_EQ(nav.m_dRunStep, 5400.0);
    nav.OnNavKey(VK_DOWN);
    EXPECT_EQ(nav.m_dRunStep, 3600.0);
    nav.OnNavKey('F');
    nav.OnNavKey(VK_RETURN);
    EXPECT_TRUE(nav.timers.empty());
}

}  // namespace
