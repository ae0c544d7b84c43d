// The heliocentric navigation driven by hand-fed timer ticks: the zoom rows of "Closer" and
// "Farther", "Faster" and "Slower" by 2, the two demonstrations and a message that is neither,
// the keypad keys and the pane areas. The engine's shared behaviour is covered with the other
// forms.

#include "views/heliocentric/HelioNavLogic.h"

#include "platform/ui/WinMessages.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/views/support/FakeNavForm.h"
#include "tests/views/support/ViewsTestSupport.h"
#include "views/common/ViewMessages.h"

namespace {

using FakeHelioNav = viewstest::FakeSkyNavForm<CHelioNavLogic>;

std::string Text(const COleDateTime& t)
{
    return std::string(t.Format("%Y-%m-%d %H:%M:%S"));
}

class HelioNavLogicTest : public viewstest::ViewsTest
{
protected:
    void SetUp() override
    {
        viewstest::ViewsTest::SetUp();
        theState.m_nHelioZoom = HELIO_ZOOM_START;
    }
};

TEST(HelioZoom, CloserAndFartherSequencesFromFifty)
{
    const int closer[] = {56, 63, 71, 80, 90, 101, 114, 128, 144, 162, 183, 206, 232, 250, 250};
    int zoom = HELIO_ZOOM_START;
    for (const int want : closer)
    {
        zoom = HelioZoomCloser(zoom);
        EXPECT_EQ(zoom, want);
    }
    const int farther[] = {44, 38, 33, 29, 25, 22, 19, 16, 14, 12, 12};
    zoom = HELIO_ZOOM_START;
    for (const int want : farther)
    {
        zoom = HelioZoomFarther(zoom);
        EXPECT_EQ(zoom, want);
    }
}

TEST(HelioZoom, EdgesOfTheRange)
{
    struct Case
    {
        const char* name;
        int from;
        int closer;
        int farther;
    };
    const Case cases[] = {
        {"least", 12, 13, 12},
        {"one above the least", 13, 14, 12},
        {"the outer demonstration's 11", 11, 12, 12},
        {"largest", 250, 250, 221},
        {"zero from a damaged state", 0, 12, 12},
        {"far beyond the range", 2000000000, 250, 250},
        {"negative", -40, 12, 12},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(HelioZoomCloser(c.from), c.closer) << c.name;
        EXPECT_EQ(HelioZoomFarther(c.from), c.farther) << c.name;
    }
}

TEST_F(HelioNavLogicTest, ZoomRepaintsWithoutTouchingTheRun)
{
    FakeHelioNav nav;
    nav.OnRunForward();
    nav.OnCloser();
    EXPECT_EQ(theState.m_nHelioZoom, 56);
    EXPECT_EQ(nav.invalidations, 1);
    EXPECT_TRUE(nav.Armed(TIMER_HELIO_RUN)) << "the run goes on at the new scale";
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:25:00") << "nothing moved";
    theState.m_nHelioZoom = HELIO_ZOOM_MIN;
    nav.OnFarther();
    EXPECT_EQ(theState.m_nHelioZoom, HELIO_ZOOM_MIN);
    EXPECT_EQ(nav.invalidations, 2) << "at the bound the panes still repaint";
}

TEST_F(HelioNavLogicTest, StartsOnOneHourAndRunsOnItsOwnTimer)
{
    FakeHelioNav nav;
    EXPECT_EQ(nav.stepSel, HELIO_DEFAULT_STEP);
    ASSERT_EQ(nav.steps.size(), 9u);
    EXPECT_EQ(nav.steps[HELIO_DEFAULT_STEP], CString("1 Hour"));
    nav.OnRunForward();
    EXPECT_EQ(nav.Interval(TIMER_HELIO_RUN), 5u);
    EXPECT_FALSE(nav.Armed(TIMER_GEO_RUN));
    nav.Tick(TIMER_HELIO_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 15:25:00");
    nav.OnHelioStop();
    EXPECT_TRUE(nav.timers.empty());
}

TEST_F(HelioNavLogicTest, FasterDoublesTenTimesAndSlowerHalves)
{
    struct Case
    {
        const char* name;
        int row;
        int faster;
        int slower;
        double runStep;
        int sync;
    };
    const Case cases[] = {
        {"1 Hour, ten doublings accepted", 3, 10, 0, 3600.0 * 1024, 0},
        {"1 Hour, the eleventh ignored", 3, 11, 0, 3600.0 * 1024, 0},
        {"28 Days, Faster does nothing", 7, 1, 0, 2419200.0, 1},
        {"180 Days, Faster does nothing", 8, 1, 0, 15552000.0, 1},
        {"1 Hour, Slower once", 3, 0, 1, 1800.0, 0},
        {"1 Hour, twelve Slower held at a second", 3, 0, 12, NAV_RUN_STEP_MIN, 0},
    };
    for (const Case& c : cases)
    {
        FakeHelioNav nav;
        nav.UserPicksStep(c.row);
        for (int i = 0; i < c.faster; ++i)
            nav.OnFaster();
        for (int i = 0; i < c.slower; ++i)
            nav.OnSlower();
        EXPECT_DOUBLE_EQ(nav.m_dRunStep, c.runStep) << c.name;
        EXPECT_EQ(nav.checkSync, c.sync) << c.name;
    }
}

TEST_F(HelioNavLogicTest, DemonstrationsSetHourZoomAndStepThenRun)
{
    struct Case
    {
        const char* name;
        WPARAM demo;
        const char* start;
        int zoom;
        int row;
        const char* firstTick;
    };
    const Case cases[] = {
        {"inner planets", HELIO_DEMO_INNER, "2010-03-15 01:00:00", 240, 4, "2010-03-15 07:00:00"},
        {"outer planets", HELIO_DEMO_OUTER, "2010-03-15 02:00:00", 11, 6, "2010-03-22 02:00:00"},
    };
    for (const Case& c : cases)
    {
        theState.m_nHelioZoom = HELIO_ZOOM_START;
        FakeHelioNav nav;
        nav.UserSetsMoment(COleDateTime(2010, 3, 15, 14, 37, 20));
        nav.UserTicksSync(0);
        const int repaints = nav.invalidations;
        nav.OnHelioDemo(c.demo);
        EXPECT_EQ(Text(nav.pickerDate), c.start) << c.name;
        EXPECT_EQ(Text(nav.pickerTime), c.start) << c.name;
        EXPECT_EQ(nav.checkSync, 1) << c.name;
        EXPECT_EQ(theState.m_nHelioZoom, c.zoom) << c.name;
        EXPECT_EQ(nav.stepSel, c.row) << c.name;
        EXPECT_EQ(nav.Interval(TIMER_HELIO_RUN), 5u) << c.name;
        EXPECT_EQ(nav.invalidations, repaints) << c.name << ": nothing recomputed before the first tick";
        nav.Tick(TIMER_HELIO_RUN);
        EXPECT_EQ(Text(nav.m_dtDate), c.firstTick) << c.name;
        EXPECT_EQ(theSky.m_nHour, nav.m_dtDate.GetHour()) << c.name;
    }
}

TEST_F(HelioNavLogicTest, OtherDemonstrationNumbersDoNothing)
{
    for (const WPARAM demo : {WPARAM(0), WPARAM(3), WPARAM(23), WPARAM(24), WPARAM(1000)})
    {
        theState.m_nHelioZoom = HELIO_ZOOM_START;
        FakeHelioNav nav;
        nav.UserSetsMoment(COleDateTime(2010, 3, 15, 14, 37, 20));
        nav.OnHelioDemo(demo);
        EXPECT_EQ(Text(nav.pickerDate), "2010-03-15 14:37:20") << demo;
        EXPECT_EQ(theState.m_nHelioZoom, HELIO_ZOOM_START) << demo;
        EXPECT_EQ(nav.stepSel, HELIO_DEFAULT_STEP) << demo;
        EXPECT_TRUE(nav.timers.empty()) << demo;
    }
}

TEST_F(HelioNavLogicTest, KeypadKeysZoomOnlyWithTheOldKeyboardSetting)
{
    struct Case
    {
        int oldKeys;
        UINT key;
        int zoom;
    };
    const Case cases[] = {
        {0, VK_ADD, 50}, {0, VK_SUBTRACT, 50}, {1, VK_ADD, 56}, {1, VK_SUBTRACT, 44}, {1, 'Z', 50},
    };
    for (const Case& c : cases)
    {
        theState.m_nOldKeyNav = c.oldKeys;
        theState.m_nHelioZoom = HELIO_ZOOM_START;
        FakeHelioNav nav;
        nav.OnNavKey(c.key);
        EXPECT_EQ(theState.m_nHelioZoom, c.zoom) << c.oldKeys << " " << c.key;
    }
    theState.m_nOldKeyNav = 1;
    FakeHelioNav nav;
    nav.OnNavKey(VK_UP);
    EXPECT_EQ(nav.m_dRunStep, 7200.0) << "the arrows keep the form's own factor";
    nav.OnNavKey('F');
    EXPECT_TRUE(nav.Armed(TIMER_HELIO_RUN));
    nav.OnNavKey(VK_RETURN);
    EXPECT_TRUE(nav.timers.empty());
}

}  // namespace
