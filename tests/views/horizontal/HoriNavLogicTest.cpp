// The horizontal navigation driven by hand-fed timer ticks and a fake clock: steps, runs, real
// time, Faster/Slower/Sync, the year bounds, the demo messages, the keys and the place list.

#include "views/horizontal/HoriNavLogic.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/settings/Profile.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"
#include "tests/support/StoredPlaces.h"
#include "tests/views/support/FakeNavForm.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

// The horizontal form's fakes with its place list.
class FakeNav : public viewstest::FakeNavForm<CHoriNavLogic>
{
public:
    // Fills the step table, then runs NavExchange(FALSE) as the form does on set-up;
    // StartsIdleOnTheSharedDate checks the ten names and the selection 3 this leaves.
    FakeNav()
    {
        FillStepTable();
        NavExchange(FALSE);
    }

    // The names the logic added, in order; entry i of this list belongs to slot PlaceSlots()[i].
    std::vector<CString> places;
    // -1 means no entry is selected, which OnLocationChange and the fill tests both rely on.
    int placeSel = -1;

protected:
    void NavClearPlaces() override
    {
        places.clear();
        placeSel = -1;
    }
    void NavAddPlace(const CString& name) override { places.push_back(name); }
    int NavPlaceSelection() const override { return placeSel; }
    // An index past the end selects nothing (-1), so the selection never points beyond the list; a
    // negative index is kept as given.
    void NavSelectPlace(int index) override { placeSel = index < static_cast<int>(places.size()) ? index : -1; }
};

// Builds a local date and time; hour, minute and second default to zero.
COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

std::string Text(const COleDateTime& t)
{
    // A fixed "year-month-day hour:minute:second" string makes mismatches print readably and
    // compares the seconds too.
    return std::string(t.Format("%Y-%m-%d %H:%M:%S"));
}

class HoriNavLogicTest : public viewstest::ViewsTest
{
protected:
    void SetUp() override
    {
        viewstest::ViewsTest::SetUp();
        // Every clock read the logic makes returns m_now, so a test moves real time by adding to
        // m_now before a TIMER_NOW tick.
        SetClockForTesting([this] { return m_now; });
    }
    std::time_t m_now = 1175000000;  // 2007-03-27 12:53:20 UTC
};

// A running flag and a slow interval left in the shared state are reset on construction, so the
// form starts idle at interval 5. The default step is entry 3 (5 minutes, as the next test shows),
// yet both step values start at 240 s.
TEST_F(HoriNavLogicTest, StartsIdleOnTheSharedDate)
{
    theState.m_bHoriRunning = 1;
    theState.m_nHoriRunInterval = 80;
    FakeNav nav;
    // The date comes from the shared state, not from the clock in m_now, which reads 27 March.
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:25:00");
    EXPECT_EQ(nav.m_bSync, 1);
    EXPECT_EQ(nav.m_dSingleStep, 240.0);
    EXPECT_EQ(nav.m_dRunStep, 240.0);
    EXPECT_EQ(theState.m_bHoriRunning, 0);
    EXPECT_EQ(theState.m_nHoriRunInterval, 5);
    ASSERT_EQ(nav.steps.size(), 10u);
    EXPECT_EQ(nav.steps[8], CString("1 Sideral Day"));
    EXPECT_EQ(nav.stepSel, 3);
    // 2592000 s is 30 days of 86400 s, the last and longest step.
    EXPECT_EQ(nav.m_nStepSeconds[9], 2592000);
}

// Entry 3 advances 5 minutes, 14:25 to 14:30. One step updates the form's date, the time picker,
// theState.m_dtCurrent and theSky's broken-down fields, and redraws once.
TEST_F(HoriNavLogicTest, SingleStepsUseTheChosenStep)
{
    FakeNav nav;
    nav.OnStepForward();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:30:00");
    EXPECT_EQ(Text(nav.pickerTime), "2007-03-17 14:30:00");
    EXPECT_EQ(Text(theState.m_dtCurrent), "2007-03-17 14:30:00");
    EXPECT_EQ(theSky.m_nYear, 2007);
    EXPECT_EQ(theSky.m_nHour, 14);
    EXPECT_EQ(theSky.m_nMinute, 30);
    EXPECT_EQ(nav.invalidations, 1);

    nav.stepSel = 8;  // "1 Sideral Day": 23 h 56 min 4 s
    // 14:30 on the 17th minus 23:56:04 gives 14:33:56 on the 16th.
    nav.OnStepBackward();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-16 14:33:56");
    EXPECT_EQ(nav.m_dRunStep, 86164.0) << "with Sync. the run step follows";
}

