#include "views/geocentric/GeocentricView.h"

#include <algorithm>
#include <iterator>

#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/FormFit.h"
#include "views/common/PlanetPainter.h"
#include "views/geocentric/GeoDaten.h"
#include "views/geocentric/GeoNavigation.h"
#include "views/geocentric/GeoTable.h"
#include "views/geocentric/GeoView.h"
#include "views/moon/MoonView.h"

namespace {

// The main window's client size (0 x 0 without one).
CSize MainClientSize()
{
    CRect client;
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->GetClientRect(&client);
    return {client.right, client.bottom};
}

}  // namespace

CGeoLayout SizeGeoLayout(int smallMode, int smallDialog, int clientWidth)
{
    CGeoLayout layout{247, {530, 310, 205}, IDD_GEO_NAVIGATION, 3, 0, 0, false};
    if (smallMode == 1)
    {
        layout.rowHeight = 221;
        layout.navIDD = IDD_GEO_NAVIGATION_SMALL;
        layout.pane[0] = std::max(clientWidth - 257, 0);
        layout.pane[1] = 245;
        layout.columns = 2;
    }
    if (smallDialog == 1)
        layout.navIDD = IDD_GEO_NAVIGATION_SMALL;

    // Room for what the lower row's panes hold.
    const CSize nav = FormTemplateSize(static_cast<UINT>(layout.navIDD));
    layout.pane[0] = std::max(layout.pane[0], MeasureGeoTableWidth(smallMode, theState.m_wLangId));
    layout.pane[1] = std::max(layout.pane[1], static_cast<int>(nav.cx) + FORM_MARGIN);
    layout.tableHeight = GeoTableHeight(smallMode, theState.m_wLangId);
    layout.lowerRow = std::max(static_cast<int>(nav.cy) + FORM_MARGIN, layout.tableHeight);
    return layout;
}

void ArrangeGeoLowerRow(CGeoLayout& layout, CSize view)
{
    const int navHeight = static_cast<int>(FormTemplateSize(static_cast<UINT>(layout.navIDD)).cy) + FORM_MARGIN;
    constexpr int BORDER = CSplitterWnd::DEFAULT_BORDER;
    constexpr int GAP = CSplitterWnd::DEFAULT_GAP;
    const int width = static_cast<int>(view.cx) - 2 * BORDER;
    if (view.cx > 0 && width < layout.pane[0] + GAP + layout.pane[1])
    {
        layout.stacked = true;
        layout.columns = 1;
        layout.lowerRow = layout.tableHeight + GAP + navHeight;
        return;
    }
    int moonWidth = layout.pane[2];
    if (view.cx > 0 && layout.columns == 3)
    {
        moonWidth = width - layout.pane[0] - layout.pane[1] - 2 * GAP;
        if (moonWidth < MOON_PANE_MIN_WIDTH)
            layout.columns = 2;
    }
    layout.lowerRow = std::max(navHeight, layout.tableHeight);
    if (layout.columns == 3)
        layout.lowerRow = std::max(layout.lowerRow, MoonPanelHeight(moonWidth));
}

CGeoLayout ChooseGeoLayout(int smallMode, int smallDialog, int clientWidth, CSize view)
{
    CGeoLayout layout = SizeGeoLayout(smallMode, smallDialog, clientWidth);
    ArrangeGeoLowerRow(layout, view);
    return layout;
}

int GeoChartRowHeight(int clientHeight, int rowHeight, int viewHeight, int lowerRow)
{
    int chart = clientHeight - rowHeight;
    if (viewHeight > 0)
        chart = std::min(chart, viewHeight - 2 * CSplitterWnd::DEFAULT_BORDER - CSplitterWnd::DEFAULT_GAP - lowerRow);
    return std::max(chart, 0);
}

IMPLEMENT_DYNCREATE(CGeocentricView, CView)

