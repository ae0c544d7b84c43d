#include "views/geocentric/GeoTable.h"

#include <algorithm>

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"

namespace {

constexpr CGeoTableRows LARGE_ROWS{3, 20, 15, 162};
constexpr CGeoTableRows SMALL_ROWS{3, 20, 13, 142};

// The columns as the pane was laid out: glyph, name, then x and header x of each column.
struct CGeoColumnsAt
{
    int glyphX;
    int nameX;
    int raX;
    int decX;
    int distanceX;
    int distanceHeaderX;
    int zodiacX;
    int zodiacDegreesX;
};
constexpr CGeoColumnsAt LARGE_COLUMNS{10, 20, 90, 195, 290, 292, 370, 450};
constexpr CGeoColumnsAt SMALL_COLUMNS{10, 20, 80, 165, 250, 252, 320, 390};

constexpr int CREDIT_X = 5;
constexpr double KM_PER_MILE = 1.609;
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF YELLOW = RGB(255, 255, 0);

CTableColumn Column(int x, int headerX)
{
    CTableColumn column;
    column.x = x;
    column.headerX = headerX;
    return column;
}

}  // namespace

const CGeoTableRows& GeoTableRows(int smallMode)
{
    return smallMode == 1 ? SMALL_ROWS : LARGE_ROWS;
}

int GeoTableFontHeight(unsigned short langId, int smallMode)
{
    return smallMode == 1 ? 13 : DataTableFontHeight(langId);
}

CString GeoDistanceText(int body, double distance)
{
    CString text;
    if (body == BODY_MOON)
    {
        text.Format("%0.0f MI", distance / KM_PER_MILE);
        return text;
    }
    // The unit is appended after formatting, so a translation never becomes part of a format.
    text.Format(distance < 10 ? " %6.4f " : " %6.3f ", distance);
    return text + LaGetStr("AU");
}

void GeoZodiacTexts(const CAstroCalc& calc, double ra, CString& sign, CString& degrees)
{
    double inSign = 0.0;
    calc.ZodiacSign(ra, sign, inSign);
    degrees = calc.FormatAngle(inSign, ANGLE_UNSIGNED).Mid(1);
}

CGeoTablePlaces PlaceGeoTable(CDC& dc, int smallMode, const CAstroCalc& calc)
{
    const CGeoColumnsAt& at = smallMode == 1 ? SMALL_COLUMNS : LARGE_COLUMNS;
    CGeoTablePlaces places{};
    places.glyphX = at.glyphX;
    places.name = Column(at.nameX, at.nameX);
    places.ra = Column(at.raX, at.raX);
    places.dec = Column(at.decX, at.decX);
    places.distance = Column(at.distanceX, at.distanceHeaderX);
    places.zodiac = Column(at.zodiacX, at.zodiacX);
    places.zodiacDegrees = Column(at.zodiacDegreesX, at.zodiacDegreesX);

    places.name.valueWidth = WidestText(dc, TableBodyNames());
    places.ra.valueWidth =
        WidestText(dc, {calc.FormatAngle(23.99999, ANGLE_HOURS), calc.FormatAngle(18.8888, ANGLE_HOURS)});
    places.ra.headerWidth = HeaderWidth(dc, "Right Ascension");
    places.dec.valueWidth =
        WidestText(dc, {calc.FormatAngle(-89.99999, ANGLE_SIGNED), calc.FormatAngle(48.8888, ANGLE_SIGNED),
                        calc.FormatAngle(-0.0001, ANGLE_SIGNED)});
    places.dec.headerWidth = HeaderWidth(dc, "Declination");
    places.distance.valueWidth =
        WidestText(dc, {GeoDistanceText(BODY_SUN, 0.98329), GeoDistanceText(BODY_MARS, 8.8888),
                        GeoDistanceText(BODY_NEPTUNE, 31.3), GeoDistanceText(BODY_MOON, 406700.0)});
    places.distance.headerWidth = HeaderWidth(dc, "Distance");
    places.zodiac.valueWidth = WidestText(dc, ZodiacSigns(calc));
    // The zodiac header spans the sign and its degrees: it only has to stay clear of the headers
    // before it, and the degrees' column carries none.
    places.zodiac.headerWidth = HeaderWidth(dc, "Horoscope Data");
    places.zodiacDegrees.valueWidth = WidestText(
        dc, {calc.FormatAngle(29.99999, ANGLE_UNSIGNED).Mid(1), calc.FormatAngle(28.8888, ANGLE_UNSIGNED).Mid(1)});

    places.gap = ColumnGap(dc);
    PlaceColumnsOf({&places.name, &places.ra, &places.dec, &places.distance, &places.zodiac, &places.zodiacDegrees},
                   places.gap, TableHeaderGap(places.gap));

    // The footer: the credit from the left, the copyright line ending GEO_TABLE_RIGHT_MARGIN
    // before the pane's edge, a gap between them.
    places.creditX = CREDIT_X;
    places.footerWidth = CREDIT_X + WidestText(dc, {TranslationCredit()}) + places.gap +
                         WidestText(dc, {CString(MAKER_COPYRIGHT)}) + GEO_TABLE_RIGHT_MARGIN;
    return places;
}

