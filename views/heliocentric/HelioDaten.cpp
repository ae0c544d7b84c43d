#include "views/heliocentric/HelioDaten.h"

#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/common/PaneTexts.h"
#include "views/heliocentric/HelioTable.h"

IMPLEMENT_DYNCREATE(CHelioDaten, CPaneView)

BEGIN_MESSAGE_MAP(CHelioDaten, CPaneView)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CHelioDaten::OnDraw(CDC* pDC)
{
    COffscreenDC dc(pDC);
    dc.SetBkColor(RGB(0, 0, 0));
    const int height = DataTableFontHeight(theState.m_wLangId);
    if (height != m_nFontHeight)
    {
        m_font.DeleteObject();
        CreateDataTableFont(m_font, height);
        m_nFontHeight = height;
        CSelectGuard font(dc, m_font);
        m_places = PlaceHelioTable(dc, theState.m_bSmallMode, m_calc);
    }
    DrawHelioTable(dc, &m_font, theSky, m_painter, m_calc, m_places);
}

void CHelioDaten::OnSize(UINT nType, int cx, int cy)
{
    CPaneView::OnSize(nType, cx, cy);
}
