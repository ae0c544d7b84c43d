#include "views/geocentric/GeoDaten.h"

#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/geocentric/GeoTable.h"

IMPLEMENT_DYNCREATE(CGeoDaten, CPaneView)

void CGeoDaten::OnDraw(CDC* pDC)
{
    COffscreenDC dc(pDC);
    m_table.Update(dc, GeoTableFontHeight(theState.m_wLangId, theState.m_bSmallMode), theState.m_bSmallMode,
                   [this](CDC& placing) { return PlaceGeoTable(placing, theState.m_bSmallMode, m_calc); });
    DrawGeoTable(dc, m_table.Font(), theSky, theState.m_bSmallMode, theState.m_nGeoPane[0], m_painter, m_calc,
                 m_table.Placed());
}
