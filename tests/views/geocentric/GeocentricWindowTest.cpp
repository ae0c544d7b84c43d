// The geocentric window headless: its layouts and templates, the panes the navigation form
// repaints, the click that stops a run, and a screenshot checked for the grid, the ecliptic,
// stars and body glyphs.

#include "views/geocentric/GeocentricView.h"

#include <QImage>
#include <QWidget>

#include <string>

#include "platform/gdi/GdiQt.h"
#include "platform/ui/Timers.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/platform/ui/UiTestApp.h"
#include "tests/support/RenderPdf.h"
#include "tests/views/support/ViewWindowTest.h"
#include "views/common/PlanetPainter.h"
#include "views/common/ViewMessages.h"
#include "views/geocentric/GeoChart.h"
#include "views/geocentric/GeoDaten.h"
#include "views/geocentric/GeoNavigation.h"
#include "views/geocentric/GeoTable.h"
#include "views/geocentric/GeoView.h"
#include "views/moon/MoonView.h"

namespace {

class GeocentricWindowTest : public viewstest::ViewWindowTest<CGeocentricView>
{
protected:
    CGeoNavigation* Navigation() { return dynamic_cast<CGeoNavigation*>(m_view->m_wndInnerSplitter.GetPane(0, 1)); }
    CWnd* Chart() { return m_view->m_wndOuterSplitter.GetPane(0, 0); }

    void Click(CWnd* form, int id)
    {
        form->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(form->GetDlgItem(id)->GetSafeHwnd()));
    }
};

TEST(GeocentricLayout, RowHeightPaneWidthsAndTemplates)
{
    struct Case
    {
        const char* name;
        int smallMode, smallDialog, clientWidth;
        int row, data, nav, navIDD, columns;
    };
    const Case cases[] = {
        {"large", 0, 0, 1024, 247, 530, 310, IDD_GEO_NAVIGATION, 3},
        {"small screen", 1, 0, 800, 221, 543, 245, IDD_GEO_NAVIGATION_SMALL, 2},
        {"small templates", 0, 1, 1024, 247, 530, 310, IDD_GEO_NAVIGATION_SMALL, 3},
        // W - 257 is less than the table needs: the table's own width.
        {"tiny", 1, 0, 100, 221, -1, 245, IDD_GEO_NAVIGATION_SMALL, 2},
    };
    for (const Case& c : cases)
    {
        const CGeoLayout l = ChooseGeoLayout(c.smallMode, c.smallDialog, c.clientWidth);
        EXPECT_EQ(l.rowHeight, c.row) << c.name;
        EXPECT_EQ(l.pane[0], c.data < 0 ? MeasureGeoTableWidth(c.smallMode, theState.m_wLangId) : c.data) << c.name;
        EXPECT_EQ(l.pane[1], c.nav) << c.name;
        EXPECT_EQ(l.pane[2], 205) << c.name;
        EXPECT_EQ(l.navIDD, c.navIDD) << c.name;
        EXPECT_EQ(l.columns, c.columns) << c.name;
    }
    EXPECT_EQ(GeoChartRowHeight(740, 247), 493);
    EXPECT_EQ(GeoChartRowHeight(100, 247), 0) << "never negative";
}

// The lower row holds the table and the form side by side where the window is as wide as both,
// two borders and a bar (else the form stands under the table), and the Moon pane beside them
// where another bar and the Moon picture fit.
TEST(GeocentricLayout, EdgesOfTheLowerRow)
{
    const CGeoLayout sized = ChooseGeoLayout(0, 0, 1024);
    const int sideBySide = 2 * 2 + sized.pane[0] + 7 + sized.pane[1];
    const int withMoon = sideBySide + 7 + MOON_PANE_MIN_WIDTH;
    struct Case
    {
        int width;
        bool stacked;
        int columns;
    };
    for (const Case c : {Case{sideBySide - 1, true, 1}, Case{sideBySide, false, 2}, Case{withMoon - 1, false, 2},
                         Case{withMoon, false, 3}})
    {
        const CGeoLayout l = ChooseGeoLayout(0, 0, 1024, CSize(c.width, 700));
        EXPECT_EQ(l.stacked, c.stacked) << c.width;
        EXPECT_EQ(l.columns, c.columns) << c.width;
    }
}

