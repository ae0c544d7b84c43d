// The horizontal window headless: its layouts and templates, the panes the navigation form
// invalidates, and a screenshot whose disc, stars and bodies are checked.

#include "views/horizontal/HorizontalView.h"

#include <QImage>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/gdi/GdiQt.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Timers.h"
#include "platform/web/WebLinks.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "tests/platform/ui/RestTesting.h"
#include "tests/platform/ui/UiTestApp.h"
#include "tests/support/RenderPdf.h"
#include "tests/support/UnopenedAddresses.h"
#include "tests/views/support/ViewWindowTest.h"
#include "views/common/ViewMessages.h"
#include "views/horizontal/HoriDaten.h"
#include "views/horizontal/HoriNavigation.h"
#include "views/horizontal/HoriSkyRules.h"
#include "views/horizontal/HoriTable.h"
#include "views/horizontal/HoriView.h"
#include "views/horizontal/InfoDlg.h"
#include "views/moon/MoonView.h"

namespace {

class HorizontalWindowTest : public viewstest::ViewWindowTest<CHorizontalView>
{
protected:
    CHoriNavigation* Navigation() { return dynamic_cast<CHoriNavigation*>(m_view->m_wndInnerSplitter.GetPane(0, 0)); }
};

TEST(HorizontalLayout, PaneSizesAndTemplates)
{
    struct Case
    {
        const char* name;
        int smallMode, smallDialog;
        int width, nav, moon, rows, navIDD, infoIDD;
    };
    const Case cases[] = {
        {"large", 0, 0, 313, 220, 140, 4, IDD_HORI_NAVIGATION, IDD_HORI_INFO},
        {"small screen", 1, 0, 251, 188, 137, 3, IDD_HORI_NAVIGATION_SMALL, IDD_HORI_INFO},
        {"small templates", 0, 1, 313, 220, 140, 4, IDD_HORI_NAVIGATION_SMALL, IDD_HORI_INFO_SMALL},
        {"both", 1, 1, 251, 188, 137, 3, IDD_HORI_NAVIGATION_SMALL, IDD_HORI_INFO_SMALL},
    };
    for (const Case& c : cases)
    {
        const CHoriLayout l = ChooseHoriLayout(c.smallMode, c.smallDialog);
        EXPECT_EQ(l.pane[0], c.width) << c.name;
        EXPECT_EQ(l.pane[1], c.nav) << c.name;
        EXPECT_EQ(l.pane[2], c.moon) << c.name;
        EXPECT_EQ(l.pane[3], 163) << c.name;
        EXPECT_EQ(l.pane[4], 200) << c.name;
        EXPECT_EQ(l.rows, c.rows) << c.name;
        EXPECT_EQ(l.navIDD, c.navIDD) << c.name;
        EXPECT_EQ(l.infoIDD, c.infoIDD) << c.name;
    }
}

TEST_F(HorizontalWindowTest, LargeLayoutBuildsFourRowsAndLocksTheSplitters)
{
    Open(1280, 760);
    EXPECT_EQ(theState.m_nHoriNavIDD, IDD_HORI_NAVIGATION);
    ASSERT_EQ(m_view->m_wndInnerSplitter.GetRowCount(), 4);
    EXPECT_NE(dynamic_cast<CHoriView*>(m_view->m_wndOuterSplitter.GetPane(0, 1)), nullptr);
    EXPECT_NE(dynamic_cast<CMoonView*>(m_view->m_wndInnerSplitter.GetPane(1, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CHoriDaten*>(m_view->m_wndInnerSplitter.GetPane(2, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CInfoDlg*>(m_view->m_wndInnerSplitter.GetPane(3, 0)), nullptr);
    CHoriNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->m_pOuterSplitter, &m_view->m_wndOuterSplitter);
    EXPECT_EQ(nav->m_pInnerSplitter, &m_view->m_wndInnerSplitter);
    EXPECT_TRUE(m_view->m_wndOuterSplitter.IsLocked());
    EXPECT_TRUE(m_view->m_wndInnerSplitter.IsLocked());
    int width = 0, minimum = 0;
    m_view->m_wndOuterSplitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 313);
    // The step list holds the ten steps with "5 Minutes" chosen.
    EXPECT_EQ(nav->m_cbStep.GetCount(), 10);
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 3);
    // "Now" stays hidden and disabled: only a command with its id reaches it.
    EXPECT_FALSE(nav->GetDlgItem(IDC_HORI_NOW)->IsWindowVisible());
    EXPECT_FALSE(nav->GetDlgItem(IDC_HORI_NOW)->IsWindowEnabled());
}

// The info form stands in the left column where that has room for every button's caption, the
// panes above it pressed to what they hold if need be, else in a band under the sky pane; in the
// small layout from its small template. Every button lies whole inside its form and the window,
// none over another, each with room for its caption. The window sizes are what the screens named
// leave a maximised window's view.
TEST_F(HorizontalWindowTest, InfoFormStandsWhereItHasRoom)
{
    ExpectInfoFormPlaces<CInfoDlg, CHoriView>(
        {
            {"800 x 600", 1, 798, 508, false, IDD_HORI_INFO_SMALL},
            {"500 x 1000, tall and narrow", 1, 498, 908, true, IDD_HORI_INFO_SMALL},
            {"1000 x 700", 0, 998, 608, false, IDD_HORI_INFO},
            {"1024 x 768", 0, 1022, 676, true, IDD_HORI_INFO},
            {"1920 x 1080", 0, 1918, 988, true, IDD_HORI_INFO},
        },
        theState.m_nHoriInfoIDD, [](CInfoDlg& info) -> std::vector<CWnd*> {
            return {&info.m_btnDemoNoon,   &info.m_btnDemoMidnight, &info.m_btnDemoSidereal,
                    &info.m_btnDemoMinute, &info.m_btnManual,       &info.m_btnInvite};
        });
}

// A window built in a maximised frame keeps its large layout when the frame is restored to a
// smaller size, as the main frame's small-mode flag turns on: the data table keeps its columns,
// and every control stays within reach at every size, the info form where it has room, also
// when it moves into the band and back a second time.
TEST_F(HorizontalWindowTest, ARestoredFrameKeepsTheLayoutAndEveryControlInReach)
{
    // A restored frame keeps its title bar: 1000 x 700 leaves the view 600 pixels, 800 x 600
    // 500, where the Moon pane gives up the bottom of its picture to the controls and the
    // table's rows.
    ExpectColumnInReachWhenRestored<CInfoDlg, CHoriNavigation>(
        {{"1000 x 700", 998, 600, false, true},
         {"800 x 600", 798, 500, false, false},
         {"maximised again", 1918, 988, true, true},
         {"1000 x 700 again", 998, 600, false, true},
         {"maximised once more", 1918, 988, true, true}},
        HORI_TABLE_MIN_HEIGHT, [](CInfoDlg& info) -> std::vector<CWnd*> {
            return {&info.m_btnDemoNoon,   &info.m_btnDemoMidnight, &info.m_btnDemoSidereal,
                    &info.m_btnDemoMinute, &info.m_btnManual,       &info.m_btnInvite};
        });
    EXPECT_EQ(theState.m_nHoriInfoIDD, IDD_HORI_INFO) << "the large layout's form";
}

// The time picker is wide enough for its widest time ("12:59:59 PM"); the "Now Animation"
// button beside it gives up the room and still holds its caption.
void ExpectTimePickerFits(CHoriNavigation* nav)
{
    ASSERT_NE(nav, nullptr);
    auto* picker = static_cast<CDateTimeCtrl*>(nav->GetDlgItem(IDC_HORI_TIME));
    CWnd* beside = nav->GetDlgItem(IDC_HORI_NOW_ANIMATION);
    SIZE ideal{};
    ASSERT_TRUE(picker->GetIdealSize(&ideal));
    CRect pickerRect, besideRect;
    picker->GetWindowRect(&pickerRect);
    beside->GetWindowRect(&besideRect);
    EXPECT_GE(pickerRect.Width(), ideal.cx);
    EXPECT_LT(pickerRect.right, besideRect.left);
    CClientDC dc(beside);
    CSaveDC saved(dc);
    dc.SelectObject(beside->GetFont());
    EXPECT_LE(dc.GetTextExtent(CString("Now Animation")).cx + 8, besideRect.Width());
}

TEST_F(HorizontalWindowTest, TimePickerShowsItsWidestTimeWholeLarge)
{
    Open(1280, 760);
    ExpectTimePickerFits(Navigation());
}

TEST_F(HorizontalWindowTest, TimePickerShowsItsWidestTimeWholeSmall)
{
    theState.m_bSmallMode = 1;
    Open(800, 560);
    ExpectTimePickerFits(Navigation());
}

TEST_F(HorizontalWindowTest, SmallLayoutTemplatesAndColumn)
{
    theState.m_bSmallMode = 1;
    Open(800, 560);
    EXPECT_EQ(theState.m_nHoriNavIDD, IDD_HORI_NAVIGATION_SMALL);
    EXPECT_EQ(theState.m_nHoriPane[0], 251);
    EXPECT_EQ(m_boxes, 0) << "no size warning in the small layout";
}

TEST_F(HorizontalWindowTest, AStepInvalidatesTheSkyMoonAndDataPanesWhole)
{
    for (const int small : {0, 1})
    {
        SCOPED_TRACE(small ? "small layout" : "large layout");
        theState.m_bSmallMode = small;
        small ? Open(800, 560) : Open(1280, 760);
        CHoriNavigation* nav = Navigation();
        ASSERT_NE(nav, nullptr);
        Screenshot();  // every pane painted once
        CRect update;
        CWnd* sky = m_view->SkyPane();
        EXPECT_FALSE(sky->GetUpdateRect(&update));
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HORI_STEP_FWD, BN_CLICKED),
                         reinterpret_cast<LPARAM>(nav->GetDlgItem(IDC_HORI_STEP_FWD)->GetSafeHwnd()));
        ExpectWhollyInvalid(sky, "sky");
        ExpectWhollyInvalid(m_view->m_wndInnerSplitter.GetPane(1, 0), "moon");
        ExpectWhollyInvalid(m_view->m_wndInnerSplitter.GetPane(2, 0), "data");
        // The info form, in the column's last row or in the band under the sky pane.
        CWnd* info = small ? m_view->BandPane() : m_view->m_wndInnerSplitter.GetPane(3, 0);
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->GetUpdateRect(&update)) << "the info form is not repainted";
        m_view->DestroyWindow();  // the view deletes itself
        m_view = nullptr;
        m_frame.DestroyWindow();
        PumpEvents();
    }
}