// With Sync on, each tick reads the list: two 5-minute ticks take 14:25 to 14:35, and after entry
// 6 is selected one tick adds an hour, giving 15:35. OnRunBackward reverses with the timer still
// armed, and one tick returns to 14:35.
TEST_F(HoriNavLogicTest, FastRunMovesOnEachTick)
{
    FakeNav nav;
    nav.OnRunForward();
    // The run timer is armed at theState.m_nHoriRunInterval, here its reset value 5.
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 5u);
    EXPECT_EQ(theState.m_bHoriRunning, 1);
    EXPECT_EQ(nav.invalidations, 0) << "nothing is recomputed before the first tick";
    nav.Tick(TIMER_HORI_RUN);
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:35:00");
    // A new step with Sync. ticked takes effect on the next tick.
    nav.stepSel = 6;
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 15:35:00");

    nav.OnRunBackward();
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:35:00");

    nav.OnStop();
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));
    EXPECT_EQ(theState.m_bHoriRunning, 0);
}

// Without Sync the run keeps the 240 s set at construction, so one tick gives 14:25 plus 4
// minutes, 14:29, although entry 7 is selected. The single step does use entry 7 and adds a day.
TEST_F(HoriNavLogicTest, SyncClearedKeepsTheConstructionRunStep)
{
    FakeNav nav;
    nav.UserTicksSync(0);
    nav.OnRunForward();
    nav.stepSel = 7;
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:29:00") << "240 s, whatever the list shows";
    nav.OnStepForward();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-18 14:29:00") << "single steps use the list";
}

TEST_F(HoriNavLogicTest, FasterAndSlowerWithSync)
{
    FakeNav nav;
    struct Case
    {
        int from;
        bool faster;
        int to;
    };
    // With Sync, Faster halves the interval and Slower doubles it, kept between 5 and
    // HORI_RUN_INTERVAL_MAX. For example 7 halves to 3, which is raised to 5, and Slower from
    // 40000 ends at HORI_RUN_INTERVAL_MAX.
    const Case cases[] = {{20, true, 10},
                          {10, true, 5},
                          {7, true, 5},
                          {5, true, 5},
                          {5, false, 10},
                          {10, false, 20},
                          {20, false, 40},
                          {40000, false, HORI_RUN_INTERVAL_MAX},
                          {HORI_RUN_INTERVAL_MAX, false, HORI_RUN_INTERVAL_MAX}};
    // theState is shared, so each case sets its own start value; nav is not running in this loop,
    // so only the stored interval changes.
    for (const Case& c : cases)
    {
        theState.m_nHoriRunInterval = c.from;
        c.faster ? nav.OnFaster() : nav.OnSlower();
        EXPECT_EQ(theState.m_nHoriRunInterval, c.to) << c.from << (c.faster ? " faster" : " slower");
    }
    // While running the timer is armed again at the new interval.
    theState.m_nHoriRunInterval = 5;
    // While running at 5, Slower re-arms the timer at 10 and Faster re-arms it at 5, without
    // waiting for a tick.
    nav.OnRunForward();
    nav.OnSlower();
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 10u);
    nav.OnFaster();
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 5u);
}

// Without Sync the interval stays and the run step changes instead. Faster doubles it only while
// it is below 20000 s (15000 to 30000, 19999 to 39998, 20000 unchanged), and Slower halves it (240
// to 120 to 60).
TEST_F(HoriNavLogicTest, FasterAndSlowerWithoutSyncChangeTheRunStep)
{
    FakeNav nav;
    nav.UserTicksSync(0);
    nav.m_dRunStep = 15000;
    nav.OnFaster();
    EXPECT_EQ(nav.m_dRunStep, 30000.0);
    nav.OnFaster();
    EXPECT_EQ(nav.m_dRunStep, 30000.0) << "no doubling from 20000 s on";
    nav.m_dRunStep = 20000;
    nav.OnFaster();
    EXPECT_EQ(nav.m_dRunStep, 20000.0) << "20000 s is not below 20000 s";
    nav.m_dRunStep = 19999;
    nav.OnFaster();
    EXPECT_EQ(nav.m_dRunStep, 39998.0);

    nav.m_dRunStep = 240;
    nav.OnSlower();
    EXPECT_EQ(nav.m_dRunStep, 120.0);
    nav.OnSlower();
    EXPECT_EQ(nav.m_dRunStep, 60.0);

    // From 4 s, ten halvings would fall below a second; the step stops at NAV_RUN_STEP_MIN, and
    // the first run tick moves the time by exactly 1 s, from 14:25:00 to 14:25:01.
    nav.m_dRunStep = 4;
    for (int i = 0; i < 10; ++i)
        nav.OnSlower();
    EXPECT_EQ(nav.m_dRunStep, NAV_RUN_STEP_MIN) << "the run never stands still";
    nav.OnRunForward();
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:25:01");
}

