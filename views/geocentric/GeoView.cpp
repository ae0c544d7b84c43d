#include "views/geocentric/GeoView.h"

#include "sky/GlobalState.h"
#include "views/common/ObjectDetail.h"
#include "views/common/ViewMessages.h"

IMPLEMENT_DYNCREATE(CGeoView, CPaneView)

BEGIN_MESSAGE_MAP(CGeoView, CPaneView)
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CGeoView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawChart(pDC, client.Width(), client.Height());
}

void CGeoView::OnSize(UINT nType, int cx, int cy)
{
    CPaneView::OnSize(nType, cx, cy);
    ForgetPositions();
}

BOOL CGeoView::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(AfxLoadStandardCursor(IDC_UPARROW));
    return TRUE;
}

void CGeoView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Each object hit stops the animation, is selected and shows its detail dialog, in turn. A
    // click on empty sky clears the selection and lets a run go on.
    const auto stopAnimation = [] {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessageToDescendants(UWM_GEO_STOP, 0, 0, TRUE);
    };
    theState.m_nSelMessier = -1;
    theState.m_nSelStar = -1;
    Invalidate();
    SelectAt(point, stopAnimation, [this] {
        Invalidate();
        OpenObjectDetail();
    });
    CPaneView::OnLButtonDown(nFlags, point);
}
