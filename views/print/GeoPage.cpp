// The geocentric view's printed page: the right ascension / declination chart of the band from
// -45 to +45 degrees, the planet table with the horoscope data in a box below it beside the
// footer block, and the title line above it.

#include <algorithm>
#include <vector>

#include "catalog/SkyCatalog.h"
#include "platform/la/La.h"
#include "sky/GlobalState.h"
#include "views/common/StarRules.h"
#include "views/print/PageFit.h"
#include "views/print/PageInk.h"
#include "views/print/SkyPrinter.h"

namespace {

constexpr COLORREF GRID_GREY = RGB(128, 128, 128);
constexpr COLORREF FIGURE_BLUE = RGB(0, 0, 255);
// Pen widths in device units, not scaled.
constexpr int FRAME_PEN = 6;
constexpr int FIGURE_PEN = 2;
// ProjectEquatorial's orientation with right ascension growing to the left.
constexpr int RA_LEFTWARD = 1;
constexpr int TITLE_WEIGHT = 600;
constexpr const char* TITLE_FACE = "Times New Roman";
constexpr int TEXT_WEIGHT = 700;
constexpr const char* TEXT_FACE = "SansSerif";

}  // namespace

void CSkyPrinter::PrintGeocentric(CDC* pDC, CPrintInfo*, CSkyState sky)
{
    CDC& dc = *pDC;
    CFont textFont;
    CFont titleFont;
    // Made after the fonts: every object is deselected before they are freed.
    CSaveDC saved(dc);
    const CPageFrame f = EnterPage(dc);
    const CGeoPageLayout l = GeoPageLayout(f);
    CreatePageFont(textFont, TextFontHeight(f), TEXT_WEIGHT, TEXT_FACE);
    dc.SelectObject(&textFont);

    DrawGeoGrid(dc, f, l);
    DrawGeoCatalogue(dc, f, l);
    DrawGeoBodies(dc, f, l, sky);
    DrawGeoTable(dc, f, l, sky);
    DrawFooter(dc, f, Footer::Geocentric, l.XD, l.T, textFont, nullptr);

    // The title line within the printable width: a smaller font, then the place name cut.
    const CString before = CString(LaGetStr("Geocentric view for")) + " " + DateText(sky) + " (Localtime in ";
    const int room = f.W - l.X0;
    CreatePageFont(
        titleFont,
        FittedFontHeight(dc, TitleFontHeight(f), TITLE_WEIGHT, TITLE_FACE, {{before + PlaceName(sky) + ")", room}}),
        TITLE_WEIGHT, TITLE_FACE);
    dc.SelectObject(&titleFont);
    dc.SetTextColor(PAGE_BLACK);
    const int placeRoom = room - dc.GetTextExtent(before + ")").cx;
    dc.TextOut(l.X0, Trunc(20 * f.s), before + EllipsizedText(dc, PlaceName(sky), placeRoom) + ")");
}

void CSkyPrinter::DrawGeoGrid(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l)
{
    const double s = f.s;
    const double width = l.CW;
    const double height = l.CH;
    {
        const CPageInk grid(dc, 1, GRID_GREY);
        dc.SetTextColor(PAGE_DARK_GREY);
        // Declination every 5 degrees; the lines of +-45 lie under the frame, unlabelled.
        for (int i = 0; i <= 18; ++i)
        {
            const int dec = 5 * i - 45;
            int x = 0;
            int y = 0;
            m_calc.ProjectEquatorial(0.0, dec, x, y, width, height, RA_LEFTWARD);
            PageLine(dc, l.X0, l.Y0 + y, l.X0 + l.CW, l.Y0 + y);
            if (i == 0 || i == 18)
                continue;
            CString label;
            label.Format("%3d", dec);
            dc.TextOut(l.X0 - Trunc(22 * s), l.Y0 + y - Trunc(6 * s), label);
        }
        // Right ascension every hour, labelled above the chart from 24h at the left to 00h.
        const int half = (l.CW / 24) / 2;
        for (int j = 0; j <= 24; ++j)
        {
            int x = 0;
            int y = 0;
            m_calc.ProjectEquatorial(j, 0.0, x, y, width, height, RA_LEFTWARD);
            PageLine(dc, l.X0 + x, l.Y0, l.X0 + x, l.Y0 + l.CH);
            CString label;
            label.Format("%dh", j);
            if (j < 10)
                label = "0" + label;
            // The last label ends inside the printable width.
            const int labelX =
                std::min(l.X0 + x + Trunc(half - 23 * s), f.W - static_cast<int>(dc.GetTextExtent(label).cx));
            dc.TextOut(labelX, Trunc(l.Y0 - 18 * s), label);
        }
    }
    const CPageInk frame(dc, FRAME_PEN, PAGE_BLACK);
    dc.MoveTo(l.X0, l.Y0);
    dc.LineTo(l.X0, l.Y0 + l.CH);
    dc.LineTo(l.X0 + l.CW, l.Y0 + l.CH);
    dc.LineTo(l.X0 + l.CW, l.Y0);
    dc.LineTo(l.X0, l.Y0);
}

