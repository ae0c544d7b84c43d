#include "views/heliocentric/HelioView.h"

IMPLEMENT_DYNCREATE(CHelioView, CPaneView)

void CHelioView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawPlan(pDC, client.Width(), client.Height());
}
