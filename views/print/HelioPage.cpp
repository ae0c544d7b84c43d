// The heliocentric view's printed page: the orbit chart with the Sun at the centre of a square
// and the planets on circles at the view's zoom, the planet table in a box below it beside the
// footer block, and two title lines above it.

#include <algorithm>
#include <vector>

#include "platform/la/La.h"
#include "views/print/PageFit.h"
#include "views/print/PageInk.h"
#include "views/print/SkyPrinter.h"

namespace {

// Pen widths in device units, not scaled.
constexpr int ORBIT_PEN = 3;
// From this print zoom (device units per AU) on the Sun is larger and every planet is named.
constexpr int NAMED_ZOOM = 250;

}  // namespace

void CSkyPrinter::PrintHeliocentric(CDC* pDC, CPrintInfo*, CSkyState sky, int zoom)
{
    CDC& dc = *pDC;
    CFont textFont;
    CFont smallFont;
    CFont titleFont;
    // Made after the fonts: every object is deselected before they are freed.
    CSaveDC saved(dc);
    const CPageFrame f = EnterPage(dc);
    CreatePageFont(textFont, TextFontHeight(f), 700, "SansSerif");
    CreatePageFont(smallFont, SmallFontHeight(f), 0, "SansSerif");
    CreatePageFont(titleFont, TitleFontHeight(f), 0, "Times New Roman");
    const CHelioPageLayout l = HelioPageLayout(f, zoom);

    DrawHelioChart(dc, f, l, sky, textFont);
    DrawHelioTable(dc, f, l, sky);
    DrawFooter(dc, f, Footer::Heliocentric, 0, l.T, textFont, &smallFont);

    // Both title lines inside the printable width: a smaller font, then the place name cut.
    const CString first = CString(LaGetStr("Heliocentric view for ")) + DateText(sky);
    const CString localTime(LaGetStr("Localtime in "));
    const int room = f.W - l.X0;
    CFont fitted;
    dc.SelectObject(&FitFont(dc, titleFont, fitted, {{first, room}, {localTime + PlaceName(sky), room}}));
    dc.SetTextColor(PAGE_BLACK);
    dc.TextOut(l.X0, Trunc(20 * f.s), first);
    dc.TextOut(l.X0, Trunc(48 * f.s),
               localTime + EllipsizedText(dc, PlaceName(sky), room - static_cast<int>(dc.GetTextExtent(localTime).cx)));
    dc.SelectObject(&titleFont);
}

void CSkyPrinter::DrawHelioChart(CDC& dc, const CPageFrame& f, const CHelioPageLayout& l, const CSkyState& sky,
                                 CFont& textFont)
{
    const double s = f.s;
    const int R = l.R;
    {
        const CPageInk orbit(dc, ORBIT_PEN, PAGE_DARK_GREY, PAGE_WHITE);
        // From Neptune in to the Sun, whose circle has radius 0.
        for (int i = BODY_NEPTUNE; i >= BODY_SUN; --i)
        {
            if (!HelioOrbitFits(l, sky.m_dHelioDist[i]))
                continue;
            const double rho = l.Z * sky.m_dHelioDist[i];
            dc.Ellipse(l.X0 + Trunc(R - rho), l.Y0 + Trunc(R - rho), l.X0 + Trunc(R + rho), l.Y0 + Trunc(R + rho));
        }
    }
    dc.SelectObject(&textFont);

    const bool named = l.Z >= NAMED_ZOOM;
    // Names inside the chart square, clear of the Sun, the planets and one another; every disc
    // known before a name is placed.
    CChartNames names(CRect(l.X0, l.Y0, l.X0 + l.D, l.Y0 + l.D), 12 * s, 9 * s);
    const CPoint corner(l.X0, l.Y0);
    int mark[NUM_BODIES] = {};
    mark[BODY_SUN] = names.AddDisc(corner, R, R, (named ? 9 : 4) * s);
    for (int i = BODY_MERCURY; i <= BODY_NEPTUNE; ++i)
    {
        if (!HelioOrbitFits(l, sky.m_dHelioDist[i]))
            continue;
        int x = 0;
        int y = 0;
        m_calc.PolarToXY(sky.m_dHelioLon[i], sky.m_dHelioDist[i], l.Z, x, y);
        mark[i] = names.AddDisc(corner, x + R, y + R, 4 * s);
    }

    {
        const CPageInk ink(dc, 1, PAGE_BLACK, m_calc.PlanetColor(BODY_SUN));
        dc.Ellipse(&names.Mark(mark[BODY_SUN]));
    }
    dc.SetTextColor(PAGE_NAME_GREY);
    const auto name = [&](int body) {
        const CPoint at = names.Place(mark[body], dc.GetTextExtent(sky.m_strBodyName[body]));
        dc.TextOut(at.x, at.y, sky.m_strBodyName[body]);
    };
    if (named)
        name(BODY_SUN);

    for (int i = BODY_MERCURY; i <= BODY_NEPTUNE; ++i)
    {
        if (!HelioOrbitFits(l, sky.m_dHelioDist[i]))
            continue;
        {
            const CPageInk ink(dc, 1, PAGE_BLACK, m_calc.PlanetColor(i));
            dc.Ellipse(&names.Mark(mark[i]));
        }
        // At a small zoom the inner planets crowd the Sun and go unnamed.
        if (!named && i <= BODY_MARS)
            continue;
        name(i);
    }
}

