// The heliocentric window headless: its layouts and templates, the pane areas the navigation
// form repaints, the info form's buttons, the resynchronisation it ignores, and a screenshot at
// 1600 x 1000 checked for the Sun, the orbits and the glyphs.

#include "views/heliocentric/HeliocentricView.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/gdi/GdiQt.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Shell.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/support/RenderPdf.h"
#include "tests/support/UnopenedAddresses.h"
#include "tests/views/support/ViewWindowTest.h"
#include "views/common/ViewMessages.h"
#include "views/heliocentric/HelioDaten.h"
#include "views/heliocentric/HelioInfoDlg.h"
#include "views/heliocentric/HelioNavigation.h"
#include "views/heliocentric/HelioPlan.h"
#include "views/heliocentric/HelioTable.h"
#include "views/heliocentric/HelioView.h"
#include "views/moon/MoonView.h"

namespace {

// The info form's own handler of the control colours.
struct CHelioInfoColours : CHelioInfoDlg
{
    using CHelioInfoDlg::GetThisMessageMap;
    using CHelioInfoDlg::OnCtlColor;
};
static_assert(std::is_same_v<decltype(&CHelioInfoColours::OnCtlColor), HBRUSH (CHelioInfoDlg::*)(CDC*, CWnd*, UINT)>);

class HeliocentricWindowTest : public viewstest::ViewWindowTest<CHeliocentricView>
{
protected:
    void SetUp() override
    {
        viewstest::ViewWindowTest<CHeliocentricView>::SetUp();
        theState.m_nHelioZoom = 50;
    }
    CHelioNavigation* Navigation() { return dynamic_cast<CHelioNavigation*>(m_view->m_wndInnerSplitter.GetPane(0, 0)); }
    CWnd* Orbit() { return m_view->m_wndOuterSplitter.GetPane(0, 1); }

    static void Click(CWnd* form, int id)
    {
        form->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(form->GetDlgItem(id)->GetSafeHwnd()));
    }
};

TEST(HeliocentricLayout, ColumnPaneHeightsAndTemplates)
{
    struct Case
    {
        const char* name;
        int smallMode, smallDialog;
        int width, nav, moon, navIDD, infoIDD, rows;
    };
    const Case cases[] = {
        {"large", 0, 0, 313, 218, 140, IDD_HELIO_NAVIGATION, IDD_HELIO_INFO, 4},
        {"small screen", 1, 0, 251, 192, 140, IDD_HELIO_NAVIGATION_SMALL, IDD_HELIO_INFO, 3},
        {"small templates", 0, 1, 313, 218, 140, IDD_HELIO_NAVIGATION_SMALL, IDD_HELIO_INFO_SMALL, 4},
        {"both", 1, 1, 251, 192, 140, IDD_HELIO_NAVIGATION_SMALL, IDD_HELIO_INFO_SMALL, 3},
    };
    for (const Case& c : cases)
    {
        const CHelioLayout l = ChooseHelioLayout(c.smallMode, c.smallDialog);
        EXPECT_EQ(l.colWidth, c.width) << c.name;
        EXPECT_EQ(l.pane[0], c.nav) << c.name;
        EXPECT_EQ(l.pane[1], c.moon) << c.name;
        EXPECT_EQ(l.pane[2], 163) << c.name;
        EXPECT_EQ(l.pane[3], 200) << c.name;
        EXPECT_EQ(l.navIDD, c.navIDD) << c.name;
        EXPECT_EQ(l.infoIDD, c.infoIDD) << c.name;
        EXPECT_EQ(l.rows, c.rows) << c.name;
    }
}

