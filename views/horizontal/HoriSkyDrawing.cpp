#include "views/horizontal/HoriSkyDrawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

#include "astro/Coordinates.h"
#include "platform/gdi/GdiQt.h"
#include "platform/la/La.h"
#include "sky/GlobalState.h"
#include "views/common/OffscreenDC.h"
#include "views/common/PaneTexts.h"
#include "views/common/SkySelection.h"
#include "views/horizontal/HoriSkyRules.h"

namespace {

// The pane's pens and brushes: made on first use, kept until the program ends.
struct HoriPens : CStarPaints
{
    CPen disc{PS_SOLID, 1, RGB(255, 255, 255)};
    CPen ecliptic{PS_SOLID, 1, RGB(80, 160, 80)};
    CPen azimuthLine{PS_SOLID, 1, RGB(25, 100, 25)};
    CPen figure{PS_SOLID, 1, RGB(70, 70, 255)};
    CPen selectedFigure{PS_SOLID, 1, RGB(255, 0, 0)};
    CPen messier{PS_SOLID, 1, RGB(96, 96, 196)};
    CPen messierAlt{PS_SOLID, 1, RGB(204, 87, 57)};
    CPen selectedMessierRim{PS_SOLID, 1, RGB(255, 0, 0)};
    CBrush messierBrush{RGB(0, 0, 0)};
    CBrush selectedMessier{RGB(255, 255, 255)};
    CBrush selectedStar{RGB(255, 0, 0)};
};

HoriPens& Pens()
{
    static HoriPens pens;
    return pens;
}

// Whether a layer that has a switch for the fast run is drawn now.
bool LayerShown(int on, int onDuringRun)
{
    return on == 1 && (theState.m_bHoriRunning == 0 || onDuringRun == 1);
}

}  // namespace

// What one drawing computes first and every layer reads.
struct CHoriSkyDrawing::Frame
{
    int width;
    int height;
    CDiscGeometry disc;
    double sunAltitude;
    bool starsVisible;
    CHoriConverter converter;

    // The projected point of a horizontal position.
    CPoint Project(const CAstroCalc& calc, double azimuth, double altitude) const
    {
        int x = 0;
        int y = 0;
        calc.ProjectHorizon(disc.cx, disc.cy, static_cast<double>(disc.R), azimuth, altitude, x, y, theState.m_nEW);
        return {x, y};
    }

    // An object's point and above flag; (OFF_DISC, OFF_DISC) below the horizon.
    void Place(const CAstroCalc& calc, bool above, double azimuth, double altitude, int& x, int& y,
               int& aboveFlag) const
    {
        aboveFlag = above ? 1 : 0;
        x = y = OFF_DISC;
        if (above)
            calc.ProjectHorizon(disc.cx, disc.cy, static_cast<double>(disc.R), azimuth, altitude, x, y, theState.m_nEW);
    }
};

CHoriSkyDrawing::CHoriSkyDrawing()
{
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    m_logFont.lfHeight = 16;
    m_font.CreateFontIndirect(&m_logFont);
    std::memset(m_nStarX, 0, sizeof(m_nStarX));
    std::memset(m_nStarY, 0, sizeof(m_nStarY));
    std::memset(m_bStarAbove, 0, sizeof(m_bStarAbove));
    std::memset(m_nMessierX, 0, sizeof(m_nMessierX));
    std::memset(m_nMessierY, 0, sizeof(m_nMessierY));
    std::memset(m_bMessierAbove, 0, sizeof(m_bMessierAbove));
}

void CHoriSkyDrawing::PrepareCatalogueTerms()
{
    m_figureStars.Prepare(theState.m_catalog);
}