void CSkyPrinter::DrawGeoCatalogue(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l)
{
    const CSkyCatalog& cat = theState.m_catalog;
    const int stars = std::min(cat.m_nStars, MAX_STARS);
    // Every star is placed, shown or not: figure lines also end at faint stars.
    std::vector<int> starX(MAX_STARS, 0);
    std::vector<int> starY(MAX_STARS, 0);
    for (int k = 0; k < stars; ++k)
        m_calc.ProjectEquatorial(cat.m_dRA[k], cat.m_dDec[k], starX[k], starY[k], l.CW, l.CH, RA_LEFTWARD);

    {
        const CPageInk figure(dc, FIGURE_PEN, FIGURE_BLUE);
        const int rows = std::min(cat.m_nFigureRows, MAX_FIGURE_ROWS);
        for (int row = 0; row < rows; ++row)
            for (int c = 0; c + 1 < FIGURE_ROW_LEN; ++c)
            {
                const int a = cat.m_nFigure[row][c];
                const int b = cat.m_nFigure[row][c + 1];
                if (a <= 0 || b <= 0 || a >= stars || b >= stars ||
                    !GeoSegmentShown(cat.m_dRA[b], cat.m_dDec[a], cat.m_dDec[b]))
                    continue;
                PageLine(dc, l.X0 + starX[a], l.Y0 + starY[a], l.X0 + starX[b], l.Y0 + starY[b]);
            }
    }

    const CPageInk ink(dc, 1, PAGE_BLACK, PAGE_BLACK);
    // Entry 0 is the catalogue's empty placeholder, not a star.
    for (int k = 1; k < stars; ++k)
    {
        if (cat.m_bShown[k] != 1 || !InGeoBand(cat.m_dDec[k]))
            continue;
        const int r = PrintStarRadius(cat.m_dMag[k], f.s);
        const int x = l.X0 + starX[k];
        const int y = l.Y0 + starY[k];
        dc.Ellipse(x - r, y - r, x + r, y + r);
    }
}

void CSkyPrinter::DrawGeoBodies(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l, const CSkyState& sky)
{
    const double s = f.s;
    // Names inside the chart, clear of the discs and of one another.
    CChartNames names(CRect(l.X0, l.Y0, l.X0 + l.CW, l.Y0 + l.CH), 9 * s, 9 * s);
    // Every disc known before a name is placed.
    int mark[NUM_BODIES] = {};
    for (const int b : PAGE_TABLE_BODIES)
    {
        int x = 0;
        int y = 0;
        m_calc.ProjectEquatorial(sky.m_dRA[b], sky.m_dDec[b], x, y, l.CW, l.CH, RA_LEFTWARD);
        mark[b] = names.AddDisc(CPoint(l.X0, l.Y0), x, y, (b == BODY_SUN ? 6 : 4) * s);
    }
    // The Moon first, the Sun last, on top.
    for (int b = BODY_MOON; b >= BODY_SUN; --b)
    {
        if (b == BODY_PLUTO || b == BODY_EARTH)
            continue;
        const CPageInk ink(dc, 1, PAGE_BLACK, m_calc.PlanetColor(b));
        dc.Ellipse(&names.Mark(mark[b]));
        dc.SetTextColor(PAGE_NAME_GREY);
        const CPoint at = names.Place(mark[b], dc.GetTextExtent(sky.m_strBodyName[b]));
        dc.TextOut(at.x, at.y, sky.m_strBodyName[b]);
    }
}