TEST_F(HeliocentricWindowTest, LargeLayoutBuildsFourRowsAndLocksTheSplitters)
{
    Open(1024, 740);
    EXPECT_EQ(theState.m_nHelioNavIDD, IDD_HELIO_NAVIGATION);
    EXPECT_EQ(theState.m_nHelioInfoIDD, IDD_HELIO_INFO);
    EXPECT_EQ(theState.m_nHelioColWidth, 313);
    ASSERT_EQ(m_view->m_wndInnerSplitter.GetRowCount(), 4);
    EXPECT_NE(dynamic_cast<CHelioView*>(Orbit()), nullptr);
    EXPECT_NE(dynamic_cast<CMoonView*>(m_view->m_wndInnerSplitter.GetPane(1, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CHelioDaten*>(m_view->m_wndInnerSplitter.GetPane(2, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CHelioInfoDlg*>(m_view->m_wndInnerSplitter.GetPane(3, 0)), nullptr);
    CHelioNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->m_pOuterSplitter, &m_view->m_wndOuterSplitter);
    EXPECT_EQ(nav->m_pInnerSplitter, &m_view->m_wndInnerSplitter);
    EXPECT_TRUE(m_view->m_wndOuterSplitter.IsLocked());
    EXPECT_TRUE(m_view->m_wndInnerSplitter.IsLocked());
    int width = 0;
    int minimum = 0;
    m_view->m_wndOuterSplitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 313);
    int height = 0;
    m_view->m_wndInnerSplitter.GetRowInfo(0, height, minimum);
    EXPECT_EQ(height, 218);
    EXPECT_EQ(nav->m_cbStep.GetCount(), 9);
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 3) << "\"1 Hour\"";
    EXPECT_FALSE(nav->GetDlgItem(IDC_NAV_NOW)->IsWindowVisible());
    EXPECT_TRUE(nav->GetDlgItem(IDC_NAV_CLOSER)->IsWindowVisible());
    CWnd* info = m_view->m_wndInnerSplitter.GetPane(3, 0);
    EXPECT_FALSE(info->GetDlgItem(IDC_HELIO_DEMO_SIDEREAL)->IsWindowVisible());
    // Its own map binds the control colours, and they are the framework's.
    bool ownColours = false;
    for (const AFX_MSGMAP_ENTRY* e = CHelioInfoColours::GetThisMessageMap()->lpEntries; e->pfn; ++e)
        ownColours = ownColours || e->nMessage == WM_CTLCOLOR;
    EXPECT_TRUE(ownColours);
    CWnd* manual = info->GetDlgItem(IDC_HELIO_MANUAL);
    EXPECT_EQ(info->SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(manual->GetSafeHwnd())),
              m_frame.SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(manual->GetSafeHwnd())));
    EXPECT_TRUE(info->GetDlgItem(IDC_HELIO_DEMO_INNER)->IsWindowVisible());

    // The areas the form repaints are the panes' places: a border of 2 pixels, bars of 7.
    Screenshot();
    EXPECT_EQ(nav->m_rcOrbit.left, 322);
    EXPECT_EQ(nav->m_rcMoon, CRect(2, 227, 315, 367));
    EXPECT_EQ(nav->m_rcData, CRect(2, 374, 315, 537));
}

// The info form stands in the left column where that has room for every button's caption, the
// panes above it pressed to what they hold if need be, else in a band under the orbit plan; in
// the small layout from its small template. Every button lies whole inside its form and the
// window, none over another, each with room for its caption. The window sizes are what the
// screens named leave a maximised window's view.
TEST_F(HeliocentricWindowTest, InfoFormStandsWhereItHasRoom)
{
    ExpectInfoFormPlaces<CHelioInfoDlg, CHelioView>(
        {
            {"800 x 600", 1, 798, 508, false, IDD_HELIO_INFO_SMALL},
            {"500 x 1000, tall and narrow", 1, 498, 908, true, IDD_HELIO_INFO_SMALL},
            {"1000 x 700", 0, 998, 608, true, IDD_HELIO_INFO},
            {"1024 x 768", 0, 1022, 676, true, IDD_HELIO_INFO},
        },
        theState.m_nHelioInfoIDD, [](CHelioInfoDlg& info) -> std::vector<CWnd*> {
            return {&info.m_btnInnerDemo, &info.m_btnOuterDemo, &info.m_btnManual};
        });
}

// A window built in a maximised frame keeps its large layout when the frame is restored to a
// smaller size, as the main frame's small-mode flag turns on: the data table keeps its columns,
// and every control stays within reach at every size, the info form where it has room, also
// when it moves into the band and back a second time.
TEST_F(HeliocentricWindowTest, ARestoredFrameKeepsTheLayoutAndEveryControlInReach)
{
    // A restored frame keeps its title bar: 1000 x 700 leaves the view 600 pixels, 800 x 600
    // 500, where the Moon pane gives up the bottom of its picture to the controls and the
    // table's rows.
    ExpectColumnInReachWhenRestored<CHelioInfoDlg, CHelioNavigation>(
        {{"1000 x 700", 998, 600, true, true},
         {"800 x 600", 798, 500, false, false},
         {"maximised again", 1918, 988, true, true},
         {"800 x 600 again", 798, 500, false, false},
         {"maximised once more", 1918, 988, true, true}},
        HELIO_TABLE_MIN_HEIGHT, [](CHelioInfoDlg& info) -> std::vector<CWnd*> {
            return {&info.m_btnInnerDemo, &info.m_btnOuterDemo, &info.m_btnManual};
        });
    EXPECT_EQ(theState.m_nHelioInfoIDD, IDD_HELIO_INFO) << "the large layout's form";
}

TEST_F(HeliocentricWindowTest, StepsAndZoomRepaintTheOrbitAndTheTableButResyncDoesNot)
{
    Open(1024, 740);
    CHelioNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    Screenshot();
    CRect update;
    CWnd* data = m_view->m_wndInnerSplitter.GetPane(2, 0);
    m_frame.SendMessageToDescendants(UWM_GEO_RESYNC, 0, 0, TRUE);
    m_frame.SendMessageToDescendants(UWM_HORI_RESYNC, 0, 0, TRUE);
    EXPECT_FALSE(Orbit()->GetUpdateRect(&update)) << "the heliocentric form answers no resync";
    Click(nav, IDC_NAV_STEP_FWD);
    ExpectWhollyInvalid(Orbit(), "orbits");
    ExpectWhollyInvalid(m_view->m_wndInnerSplitter.GetPane(1, 0), "moon");
    ExpectWhollyInvalid(data, "data");
    EXPECT_EQ(theState.m_dtCurrent, COleDateTime(2007, 3, 17, 15, 25, 0)) << "\"1 Hour\" on";
    Screenshot();
    Click(nav, IDC_NAV_CLOSER);
    EXPECT_EQ(theState.m_nHelioZoom, 56);
    EXPECT_TRUE(Orbit()->GetUpdateRect(&update));
    Click(nav, IDC_NAV_FARTHER);
    EXPECT_EQ(theState.m_nHelioZoom, 49);
}

