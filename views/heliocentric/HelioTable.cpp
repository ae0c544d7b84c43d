#include "views/heliocentric/HelioTable.h"

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"

namespace {

// The columns as the pane is laid out, in both layouts. Fields: x, header x, right-aligned; the
// widths come from the texts.
constexpr int GLYPH_X = 8;
constexpr CTableColumn NAME{17, 17, false};
constexpr CTableColumn LONGITUDE{80, 80, false};
constexpr CTableColumn LATITUDE{167, 165, false};
constexpr CTableColumn DISTANCE{255, 240, false};

}  // namespace

CString HelioDistanceText(double distance)
{
    CString text;
    text.Format(distance < 10 ? "%0.6f" : "%0.5f", distance);
    return text;
}

CHelioTablePlaces PlaceHelioTable(CDC& dc, int smallMode, const CAstroCalc& calc)
{
    CHelioTablePlaces places{GLYPH_X, NAME, LONGITUDE, LATITUDE, DISTANCE, smallMode == 0, ColumnGap(dc)};
    places.name.valueWidth = WidestText(
        dc, TranslatedTexts({"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}));
    places.longitude.valueWidth =
        WidestText(dc, {calc.FormatAngle(359.99999, ANGLE_UNSIGNED), calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
    places.longitude.headerWidth = HeaderWidth(dc, "G Longitude");
    places.latitude.valueWidth =
        WidestText(dc, {calc.FormatAngle(-8.9999, ANGLE_SIGNED), calc.FormatAngle(8.8888, ANGLE_SIGNED),
                        calc.FormatAngle(-0.0001, ANGLE_SIGNED)});
    places.latitude.headerWidth = HeaderWidth(dc, "G Latitude");
    // A column without widths takes no room and moves nothing.
    if (places.withDistance)
    {
        places.distance.valueWidth = WidestText(dc, {HelioDistanceText(0.387098), HelioDistanceText(30.0699)});
        places.distance.headerWidth = HeaderWidth(dc, "AU from Sun");
    }

    PlaceColumnsOf({&places.name, &places.longitude, &places.latitude, &places.distance}, places.gap,
                   TableHeaderGap(places.gap));
    return places;
}

int HelioTableWidth(const CHelioTablePlaces& places)
{
    return TableRightEdge({places.name, places.longitude, places.latitude, places.distance}) + places.gap;
}

int MeasureHelioTableWidth(int smallMode, unsigned short langId)
{
    return MeasureInTableFont(DataTableFontHeight(langId), [smallMode](CDC& dc) {
        return HelioTableWidth(PlaceHelioTable(dc, smallMode, CAstroCalc()));
    });
}

void DrawHelioTable(CDC& dc, CFont* font, const CSkyState& sky, const CPlanetPainter& painter, const CAstroCalc& calc,
                    const CHelioTablePlaces& places)
{
    const CSaveDC saved(dc);
    dc.SelectObject(font);
    dc.SetTextColor(RGB(255, 255, 255));
    DrawColumnHeader(dc, places.longitude, HELIO_TABLE_HEADER_TOP, CString(LaGetStr("G Longitude")));
    DrawColumnHeader(dc, places.latitude, HELIO_TABLE_HEADER_TOP, CString(LaGetStr("G Latitude")));
    if (places.withDistance)
        DrawColumnHeader(dc, places.distance, HELIO_TABLE_HEADER_TOP, CString(LaGetStr("AU from Sun")));

    int top = HELIO_TABLE_FIRST_ROW;
    for (const int body : HELIO_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, places.glyphX, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        DrawColumnText(dc, places.name, top, sky.m_strBodyName[body]);
        dc.SetTextColor(HELIO_TABLE_ROW_COLOUR);
        DrawColumnText(dc, places.longitude, top, calc.FormatAngle(sky.m_dHelioLon[body], ANGLE_UNSIGNED));
        DrawColumnText(dc, places.latitude, top, calc.FormatAngle(sky.m_dHelioLat[body], ANGLE_SIGNED));
        if (places.withDistance)
            DrawColumnText(dc, places.distance, top, HelioDistanceText(sky.m_dHelioDist[body]));
        top += HELIO_TABLE_PITCH;
    }
}

void DrawHelioTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, const CPlanetPainter& painter,
                    const CAstroCalc& calc)
{
    CHelioTablePlaces places{};
    {
        CSaveDC keep(dc);
        dc.SelectObject(font);
        places = PlaceHelioTable(dc, smallMode, calc);
    }
    DrawHelioTable(dc, font, sky, painter, calc, places);
}