void CHoriSkyDrawing::DrawSky(CDC* pDC, int width, int height)
{
    PrepareCatalogueTerms();
    const double sunAltitude = theSky.m_dAltitude[BODY_SUN];
    const Frame f{
        width, height, DiscGeometry(width, height), sunAltitude, theState.m_nStarsVisible == 1, CHoriConverter(theSky)};

    COffscreenDC dc(pDC);
    CSaveDC keep(dc);  // a printing target is drawn into directly: it gets its objects and colours back
    dc.SelectObject(&m_font);

    // Only what this picture draws can be clicked.
    CSkyCatalog& cat = theState.m_catalog;
    std::fill(std::begin(cat.m_rcStar), std::end(cat.m_rcStar), CRect());
    std::fill(std::begin(cat.m_rcMessier), std::end(cat.m_rcMessier), CRect());
    std::fill(std::begin(m_rcBody), std::end(m_rcBody), CRect());

    DrawDisc(dc, f);
    if (LayerShown(theState.m_bEcliptic, theState.m_nEclipticAnim))
        DrawEcliptic(dc, f);
    if (LayerShown(theState.m_bAziGrid, theState.m_nAziGridAnim))
        DrawAzimuthGrid(dc, f);
    if (LayerShown(theState.m_bEquGrid, theState.m_nEquGridAnim))
        DrawEquatorialGrid(dc, f);
    if (theState.m_nNoStars == 0)
    {
        const bool night = f.sunAltitude < -2 || f.starsVisible;
        if (night)
            PositionPass(f);
        DrawMessier(dc, f);
        if (night)
        {
            if (theState.m_nShowConst == 1)
                DrawFigures(dc);
            DrawStars(dc, f);
        }
    }
    DrawBodies(dc, f);
    DrawLabels(dc, f);
}

void CHoriSkyDrawing::DrawDisc(CDC& dc, const Frame& f)
{
    CBrush sky(SkyColour(f.sunAltitude));
    CSaveDC keep(dc);
    dc.SelectObject(&Pens().disc);
    dc.SelectObject(&sky);
    dc.Ellipse(f.disc.cx - f.disc.R, f.disc.cy - f.disc.R, f.disc.cx + f.disc.R, f.disc.cy + f.disc.R);
}

void CHoriSkyDrawing::DrawEcliptic(CDC& dc, const Frame& f)
{
    dc.SelectObject(&Pens().ecliptic);
    CPoint previous(-1, -1);
    bool previousAbove = false;
    for (int i = 0; i <= 240; ++i)
    {
        const double ra = i / 10.0;
        const double dec = m_astroCalc.EclipticDec(ra, theSky.m_dObliquity);
        double azimuth = 0;
        double altitude = 0;
        f.converter.Convert(ra, dec, azimuth, altitude);
        const CPoint point = f.Project(m_astroCalc, azimuth, altitude);
        const bool above = altitude > 0;
        if (above && previousAbove)
        {
            dc.MoveTo(previous);
            dc.LineTo(point);
        }
        previous = point;
        previousAbove = above;
    }
}

void CHoriSkyDrawing::DrawAzimuthGrid(CDC& dc, const Frame& f)
{
    const CDiscGeometry& d = f.disc;
    dc.SelectObject(&Pens().azimuthLine);
    dc.MoveTo(d.cx - d.R + 12, d.cy);
    dc.LineTo(d.cx + d.R - 12, d.cy);
    dc.MoveTo(d.cx, d.cy - d.R + 12);
    dc.LineTo(d.cx, d.cy + d.R - 12);
    const COLORREF ring = RGB(50, 120, 50);
    for (const int r : {d.R / 3, (d.R / 3) * 2})
        for (int i = 0; i < 1080; ++i)
        {
            const double a = i / 3.0 / DEG_PER_RAD;
            dc.SetPixelV(d.cx - static_cast<int>(r * std::cos(a)), d.cy + static_cast<int>(r * std::sin(a)), ring);
        }
}

void CHoriSkyDrawing::DrawEquatorialGrid(CDC& dc, const Frame& f)
{
    const COLORREF grid = RGB(80, 80, 180);
    auto plot = [&](double ra, double dec) {
        double azimuth = 0;
        double altitude = 0;
        if (f.converter.ToHorizon(ra, dec, azimuth, altitude))
            dc.SetPixelV(f.Project(m_astroCalc, azimuth, altitude), grid);
    };
    for (int hour = 0; hour < 24; ++hour)
        for (int dec = -80; dec < 80; ++dec)
            plot(hour, dec);
    for (int dec = -80; dec <= 80; dec += 10)
        for (int i = 0; i < 240; ++i)
            plot(i / 10.0, dec);
}

