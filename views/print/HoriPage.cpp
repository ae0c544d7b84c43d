// The horizontal view's printed page: the sky above the place as a white disc with the zenith at
// its centre, the table of the bodies' azimuth and altitude below it beside the footer block,
// and the title line above it.

#include <algorithm>
#include <vector>

#include "catalog/SkyCatalog.h"
#include "platform/la/La.h"
#include "sky/GlobalState.h"
#include "views/common/PaneTexts.h"
#include "views/print/PageFit.h"
#include "views/print/PageInk.h"
#include "views/print/SkyPrinter.h"

namespace {

constexpr COLORREF FIGURE_BLUE = RGB(0, 0, 210);
constexpr COLORREF BELOW_HORIZON_GREY = RGB(128, 128, 128);
// Pen widths in device units, not scaled.
constexpr int DISC_PEN = 4;
constexpr int FIGURE_PEN = 3;
// The figure rows the page walks.
constexpr int HORI_PRINT_FIGURE_ROWS = 122;
constexpr int TITLE_WEIGHT = 600;
constexpr const char* TITLE_FACE = "Times New Roman";
constexpr int TEXT_WEIGHT = 700;
constexpr const char* TEXT_FACE = "Arial";

}  // namespace

void CSkyPrinter::PrintHorizontal(CDC* pDC, CPrintInfo*, CSkyState sky)
{
    CDC& dc = *pDC;
    CFont titleFont;
    CFont textFont;
    // Made after the fonts: every object is deselected before they are freed.
    CSaveDC saved(dc);
    const CPageFrame f = EnterPage(dc);
    const CHoriPageLayout l = HoriPageLayout(f);
    CreatePageFont(textFont, TextFontHeight(f), TEXT_WEIGHT, TEXT_FACE);
    dc.SelectObject(&textFont);

    DrawHoriDisc(dc, f, l);
    DrawHoriCatalogue(dc, f, l, sky);
    DrawHoriBodiesAndRows(dc, f, l, sky);
    DrawHoriTableFrame(dc, f, l);
    DrawFooter(dc, f, Footer::Horizontal, l.cx, l.T, textFont, nullptr);

    // The place before the date, the date inside the printable width: a smaller font, then the
    // place name cut.
    const int placeX = Trunc(30 * f.s);
    const int dateX = Trunc(450 * f.s);
    const int placeRoom = dateX - Trunc(10 * f.s) - placeX;
    CreatePageFont(titleFont,
                   FittedFontHeight(dc, TitleFontHeight(f), TITLE_WEIGHT, TITLE_FACE,
                                    {{PlaceName(sky), placeRoom}, {DateText(sky), f.W - dateX}}),
                   TITLE_WEIGHT, TITLE_FACE);
    dc.SelectObject(&titleFont);
    dc.SetTextColor(PAGE_BLACK);
    dc.TextOut(placeX, Trunc(26 * f.s), EllipsizedText(dc, PlaceName(sky), placeRoom));
    dc.TextOut(dateX, Trunc(26 * f.s), DateText(sky));
}

void CSkyPrinter::DrawHoriDisc(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l)
{
    const double s = f.s;
    const int cx = l.cx;
    const int cy = l.cy;
    {
        const CPageInk rim(dc, DISC_PEN, PAGE_BLACK, PAGE_WHITE);
        dc.Ellipse(cx - l.R, cy - l.R, cx + l.R, cy + l.R);
    }
    {
        // The 45-degree circle, unfilled: an arc whose ends meet.
        const CPageInk circle(dc, 1, PAGE_BLACK);
        dc.Arc(cx - l.R2, cy - l.R2, cx + l.R2, cy + l.R2, cx + l.R2, cy, cx + l.R2, cy);
    }
    {
        const CPageInk diameter(dc, 1, PAGE_DARK_GREY);
        PageLine(dc, cx - l.R, cy, cx + l.R, cy);
        PageLine(dc, cx, cy - l.R, cx, cy + l.R);
    }

    const int labelY = Trunc(cy - 8 * s);
    dc.SetTextColor(PAGE_DARK_GREY);
    dc.TextOut(Trunc(cx - 12 * s), labelY, " 90 ");
    dc.TextOut(Trunc(cx - l.R2 - 12 * s), labelY, " 45 ");
    dc.TextOut(Trunc(cx + l.R2 - 12 * s), labelY, " 45 ");

    dc.SetTextColor(PAGE_BLACK);
    const bool westLeft = theState.m_nEW == 1;
    const int sideY = Trunc(cy - 18 * s);
    dc.TextOut(Trunc(cx - l.R + 10 * s), sideY, LaGetStr(westLeft ? "West" : "East"));
    // The right-hand point ends inside the disc however long its word.
    const CString rightPoint(LaGetStr(westLeft ? "East" : "West"));
    dc.TextOut(HoriRightPointX(f, l, static_cast<int>(dc.GetTextExtent(rightPoint).cx)), sideY, rightPoint);
    dc.TextOut(Trunc(cx - 18 * s), Trunc(cy - l.R + 5 * s), LaGetStr("North"));
    dc.TextOut(Trunc(cx - 18 * s), Trunc(cy + l.R - 22 * s), LaGetStr("South"));
}

