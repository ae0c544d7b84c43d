#include "views/horizontal/HoriDaten.h"

#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/common/PaneTexts.h"
#include "views/horizontal/HoriTable.h"

IMPLEMENT_DYNCREATE(CHoriDaten, CView)

BEGIN_MESSAGE_MAP(CHoriDaten, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CHoriDaten::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    PreparePaneDC(pDC, RGB(0, 0, 0));
    CView::OnPrepareDC(pDC, pInfo);
}

void CHoriDaten::OnDraw(CDC* pDC)
{
    COffscreenDC dc(pDC);
    dc.SetBkColor(RGB(0, 0, 0));
    const int height = DataTableFontHeight(theState.m_wLangId);
    if (height != m_nFontHeight)
    {
        m_font.DeleteObject();
        CreateDataTableFont(m_font, height);
        m_nFontHeight = height;
    }
    DrawHoriTable(dc, &m_font, theSky, theState.m_nNS, m_painter, m_calc,
                  theState.m_bSmallMode ? HoriTableLayout::Small : HoriTableLayout::Large);
}

BOOL CHoriDaten::OnEraseBkgnd(CDC*)
{
    return FALSE;
}
