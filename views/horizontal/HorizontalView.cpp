#include "views/horizontal/HorizontalView.h"

#include <algorithm>
#include <iterator>

#include "platform/la/La.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/PaneTexts.h"
#include "views/horizontal/HoriDaten.h"
#include "views/horizontal/HoriNavigation.h"
#include "views/horizontal/HoriTable.h"
#include "views/horizontal/HoriView.h"
#include "views/horizontal/InfoDlg.h"
#include "views/moon/MoonView.h"

CHoriLayout ChooseHoriLayout(int smallMode, int smallDialog, CSize view)
{
    CHoriLayout layout{{313, 220, 140, 163, 200}, IDD_HORI_NAVIGATION, IDD_HORI_INFO, 4, 0};
    if (smallMode == 1)
    {
        layout.navIDD = IDD_HORI_NAVIGATION_SMALL;
        layout.pane[1] = 188;
        layout.pane[0] = 251;
        layout.pane[2] = 137;
        layout.rows = 3;
    }
    if (smallDialog == 1)
    {
        layout.navIDD = IDD_HORI_NAVIGATION_SMALL;
        layout.infoIDD = IDD_HORI_INFO_SMALL;
    }

    FitSkyColumn(
        {layout.pane[0], std::span<int, 4>(layout.pane + 1, 4), layout.infoIDD, layout.rows, layout.bandHeight},
        layout.navIDD, MeasureHoriTableWidth(HoriTableLayoutOf(smallMode), theState.m_wLangId), HORI_TABLE_MIN_HEIGHT,
        view, smallMode == 1 ? IDD_HORI_INFO_SMALL : layout.infoIDD);
    return layout;
}

IMPLEMENT_DYNCREATE(CHorizontalView, CView)

BEGIN_MESSAGE_MAP(CHorizontalView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

int CHorizontalView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_nSmallMode = theState.m_bSmallMode;
    m_nSmallDialog = theState.m_nSmallDialog;
    const CHoriLayout layout = ChooseHoriLayout(m_nSmallMode, m_nSmallDialog, MainPaneSize());
    std::copy(std::begin(layout.pane), std::end(layout.pane), theState.m_nHoriPane);
    theState.m_nHoriNavIDD = layout.navIDD;
    theState.m_nHoriInfoIDD = layout.infoIDD;
    const int* pane = theState.m_nHoriPane;

    m_wndOuterSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
    CreateSkyColumn(RUNTIME_CLASS(CHoriView), RUNTIME_CLASS(CInfoDlg), pane[0], layout.bandHeight);
    m_wndInnerSplitter.CreateStatic(&m_wndOuterSplitter, layout.rows, 1, WS_CHILD | WS_VISIBLE,
                                    m_wndOuterSplitter.IdFromRowCol(0, 0));
    m_wndInnerSplitter.CreateView(0, 0, RUNTIME_CLASS(CHoriNavigation), CSize(pane[0], pane[1]), nullptr);
    m_wndInnerSplitter.CreateView(1, 0, RUNTIME_CLASS(CMoonView), CSize(pane[0], pane[2]), nullptr);
    m_wndInnerSplitter.CreateView(2, 0, RUNTIME_CLASS(CHoriDaten), CSize(pane[0], pane[3]), nullptr);
    if (layout.rows == 4)
        m_wndInnerSplitter.CreateView(3, 0, RUNTIME_CLASS(CInfoDlg), CSize(pane[0], pane[4]), nullptr);

    FinishSplitters<CHoriNavigation>(0, 0);
    return 0;
}

void CHorizontalView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (!m_wndOuterSplitter.GetSafeHwnd())
        return;
    if (cx <= 0 || cy <= 0)
    {
        LayOutSkyColumn(cx, cy, theState.m_nHoriPane[0]);
        return;
    }
    // The layout the window was made in, its column placed for the new size.
    const CHoriLayout layout = ChooseHoriLayout(m_nSmallMode, m_nSmallDialog, CSize(cx, cy));
    PlaceSkyColumn(cx, cy, theState.m_nHoriPane[0], std::span<const int, 3>(layout.pane + 1, 3), layout.rows,
                   layout.bandHeight);
}

void CHorizontalView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_INFO_VIEW)
    {
        KillTimer(TIMER_INFO_VIEW);
        ShowInfoView();
    }
    CView::OnTimer(nIDEvent);
}

void CHorizontalView::ShowInfoView()
{
    // In the info form's place: the column's last row, or the band under the sky pane.
    if (m_wndInnerSplitter.GetRowCount() == 4)
        m_wndInnerSplitter.ReplaceView(3, 0, RUNTIME_CLASS(CInfoView),
                                       CSize(theState.m_nHoriPane[0], theState.m_nHoriPane[4]));
    else if (BandPane() != nullptr)
        m_wndSkySplitter.ReplaceView(1, 0, RUNTIME_CLASS(CInfoView), CSize(0, m_nBandHeight));
    else
        return;
    Invalidate(TRUE);
}

IMPLEMENT_DYNCREATE(CInfoView, CPaneView)

void CInfoView::OnDraw(CDC* pDC)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(10, 10, CString(LaGetStr("Click Star for more information")));
    pDC->TextOut(10, 30, TranslationCredit());
    pDC->TextOut(10, 50, CString("Copyright 2007 Velmo Software"));
}