void CHoriSkyDrawing::PositionPass(const Frame& f)
{
    const CSkyCatalog& cat = theState.m_catalog;
    const int selected = theState.m_nSelStar;
    if (selected >= 0 && selected < m_figureStars.Count() && cat.m_bShown[selected] == 1 && IsFigureStar(selected))
        theState.m_strConstellation = ConstellationOfDesignation(cat.m_strDesignation[selected]);
    // The shown stars and those the figure lines join (of any magnitude).
    m_starPlacement.Place(cat, theSky, f.disc.cx, f.disc.cy, f.disc.R, theState.m_nEW, m_nStarX, m_nStarY,
                          m_bStarAbove);

    const int rows = std::clamp(cat.m_nMessier, 0, std::min(MAX_MESSIER, HORI_MESSIER_ROWS));
    for (int m = 0; m < rows; ++m)
    {
        double azimuth = 0;
        double altitude = 0;
        const bool above = f.converter.ToHorizon(cat.m_dMessierRA[m], cat.m_dMessierDec[m], azimuth, altitude);
        f.Place(m_astroCalc, above, azimuth, altitude, m_nMessierX[m], m_nMessierY[m], m_bMessierAbove[m]);
    }
}

void CHoriSkyDrawing::DrawMessier(CDC& dc, const Frame& f)
{
    CSkyCatalog& cat = theState.m_catalog;
    HoriPens& pens = Pens();
    CPen* outline = theState.m_nOldKeyNav == 0 ? &pens.messier : &pens.messierAlt;
    dc.SelectObject(&pens.messierBrush);
    dc.SelectObject(outline);
    if (!(f.sunAltitude < -15 || f.starsVisible))
        return;
    const int rows = std::clamp(cat.m_nMessier, 0, std::min(MAX_MESSIER, HORI_MESSIER_ROWS));
    for (int m = 0; m < rows; ++m)
    {
        if (!(m_bMessierAbove[m] == 1 || f.starsVisible))
            continue;
        const int x = m_nMessierX[m];
        const int y = m_nMessierY[m];
        if (m == theState.m_nSelMessier)
        {
            CSaveDC ring(dc);
            dc.SelectObject(&pens.selectedMessier);
            dc.SelectObject(&pens.selectedMessierRim);
            dc.Ellipse(x - 6, y - 6, x + 6, y + 6);
        }
        dc.Ellipse(x - 3, y - 3, x + 3, y + 2);
        cat.m_rcMessier[m] = CRect(x - 3, y - 3, x + 3, y + 3);
    }
}

void CHoriSkyDrawing::DrawFigures(CDC& dc)
{
    const CSkyCatalog& cat = theState.m_catalog;
    HoriPens& pens = Pens();
    CPen* current = &pens.figure;
    dc.SelectObject(current);
    const int rows = std::clamp(cat.m_nFigureRows, 0, MAX_FIGURE_ROWS);
    for (int k = 0; k < rows; ++k)
    {
        CPen* pen = &pens.figure;
        const int first = cat.m_nFigure[k][0];
        if (theState.m_nSelStar > -1 && first >= 0 && first < m_figureStars.Count() &&
            cat.m_strDesignation[first].Right(3) == theState.m_strConstellation)
            pen = &pens.selectedFigure;
        if (pen != current)
        {
            dc.SelectObject(pen);
            current = pen;
        }
        for (int l = 0; l + 1 < FIGURE_ROW_LEN; ++l)
        {
            const int a = cat.m_nFigure[k][l];
            const int b = cat.m_nFigure[k][l + 1];
            if (a <= 0 || b <= 0 || a >= m_figureStars.Count() || b >= m_figureStars.Count())
                continue;
            if (m_bStarAbove[a] && m_bStarAbove[b])
            {
                dc.MoveTo(m_nStarX[a], m_nStarY[a]);
                dc.LineTo(m_nStarX[b], m_nStarY[b]);
            }
        }
    }
}

