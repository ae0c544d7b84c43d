#include "views/horizontal/HoriView.h"

#include "sky/GlobalState.h"
#include "views/common/ObjectDetail.h"
#include "views/common/ViewMessages.h"

IMPLEMENT_DYNCREATE(CHoriView, CPaneView)

BEGIN_MESSAGE_MAP(CHoriView, CPaneView)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CHoriView::OnInitialUpdate()
{
    CPaneView::OnInitialUpdate();
}

void CHoriView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawSky(pDC, client.Width(), client.Height());
}

void CHoriView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessageToDescendants(UWM_HORI_STOP, 0, 0, TRUE);
    // Each object hit is selected in turn and its details shown.
    if (!SelectAt(point, [this] {
            Invalidate();
            OpenObjectDetail();
        }))
        Invalidate();
    CPaneView::OnLButtonDown(nFlags, point);
}

void CHoriView::OnMouseMove(UINT nFlags, CPoint point)
{
    theState.m_nMouseX = point.x;
    theState.m_nMouseY = point.y;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (now != m_dtLastMove)
    {
        m_dtLastMove = now;
        if (!theState.m_bHoriRunning)
            Invalidate();
    }
    CPaneView::OnMouseMove(nFlags, point);
}

BOOL CHoriView::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(AfxLoadStandardCursor(IDC_UPARROW));
    return TRUE;
}