void CSkyPrinter::DrawHelioTable(CDC& dc, const CPageFrame& f, const CHelioPageLayout& l, const CSkyState& sky)
{
    const double s = f.s;
    const int divider = Trunc(408 * s);
    // The columns from the page's places, moved right where the texts need it, in a smaller font
    // where even so they would reach the box's divider.
    CFont tableFont;
    const CSaveDC keep(dc);
    const std::vector<CTableColumn> c = FitPageTable(
        dc, tableFont, divider - Trunc(10 * s), [&](CDC& measure) { return PlaceHelioPageColumns(measure, f, sky); });
    dc.SetTextColor(PAGE_BLACK);
    const int headerY = Trunc(l.T + 8 * s);
    DrawColumnHeader(dc, c[0], headerY, LaGetStr("Planet"));
    DrawColumnHeader(dc, c[1], headerY, LaGetStr("Longitude"));
    DrawColumnHeader(dc, c[2], headerY, LaGetStr("Latitude"));
    DrawColumnHeader(dc, c[3], headerY, LaGetStr("AU from Sun"));

    for (int i = BODY_MERCURY; i <= BODY_NEPTUNE; ++i)
    {
        const int k = 30 + 15 * (i - BODY_MERCURY);
        const int y = Trunc(l.T + k * s);
        dc.SetTextColor(i % 2 == 1 ? PAGE_BLACK : PAGE_DARK_GREY);
        DrawColumnText(dc, c[0], y, sky.m_strBodyName[i]);
        DrawColumnText(dc, c[1], y, m_calc.FormatAngle(sky.m_dHelioLon[i], ANGLE_UNSIGNED));
        DrawColumnText(dc, c[2], y, m_calc.FormatAngle(sky.m_dHelioLat[i], ANGLE_SIGNED));
        DrawColumnText(dc, c[3], y, HelioPageDistanceText(sky.m_dHelioDist[i]));
    }

    DrawPortraitTableBox(dc, f, l.T, divider);
}

std::vector<CTableColumn> CSkyPrinter::PlaceHelioPageColumns(CDC& dc, const CPageFrame& f, const CSkyState& sky)
{
    const double s = f.s;
    const auto at = [&](double x, double headerX) {
        CTableColumn column;
        column.x = Trunc(x * s);
        column.headerX = Trunc(headerX * s);
        return column;
    };
    std::vector<CTableColumn> c = {at(45, 45), at(120, 120), at(225, 225), at(335, 315)};
    std::vector<CString> names;
    for (int i = BODY_MERCURY; i <= BODY_NEPTUNE; ++i)
        names.push_back(sky.m_strBodyName[i]);
    c[0].valueWidth = WidestText(dc, names);
    c[0].headerWidth = HeaderWidth(dc, "Planet");
    c[1].valueWidth =
        WidestText(dc, {m_calc.FormatAngle(359.9999, ANGLE_UNSIGNED), m_calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
    c[1].headerWidth = HeaderWidth(dc, "Longitude");
    c[2].valueWidth =
        WidestText(dc, {m_calc.FormatAngle(-8.8888, ANGLE_SIGNED), m_calc.FormatAngle(-0.0001, ANGLE_SIGNED)});
    c[2].headerWidth = HeaderWidth(dc, "Latitude");
    c[3].valueWidth = WidestText(dc, {HelioPageDistanceText(0.387098), HelioPageDistanceText(30.0699)});
    c[3].headerWidth = HeaderWidth(dc, "AU from Sun");
    return PlaceColumns(c, Trunc(4 * s), Trunc(6 * s));
}
