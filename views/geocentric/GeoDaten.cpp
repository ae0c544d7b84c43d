#include "views/geocentric/GeoDaten.h"

#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/common/PaneTexts.h"
#include "views/geocentric/GeoTable.h"

IMPLEMENT_DYNCREATE(CGeoDaten, CPaneView)

void CGeoDaten::OnDraw(CDC* pDC)
{
    COffscreenDC dc(pDC);
    const int height = GeoTableFontHeight(theState.m_wLangId, theState.m_bSmallMode);
    if (height != m_nFontHeight)
    {
        m_font.DeleteObject();
        CreateDataTableFont(m_font, height);
        m_nFontHeight = height;
        CSelectGuard font(dc, m_font);
        m_places = PlaceGeoTable(dc, theState.m_bSmallMode, m_calc);
    }
    DrawGeoTable(dc, &m_font, theSky, theState.m_bSmallMode, theState.m_nGeoPane[0], m_painter, m_calc, m_places);
}