void CSkyPrinter::DrawHoriCatalogue(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l, const CSkyState& sky)
{
    const CSkyCatalog& cat = theState.m_catalog;
    const int stars = std::min(cat.m_nStars, MAX_STARS);
    const int messier = std::min(cat.m_nMessier, MAX_MESSIER);

    // Every star is placed, shown or not: figure lines also end at faint stars.
    std::vector<int> starAbove(MAX_STARS, 0);
    std::vector<int> starX(MAX_STARS, 0);
    std::vector<int> starY(MAX_STARS, 0);
    for (int k = 0; k < stars; ++k)
        m_calc.StarToDisc(sky, cat.m_dRA[k], cat.m_dDec[k], l.cx, l.cy, l.R, starAbove[k], starX[k], starY[k]);
    std::vector<int> messierAbove(MAX_MESSIER, 0);
    std::vector<int> messierX(MAX_MESSIER, 0);
    std::vector<int> messierY(MAX_MESSIER, 0);
    for (int m = 0; m < messier; ++m)
        m_calc.StarToDisc(sky, cat.m_dMessierRA[m], cat.m_dMessierDec[m], l.cx, l.cy, l.R, messierAbove[m], messierX[m],
                          messierY[m]);

    {
        const CPageInk figure(dc, FIGURE_PEN, FIGURE_BLUE);
        for (int row = 0; row < HORI_PRINT_FIGURE_ROWS; ++row)
            for (int c = 0; c + 1 < FIGURE_ROW_LEN; ++c)
            {
                const int a = cat.m_nFigure[row][c];
                const int b = cat.m_nFigure[row][c + 1];
                if (a <= 0 || b <= 0 || a >= stars || b >= stars || !starAbove[a] || !starAbove[b])
                    continue;
                PageLine(dc, starX[a], starY[a], starX[b], starY[b]);
            }
    }

    CPen outline(PS_SOLID, 1, PAGE_BLACK);
    CBrush messierFill(PAGE_WHITE);
    CBrush starFill(PAGE_BLACK);
    CSaveDC step(dc);
    dc.SelectObject(&outline);
    dc.SelectObject(&messierFill);
    // A flattened mark whose centre lies 0.15 r above the object's point.
    const int r = Trunc(3 * f.s);
    for (int m = 0; m < messier; ++m)
        if (messierAbove[m])
            dc.Ellipse(messierX[m] - r, messierY[m] - r, messierX[m] + r, Trunc(messierY[m] + 0.7 * r));

    dc.SelectObject(&starFill);
    // Entry 0 is the catalogue's empty placeholder, not a star.
    for (int k = 1; k < stars; ++k)
    {
        if (!starAbove[k] || cat.m_bShown[k] != 1)
            continue;
        const int radius = PrintStarRadius(cat.m_dMag[k], f.s);
        dc.Ellipse(starX[k] - radius, starY[k] - radius, starX[k] + radius, starY[k] + radius);
    }
}