// The running timer keeps the interval it was armed with (80) when Sync is cleared, while the
// shared interval is reset to 5; the next OnRunForward re-arms the timer at that 5.
TEST_F(HoriNavLogicTest, ClearingSyncDuringARunKeepsItsInterval)
{
    FakeNav nav;
    theState.m_nHoriRunInterval = 80;
    nav.OnRunForward();
    nav.UserTicksSync(0);
    EXPECT_EQ(theState.m_nHoriRunInterval, 5);
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 80u);
    nav.OnRunForward();
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 5u);
    // Ticking it again takes the list's step as the run step.
    nav.stepSel = 2;
    nav.UserTicksSync(1);
    EXPECT_EQ(nav.m_dRunStep, 60.0);
}

// The shown range starts at 1761. A backward run tick that would leave it lands on 1760-01-01
// 00:00:00, stops the run once and clears the running flag, and a further backward step stays
// there.
TEST_F(HoriNavLogicTest, YearBoundsStopAndClamp)
{
    FakeNav nav;
    nav.UserSetsDate(At(1761, 1, 1, 0, 7));
    nav.OnRunBackward();
    nav.Tick(TIMER_HORI_RUN);
    // 00:07 minus the 5-minute step is 00:02, still inside the range, so the timer stays armed.
    EXPECT_EQ(Text(nav.m_dtDate), "1761-01-01 00:02:00");
    EXPECT_TRUE(nav.Armed(TIMER_HORI_RUN));
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "1760-01-01 00:00:00");
    EXPECT_EQ(Text(nav.pickerDate), "1760-01-01 00:00:00");
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN)) << "the run stops once";
    EXPECT_EQ(theState.m_bHoriRunning, 0);
    EXPECT_EQ(theSky.m_nYear, 1760);
    nav.OnStepBackward();
    EXPECT_EQ(Text(nav.m_dtDate), "1760-01-01 00:00:00");

    // A date set in 1760, here 1 June, is clamped to the same moment. Setting a date also ends
    // real time and disarms TIMER_NOW.
    nav.OnNowAnimation();
    nav.UserSetsDate(At(1760, 6, 1, 12));
    EXPECT_EQ(Text(nav.m_dtDate), "1760-01-01 00:00:00");
    EXPECT_FALSE(nav.Armed(TIMER_NOW));
    EXPECT_EQ(theSky.m_bNowRunning, 0);

    // The first moment of the first year shown is kept.
    nav.UserSetsDate(At(1761, 1, 1, 0, 0));
    EXPECT_EQ(Text(nav.m_dtDate), "1761-01-01 00:00:00");

    // On the upper side, 23:58 plus 5 minutes would pass 9999-01-01 00:00:00, so the run is
    // clamped to that moment and stops there.
    nav.UserSetsDate(At(9998, 12, 31, 23, 58));
    nav.OnRunForward();
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "9999-01-01 00:00:00");
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));
    EXPECT_EQ(theSky.m_nYear, 9999);

    // A run that lands exactly on the upper bound stops there.
    nav.stepSel = 2;  // "1 Minute"
    // OnStepChange takes entry 2 as the step, so 23:59 plus one tick is exactly 9999-01-01
    // 00:00:00; landing on the bound also stops the run.
    nav.OnStepChange();
    nav.UserSetsDate(At(9998, 12, 31, 23, 59));
    nav.OnRunForward();
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "9999-01-01 00:00:00");
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));
}

// OnNowAnimation stops a running navigation, jumps to the clock's moment (UTC here), sets both
// real-time flags and arms TIMER_NOW at 1000. Each tick rereads the clock, so one more second in
// m_now shows 12:53:21 and sets theSky's seconds to 21.
TEST_F(HoriNavLogicTest, RealTimeFollowsTheClock)
{
    FakeNav nav;
    nav.OnRunForward();
    nav.OnNowAnimation();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 12:53:20");
    EXPECT_EQ(nav.Interval(TIMER_NOW), 1000u);
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));
    EXPECT_EQ(nav.m_bRealTime, 1);
    EXPECT_EQ(theSky.m_bNowRunning, 1);
    EXPECT_EQ(theState.m_bHoriRunning, 0);
    m_now += 1;
    nav.Tick(TIMER_NOW);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 12:53:21");
    EXPECT_EQ(theSky.m_dSecond, 21.0);

    // ">" stops the ticks and steps from the moment shown; the real-time flags stay.
    nav.OnStepForward();
    EXPECT_FALSE(nav.Armed(TIMER_NOW));
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 12:58:21");
    EXPECT_EQ(nav.m_bRealTime, 1);

    // "Now" stops everything and shows the clock once.
    m_now += 100;
    // After 100 more seconds the clock reads 12:55:01 (12:53:21 plus 1:40). OnNow shows that
    // moment once and clears both real-time flags.
    nav.OnNow();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 12:55:01");
    EXPECT_EQ(nav.m_bRealTime, 0);
    EXPECT_EQ(theSky.m_bNowRunning, 0);
}

