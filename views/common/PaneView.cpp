#include "views/common/PaneView.h"

IMPLEMENT_DYNAMIC(CPaneView, CView)

BEGIN_MESSAGE_MAP(CPaneView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPaneView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetBkColor(m_crBackground);
    pDC->SetMapMode(MM_TEXT);
    CView::OnPrepareDC(pDC, pInfo);
}

BOOL CPaneView::OnEraseBkgnd(CDC*)
{
    return m_eraseAnswer == EraseAnswer::Erased;
}
