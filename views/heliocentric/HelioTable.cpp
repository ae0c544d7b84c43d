#include "views/heliocentric/HelioTable.h"

#include "platform/la/La.h"

namespace {

// Columns, in pixels from the left.
constexpr int GLYPH_X = 8;
constexpr int NAME_X = 17;
constexpr int LONGITUDE_X = 80;
constexpr int LATITUDE_HEADER_X = 165;
constexpr int LATITUDE_X = 167;
constexpr int DISTANCE_HEADER_X = 240;
constexpr int DISTANCE_X = 255;

}  // namespace

CString HelioDistanceText(double distance)
{
    CString text;
    text.Format(distance < 10 ? "%0.6f" : "%0.5f", distance);
    return text;
}

void DrawHelioTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, const CPlanetPainter& painter,
                    const CAstroCalc& calc)
{
    const CSaveDC saved(dc);
    dc.SelectObject(font);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(LONGITUDE_X, HELIO_TABLE_HEADER_TOP, CString(LaGetStr("G Longitude")));
    dc.TextOut(LATITUDE_HEADER_X, HELIO_TABLE_HEADER_TOP, CString(LaGetStr("G Latitude")));
    if (smallMode == 0)
        dc.TextOut(DISTANCE_HEADER_X, HELIO_TABLE_HEADER_TOP, CString(LaGetStr("AU from Sun")));

    int top = HELIO_TABLE_FIRST_ROW;
    for (const int body : HELIO_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, GLYPH_X, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        dc.TextOut(NAME_X, top, sky.m_strBodyName[body]);
        dc.SetTextColor(HELIO_TABLE_ROW_COLOUR);
        dc.TextOut(LONGITUDE_X, top, calc.FormatAngle(sky.m_dHelioLon[body], ANGLE_UNSIGNED));
        dc.TextOut(LATITUDE_X, top, calc.FormatAngle(sky.m_dHelioLat[body], ANGLE_SIGNED));
        if (smallMode == 0)
            dc.TextOut(DISTANCE_X, top, HelioDistanceText(sky.m_dHelioDist[body]));
        top += HELIO_TABLE_PITCH;
    }
}