// "Now", real time and its ticks show the place's own time, not the computer's (UTC here).
TEST_F(HoriNavLogicTest, NowIsTheTimeOfThePlace)
{
    theSky.m_dTimeZone = -8.0;  // California, in summer time on 27 March 2007
    theSky.m_nDLSId = DLS_USA;
    FakeNav nav;
    // 12:53:20 UTC at zone -8 with summer time gives 05:53:20, and theSky records the summer hour
    // in m_nDST.
    nav.OnNow();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 05:53:20");
    nav.OnNowAnimation();
    m_now += 1;
    nav.Tick(TIMER_NOW);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 05:53:21");
    EXPECT_EQ(theSky.m_nHour, 5);
    EXPECT_EQ(theSky.m_nDST, 1);

    theSky.m_dTimeZone = 1.0;  // Zurich, in summer time since 25 March
    theSky.m_nDLSId = 215;
    // Zone +1 plus summer time, from 12:53:21 UTC, gives 14:53:21.
    nav.OnNow();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 14:53:21");
    theSky.m_dTimeZone = 9.0;  // Tokyo, no summer time
    theSky.m_nDLSId = DLS_NEVER;
    // Zone +9 without summer time gives 21:53:21.
    nav.OnNow();
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 21:53:21");
}

// The time picker stops TIMER_NOW and takes only its time. Its date part, 2000-01-01, is ignored,
// and the day stays 27 March from the clock. Focusing the date picker then clears both real-time
// flags.
TEST_F(HoriNavLogicTest, PickersStopRealTimeAndTakeTheirValues)
{
    FakeNav nav;
    nav.OnNowAnimation();
    nav.pickerTime = At(2000, 1, 1, 6, 7, 8);
    nav.OnTimeChange();
    EXPECT_FALSE(nav.Armed(TIMER_NOW));
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-27 06:07:08");
    nav.OnDateSetFocus();
    EXPECT_EQ(nav.m_bRealTime, 0);
    EXPECT_EQ(theSky.m_bNowRunning, 0);
}

// OnHoriDemo puts the given hour on the current day with minutes and seconds at zero, and turns
// Sync on in both the member and the check box. It then selects the given step and starts a
// forward run at interval 20; entry 7 makes one tick a whole day.
TEST_F(HoriNavLogicTest, DemoMessagesStartPreparedRuns)
{
    FakeNav nav;
    nav.UserTicksSync(0);
    nav.OnHoriDemo(12, 7);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 12:00:00");
    EXPECT_EQ(nav.m_bSync, 1);
    EXPECT_EQ(nav.checkSync, 1);
    EXPECT_EQ(nav.stepSel, 7);
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 20u);
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-18 12:00:00");

    // OnHoriRun keeps the date and time and runs at interval 5, and one tick now adds a minute,
    // 12:00 to 12:01.
    nav.OnHoriRun(2);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-18 12:00:00") << "date and time kept";
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 5u);
    nav.Tick(TIMER_HORI_RUN);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-18 12:01:00");

    nav.OnHoriStop();
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));
    nav.OnHoriDemo(3, 99);  // a step index outside the list keeps the list as it is
    EXPECT_EQ(nav.stepSel, 2);
}

// With theState.m_nOldKeyNav at 0, neither OnNavKey nor HandleArrowKey acts, and HandleArrowKey
// returns false.
TEST_F(HoriNavLogicTest, KeysActOnlyWithTheOldKeyboardSetting)
{
    FakeNav nav;
    nav.OnNavKey(VK_RIGHT);
    nav.OnNavKey('F');
    EXPECT_FALSE(nav.HandleArrowKey(VK_LEFT));
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:25:00");
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));

    // With it set, Right steps forward and Left steps back through HandleArrowKey, which then
    // returns true. F runs forward, Down and Up act as Slower and Faster, B runs backward, Return
    // stops and N starts real time.
    theState.m_nOldKeyNav = 1;
    nav.OnNavKey(VK_RIGHT);
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:30:00");
    EXPECT_TRUE(nav.HandleArrowKey(VK_LEFT));
    EXPECT_EQ(Text(nav.m_dtDate), "2007-03-17 14:25:00");
    EXPECT_FALSE(nav.HandleArrowKey('F')) << "letters come only through the main frame";
    nav.OnNavKey('F');
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 5u);
    nav.OnNavKey(VK_DOWN);
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 10u);
    nav.OnNavKey(VK_UP);
    EXPECT_EQ(nav.Interval(TIMER_HORI_RUN), 5u);
    nav.OnNavKey('B');
    EXPECT_EQ(nav.m_dRunDirection, -1.0);
    nav.OnNavKey(VK_RETURN);
    EXPECT_FALSE(nav.Armed(TIMER_HORI_RUN));
    nav.OnNavKey('N');
    EXPECT_TRUE(nav.Armed(TIMER_NOW));
    nav.OnNavKey(0);  // an arrow the form already handled arrives as 0
    EXPECT_TRUE(nav.Armed(TIMER_NOW));
}