TEST_F(GeocentricWindowTest, LargeLayoutBuildsThreeColumnsAndLocksTheSplitters)
{
    Open(1024, 740);
    EXPECT_EQ(theState.m_nGeoNavIDD, IDD_GEO_NAVIGATION);
    EXPECT_EQ(theState.m_nGeoRowHeight, 247);
    ASSERT_EQ(m_view->m_wndInnerSplitter.GetColumnCount(), 3);
    EXPECT_NE(dynamic_cast<CGeoView*>(Chart()), nullptr);
    EXPECT_NE(dynamic_cast<CGeoDaten*>(m_view->m_wndInnerSplitter.GetPane(0, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CMoonView*>(m_view->m_wndInnerSplitter.GetPane(0, 2)), nullptr);
    CGeoNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->m_pOuterSplitter, &m_view->m_wndOuterSplitter);
    EXPECT_EQ(nav->m_pInnerSplitter, &m_view->m_wndInnerSplitter);
    EXPECT_TRUE(m_view->m_wndOuterSplitter.IsLocked());
    EXPECT_TRUE(m_view->m_wndInnerSplitter.IsLocked());
    int height = 0;
    int minimum = 0;
    m_view->m_wndOuterSplitter.GetRowInfo(0, height, minimum);
    EXPECT_EQ(height, 493);
    int width = 0;
    m_view->m_wndInnerSplitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 530);
    m_view->m_wndInnerSplitter.GetColumnInfo(1, width, minimum);
    EXPECT_EQ(width, 310);
    EXPECT_EQ(nav->m_cbStep.GetCount(), 9);
    EXPECT_EQ(nav->m_cbStep.GetCurSel(), 4);
    EXPECT_FALSE(nav->GetDlgItem(IDC_NAV_NOW)->IsWindowVisible());

    // The areas the form repaints are the panes' places: a border of 2 pixels, bars of 7.
    Screenshot();
    EXPECT_EQ(nav->m_rcChart, CRect(2, 2, 1022, 495));
    EXPECT_EQ(nav->m_rcData, CRect(2, 2, 532, 238));
    EXPECT_EQ(nav->m_rcMoon, CRect(856, 2, 1022, 238));
}

// A window built in a maximised frame keeps its large layout when the frame is restored to a
// smaller size, as the main frame's small-mode flag turns on: the data table keeps its columns,
// and every control stays within reach at every size, the navigation form under the table where
// the window is too narrow for both side by side, the Moon pane where it has room for its picture.
TEST_F(GeocentricWindowTest, ARestoredFrameKeepsTheLayoutAndEveryControlInReach)
{
    Open(1918, 988);
    ExpectTableKeepsItsWindowsLayout(m_view->m_wndInnerSplitter.GetPane(0, 0));
    struct Step
    {
        const char* name;
        int width, height;
        int rows, columns;
    };
    // A restored frame keeps its title bar: 1000 x 700 leaves the view 600 pixels, 800 x 600 500.
    for (const Step& step : {Step{"1000 x 700", 998, 600, 1, 3}, Step{"800 x 600", 798, 500, 2, 1},
                             Step{"maximised again", 1918, 988, 1, 3}})
    {
        SCOPED_TRACE(step.name);
        Resize(step.width, step.height);
        CSplitterWnd& lower = m_view->m_wndInnerSplitter;
        EXPECT_EQ(lower.GetRowCount(), step.rows);
        EXPECT_EQ(lower.GetColumnCount(), step.columns);
        auto* nav = dynamic_cast<CGeoNavigation*>(step.rows == 2 ? lower.GetPane(1, 0) : lower.GetPane(0, 1));
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(nav->m_pInnerSplitter, &m_view->m_wndInnerSplitter);
        ExpectFormsInReach();
        CRect table;
        lower.GetPane(0, 0)->GetClientRect(&table);
        EXPECT_GE(table.Width(), MeasureGeoTableWidth(0, theState.m_wLangId)) << "every column of the table";
        EXPECT_GE(table.Height(), GeoTableHeight(0, theState.m_wLangId)) << "every row of the table";
        CRect chart;
        Chart()->GetClientRect(&chart);
        EXPECT_GT(chart.Height(), 0) << "the chart";
        if (step.columns == 3)
        {
            CRect moon;
            lower.GetPane(0, 2)->GetClientRect(&moon);
            EXPECT_GE(moon.Width(), MOON_PANE_MIN_WIDTH) << "the Moon picture";
        }
    }
}

