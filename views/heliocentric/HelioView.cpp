#include "views/heliocentric/HelioView.h"

#include "views/common/OffscreenDC.h"

IMPLEMENT_DYNCREATE(CHelioView, CView)

BEGIN_MESSAGE_MAP(CHelioView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CHelioView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    PreparePaneDC(pDC, RGB(0, 0, 0));
    CView::OnPrepareDC(pDC, pInfo);
}

void CHelioView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawPlan(pDC, client.Width(), client.Height());
}

BOOL CHelioView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}
