#include "views/geocentric/GeoNavLogic.h"

#include "views/common/PaneArea.h"
#include "views/common/ViewMessages.h"

CGeoPaneRects GeoPaneRects(const int pane[3], const CRect& outerClient, const CRect& innerClient)
{
    const int a = pane[0];
    const int b = pane[1];
    CGeoPaneRects rects;
    rects.chart = outerClient;
    rects.chart.bottom -= innerClient.bottom + 8;
    rects.chart = NotInverted(rects.chart);
    rects.data = NotInverted(CRect(0, 0, a, innerClient.bottom));
    rects.moon = NotInverted(CRect(a + b + 16, 0, innerClient.right, innerClient.bottom));
    return rects;
}

CGeoNavLogic::CGeoNavLogic() : CNavEngine(86400.0, 3600.0) {}

UINT CGeoNavLogic::RunTimerId() const
{
    return TIMER_GEO_RUN;
}