// The lower row follows every change of its column count, each way and more than once: three
// panes side by side, two, the form under the table, and back, straight from three to the
// stacked form and back as well. After each resize the row holds the panes its width asks for,
// each once, the form knows the splitter it stands in, and it repaints the Moon pane only where
// there is one.
TEST_F(GeocentricWindowTest, TheLowerRowFollowsEveryChangeOfItsColumnCount)
{
    Open(1918, 988);
    const CGeoLayout sized = ChooseGeoLayout(0, 0, 1918);
    // Two borders of 2 pixels, bars of 7.
    const int sideBySide = 2 * 2 + sized.pane[0] + 7 + sized.pane[1];
    const int withMoon = sideBySide + 7 + MOON_PANE_MIN_WIDTH;
    struct Step
    {
        int width;
        int columns;  // 1: the form under the table
    };
    const Step steps[] = {
        {withMoon, 3},       {withMoon - 1, 2},   {withMoon, 3},       {withMoon - 1, 2},    // three and two
        {sideBySide - 1, 1}, {sideBySide, 2},     {sideBySide - 1, 1}, {sideBySide, 2},      // two and stacked
        {withMoon, 3},       {sideBySide - 1, 1}, {withMoon, 3},       {sideBySide - 1, 1},  // three and stacked
        {1918, 3},
    };
    int number = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("step " + std::to_string(++number) + ", " + std::to_string(step.width) + " pixels");
        Resize(step.width, 988);
        CSplitterWnd& lower = m_view->m_wndInnerSplitter;
        const bool stacked = step.columns == 1;
        ASSERT_EQ(lower.GetRowCount(), stacked ? 2 : 1);
        ASSERT_EQ(lower.GetColumnCount(), step.columns);
        EXPECT_NE(dynamic_cast<CGeoDaten*>(lower.GetPane(0, 0)), nullptr) << "the table first";
        auto* nav = dynamic_cast<CGeoNavigation*>(stacked ? lower.GetPane(1, 0) : lower.GetPane(0, 1));
        ASSERT_NE(nav, nullptr) << "the form beside or under the table";
        EXPECT_EQ(nav->m_pInnerSplitter, &lower);
        int tables = 0;
        int forms = 0;
        int moons = 0;
        viewstest::VisitDescendants(*m_view, [&](CWnd& pane) {
            tables += dynamic_cast<CGeoDaten*>(&pane) != nullptr;
            forms += dynamic_cast<CGeoNavigation*>(&pane) != nullptr;
            moons += dynamic_cast<CMoonView*>(&pane) != nullptr;
        });
        EXPECT_EQ(tables, 1);
        EXPECT_EQ(forms, 1);
        EXPECT_EQ(moons, step.columns == 3 ? 1 : 0);
        if (step.columns == 3)
        {
            ASSERT_NE(dynamic_cast<CMoonView*>(lower.GetPane(0, 2)), nullptr);
            CRect moon;
            lower.GetPane(0, 2)->GetClientRect(&moon);
            EXPECT_GE(moon.Width(), MOON_PANE_MIN_WIDTH) << "the Moon picture";
        }
        ExpectFormsInReach();
        Screenshot();
        EXPECT_EQ(nav->m_rcMoon.IsRectEmpty(), step.columns != 3) << "the Moon pane repainted where there is one";
    }
}

TEST_F(GeocentricWindowTest, SmallLayoutHasNoMoonPane)
{
    theState.m_bSmallMode = 1;
    Open(800, 560);
    EXPECT_EQ(theState.m_nGeoNavIDD, IDD_GEO_NAVIGATION_SMALL);
    EXPECT_EQ(m_view->m_wndInnerSplitter.GetColumnCount(), 2);
    EXPECT_EQ(theState.m_nGeoPane[0], 543);
    Screenshot();
    EXPECT_TRUE(Navigation()->m_rcMoon.IsRectEmpty());
}

