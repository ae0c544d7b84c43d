#include "views/horizontal/HoriTable.h"

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"

namespace {

// The columns as the pane is laid out. Fields: x, header x, right-aligned; the widths come from
// the texts.
constexpr int LARGE_GLYPH_X = 10;
constexpr CTableColumn LARGE_NAME{18, 18, false};
constexpr CTableColumn LARGE_AZIMUTH{80, 85, false};
constexpr CTableColumn LARGE_ALTITUDE{168, 178, false};
constexpr CTableColumn LARGE_DISTANCE{250, 258, false};
// The small layout's 251-pixel pane holds the distance as well, ending a blank before its edge.
// The other columns stand left of the large layout's, as far as the English texts need to keep a
// blank apart: the altitudes end a blank before the distances, the azimuths before the altitudes,
// the names before the azimuths, and the glyphs two pixels before the names. Each header stands
// as far right of its values as in the large layout.
constexpr int SMALL_GLYPH_X = 5;
constexpr CTableColumn SMALL_NAME{10, 10, false};
constexpr CTableColumn SMALL_AZIMUTH{53, 58, false};
constexpr CTableColumn SMALL_ALTITUDE{123, 133, false};
constexpr CTableColumn SMALL_DISTANCE{248, 248, true};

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

HoriTablePlaces PlaceHoriTable(CDC& dc, HoriTableLayout layout, const CAstroCalc& calc)
{
    const bool small = layout == HoriTableLayout::Small;
    HoriTablePlaces places{small ? SMALL_GLYPH_X : LARGE_GLYPH_X,   small ? SMALL_NAME : LARGE_NAME,
                           small ? SMALL_AZIMUTH : LARGE_AZIMUTH,   small ? SMALL_ALTITUDE : LARGE_ALTITUDE,
                           small ? SMALL_DISTANCE : LARGE_DISTANCE, ColumnGap(dc)};
    // The widest texts each column can show: every name, and the widest digits of each format.
    places.name.valueWidth = WidestText(dc, TableBodyNames());
    places.azimuth.valueWidth =
        WidestText(dc, {calc.FormatAngle(359.99999, ANGLE_UNSIGNED), calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
    places.azimuth.headerWidth = HeaderWidth(dc, "Azimuth");
    places.altitude.valueWidth =
        WidestText(dc, {calc.FormatAngle(-89.99999, ANGLE_SIGNED), calc.FormatAngle(48.8888, ANGLE_SIGNED),
                        calc.FormatAngle(-0.0001, ANGLE_SIGNED)});
    places.altitude.headerWidth = HeaderWidth(dc, "Altitude");
    places.distance.valueWidth =
        WidestText(dc,
                   {HoriDistanceText(BODY_SUN, 0.98329), HoriDistanceText(BODY_MARS, 9.9999),
                    HoriDistanceText(BODY_NEPTUNE, 31.3), HoriDistanceText(BODY_MOON, 406700.0)},
                   places.distance.rightAligned);
    places.distance.headerWidth = HeaderWidth(dc, "Distance");

    PlaceColumnsOf({&places.name, &places.azimuth, &places.altitude, &places.distance}, places.gap,
                   TableHeaderGap(places.gap));
    return places;
}

int HoriTableWidth(const HoriTablePlaces& places)
{
    return TableRightEdge({places.name, places.azimuth, places.altitude, places.distance}) + places.gap;
}

void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc, const HoriTablePlaces& places)
{
    CSaveDC keep(dc);
    dc.SelectObject(font);
    dc.SetTextColor(RGB(255, 255, 255));
    DrawColumnHeader(dc, places.azimuth, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Azimuth")));
    DrawColumnHeader(dc, places.altitude, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Altitude")));
    DrawColumnHeader(dc, places.distance, HORI_TABLE_HEADER_TOP, CString(LaGetStr("Distance")));

    int top = HORI_TABLE_FIRST_ROW;
    for (const int body : HORI_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, places.glyphX, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        DrawColumnText(dc, places.name, top, sky.m_strBodyName[body]);
        dc.SetTextColor(HoriRowColour(sky.m_dAltitude[body]));
        DrawColumnText(dc, places.azimuth, top,
                       calc.FormatAngle(DisplayAzimuth(sky.m_dAzimuth[body], ns), ANGLE_UNSIGNED));
        DrawColumnText(dc, places.altitude, top, calc.FormatAngle(sky.m_dAltitude[body], ANGLE_SIGNED));
        DrawColumnText(dc, places.distance, top, HoriDistanceText(body, sky.m_dDist[body]));
        top += HORI_TABLE_PITCH;
    }
}

void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc, HoriTableLayout layout)
{
    HoriTablePlaces places{};
    {
        CSaveDC keep(dc);
        dc.SelectObject(font);
        places = PlaceHoriTable(dc, layout, calc);
    }
    DrawHoriTable(dc, font, sky, ns, painter, calc, places);
}

int MeasureHoriTableWidth(HoriTableLayout layout, unsigned short langId)
{
    return MeasureInTableFont(DataTableFontHeight(langId),
                              [layout](CDC& dc) { return HoriTableWidth(PlaceHoriTable(dc, layout, CAstroCalc())); });
}
