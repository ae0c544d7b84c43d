#include "views/horizontal/HoriTable.h"

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"

namespace {

// The large layout's columns as the pane was laid out; the small one packs the same texts
// (13-pixel cell: names to 40 pixels, azimuths 67, altitudes 71, distances 46 without their
// leading blanks, 51 for "10.000 AU") two pixels apart.
constexpr HoriTableColumns LARGE_COLUMNS = {10, 18, 85, 80, 178, 168, 258, 250, false};
constexpr HoriTableColumns SMALL_COLUMNS = {7, 12, 61, 55, 136, 124, 249, 249, true};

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

const HoriTableColumns& HoriTableColumnsOf(HoriTableLayout layout)
{
    return layout == HoriTableLayout::Small ? SMALL_COLUMNS : LARGE_COLUMNS;
}

COLORREF HoriRowColour(double altitude)
{
    return altitude > 0 ? RGB(255, 255, 64) : RGB(210, 210, 210);
}

namespace {

// A text at x, or ending at x when the column is right-aligned (then without leading blanks).
void DrawColumnText(CDC& dc, int x, int top, CString text, bool rightAligned)
{
    if (rightAligned)
    {
        text.TrimLeft();
        x -= dc.GetTextExtent(text).cx;
    }
    dc.TextOut(x, top, text);
}

}  // namespace

void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc, HoriTableLayout layout)
{
    const HoriTableColumns& columns = HoriTableColumnsOf(layout);
    CSaveDC keep(dc);
    dc.SelectObject(font);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(columns.azimuthHeaderX, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Azimuth")));
    dc.TextOut(columns.altitudeHeaderX, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Altitude")));
    DrawColumnText(dc, columns.distanceHeaderX, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Distance")),
                   columns.distanceRightAligned);

    int top = HORI_TABLE_FIRST_ROW;
    for (const int body : HORI_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, columns.glyphX, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        dc.TextOut(columns.nameX, top, sky.m_strBodyName[body]);
        dc.SetTextColor(HoriRowColour(sky.m_dAltitude[body]));
        dc.TextOut(columns.azimuthX, top, calc.FormatAngle(DisplayAzimuth(sky.m_dAzimuth[body], ns), ANGLE_UNSIGNED));
        dc.TextOut(columns.altitudeX, top, calc.FormatAngle(sky.m_dAltitude[body], ANGLE_SIGNED));
        DrawColumnText(dc, columns.distanceX, top, HoriDistanceText(body, sky.m_dDist[body]),
                       columns.distanceRightAligned);
        top += HORI_TABLE_PITCH;
    }
}
