#include "views/heliocentric/HeliocentricView.h"

#include <algorithm>
#include <iterator>

#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/heliocentric/HelioDaten.h"
#include "views/heliocentric/HelioInfoDlg.h"
#include "views/heliocentric/HelioNavigation.h"
#include "views/heliocentric/HelioTable.h"
#include "views/heliocentric/HelioView.h"
#include "views/moon/MoonView.h"

CHelioLayout ChooseHelioLayout(int smallMode, int smallDialog, CSize view)
{
    CHelioLayout layout{313, {218, 140, 163, 200}, IDD_HELIO_NAVIGATION, IDD_HELIO_INFO, 4, 0};
    if (smallMode == 1)
    {
        layout.navIDD = IDD_HELIO_NAVIGATION_SMALL;
        layout.colWidth = 251;
        layout.pane[0] = 192;
        layout.pane[1] = 140;
        layout.rows = 3;
    }
    if (smallDialog == 1)
    {
        layout.navIDD = IDD_HELIO_NAVIGATION_SMALL;
        layout.infoIDD = IDD_HELIO_INFO_SMALL;
    }

    FitSkyColumn({layout.colWidth, layout.pane, layout.infoIDD, layout.rows, layout.bandHeight}, layout.navIDD,
                 MeasureHelioTableWidth(smallMode, theState.m_wLangId), HELIO_TABLE_MIN_HEIGHT, view,
                 smallMode == 1 ? IDD_HELIO_INFO_SMALL : layout.infoIDD);
    return layout;
}

IMPLEMENT_DYNCREATE(CHeliocentricView, CView)

BEGIN_MESSAGE_MAP(CHeliocentricView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

int CHeliocentricView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nSmallMode = theState.m_bSmallMode;
    m_nSmallDialog = theState.m_nSmallDialog;
    const CHelioLayout layout = ChooseHelioLayout(m_nSmallMode, m_nSmallDialog, MainPaneSize());
    theState.m_nHelioColWidth = layout.colWidth;
    std::copy(std::begin(layout.pane), std::end(layout.pane), theState.m_nHelioPane);
    theState.m_nHelioNavIDD = layout.navIDD;
    theState.m_nHelioInfoIDD = layout.infoIDD;
    const int width = theState.m_nHelioColWidth;
    const int* pane = theState.m_nHelioPane;

    m_wndOuterSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    CreateSkyColumn(RUNTIME_CLASS(CHelioView), RUNTIME_CLASS(CHelioInfoDlg), width, layout.bandHeight);
    m_wndInnerSplitter.CreateStatic(&m_wndOuterSplitter, layout.rows, 1, WS_CHILD | WS_VISIBLE,
                                    m_wndOuterSplitter.IdFromRowCol(0, 0));
    m_wndInnerSplitter.CreateView(0, 0, RUNTIME_CLASS(CHelioNavigation), CSize(width, pane[0]), nullptr);
    m_wndInnerSplitter.CreateView(1, 0, RUNTIME_CLASS(CMoonView), CSize(width, pane[1]), nullptr);
    m_wndInnerSplitter.CreateView(2, 0, RUNTIME_CLASS(CHelioDaten), CSize(width, pane[2]), nullptr);
    if (layout.rows == 4)
        m_wndInnerSplitter.CreateView(3, 0, RUNTIME_CLASS(CHelioInfoDlg), CSize(width, pane[3]), nullptr);

    FinishSplitters<CHelioNavigation>(0, 0);
    return 0;
}

void CHeliocentricView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (!m_wndOuterSplitter.GetSafeHwnd())
        return;
    if (cx <= 0 || cy <= 0)
    {
        LayOutSkyColumn(cx, cy, theState.m_nHelioColWidth);
        return;
    }
    // The layout the window was made in, its column placed for the new size.
    const CHelioLayout layout = ChooseHelioLayout(m_nSmallMode, m_nSmallDialog, CSize(cx, cy));
    PlaceSkyColumn(cx, cy, theState.m_nHelioColWidth, std::span<const int, 3>(layout.pane, 3), layout.rows,
                   layout.bandHeight);
}
