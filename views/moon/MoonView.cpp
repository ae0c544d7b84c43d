#include "views/moon/MoonView.h"

#include "sky/SkyState.h"
#include "views/common/OffscreenDC.h"

IMPLEMENT_DYNCREATE(CMoonView, CView)

BEGIN_MESSAGE_MAP(CMoonView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CMoonView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    PreparePaneDC(pDC, RGB(0, 0, 0));
    CView::OnPrepareDC(pDC, pInfo);
}

void CMoonView::OnDraw(CDC* pDC)
{
    m_planetPainter.DrawMoonPanel(pDC, theSky);
}

BOOL CMoonView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}
