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
    m_table.Update(dc, DataTableFontHeight(theState.m_wLangId),
                   [this](CDC& placing) { return PlaceHelioTable(placing, m_table.SmallMode(), m_calc); });
    DrawHelioTable(dc, m_table.Font(), theSky, m_painter, m_calc, m_table.Placed());
}

void CHelioDaten::OnSize(UINT nType, int cx, int cy)
{
    CPaneView::OnSize(nType, cx, cy);
}
