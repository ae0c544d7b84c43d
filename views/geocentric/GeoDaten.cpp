#include "views/geocentric/GeoDaten.h"

#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/geocentric/GeoTable.h"

IMPLEMENT_DYNCREATE(CGeoDaten, CPaneView)

void CGeoDaten::OnDraw(CDC* pDC)
{
    COffscreenDC dc(pDC);
    m_table.Update(dc, GeoTableFontHeight(theState.m_wLangId, m_table.SmallMode()),
                   [this](CDC& placing) { return PlaceGeoTable(placing, m_table.SmallMode(), m_calc); });
    DrawGeoTable(dc, m_table.Font(), theSky, m_table.SmallMode(), theState.m_nGeoPane[0], m_painter, m_calc,
                 m_table.Placed());
}
