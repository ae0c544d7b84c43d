#include "views/horizontal/HoriTable.h"

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"

namespace {

// Columns, in pixels from the left.
constexpr int GLYPH_X = 10;
constexpr int NAME_X = 18;
constexpr int AZIMUTH_HEADER_X = 85;
constexpr int AZIMUTH_X = 80;
constexpr int ALTITUDE_HEADER_X = 178;
constexpr int ALTITUDE_X = 168;
constexpr int DISTANCE_HEADER_X = 258;
constexpr int DISTANCE_X = 250;

constexpr double KM_PER_MILE = 1.609;

}  // namespace

CString HoriDistanceText(int body, double distance)
{
    CString text;
    if (body == BODY_MOON)
    {
        text.Format("%0.0fMI", distance / KM_PER_MILE);
        return text;
    }
    text.Format(distance < 10 ? " %6.3f " : " %6.2f ", distance);
    return text + LaGetStr("AU");
}

COLORREF HoriRowColour(double altitude)
{
    return altitude > 0 ? RGB(255, 255, 64) : RGB(210, 210, 210);
}

void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc)
{
    CSaveDC keep(dc);
    dc.SelectObject(font);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(AZIMUTH_HEADER_X, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Azimuth")));
    dc.TextOut(ALTITUDE_HEADER_X, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Altitude")));
    dc.TextOut(DISTANCE_HEADER_X, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Distance")));

    int top = HORI_TABLE_FIRST_ROW;
    for (const int body : HORI_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, GLYPH_X, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        dc.TextOut(NAME_X, top, sky.m_strBodyName[body]);
        dc.SetTextColor(HoriRowColour(sky.m_dAltitude[body]));
        dc.TextOut(AZIMUTH_X, top, calc.FormatAngle(DisplayAzimuth(sky.m_dAzimuth[body], ns), ANGLE_UNSIGNED));
        dc.TextOut(ALTITUDE_X, top, calc.FormatAngle(sky.m_dAltitude[body], ANGLE_SIGNED));
        dc.TextOut(DISTANCE_X, top, HoriDistanceText(body, sky.m_dDist[body]));
        top += HORI_TABLE_PITCH;
    }
}