int GeoTableWidth(const CGeoTablePlaces& places)
{
    const int columns =
        TableRightEdge({places.name, places.ra, places.dec, places.distance, places.zodiac, places.zodiacDegrees}) +
        places.gap;
    return std::max(columns, places.footerWidth);
}

int MeasureGeoTableWidth(int smallMode, unsigned short langId)
{
    return MeasureInTableFont(GeoTableFontHeight(langId, smallMode), [smallMode](CDC& dc) {
        return GeoTableWidth(PlaceGeoTable(dc, smallMode, CAstroCalc()));
    });
}

int GeoTableHeight(int smallMode, unsigned short langId)
{
    return MeasureInTableFont(GeoTableFontHeight(langId, smallMode), [smallMode](CDC& dc) {
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        return GeoTableRows(smallMode).footerTop + static_cast<int>(metrics.tmHeight) + GEO_TABLE_BOTTOM_MARGIN;
    });
}

void DrawGeoTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, int tableWidth,
                  const CPlanetPainter& painter, const CAstroCalc& calc, const CGeoTablePlaces& places)
{
    const CGeoTableRows& rows = GeoTableRows(smallMode);
    CSaveDC keep(dc);
    dc.SelectObject(font);
    dc.SetTextColor(WHITE);
    DrawColumnHeader(dc, places.ra, rows.headerTop, CString(LaGetStr("Right Ascension")));
    DrawColumnHeader(dc, places.dec, rows.headerTop, CString(LaGetStr("Declination")));
    DrawColumnHeader(dc, places.distance, rows.headerTop, CString(LaGetStr("Distance")));
    DrawColumnHeader(dc, places.zodiac, rows.headerTop, CString(LaGetStr("Horoscope Data")));

    int top = rows.firstRowTop;
    bool white = true;
    for (const int body : GEO_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, places.glyphX, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        DrawColumnText(dc, places.name, top, sky.m_strBodyName[body]);
        dc.SetTextColor(white ? WHITE : YELLOW);
        white = !white;
        DrawColumnText(dc, places.ra, top, calc.FormatAngle(sky.m_dRA[body], ANGLE_HOURS));
        DrawColumnText(dc, places.dec, top, calc.FormatAngle(sky.m_dDec[body], ANGLE_SIGNED));
        DrawColumnText(dc, places.distance, top, GeoDistanceText(body, sky.m_dDist[body]));
        CString sign;
        CString degrees;
        GeoZodiacTexts(calc, sky.m_dRA[body], sign, degrees);
        DrawColumnText(dc, places.zodiac, top, sign);
        DrawColumnText(dc, places.zodiacDegrees, top, degrees);
        top += rows.pitch;
    }

    dc.SetTextColor(WHITE);
    const CString copyright(MAKER_COPYRIGHT);
    dc.TextOut(tableWidth - GEO_TABLE_RIGHT_MARGIN - dc.GetTextExtent(copyright).cx, rows.footerTop, copyright);
    dc.TextOut(places.creditX, rows.footerTop, TranslationCredit());
}

void DrawGeoTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, int tableWidth,
                  const CPlanetPainter& painter, const CAstroCalc& calc)
{
    CGeoTablePlaces places{};
    {
        CSaveDC keep(dc);
        dc.SelectObject(font);
        places = PlaceGeoTable(dc, smallMode, calc);
    }
    DrawGeoTable(dc, font, sky, smallMode, tableWidth, painter, calc, places);
}
