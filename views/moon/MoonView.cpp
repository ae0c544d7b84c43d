#include "views/moon/MoonView.h"

#include "sky/SkyState.h"

IMPLEMENT_DYNCREATE(CMoonView, CPaneView)

void CMoonView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    m_planetPainter.DrawMoonPanel(pDC, theSky, client.Width());
}
