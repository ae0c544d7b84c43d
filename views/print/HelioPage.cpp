// The heliocentric view's printed page: the orbit chart with the Sun at the centre of a square
// and the planets on circles at the view's zoom, the planet table in a box below it beside the
// footer block, and two title lines above it.

#include "platform/la/La.h"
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

    dc.SelectObject(&titleFont);
    dc.SetTextColor(PAGE_BLACK);
    dc.TextOut(l.X0, Trunc(20 * f.s), CString(LaGetStr("Heliocentric view for ")) + DateText(sky));
    dc.TextOut(l.X0, Trunc(48 * f.s), CString(LaGetStr("Localtime in ")) + PlaceName(sky));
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
    {
        const CPageInk ink(dc, 1, PAGE_BLACK, m_calc.PlanetColor(BODY_SUN));
        const double r = (named ? 9 : 4) * s;
        dc.Ellipse(l.X0 + Trunc(R - r), l.Y0 + Trunc(R - r), l.X0 + Trunc(R + r), l.Y0 + Trunc(R + r));
    }
    dc.SetTextColor(PAGE_NAME_GREY);
    if (named)
        dc.TextOut(l.X0 + Trunc(R + 12 * s), l.Y0 + Trunc(R - 9 * s), sky.m_strBodyName[BODY_SUN]);

    for (int i = BODY_MERCURY; i <= BODY_NEPTUNE; ++i)
    {
        if (!HelioOrbitFits(l, sky.m_dHelioDist[i]))
            continue;
        int x = 0;
        int y = 0;
        m_calc.PolarToXY(sky.m_dHelioLon[i], sky.m_dHelioDist[i], l.Z, x, y);
        {
            const CPageInk ink(dc, 1, PAGE_BLACK, m_calc.PlanetColor(i));
            dc.Ellipse(l.X0 + Trunc(x + R - 4 * s), l.Y0 + Trunc(y + R - 4 * s), l.X0 + Trunc(x + R + 4 * s),
                       l.Y0 + Trunc(y + R + 4 * s));
        }
        // At a small zoom the inner planets crowd the Sun and go unnamed.
        if (!named && i <= BODY_MARS)
            continue;
        dc.TextOut(l.X0 + Trunc(x + R + 12 * s), l.Y0 + Trunc(y + R - 9 * s), sky.m_strBodyName[i]);
    }
}

void CSkyPrinter::DrawHelioTable(CDC& dc, const CPageFrame& f, const CHelioPageLayout& l, const CSkyState& sky)
{
    const double s = f.s;
    dc.SetTextColor(PAGE_BLACK);
    const int headerY = Trunc(l.T + 8 * s);
    dc.TextOut(Trunc(45 * s), headerY, LaGetStr("Planet"));
    dc.TextOut(Trunc(120 * s), headerY, LaGetStr("Longitude"));
    dc.TextOut(Trunc(225 * s), headerY, LaGetStr("Latitude"));
    dc.TextOut(Trunc(315 * s), headerY, LaGetStr("AU from Sun"));

    for (int i = BODY_MERCURY; i <= BODY_NEPTUNE; ++i)
    {
        const int k = 30 + 15 * (i - BODY_MERCURY);
        const int y = Trunc(l.T + k * s);
        dc.SetTextColor(i % 2 == 1 ? PAGE_BLACK : PAGE_DARK_GREY);
        dc.TextOut(Trunc(45 * s), y, sky.m_strBodyName[i]);
        dc.TextOut(Trunc(120 * s), y, m_calc.FormatAngle(sky.m_dHelioLon[i], ANGLE_UNSIGNED));
        dc.TextOut(Trunc(225 * s), y, m_calc.FormatAngle(sky.m_dHelioLat[i], ANGLE_SIGNED));
        dc.TextOut(Trunc(335 * s), y, HelioPageDistanceText(sky.m_dHelioDist[i]));
    }

    DrawPortraitTableBox(dc, f, l.T, Trunc(408 * s));
}