void CSkyPrinter::DrawGeoTable(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l, const CSkyState& sky)
{
    const double s = f.s;
    const int x0 = l.X0;
    // The columns as the page sets them, moved right where the texts need it; a smaller font where
    // even so they would reach the box's divider.
    CFont tableFont;
    const CSaveDC keep(dc);
    const std::vector<CTableColumn> c = FitPageTable(
        dc, tableFont, Trunc(l.XD - 10 * s), [&](CDC& measure) { return PlaceGeoPageColumns(measure, f, x0, sky); });
    dc.SetTextColor(PAGE_BLACK);
    const int headingY = Trunc(l.T + 6 * s);
    DrawColumnHeader(dc, c[0], headingY, LaGetStr("Planet"));
    DrawColumnHeader(dc, c[1], headingY, LaGetStr("Right Ascension"));
    DrawColumnHeader(dc, c[2], headingY, LaGetStr("Declination"));
    DrawColumnHeader(dc, c[3], headingY, LaGetStr("Distance"));
    DrawColumnHeader(dc, c[4], headingY, LaGetStr("Horoscope Data"));

    int n = 0;
    for (const int b : PAGE_TABLE_BODIES)
    {
        const int y = Trunc(15 * n * s + l.T + 23 * s);
        dc.SetTextColor(n % 2 == 0 ? PAGE_BLACK : PAGE_DARK_GREY);
        CString sign;
        double degrees = 0.0;
        m_calc.ZodiacSign(sky.m_dRA[b], sign, degrees);
        DrawColumnText(dc, c[0], y, sky.m_strBodyName[b]);
        DrawColumnText(dc, c[1], y, m_calc.FormatAngle(sky.m_dRA[b], ANGLE_HOURS));
        DrawColumnText(dc, c[2], y, m_calc.FormatAngle(sky.m_dDec[b], ANGLE_SIGNED));
        DrawColumnText(dc, c[3], y, GeoPageDistanceText(b, sky.m_dDist[b]));
        DrawColumnText(dc, c[4], y, sign);
        DrawColumnText(dc, c[5], y, GeoPageSignDegrees(m_calc.FormatAngle(degrees, ANGLE_UNSIGNED)));
        ++n;
    }

    // Not fitted to the paper: on A4 or Letter the device clips the lower part of the box.
    const CPageInk box(dc, FRAME_PEN, PAGE_BLACK);
    const int right = l.X0 + l.CW;
    PageLine(dc, l.X0, l.T, right, l.T);
    PageLine(dc, l.X0, l.TB, right, l.TB);
    PageLine(dc, l.XD, l.T, l.XD, l.TB);
    PageLine(dc, l.X0, l.T, l.X0, l.TB);
    PageLine(dc, right, l.T, right, l.TB);
}

std::vector<CTableColumn> CSkyPrinter::PlaceGeoPageColumns(CDC& dc, const CPageFrame& f, int x0, const CSkyState& sky)
{
    const double s = f.s;
    const auto at = [&](double x, double headerX) {
        CTableColumn column;
        column.x = Trunc(x0 + x * s);
        column.headerX = Trunc(x0 + headerX * s);
        return column;
    };
    std::vector<CTableColumn> c = {at(15, 15), at(100, 100), at(215, 228), at(320, 320), at(420, 420), at(520, 520)};
    std::vector<CString> names;
    for (const int b : PAGE_TABLE_BODIES)
        names.push_back(sky.m_strBodyName[b]);
    c[0].valueWidth = WidestText(dc, names);
    c[0].headerWidth = HeaderWidth(dc, "Planet");
    c[1].valueWidth =
        WidestText(dc, {m_calc.FormatAngle(23.99999, ANGLE_HOURS), m_calc.FormatAngle(18.8888, ANGLE_HOURS)});
    c[1].headerWidth = HeaderWidth(dc, "Right Ascension");
    c[2].valueWidth =
        WidestText(dc, {m_calc.FormatAngle(-89.9999, ANGLE_SIGNED), m_calc.FormatAngle(48.8888, ANGLE_SIGNED)});
    c[2].headerWidth = HeaderWidth(dc, "Declination");
    c[3].valueWidth = WidestText(dc, {GeoPageDistanceText(BODY_SUN, 0.98329), GeoPageDistanceText(BODY_NEPTUNE, 31.3),
                                      GeoPageDistanceText(BODY_MOON, 406700.0)});
    c[3].headerWidth = HeaderWidth(dc, "Distance");
    // The horoscope header spans the sign and its degrees; the degrees carry none.
    c[4].valueWidth = WidestText(dc, ZodiacSigns(m_calc));
    c[4].headerWidth = HeaderWidth(dc, "Horoscope Data");
    c[5].valueWidth = WidestText(dc, {GeoPageSignDegrees(m_calc.FormatAngle(29.9999, ANGLE_UNSIGNED))});
    return PlaceColumns(c, Trunc(4 * s), Trunc(6 * s));
}
