#include "app/TimeView.h"

IMPLEMENT_DYNCREATE(CTimeView, CView)

BEGIN_MESSAGE_MAP(CTimeView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTimeView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SetMapMode(MM_TEXT);
    CView::OnPrepareDC(pDC, pInfo);
}

void CTimeView::OnDraw(CDC*)
{
    (void)GetDocument();
}

BOOL CTimeView::OnEraseBkgnd(CDC*)
{
    return 0;
}
