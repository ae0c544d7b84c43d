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
    m_table.Update(dc, DataTableFontHeight(theState.m_wLangId), [this](CDC& placing) {
        return PlaceHoriTable(placing, HoriTableLayoutOf(m_table.SmallMode()), m_calc);
    });
    DrawHoriTable(dc, m_table.Font(), theSky, theState.m_nNS, m_painter, m_calc, m_table.Placed());
}