// A year typed into the date picker before 1761 reaches the form, which shows 1760's first
// moment and computes the sky for it.
TEST_F(HorizontalWindowTest, AYearTypedBefore1761BecomesTheFirstMomentOf1760)
{
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    nav->GetDlgItem(IDC_HORI_DATE)->SetFocus();
    PumpEvents();
    TypeKeyAtFocus(Qt::Key_Left);  // round to the year
    for (const char digit : std::string("1700"))
        TypeKeyAtFocus(static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')), QString(QChar(digit)));
    PumpEvents();
    EXPECT_EQ(nav->m_dtDate, COleDateTime(1760, 1, 1, 0, 0, 0));
    COleDateTime shown;
    ASSERT_TRUE(static_cast<CDateTimeCtrl*>(nav->GetDlgItem(IDC_HORI_DATE))->GetTime(shown));
    EXPECT_EQ(shown, COleDateTime(1760, 1, 1, 0, 0, 0));
    EXPECT_EQ(theSky.m_nYear, 1760);
    EXPECT_EQ(theSky.m_nMonth, 1);
    EXPECT_EQ(theSky.m_nDay, 1);
    EXPECT_EQ(theSky.m_nHour, 0);
}

// Two quick clicks on ">" are two steps, as two slow ones are.
TEST_F(HorizontalWindowTest, ADoubleClickOnTheStepButtonStepsTwice)
{
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    QWidget* forward = nav->GetDlgItem(IDC_HORI_STEP_FWD)->GetWidget();
    const COleDateTime start = nav->m_dtDate;
    ClickWidget(forward);
    const COleDateTimeSpan step = nav->m_dtDate - start;
    ASSERT_GT(step.GetTotalSeconds(), 0.0);
    DoubleClickWidget(forward);
    EXPECT_EQ((nav->m_dtDate - start).GetTotalSeconds(), 3 * step.GetTotalSeconds());
}

TEST_F(HorizontalWindowTest, DemoMessageStartsARunThatTicks)
{
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    m_frame.SendMessageToDescendants(UWM_HORI_DEMO, 12, 7, TRUE);
    EXPECT_EQ(m_timers.Interval(nav->GetSafeHwnd(), TIMER_HORI_RUN), 20u);
    const COleDateTime before = nav->m_dtDate;
    m_timers.Advance(20);
    EXPECT_EQ(nav->m_dtDate.GetDay(), (before + COleDateTimeSpan(1, 0, 0, 0)).GetDay());
    m_frame.SendMessageToDescendants(UWM_HORI_STOP, 0, 0, TRUE);
    EXPECT_FALSE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HORI_RUN));
}