TEST_F(GeocentricWindowTest, AStepRepaintsTheChartTheTableAndTheMoonWhole)
{
    Open(1024, 740);
    CGeoNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    Screenshot();
    CRect update;
    EXPECT_FALSE(Chart()->GetUpdateRect(&update));
    Click(nav, IDC_NAV_STEP_FWD);
    ExpectWhollyInvalid(Chart(), "chart");
    ExpectWhollyInvalid(m_view->m_wndInnerSplitter.GetPane(0, 0), "data");
    ExpectWhollyInvalid(m_view->m_wndInnerSplitter.GetPane(0, 2), "moon");
    EXPECT_EQ(theState.m_dtCurrent, COleDateTime(2007, 3, 17, 20, 25, 0)) << "\"6 Hours\" on";
}

TEST_F(GeocentricWindowTest, RunTicksAndAClickOnAStarStopsIt)
{
    Open(1024, 740);
    CGeoNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    Screenshot();
    Click(nav, IDC_NAV_RUN_FWD);
    const UINT interval = m_timers.Interval(nav->GetSafeHwnd(), TIMER_GEO_RUN);
    EXPECT_GE(interval, 5u) << "5 ms, or the timers' minimum";
    m_timers.Advance(interval);
    EXPECT_EQ(nav->m_dtDate, COleDateTime(2007, 3, 17, 20, 25, 0)) << "the first tick re-reads \"6 Hours\"";

    // Empty sky: the run goes on.
    Chart()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_GEO_RUN));
    // Star 4 of the fixture (9 h, -20°) was drawn; a click on it stops the run.
    const CRect star = theState.m_catalog.m_rcStar[4];
    ASSERT_FALSE(star.IsRectEmpty());
    Chart()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(star.left, star.top));
    EXPECT_FALSE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_GEO_RUN));
    EXPECT_EQ(theState.m_nSelStar, 4);
}

TEST_F(GeocentricWindowTest, ScreenshotShowsGridEclipticStarsAndBodies)
{
    theState.m_catalog.Fill();
    theState.m_catalog.SetMagnitudeLimit(12.0);
    theState.m_bEcliptic = 1;
    theState.m_nPlanetMode = 0;
    Open(1600, 1000);
    Navigation()->OnStepForward();  // computes the sky
    const QImage shot = Screenshot();
    const int chartHeight = 1000 - 247;
    std::map<COLORREF, int> counts;
    for (int y = 0; y < chartHeight; ++y)
        for (int x = 0; x < 1600; ++x)
            ++counts[GdiRgbToColor(shot.pixel(x, y))];
    EXPECT_GT(counts[GEO_GRID_COLOUR], 5000) << "grid lines";
    EXPECT_GT(counts[GEO_LABEL_COLOUR], 200) << "grid labels";
    EXPECT_GT(counts[GEO_ECLIPTIC_COLOUR], 1000) << "the ecliptic across the chart";
    EXPECT_GT(counts[GEO_FIGURE_COLOUR], 500) << "figures";
    EXPECT_GT(counts[RGB(170, 170, 170)] + counts[RGB(200, 200, 200)], 1000) << "faint star pixels";
    EXPECT_GT(counts[RGB(128, 128, 255)] + counts[RGB(146, 255, 208)], 100) << "B and A stars";
    EXPECT_GT(counts[RGB(255, 255, 0)], 40) << "the Sun's large glyph";
    EXPECT_GT(counts[RGB(255, 255, 255)], 40) << "the Moon's large glyph and white stars";
    EXPECT_EQ(counts[RGB(0, 0, 255)], 0) << "no Earth";
}

}  // namespace

namespace {

// "Print" during a fast run stops the run and prints one landscape page.
TEST_F(GeocentricWindowTest, PrintStopsTheRunAndPrintsOneLandscapePage)
{
    Open(1024, 740);
    CGeoNavigation* nav = Navigation();
    ASSERT_NE(nav, nullptr);
    Click(nav, IDC_NAV_RUN_FWD);
    ASSERT_TRUE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_GEO_RUN));

    const PdfPageInfo info = PrintedPdfPageInfo([&] { Click(nav, IDC_NAV_PRINT); });
    EXPECT_FALSE(m_timers.IsArmed(nav->GetSafeHwnd(), TIMER_GEO_RUN));
    EXPECT_EQ(m_boxes, 0);
    EXPECT_EQ(info.pages, 1);
    EXPECT_GT(info.width, info.height) << "landscape";
}

}  // namespace