// Writes one place into theSky's per-slot arrays at the given slot.
void SetSlot(int slot, const char* name, double longitude, double latitude, double zone, int dls)
{
    theSky.m_strLocName[slot] = name;
    theSky.m_dLocLongitude[slot] = longitude;
    theSky.m_dLocLatitude[slot] = latitude;
    theSky.m_dLocTimeZone[slot] = zone;
    theSky.m_nLocDLSId[slot] = dls;
}

// The list leaves out slots named exactly "Empty" and slots at latitude 0, so of the first five
// only slots 0, 3 and 4 are listed. The lower-case "empty" at latitude 40.7 is listed. PlaceSlots
// maps each entry back to its slot, and the selection follows theSky.m_nCitySel 4 to entry 2.
TEST_F(HoriNavLogicTest, PlaceListKeepsTheSlotOfEachEntry)
{
    SetSlot(0, "Zurich", -8.55, 47.37, 1.0, 41);
    SetSlot(1, "Empty", 0.0, 0.0, 0.0, 0);
    SetSlot(2, "Equator", -10.0, 0.0, 0.0, 0);
    SetSlot(3, "empty", 74.0, 40.7, -5.0, 500);
    SetSlot(4, "Sydney", -151.20732, -33.86785, 10.0, 0);
    for (int slot = 5; slot < MAX_LOCATIONS; ++slot)
        SetSlot(slot, "Empty", 0.0, 0.0, 0.0, 0);
    theSky.m_nCitySel = 4;

    FakeNav nav;
    // Filling waits for a one-shot TIMER_FILL_LOCATIONS armed at 10.
    nav.StartFillLocations(ELeftOutPlace::KeepTheSky);
    EXPECT_EQ(nav.Interval(TIMER_FILL_LOCATIONS), 10u);
    nav.Tick(TIMER_FILL_LOCATIONS);
    EXPECT_FALSE(nav.Armed(TIMER_FILL_LOCATIONS)) << "fires once";
    ASSERT_EQ(nav.places.size(), 3u);
    EXPECT_EQ(nav.places[1], CString("empty"));
    EXPECT_EQ(nav.PlaceSlots(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(nav.placeSel, 2) << "the entry of slot 4";
    // Filling leaves theSky's place as the fixture set it, at latitude 90.
    EXPECT_EQ(theSky.m_dLatitude, 90.0) << "filling does not change the place";

    // Entry 1 maps through PlaceSlots to slot 3. That slot is copied into the sky, written to the
    // profile as CITYSEL and redrawn once.
    nav.placeSel = 1;
    nav.OnLocationChange();
    EXPECT_EQ(theSky.m_nCitySel, 3);
    EXPECT_EQ(theSky.m_strLocation, CString("empty"));
    EXPECT_EQ(theSky.m_dLongitude, 74.0);
    EXPECT_EQ(theSky.m_dTimeZone, -5.0);
    EXPECT_EQ(theSky.m_nDLSId, 500);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", -1), 3u);
    EXPECT_EQ(nav.invalidations, 1);

    // The selections -1 and 7 (past the three entries) are ignored: the slot stays 3 and no redraw
    // happens.
    nav.placeSel = -1;
    nav.OnLocationChange();
    nav.placeSel = 7;
    nav.OnLocationChange();
    EXPECT_EQ(theSky.m_nCitySel, 3) << "a position that is no entry changes nothing";
    EXPECT_EQ(nav.invalidations, 1);
}

// The table of the place-list tests: Zurich and Bern listed, an "Empty" slot and Quito on the
// equator left out, every further slot "Empty".
void SetPlacesWithTwoLeftOut()
{
    // Slots 1 and 2 are left out, so only Zurich (slot 0) and Bern (slot 3) are listed, as entries
    // 0 and 1.
    SetSlot(0, "Zurich", -8.55, 47.37, 1.0, 41);
    SetSlot(1, "Empty", 0.0, 0.0, 0.0, 0);
    SetSlot(2, "Quito", 78.5, 0.0, -5.0, 0);
    SetSlot(3, "Bern", -7.44, 46.95, 1.0, 41);
    for (int slot = 4; slot < MAX_LOCATIONS; ++slot)
        SetSlot(slot, "Empty", 0.0, 0.0, 0.0, 0);
}

// Filling the list never names another place than the sky's. At the form's set-up a current slot
// the list leaves out (where a search put the sky) selects no entry and the sky stays; on the
// location editor's return it gives way to the first entry, taken as if chosen.
TEST_F(HoriNavLogicTest, FillingThePlaceListNamesNoOtherPlaceThanTheSky)
{
    // Each row first writes CITYSEL -1, so the written column shows whether the fill saved a
    // choice. KeepTheSky never moves the sky. TakeFirstEntry moves it to entry 0 only when the
    // current slot is left out; it then writes that slot and redraws once.
    const struct
    {
        const char* what;
        ELeftOutPlace leftOut;
        int citySel;
        int entry;  // -1: none selected
        const char* name;
        double longitude, latitude, zone;
        int written;  // CITYSEL afterwards, -1 when not written
    } rows[] = {
        {"set-up, a listed slot", ELeftOutPlace::KeepTheSky, 3, 1, "Bern", -7.44, 46.95, 1.0, -1},
        {"set-up, a slot on the equator", ELeftOutPlace::KeepTheSky, 2, -1, "Quito", 78.5, 0.0, -5.0, -1},
        {"set-up, an \"Empty\" slot", ELeftOutPlace::KeepTheSky, 5, -1, "Empty", 0.0, 0.0, 0.0, -1},
        {"editor, a listed slot", ELeftOutPlace::TakeFirstEntry, 3, 1, "Bern", -7.44, 46.95, 1.0, -1},
        {"editor, a slot on the equator", ELeftOutPlace::TakeFirstEntry, 2, 0, "Zurich", -8.55, 47.37, 1.0, 0},
        {"editor, an \"Empty\" slot", ELeftOutPlace::TakeFirstEntry, 5, 0, "Zurich", -8.55, 47.37, 1.0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        WriteProfileInt("Preferences", "CITYSEL", -1);
        SetPlacesWithTwoLeftOut();
        theSky.m_nCitySel = row.citySel;
        // The sky stands where the start-up, a choice or a search left it.
        theSky.SelectLocation(row.citySel);

        FakeNav nav;
        nav.StartFillLocations(row.leftOut);
        nav.Tick(TIMER_FILL_LOCATIONS);
        ASSERT_EQ(nav.places.size(), 2u);
        EXPECT_EQ(nav.placeSel, row.entry);
        if (row.entry >= 0)
        {
            EXPECT_EQ(nav.places[nav.placeSel], CString(row.name));
        }
        EXPECT_EQ(theSky.m_strLocation, CString(row.name));
        EXPECT_EQ(theSky.m_dLongitude, row.longitude);
        EXPECT_EQ(theSky.m_dLatitude, row.latitude);
        EXPECT_EQ(theSky.m_dTimeZone, row.zone);
        // The value is read back as int, so the -1 written before the fill compares with
        // row.written.
        EXPECT_EQ(static_cast<int>(GetProfileInt("Preferences", "CITYSEL", -1)), row.written);
        EXPECT_EQ(nav.invalidations, row.written >= 0 ? 1 : 0) << "the sky is recomputed when it moves";
    }
}

// The resync takes the stored slot as the current place whether the list offers it or not; for
// one it leaves out the list selects no entry. A later choice in the list takes its place.
TEST_F(HoriNavLogicTest, ResyncTakesTheStoredSlotListedOrNot)
{
    // Each row starts at slot 0 with entry 0 selected, then points theSky.m_nCitySel elsewhere and
    // resyncs. The date comes from theState.m_dtCurrent and the place from the stored slot, even
    // one the list leaves out. CITYSEL is written, and the list selects that slot's entry or none.
    const struct
    {
        const char* what;
        int citySel;
        int entry;
        const char* name;
        double longitude, latitude, zone;
    } rows[] = {
        {"a listed slot", 3, 1, "Bern", -7.44, 46.95, 1.0},
        {"a slot on the equator", 2, -1, "Quito", 78.5, 0.0, -5.0},
        {"an \"Empty\" slot", 5, -1, "Empty", 0.0, 0.0, 0.0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        SetPlacesWithTwoLeftOut();
        theSky.m_nCitySel = 0;
        theSky.SelectLocation(0);
        FakeNav nav;
        nav.FillLocations(ELeftOutPlace::KeepTheSky);
        ASSERT_EQ(nav.placeSel, 0);

        theState.m_dtCurrent = At(2010, 5, 6, 7, 8, 9);
        theSky.m_nCitySel = row.citySel;
        nav.OnHoriResync();
        EXPECT_EQ(Text(nav.m_dtDate), "2010-05-06 07:08:09");
        EXPECT_EQ(nav.placeSel, row.entry);
        EXPECT_EQ(theSky.m_nCitySel, row.citySel);
        EXPECT_EQ(theSky.m_strLocation, CString(row.name));
        EXPECT_EQ(theSky.m_dLongitude, row.longitude);
        EXPECT_EQ(theSky.m_dLatitude, row.latitude);
        EXPECT_EQ(theSky.m_dTimeZone, row.zone);
        EXPECT_EQ(static_cast<int>(GetProfileInt("Preferences", "CITYSEL", -1)), row.citySel);
        EXPECT_EQ(theSky.m_nHour, 7);

        // Choosing entry 0 afterwards moves the sky back to Zurich and rewrites CITYSEL as 0.
        nav.placeSel = 0;
        nav.OnLocationChange();
        EXPECT_EQ(theSky.m_strLocation, CString("Zurich"));
        EXPECT_EQ(theSky.m_nCitySel, 0);
        EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", -1), 0u);
    }
}

// A search finds its hour at the first of the ten first slots where the object stands high in a
// dark sky, "Empty" slots and slots on the equator included; after the resync the sky is that
// slot's and the object stands there as found. Canopus (J2000 RA 6h 23m 57.1s, Dec -52° 41'
// 44") never rises at Zurich or Bern; Vega (18h 36m 56.3s, +38° 47' 01") stands high at Zurich.
TEST_F(HoriNavLogicTest, ResyncAfterASearchShowsTheObjectHighAtTheFoundSlot)
{
    // Right ascension is in hours and declination in degrees, both summed from the sexagesimal
    // values in the comment above.
    constexpr double CANOPUS_RA = 6.0 + 23.0 / 60 + 57.1 / 3600, CANOPUS_DEC = -(52.0 + 41.0 / 60 + 44.0 / 3600);
    constexpr double VEGA_RA = 18.0 + 36.0 / 60 + 56.3 / 3600, VEGA_DEC = 38.0 + 47.0 / 60 + 1.0 / 3600;
    struct Place
    {
        const char* name;
        const char* longitude;
        const char* latitude;
        const char* zone;
    };
    const Place zurich{"Zurich", "-8.5500", "47.3700", "1.0"}, bern{"Bern", "-7.4400", "46.9500", "1.0"},
        quito{"Quito", "78.5000", "0.0000", "-5.0"}, empty{"Empty", "0.0000", "0.0000", "0.0"};
    const struct
    {
        const char* what;
        Place places[3];  // slots 0 to 2; slots 3 and 4 are "Empty"
        double ra, dec;
        int slot;   // where the search finds its hour
        int entry;  // the place list's selection afterwards
    } rows[] = {
        {"an \"Empty\" slot", {zurich, bern, empty}, CANOPUS_RA, CANOPUS_DEC, 2, -1},
        {"a slot on the equator", {zurich, quito, bern}, CANOPUS_RA, CANOPUS_DEC, 1, -1},
        {"a listed slot", {zurich, bern, empty}, VEGA_RA, VEGA_DEC, 0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Slots 0 to 4 are stored as strings through StorePlace and read back into theSky by
        // LoadLocations; slots 3 and 4 are stored as "Empty".
        for (int slot = 0; slot < 5; ++slot)
        {
            const Place& place = slot < 3 ? row.places[slot] : empty;
            velmo::test::StorePlace(slot, place.name, place.longitude, place.latitude, place.zone);
        }
        WriteProfileInt("Preferences", "CITYSEL", 0);
        const CAstroCalc calc;
        calc.LoadLocations(theSky);
        theSky.SelectLocation(0);
        FakeNav nav;
        nav.FillLocations(ELeftOutPlace::KeepTheSky);

        // The search command's steps.
        COleDateTime found;
        int slot = -1;
        // FindVisibleTime fills in the moment and the slot index. Canopus never stands at Zurich
        // or Bern, so it is found at the first slot after them, whether that slot is "Empty" or on
        // the equator.
        calc.FindVisibleTime(row.ra, row.dec, found, slot);
        ASSERT_EQ(slot, row.slot);
        // The search's result reaches the view in this order: slot, entered time, shared date,
        // then the resync.
        theSky.m_nCitySel = slot;
        theSky.SetEnteredTime(found);
        theState.m_dtCurrent = found;
        nav.OnHoriResync();

        const Place& at = row.places[row.slot];
        EXPECT_EQ(nav.placeSel, row.entry);
        EXPECT_EQ(theSky.m_strLocation, CString(at.name));
        EXPECT_EQ(theSky.m_dLongitude, std::atof(at.longitude));
        EXPECT_EQ(theSky.m_dLatitude, std::atof(at.latitude));
        EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", -1), static_cast<UINT>(slot));
        double azimuth = 0.0, altitude = 0.0;
        calc.EquToHor(row.ra, row.dec, azimuth, altitude, theSky);
        // 12 degrees is the height this test demands; it checks that the found moment still holds
        // at the resynced place.
        EXPECT_GT(altitude, 12.0) << "degrees, at " << Text(found);
    }
}

// With no place to list, the list stays empty and the sky keeps its place.
TEST_F(HoriNavLogicTest, AnEmptyPlaceListLeavesTheSkyWhereItIs)
{
    // Only Quito, on the equator, is in slot 0, so no slot is listed. TakeFirstEntry has no first
    // entry to take, so the sky stays at Quito without a redraw, and a resync keeps it there too.
    for (int slot = 0; slot < MAX_LOCATIONS; ++slot)
        SetSlot(slot, "Empty", 0.0, 0.0, 0.0, 0);
    SetSlot(0, "Quito", 78.5, 0.0, -5.0, 0);
    theSky.m_nCitySel = 0;
    theSky.SelectLocation(0);
    FakeNav nav;
    nav.FillLocations(ELeftOutPlace::TakeFirstEntry);
    EXPECT_TRUE(nav.places.empty());
    EXPECT_EQ(nav.placeSel, -1);
    EXPECT_EQ(theSky.m_strLocation, CString("Quito"));
    EXPECT_EQ(nav.invalidations, 0);
    nav.OnHoriResync();
    EXPECT_EQ(theSky.m_strLocation, CString("Quito"));
    EXPECT_EQ(theSky.m_dLongitude, 78.5);
}

TEST_F(HoriNavLogicTest, PlaceListWithEverySlotInUseEndsWithTheLast)
{
    // Every slot has a name and latitude 47.37, so all MAX_LOCATIONS slots are listed, and the
    // last is named "Place 23".
    for (int slot = 0; slot < MAX_LOCATIONS; ++slot)
        SetSlot(slot, ("Place " + std::to_string(slot)).c_str(), -8.55, 47.37, 1.0, 41);
    theSky.m_nCitySel = MAX_LOCATIONS - 1;
    FakeNav nav;
    nav.FillLocations(ELeftOutPlace::KeepTheSky);
    ASSERT_EQ(nav.places.size(), std::size_t(MAX_LOCATIONS));
    EXPECT_EQ(nav.places.back(), CString("Place 23"));
    EXPECT_EQ(nav.PlaceSlots().back(), MAX_LOCATIONS - 1);
    EXPECT_EQ(nav.placeSel, MAX_LOCATIONS - 1) << "the last slot is selected";
    // Choosing entry 0 and then the last entry checks that the mapping holds at both ends of the
    // list.
    nav.placeSel = 0;
    nav.OnLocationChange();
    nav.placeSel = MAX_LOCATIONS - 1;
    nav.OnLocationChange();
    EXPECT_EQ(theSky.m_nCitySel, MAX_LOCATIONS - 1);
    EXPECT_EQ(theSky.m_strLocation, CString("Place 23"));
}

// Sydney in slot 1 is listed as entry 1, so the resync selects entry 1 and takes the hour, 7, from
// theState's date.
TEST_F(HoriNavLogicTest, ResyncTakesTheSharedDateAndPlace)
{
    SetSlot(0, "Zurich", -8.55, 47.37, 1.0, 41);
    SetSlot(1, "Sydney", -151.20732, -33.86785, 10.0, 0);
    FakeNav nav;
    nav.FillLocations(ELeftOutPlace::KeepTheSky);
    theState.m_dtCurrent = At(2010, 5, 6, 7, 8, 9);
    theSky.m_nCitySel = 1;
    nav.OnHoriResync();
    EXPECT_EQ(Text(nav.m_dtDate), "2010-05-06 07:08:09");
    EXPECT_EQ(nav.placeSel, 1);
    EXPECT_EQ(theSky.m_strLocation, CString("Sydney"));
    EXPECT_EQ(theSky.m_nHour, 7);
}

// NeedsSizeWarning compares the form width with the left column width in theState.m_nHoriPane[0].
// A width within 5 of it passes (308 to 318 for 313), and 6 off warns. Small mode or the small
// dialog never warns, even at 63 narrower than the column.
TEST_F(HoriNavLogicTest, SizeWarningOnlyForTheLargeTemplate)
{
    struct Case
    {
        int width;
        int column;  // the left column's width the window chose
        int smallMode;
        int smallDialog;
        bool warn;
    };
    const Case cases[] = {
        {318, 313, 0, 0, false},
        {308, 313, 0, 0, false},
        {319, 313, 0, 0, true},
        {307, 313, 0, 0, true},
        {250, 251, 1, 0, false},
        {250, 313, 0, 1, false},
        // A column widened for a language's table: the form has the width it was given.
        {322, 322, 0, 0, false},
        {313, 322, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        // The cast is needed because m_bSmallMode is stored as a BYTE.
        theState.m_bSmallMode = static_cast<BYTE>(c.smallMode);
        theState.m_nSmallDialog = c.smallDialog;
        theState.m_nHoriPane[0] = c.column;
        EXPECT_EQ(CHoriNavLogic::NeedsSizeWarning(c.width), c.warn) << c.width << " in " << c.column;
    }
}

}  // namespace