BEGIN_MESSAGE_MAP(CGeocentricView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

int CGeocentricView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CSize main = MainClientSize();
    const CSize view = MainPaneSize();
    m_sized = SizeGeoLayout(theState.m_bSmallMode, theState.m_nSmallDialog, main.cx);
    CGeoLayout layout = m_sized;
    ArrangeGeoLowerRow(layout, view);
    theState.m_nGeoRowHeight = layout.rowHeight;
    std::copy(std::begin(layout.pane), std::end(layout.pane), theState.m_nGeoPane);
    theState.m_nGeoNavIDD = layout.navIDD;
    m_arranged = layout;
    const int* pane = theState.m_nGeoPane;
    const int row = theState.m_nGeoRowHeight;

    m_wndOuterSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    m_wndOuterSplitter.CreateView(0, 0, RUNTIME_CLASS(CGeoView),
                                  CSize(0, GeoChartRowHeight(main.cy, row, view.cy, layout.lowerRow)), nullptr);
    if (layout.stacked)
    {
        // The form under the table, the table as high as its rows.
        m_wndInnerSplitter.CreateStatic(&m_wndOuterSplitter, 2, 1, WS_CHILD | WS_VISIBLE,
                                        m_wndOuterSplitter.IdFromRowCol(1, 0));
        m_wndInnerSplitter.CreateView(0, 0, RUNTIME_CLASS(CGeoDaten), CSize(pane[0], layout.tableHeight), nullptr);
        m_wndInnerSplitter.CreateView(1, 0, RUNTIME_CLASS(CGeoNavigation), CSize(pane[1], row), nullptr);
        FinishSplitters<CGeoNavigation>(1, 0);
        return 0;
    }
    m_wndInnerSplitter.CreateStatic(&m_wndOuterSplitter, 1, layout.columns, WS_CHILD | WS_VISIBLE,
                                    m_wndOuterSplitter.IdFromRowCol(1, 0));
    m_wndInnerSplitter.CreateView(0, 0, RUNTIME_CLASS(CGeoDaten), CSize(pane[0], row), nullptr);
    m_wndInnerSplitter.CreateView(0, 1, RUNTIME_CLASS(CGeoNavigation), CSize(pane[1], row), nullptr);
    if (layout.columns == 3)
        m_wndInnerSplitter.CreateView(0, 2, RUNTIME_CLASS(CMoonView), CSize(pane[2], row), nullptr);

    FinishSplitters<CGeoNavigation>(0, 1);
    return 0;
}

void CGeocentricView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (!m_wndOuterSplitter.GetSafeHwnd())
        return;
    if (cx > 0 && cy > 0)
    {
        // The layout the window was made in, its lower row arranged again for the new size.
        CGeoLayout layout = m_sized;
        ArrangeGeoLowerRow(layout, CSize(cx, cy));
        if (layout.stacked != m_arranged.stacked || layout.columns != m_arranged.columns)
            RearrangeLowerRow(layout);
        m_arranged = layout;
    }
    m_wndOuterSplitter.MoveWindow(0, 0, cx, cy, TRUE);
    const int chart = GeoChartRowHeight(MainClientSize().cy, theState.m_nGeoRowHeight, cy, m_arranged.lowerRow);
    m_wndOuterSplitter.SetRowInfo(0, chart, chart);
    m_wndOuterSplitter.RecalcLayout();
}

void CGeocentricView::RearrangeLowerRow(const CGeoLayout& layout)
{
    CSplitterWnd& lower = m_wndInnerSplitter;
    CWnd* table = lower.GetPane(0, 0);
    CWnd* navigation = m_arranged.stacked ? lower.GetPane(1, 0) : lower.GetPane(0, 1);
    CWnd* moon = m_arranged.columns == 3 ? lower.GetPane(0, 2) : nullptr;
    const int* pane = theState.m_nGeoPane;
    if (layout.stacked)
    {
        // The Moon pane goes with the old splitter.
        RemakeSplitter(m_wndInnerSplitter, 2, 1, {{table, 0, 0}, {navigation, 1, 0}});
        m_wndInnerSplitter.SetRowInfo(0, layout.tableHeight, 0);
        return;
    }
    const bool keepMoon = layout.columns == 3 && moon != nullptr;
    RemakeSplitter(m_wndInnerSplitter, 1, layout.columns,
                   {{table, 0, 0}, {navigation, 0, 1}, {keepMoon ? moon : nullptr, 0, 2}});
    m_wndInnerSplitter.SetColumnInfo(0, pane[0], 0);
    m_wndInnerSplitter.SetColumnInfo(1, pane[1], 0);
    if (layout.columns == 3 && !keepMoon)
        m_wndInnerSplitter.CreateView(0, 2, RUNTIME_CLASS(CMoonView), CSize(pane[2], layout.rowHeight), nullptr);
}
