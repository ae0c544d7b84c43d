#include "views/horizontal/HoriDaten.h"

#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/common/PaneTexts.h"
#include "views/horizontal/HoriTable.h"

IMPLEMENT_DYNCREATE(CHoriDaten, CPaneView)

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
        CSelectGuard font(dc, m_font);
        m_places = PlaceHoriTable(dc, HoriTableLayoutOf(theState.m_bSmallMode), m_calc);
    }
    DrawHoriTable(dc, &m_font, theSky, theState.m_nNS, m_painter, m_calc, m_places);
}