void CHoriSkyDrawing::DrawStars(CDC& dc, const Frame& f)
{
    CSkyCatalog& cat = theState.m_catalog;
    HoriPens& pens = Pens();
    const int starColor = theState.m_nStarColor;
    // Discs are stamped in their colour without selecting a pen and brush. What a disc would
    // have selected is kept in `wantPen` and `wantBrush` (null: as on entry) and selected only
    // where it shows: the selection ring takes the pen of the disc before it, and the pass
    // leaves the last disc's pen and brush selected.
    CPen* wantPen = nullptr;
    CBrush* wantBrush = nullptr;
    CPen* selectedPen = nullptr;
    CBrush* selectedBrush = nullptr;
    auto selectWanted = [&] {
        if (wantPen && wantPen != selectedPen)
            dc.SelectObject(selectedPen = wantPen);
        if (wantBrush && wantBrush != selectedBrush)
            dc.SelectObject(selectedBrush = wantBrush);
    };
    if (starColor == 0)
    {
        wantPen = &pens.whiteStarPen;
        wantBrush = &pens.whiteStarBrush;
        selectWanted();
    }
    for (int i = 0; i < m_figureStars.Count(); ++i)
    {
        if (cat.m_bShown[i] != 1 || !(m_bStarAbove[i] == 1 || f.starsVisible))
            continue;
        const double magnitude = cat.m_dMag[i];
        if (!(m_astroCalc.IsStarVisible(f.sunAltitude, magnitude) || f.starsVisible))
            continue;
        const int x = m_nStarX[i];
        const int y = m_nStarY[i];
        if (i == theState.m_nSelStar)
        {
            selectWanted();
            {
                CSelectGuard ring(dc, pens.selectedStar);  // drawn with the pen of the disc before it
                dc.Ellipse(x - 6, y - 6, x + 6, y + 6);
            }
            wantBrush = &pens.whiteStarBrush;
        }
        if (cat.m_dRA[i] == 0.0 || cat.m_dDec[i] == 0.0)
            continue;
        const int c = StarRadius(magnitude, f.width);
        if (c == 0)
        {
            dc.SetPixelV(x, y, PixelStarColour(magnitude, cat.m_strSpectrum[i], starColor));
            cat.m_rcStar[i] = CRect(x - 2, y - 2, x + 2, y + 2);
            continue;
        }
        COLORREF colour = RGB(255, 255, 255);
        if (starColor == 1)
        {
            pens.ForSpectrum(cat.m_strSpectrum[i], wantPen, wantBrush);
            colour = SpectralColour(cat.m_strSpectrum[i]);
        }
        GdiSolidEllipse(dc.m_hDC, x - c, y - c, x + c, y + c, colour);
        cat.m_rcStar[i] = CRect(x - c, y - c, x + c, y + c);
    }
    selectWanted();
}

void CHoriSkyDrawing::DrawBodies(CDC& dc, const Frame& f)
{
    for (int body = BODY_SUN; body <= BODY_MOON; ++body)
    {
        if (body == BODY_EARTH || body == BODY_PLUTO || !(theSky.m_dAltitude[body] > 0))
            continue;
        const CPoint p = f.Project(m_astroCalc, theSky.m_dAzimuth[body], theSky.m_dAltitude[body]);
        m_planetPainter.DrawGlyph(&dc, body, p.x, p.y, theState.m_nPlanetMode);
        // The large glyph covers 16 pixels from 9 left of and above its point; the others fit in 10.
        m_rcBody[body] = theState.m_nPlanetMode == GLYPH_LARGE ? CRect(p.x - 9, p.y - 9, p.x + 7, p.y + 7)
                                                               : CRect(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    }
}

void CHoriSkyDrawing::DrawLabels(CDC& dc, const Frame& f)
{
    dc.SetTextColor(RGB(0, 220, 0));
    for (const CCompassLabel& label : CompassLabels(f.disc, theState.m_nEW))
        dc.TextOut(label.x, label.y, CString(LaGetStr(label.key)));
    dc.SetTextColor(RGB(240, 240, 240));
    dc.TextOut(5, f.height - 16, TranslationCredit());
    if (theSky.m_nDST == 1)
        dc.TextOut(10, 12, CString(LaGetStr("Day light saving ON")));
}

bool CHoriSkyDrawing::SelectAt(CPoint point, const std::function<void()>& onHit)
{
    PrepareCatalogueTerms();
    CSkySelectionHooks hooks;
    hooks.isFigureStar = [this](int star) { return IsFigureStar(star); };
    hooks.afterHit = onHit;
    hooks.bodyRects = m_rcBody;
    return SelectSkyObjectAt(point, m_astroCalc, hooks);
}
