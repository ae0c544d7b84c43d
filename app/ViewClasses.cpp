#include "app/ViewClasses.h"

#include "app/IntroView.h"
#include "sky/GlobalState.h"

IMPLEMENT_DYNCREATE(CPendingSkyView, CView)

void CPendingSkyView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(0, 0, 0));
}

CRuntimeClass* GetViewClass(int nViewId)
{
    switch (nViewId) {
    case VIEW_INTRO:
        return RUNTIME_CLASS(CIntroView);
    case VIEW_HORI:
        return RUNTIME_CLASS(CPendingSkyView);
    default:
        return nullptr;
    }
}