void CSkyPrinter::DrawHoriBodiesAndRows(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l, const CSkyState& sky)
{
    const double s = f.s;
    // Names above the table and inside the printable width, clear of the discs and of one another.
    CChartNames names(CRect(0, 0, f.W, l.T), 9 * s, 9 * s);
    // The table's columns from the page's places, moved right where the texts need it, in a
    // smaller font where even so they would reach the box's divider.
    CFont tableFont;
    const CSaveDC keep(dc);
    const HGDIOBJ textFont = GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    const std::vector<CTableColumn> c = FitPageTable(
        dc, tableFont, l.cx - Trunc(10 * s), [&](CDC& measure) { return PlaceHoriPageColumns(measure, f, sky); });
    // The discs of the bodies above the horizon, every one known before a name is placed.
    int mark[NUM_BODIES] = {};
    for (const int b : PAGE_TABLE_BODIES)
    {
        if (sky.m_dAltitude[b] <= 0)
            continue;
        int x = 0;
        int y = 0;
        m_calc.ProjectHorizon(l.cx, l.cy, static_cast<double>(l.R), sky.m_dAzimuth[b], sky.m_dAltitude[b], x, y,
                              theState.m_nEW);
        mark[b] = names.AddDisc(CPoint(0, 0), x, y, (b == BODY_SUN ? 6 : 4) * s);
    }
    int offset = l.firstRowOffset;
    for (const int b : PAGE_TABLE_BODIES)
    {
        if (sky.m_dAltitude[b] > 0)
        {
            const CPageInk ink(dc, 1, PAGE_BLACK, m_calc.PlanetColor(b));
            dc.Ellipse(&names.Mark(mark[b]));
            dc.SetTextColor(PAGE_NAME_GREY);
            // The names on the chart in the page's text font.
            CSelectGuard font(dc.GetSafeHdc(), textFont);
            const CPoint at = names.Place(mark[b], dc.GetTextExtent(sky.m_strBodyName[b]));
            dc.TextOut(at.x, at.y, sky.m_strBodyName[b]);
        }

        dc.SetTextColor(HoriRowBlack(sky.m_dAltitude[BODY_SUN], b, sky.m_dAltitude[b]) ? PAGE_BLACK
                                                                                       : BELOW_HORIZON_GREY);
        const int y = Trunc(l.T + 10 * s + offset);
        DrawColumnText(dc, c[0], y, sky.m_strBodyName[b]);
        DrawColumnText(dc, c[1], y,
                       m_calc.FormatAngle(DisplayAzimuth(sky.m_dAzimuth[b], theState.m_nNS), ANGLE_UNSIGNED));
        DrawColumnText(dc, c[2], y, m_calc.FormatAngle(sky.m_dAltitude[b], ANGLE_SIGNED));
        offset += l.rowStep;
    }
    dc.SetTextColor(PAGE_BLACK);
    const int headerY = Trunc(l.T + 5 * s);
    DrawColumnHeader(dc, c[0], headerY, LaGetStr("Planet"));
    DrawColumnHeader(dc, c[1], headerY, LaGetStr("Azimuth"));
    DrawColumnHeader(dc, c[2], headerY, LaGetStr("Altitude"));
}

std::vector<CTableColumn> CSkyPrinter::PlaceHoriPageColumns(CDC& dc, const CPageFrame& f, const CSkyState& sky)
{
    const double s = f.s;
    const auto at = [&](double x) {
        CTableColumn column;
        column.x = Trunc(x * s);
        column.headerX = column.x;
        return column;
    };
    std::vector<CTableColumn> c = {at(45), at(140), at(260)};
    std::vector<CString> names;
    for (const int b : PAGE_TABLE_BODIES)
        names.push_back(sky.m_strBodyName[b]);
    c[0].valueWidth = WidestText(dc, names);
    c[0].headerWidth = HeaderWidth(dc, "Planet");
    c[1].valueWidth =
        WidestText(dc, {m_calc.FormatAngle(359.9999, ANGLE_UNSIGNED), m_calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
    c[1].headerWidth = HeaderWidth(dc, "Azimuth");
    c[2].valueWidth =
        WidestText(dc, {m_calc.FormatAngle(-89.9999, ANGLE_SIGNED), m_calc.FormatAngle(48.8888, ANGLE_SIGNED)});
    c[2].headerWidth = HeaderWidth(dc, "Altitude");
    return PlaceColumns(c, Trunc(4 * s), Trunc(6 * s));
}

void CSkyPrinter::DrawHoriTableFrame(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l)
{
    DrawPortraitTableBox(dc, f, l.T, l.cx);
}
