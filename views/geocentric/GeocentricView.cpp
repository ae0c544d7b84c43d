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

CGeoLayout ChooseGeoLayout(int smallMode, int smallDialog, int clientWidth, CSize view)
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
    const int navHeight = static_cast<int>(nav.cy) + FORM_MARGIN;
    layout.tableHeight = GeoTableHeight(smallMode, theState.m_wLangId);
    constexpr int BORDER = CSplitterWnd::DEFAULT_BORDER;
    constexpr int GAP = CSplitterWnd::DEFAULT_GAP;
    const int width = static_cast<int>(view.cx) - 2 * BORDER;
    if (view.cx > 0 && width < layout.pane[0] + GAP + layout.pane[1])
    {
        layout.stacked = true;
        layout.columns = 1;
        layout.lowerRow = layout.tableHeight + GAP + navHeight;
        return layout;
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
    const CGeoLayout layout = ChooseGeoLayout(theState.m_bSmallMode, theState.m_nSmallDialog, main.cx, view);
    theState.m_nGeoRowHeight = layout.rowHeight;
    std::copy(std::begin(layout.pane), std::end(layout.pane), theState.m_nGeoPane);
    theState.m_nGeoNavIDD = layout.navIDD;
    m_nLowerRow = layout.lowerRow;
    const int* pane = theState.m_nGeoPane;
    const int row = theState.m_nGeoRowHeight;

    m_wndOuterSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    m_wndOuterSplitter.CreateView(0, 0, RUNTIME_CLASS(CGeoView),
                                  CSize(0, GeoChartRowHeight(main.cy, row, view.cy, m_nLowerRow)), nullptr);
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
    m_wndOuterSplitter.MoveWindow(0, 0, cx, cy, TRUE);
    const int chart = GeoChartRowHeight(MainClientSize().cy, theState.m_nGeoRowHeight, cy, m_nLowerRow);
    m_wndOuterSplitter.SetRowInfo(0, chart, chart);
    m_wndOuterSplitter.RecalcLayout();
}