TEST_F(HeliocentricWindowTest, InfoFormStartsTheDemonstrationsAndOpensTheManual)
{
    std::vector<CString> opened;
    SetUrlOpener([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    Open(1280, 760);
    CHelioNavigation* nav = Navigation();
    CWnd* info = m_view->m_wndInnerSplitter.GetPane(3, 0);
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(info, nullptr);

    Click(info, IDC_HELIO_DEMO_INNER);
    EXPECT_EQ(theState.m_nHelioZoom, 240);
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 4);
    EXPECT_EQ(nav->m_dtTime.GetHour(), 1);
    EXPECT_TRUE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HELIO_RUN));
    m_timers.Advance(m_timers.Interval(nav->GetSafeHwnd(), TIMER_HELIO_RUN));
    EXPECT_EQ(nav->m_dtDate, COleDateTime(2007, 3, 17, 7, 0, 0));

    Click(info, IDC_HELIO_DEMO_OUTER);
    EXPECT_EQ(theState.m_nHelioZoom, 11);
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 6);
    Click(info, IDC_HELIO_DEMO_SIDEREAL);
    Click(info, IDC_HELIO_DEMO_MINUTE);
    EXPECT_EQ(theState.m_nHelioZoom, 11) << "the hidden buttons do nothing";

    theState.m_bWebOpened = 0;
    Click(info, IDC_HELIO_MANUAL);
    EXPECT_EQ(theState.m_bWebOpened, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], CString("http://127.0.0.1:8080/EN/manual_control.php"));

    // Another server in the settings: the manual is on it.
    WriteProfileString("Online", "Host", "sky.example.org");
    WriteProfileInt("Online", "Port", 9090);
    Click(info, IDC_HELIO_MANUAL);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], CString("http://sky.example.org:9090/EN/manual_control.php"));

    // Nothing takes the page: a box names it.
    velmo::test::UnopenedAddresses unopened;
    Click(info, IDC_HELIO_MANUAL);
    EXPECT_EQ(unopened.m_boxes,
              (std::vector<std::string>{unopened.Told("http://sky.example.org:9090/EN/manual_control.php")}));
}

TEST_F(HeliocentricWindowTest, ScreenshotShowsTheSunOrbitsAndPlanets)
{
    theState.m_dtCurrent = COleDateTime(2010, 3, 15, 12, 0, 0);
    theState.m_nPlanetMode = 0;
    Open(1600, 1000);
    CHelioNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    nav->RecalcSky();
    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString::fromUtf8(VELMO_BINARY_DIR "/views_heliocentric_window.png"));

    CRect orbit;
    Orbit()->GetClientRect(&orbit);
    Orbit()->MapWindowPoints(m_view, &orbit);
    std::map<COLORREF, int> counts;
    for (int y = orbit.top; y < orbit.bottom; ++y)
        for (int x = orbit.left; x < orbit.right; ++x)
            ++counts[GdiRgbToColor(shot.pixel(x, y))];
    EXPECT_GT(counts[HELIO_ORBIT_COLOUR], 2000) << "orbits";
    EXPECT_GT(counts[RGB(255, 255, 0)], 40) << "the Sun's large glyph";
    EXPECT_GT(counts[RGB(0, 0, 255)], 40) << "the Earth";
    EXPECT_GT(counts[RGB(255, 160, 80)], 40) << "Jupiter";
    const CPoint centre = orbit.CenterPoint();
    int sunNearCentre = 0;
    for (int y = centre.y - 10; y < centre.y + 10; ++y)
        for (int x = centre.x - 10; x < centre.x + 10; ++x)
            sunNearCentre += GdiRgbToColor(shot.pixel(x, y)) == RGB(255, 255, 0);
    EXPECT_GT(sunNearCentre, 40);
}

// "Print" during a fast run stops the run and prints one portrait page.
TEST_F(HeliocentricWindowTest, PrintStopsTheRunAndPrintsOnePortraitPage)
{
    Open(1024, 740);
    CHelioNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    Click(nav, IDC_NAV_RUN_FWD);
    ASSERT_TRUE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HELIO_RUN));

    const PdfPageInfo info = PrintedPdfPageInfo([&] { Click(nav, IDC_NAV_PRINT); });
    EXPECT_FALSE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_HELIO_RUN));
    EXPECT_EQ(m_boxes, 0);
    EXPECT_EQ(info.pages, 1);
    EXPECT_LT(info.width, info.height) << "portrait";
}

}  // namespace