TEST_F(HorizontalWindowTest, PointerRepaintsAtMostOnceASecondAndAClickStopsTheRun)
{
    std::time_t now = 1175000000;
    SetClockForTesting([&] { return now; });
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    CWnd* sky = m_view->m_wndOuterSplitter.GetPane(0, 1);
    ASSERT_NE(nav, nullptr);
    Screenshot();
    CRect update;
    auto move = [&](int x, int y) { sky->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
    move(10, 10);
    EXPECT_TRUE(sky->GetUpdateRect(&update));
    EXPECT_EQ(theState.m_nMouseX, 10);
    sky->ValidateRect(nullptr);
    move(11, 10);
    EXPECT_FALSE(sky->GetUpdateRect(&update)) << "same second";
    now += 1;
    nav->OnRunForward();
    move(12, 10);
    EXPECT_FALSE(sky->GetUpdateRect(&update)) << "not during a fast run";

    // A click on empty sky stops the run and clears the selection.
    theState.m_nSelStar = 5;
    sky->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HORI_RUN));
    EXPECT_EQ(theState.m_bHoriRunning, 0);
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_TRUE(sky->GetUpdateRect(&update));
}

TEST_F(HorizontalWindowTest, InfoFormButtonsRunDemosAndOpenTheirAddresses)
{
    std::vector<CString> opened;
    SetUrlOpener([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    CWnd* info = m_view->m_wndInnerSplitter.GetPane(3, 0);
    ASSERT_NE(nav, nullptr);
    auto click = [&](int id) {
        info->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(info->GetDlgItem(id)->GetSafeHwnd()));
    };
    const COleDateTime before = nav->m_dtDate;
    click(IDC_INFO_DEMO_MINUTE);
    EXPECT_EQ(theState.m_nHoriRunInterval, 5);
    EXPECT_EQ(nav->m_bSync, 1);
    EXPECT_TRUE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HORI_RUN));  // 5 ms, held at the timers' minimum
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 2);
    EXPECT_EQ(nav->m_dtDate, before) << "date and time kept";
    click(IDC_INFO_DEMO_SIDEREAL);
    EXPECT_EQ(nav->m_dtDate.GetHour(), 3);
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 8);
    EXPECT_EQ(m_timers.Interval(nav->GetSafeHwnd(), TIMER_HORI_RUN), 20u);

    theState.m_bWebOpened = 0;
    click(IDC_INFO_MANUAL);
    EXPECT_EQ(theState.m_bWebOpened, 1);
    click(IDC_INFO_INVITE);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(std::string(opened[0]).find("/html/locsearchmanual.php"), std::string::npos);
    EXPECT_EQ(std::string(opened[1]).rfind("mailto:", 0), 0u);
    EXPECT_EQ(InfoManualAddress(), CString("http://127.0.0.1:8080/html/locsearchmanual.php"));

    // Another server in the settings: the manual and the invitation's download link name it.
    WriteProfileString("Online", "Host", "sky.example.org");
    WriteProfileInt("Online", "Port", 9090);
    click(IDC_INFO_MANUAL);
    click(IDC_INFO_INVITE);
    SetUrlOpener({});
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[2], CString("http://sky.example.org:9090/html/locsearchmanual.php"));
    EXPECT_NE(opened[3].Str().find("link%3A%20http%3A%2F%2Fsky.example.org%3A9090%0A%0APS"), std::string::npos)
        << opened[3].Str();
    EXPECT_EQ(opened[3].Str().find("127.0.0.1"), std::string::npos) << opened[3].Str();
}

