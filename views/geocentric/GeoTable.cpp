#include "views/geocentric/GeoTable.h"

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"

namespace {

constexpr CGeoTableLayout LARGE_LAYOUT{3, 20, 15, 10, 20, 90, 195, 290, 292, 370, 450, 162};
constexpr CGeoTableLayout SMALL_LAYOUT{3, 20, 13, 10, 20, 80, 165, 250, 252, 320, 390, 142};

constexpr double KM_PER_MILE = 1.609;
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF YELLOW = RGB(255, 255, 0);

}  // namespace

const CGeoTableLayout& GeoTableLayout(int smallMode)
{
    return smallMode == 1 ? SMALL_LAYOUT : LARGE_LAYOUT;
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

void DrawGeoTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, int tableWidth,
                  const CPlanetPainter& painter, const CAstroCalc& calc)
{
    const CGeoTableLayout& at = GeoTableLayout(smallMode);
    CSaveDC keep(dc);
    dc.SelectObject(font);
    dc.SetTextColor(WHITE);
    dc.TextOut(at.raX, at.headerTop, CString(LaGetStr("Right Ascension")));
    dc.TextOut(at.decX, at.headerTop, CString(LaGetStr("Declination")));
    dc.TextOut(at.distanceHeaderX, at.headerTop, CString(LaGetStr("Distance")));
    dc.TextOut(at.zodiacX, at.headerTop, CString(LaGetStr("Horoscope Data")));

    int top = at.firstRowTop;
    bool white = true;
    for (const int body : GEO_TABLE_BODIES)
    {
        painter.DrawGlyph(&dc, body, at.glyphX, top + 7, GLYPH_SMALL);
        dc.SetTextColor(calc.PlanetColor(body));
        dc.TextOut(at.nameX, top, sky.m_strBodyName[body]);
        dc.SetTextColor(white ? WHITE : YELLOW);
        white = !white;
        dc.TextOut(at.raX, top, calc.FormatAngle(sky.m_dRA[body], ANGLE_HOURS));
        dc.TextOut(at.decX, top, calc.FormatAngle(sky.m_dDec[body], ANGLE_SIGNED));
        dc.TextOut(at.distanceX, top, GeoDistanceText(body, sky.m_dDist[body]));
        CString sign;
        CString degrees;
        GeoZodiacTexts(calc, sky.m_dRA[body], sign, degrees);
        dc.TextOut(at.zodiacX, top, sign);
        dc.TextOut(at.zodiacDegreesX, top, degrees);
        top += at.pitch;
    }

    dc.SetTextColor(WHITE);
    const CString copyright(MAKER_COPYRIGHT);
    dc.TextOut(tableWidth - 10 - dc.GetTextExtent(copyright).cx, at.footerTop, copyright);
    dc.TextOut(5, at.footerTop, TranslationCredit());
}