TEST_F(HorizontalWindowTest, InfoFormButtonsWithNothingToOpenThemNameTheAddressInABox)
{
    velmo::test::UnopenedAddresses unopened;
    Open(1280, 760);
    CWnd* info = m_view->m_wndInnerSplitter.GetPane(3, 0);
    for (int id : {IDC_INFO_MANUAL, IDC_INFO_INVITE})
        info->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(info->GetDlgItem(id)->GetSafeHwnd()));
    EXPECT_EQ(unopened.m_boxes, (std::vector<std::string>{unopened.Told(InfoManualAddress().Str()),
                                                          unopened.Told(InviteMailLink().Str())}));
    EXPECT_EQ(theState.m_bWebOpened, 1);
}

TEST_F(HorizontalWindowTest, ScreenshotShowsTheDiscStarsAndBodies)
{
    theState.m_catalog.Fill();
    theState.m_nVisibleStars = theState.m_catalog.SetMagnitudeLimit(5.0);
    theState.m_nShowConst = 1;
    theState.m_bAziGrid = 1;
    // Zurich on a March evening: night, the Moon and Saturn up.
    theSky.m_dLongitude = -8.55;
    theSky.m_dLatitude = 47.37;
    theSky.m_dTimeZone = 1.0;
    theState.m_dtCurrent = COleDateTime(2007, 3, 1, 21, 0, 0);
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    m_frame.SendMessageToDescendants(UWM_HORI_STOP, 0, 0, TRUE);  // recomputes the sky
    ASSERT_LT(theSky.m_dAltitude[BODY_SUN], -15.0);

    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString::fromUtf8(VELMO_BINARY_DIR "/views_horizontal_window.png"));

    CRect skyRect;
    CWnd* sky = m_view->m_wndOuterSplitter.GetPane(0, 1);
    sky->GetWindowRect(&skyRect);
    m_view->ScreenToClient(&skyRect);
    const CDiscGeometry d = DiscGeometry(skyRect.Width(), skyRect.Height());
    auto at = [&](int x, int y) { return GdiRgbToColor(shot.pixel(skyRect.left + x, skyRect.top + y)); };
    EXPECT_EQ(at(d.cx, d.cy - d.R), RGB(255, 255, 255)) << "the disc's rim";
    EXPECT_EQ(at(2, 2), RGB(0, 0, 0)) << "black outside the disc";

    // Stars: coloured points inside the disc; bodies: each glyph colour above the horizon.
    const CAstroCalc calc;
    std::set<COLORREF> colours;
    int starPixels = 0;
    for (int y = -d.R + 1; y < d.R; ++y)
        for (int x = -d.R + 1; x < d.R; ++x)
        {
            if (x * x + y * y >= (d.R - 2) * (d.R - 2))
                continue;
            const COLORREF c = at(d.cx + x, d.cy + y);
            colours.insert(c);
            if (c == RGB(255, 255, 255) || c == RGB(146, 255, 208) || c == RGB(255, 225, 60) ||
                c == RGB(128, 128, 255) || c == RGB(246, 116, 52))
                ++starPixels;
        }
    EXPECT_GT(starPixels, 200);
    for (const int body : {BODY_MARS, BODY_JUPITER, BODY_SATURN})
    {
        if (theSky.m_dAltitude[body] > 5.0)
        {
            EXPECT_TRUE(colours.count(calc.PlanetColor(body))) << "body " << body;
        }
    }
    EXPECT_TRUE(colours.count(RGB(70, 70, 255))) << "figure lines";
    EXPECT_TRUE(colours.count(RGB(50, 120, 50))) << "azimuth rings";
}

}  // namespace

namespace {

// "Print" during a fast run stops the run and prints one portrait page, whatever orientation
// the dialog had; the date shown stays.
TEST_F(HorizontalWindowTest, PrintStopsTheRunAndPrintsOnePortraitPage)
{
    Open(1280, 760);
    CHoriNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    nav->OnRunForward();
    ASSERT_TRUE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HORI_RUN));
    m_timers.Advance(m_timers.Interval(nav->GetSafeHwnd(), TIMER_HORI_RUN));
    const COleDateTime shown = nav->m_dtDate;

    const PdfPageInfo info = PrintedPdfPageInfo([&] {
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HORI_PRINT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(nav->GetDlgItem(IDC_HORI_PRINT)->GetSafeHwnd()));
    });
    EXPECT_FALSE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HORI_RUN));
    EXPECT_EQ(theState.m_bHoriRunning, 0);
    EXPECT_EQ(nav->m_dtDate, shown);
    EXPECT_EQ(m_boxes, 0);
    EXPECT_EQ(info.pages, 1);
    EXPECT_LT(info.width, info.height) << "portrait";
}

}  // namespace
