/*
 * Draws the equatorial chart in two parts. A cached layer holds the grid, ecliptic, Messier
 * markers, constellation figures and stars. It is made again only when the LayerKey built from the
 * size, background and shown state differs from the stored one. The Sun, Moon and planets are
 * drawn over it on every call. Star and Messier positions are projected once per client size into
 * arrays the layer reads, and drawing writes each object's hit rectangle into the shared
 * catalogue.
 */
#include "views/geocentric/GeoChart.h"

#include <algorithm>
#include <cstring>

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/SkySelection.h"
#include "views/common/StarRules.h"

// The chart's pens and brushes, made once with the pane.
struct CGeoChart::Paints : CStarPaints
{
    CPen grid{PS_SOLID, 1, GEO_GRID_COLOUR};
    CPen ecliptic{PS_SOLID, 1, GEO_ECLIPTIC_COLOUR};
    CPen figure{PS_SOLID, 1, GEO_FIGURE_COLOUR};
    CPen selected{PS_SOLID, 1, GEO_SELECTED_COLOUR};
    CPen messier{PS_SOLID, 1, GEO_MESSIER_COLOUR};
    CBrush black{RGB(0, 0, 0)};
    CBrush messierHighlight{RGB(255, 255, 255)};
    CBrush selectedStar{GEO_SELECTED_COLOUR};
};

CGeoChart::CGeoChart() : m_paints(std::make_unique<Paints>())
{
    // Every font field is zeroed before height 16 and normal weight 400 are set.
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    m_logFont.lfHeight = 16;
    m_logFont.lfWeight = 400;
    m_font.CreateFontIndirect(&m_logFont);
    std::memset(m_nMessierX, 0, sizeof(m_nMessierX));
    std::memset(m_nMessierY, 0, sizeof(m_nMessierY));
    std::memset(m_nStarX, 0, sizeof(m_nStarX));
    std::memset(m_nStarY, 0, sizeof(m_nStarY));
}

CGeoChart::~CGeoChart() = default;

void CGeoChart::ForgetPositions()
{
    // The cleared flags make the next ProjectCatalogue project every position again. The reset key
    // is what the next DrawChart compares against.
    m_bStarsProjected = 0;
    m_bMessierProjected = 0;
    m_layerKey = LayerKey();
}

void CGeoChart::DrawChart(CDC* pDC, int width, int height)
{
    // Only the bodies move from one tick of a run to the next; the rest of the picture is
    // drawn again only when what it shows has changed.
    const LayerKey key = CurrentLayerKey(pDC, width, height);
    if (!(key == m_layerKey))
        BuildLayer(pDC, key);
    CDC& frame = m_frame.BeginFrame(pDC, width, height);
    {
        // Bodies are drawn inside a saved state, so their pen and brush selections are undone
        // before Present.
        const CSaveDC saved(frame);
        DrawBodies(frame, width, height);
    }
    m_frame.Present(pDC);
}

CGeoChart::LayerKey CGeoChart::CurrentLayerKey(CDC* pDC, int width, int height) const
{
    LayerKey key;
    key.width = width;
    key.height = height;
    key.background = pDC->GetBkColor();
    key.ecliptic = theState.m_bEcliptic;
    if (key.ecliptic == 1)
    {
        // This gives 73 points at i/3 hours for i from 0 to 72, covering 0 h to 24 h in 20-minute
        // steps (i = 36 gives 12 h). Because they are part of the key, a change of obliquity moves
        // them and rebuilds the layer.
        key.eclipticPoints.reserve(73);
        for (int i = 0; i <= 72; ++i)
        {
            const double ra = i / 3.0;
            int x = 0;
            int y = 0;
            m_calc2.ProjectEquatorial(ra, m_calc2.EclipticDec(ra, theSky.m_dObliquity), x, y, width, height, 1);
            key.eclipticPoints.emplace_back(x, y);
        }
    }
    key.starColor = theState.m_nStarColor;
    key.selStar = theState.m_nSelStar;
    key.selMessier = theState.m_nSelMessier;
    const CSkyCatalog& cat = theState.m_catalog;
    // Copying the shown flags means that hiding or showing any star rebuilds the layer.
    key.shown.assign(cat.m_bShown, cat.m_bShown + std::clamp(cat.m_nStars, 0, MAX_STARS));
    return key;
}

void CGeoChart::BuildLayer(CDC* pDC, const LayerKey& key)
{
    const int width = key.width;
    const int height = key.height;
    CDC& dc = m_frame.BeginLayer(pDC, width, height);
    dc.FillSolidRect(0, 0, width, height, key.background);
    const CSaveDC saved(dc);
    dc.SelectObject(&m_font);
    DrawGrid(dc, width, height);
    if (key.ecliptic == 1)
        DrawEcliptic(dc, key.eclipticPoints);
    // This is worked out first because it also prepares the figure-star flags. ProjectCatalogue
    // must run before the three drawing calls, which read the projected positions. The order puts
    // stars over figure lines over Messier markers.
    const CString constellation = SelectedConstellation();
    ProjectCatalogue(width, height);
    DrawMessier(dc);
    DrawFigures(dc, constellation);
    DrawStars(dc, width);
    m_layerKey = key;
}

void CGeoChart::DrawGrid(CDC& dc, int width, int height)
{
    const double w = width;
    const double h = height;
    dc.SelectObject(&m_paints->grid);
    dc.SetTextColor(GEO_LABEL_COLOUR);
    int x = 0;
    int y = 0;
    int bottom = 0;
    int equator = 0;
    // There are 19 parallels from -45 to +45 in 5-degree steps. The -45 line sets the bottom the
    // hour lines stop at, and the 0 line sets the row the hour labels sit under, so this loop must
    // come first.
    for (int i = 0; i <= 18; ++i)
    {
        const int dec = 5 * i - 45;
        m_calc.ProjectEquatorial(0.0, dec, x, y, w, h, 1);
        dc.MoveTo(0, y);
        dc.LineTo(width, y);
        if (dec == -45)
            bottom = y;
        if (dec == 0)
            equator = y;
        if (dec == -45)
            continue;
        CString label;
        label.Format("%2d", dec);
        // Labels from -40 to -10 are three characters wide with their sign, so they start at 5
        // rather than 13; -5 has two characters and stays at 13. The +45 label sits 2 pixels above
        // its line instead of 8.
        const int labelX = dec >= -40 && dec <= -10 ? 5 : 13;
        dc.TextOut(labelX, dec == 45 ? y - 2 : y - 8, label);
    }
    // This is half an hour column in whole pixels: a width of 1200 gives 25.
    const int halfColumn = width / 24 / 2;
    for (int hour = 0; hour < 24; ++hour)
    {
        m_calc.ProjectEquatorial(hour, 0.0, x, y, w, h, 1);
        dc.MoveTo(x, 0);
        dc.LineTo(x, bottom);
        CString label;
        label.Format(hour < 10 ? "0%d" : "%d", hour);
        dc.TextOut(x + halfColumn - 9, equator + 5, label);
    }
}

void CGeoChart::DrawEcliptic(CDC& dc, const std::vector<CPoint>& points)
{
    dc.SelectObject(&m_paints->ecliptic);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            dc.MoveTo(points[i]);
        else
            dc.LineTo(points[i]);
    }
}

CString CGeoChart::SelectedConstellation()
{
    PrepareFigureStars();
    const CSkyCatalog& cat = theState.m_catalog;
    const int star = theState.m_nSelStar;
    // The result is empty when nothing valid is selected, or the selected star is hidden or is in
    // no figure; every row then keeps the plain pen.
    if (!cat.IsStarIndex(star) || cat.m_bShown[star] != 1 || !IsFigureStar(star))
        return CString();
    return ConstellationOfDesignation(cat.m_strDesignation[star]);
}

void CGeoChart::ProjectCatalogue(int width, int height)
{
    // The positions depend on the client size alone.
    if (width != m_nProjectedWidth || height != m_nProjectedHeight)
    {
        m_bStarsProjected = 0;
        m_bMessierProjected = 0;
        m_nProjectedWidth = width;
        m_nProjectedHeight = height;
    }
    const CSkyCatalog& cat = theState.m_catalog;
    if (m_bStarsProjected == 0)
    {
        const int stars = std::clamp(cat.m_nStars, 0, MAX_STARS);
        for (int i = 0; i < stars; ++i)
            m_calc.ProjectEquatorial(cat.m_dRA[i], cat.m_dDec[i], m_nStarX[i], m_nStarY[i], width, height, 1);
        m_bStarsProjected = 1;
    }
    if (m_bMessierProjected == 0)
    {
        // Rows are clamped to both the catalogue's limit and the chart's own row count. Messier
        // objects are projected with m_calc2, stars with m_calc.
        const int rows = std::clamp(cat.m_nMessier, 0, std::min(MAX_MESSIER, GEO_MESSIER_ROWS));
        for (int k = 0; k < rows; ++k)
            m_calc2.ProjectEquatorial(cat.m_dMessierRA[k], cat.m_dMessierDec[k], m_nMessierX[k], m_nMessierY[k], width,
                                      height, 1);
        m_bMessierProjected = 1;
    }
}

void CGeoChart::DrawMessier(CDC& dc)
{
    CSkyCatalog& cat = theState.m_catalog;
    Paints& p = *m_paints;
    dc.SelectObject(&p.black);
    dc.SelectObject(&p.messier);
    const int rows = std::clamp(cat.m_nMessier, 0, std::min(MAX_MESSIER, GEO_MESSIER_ROWS));
    for (int k = 0; k < rows; ++k)
    {
        const int x = m_nMessierX[k];
        const int y = m_nMessierY[k];
        // The selected object's white ring is drawn first, in its own saved state, so the marker
        // is drawn over it with the black brush and Messier pen back in place.
        if (k == theState.m_nSelMessier)
        {
            CSaveDC ring(dc);
            dc.SelectObject(&p.messierHighlight);
            dc.SelectObject(&p.selected);
            dc.Ellipse(x - 6, y - 6, x + 6, y + 6);
        }
        dc.Ellipse(x - 3, y - 3, x + 3, y + 2);
        cat.m_rcMessier[k] = CRect(x - 3, y - 3, x + 3, y + 3);
    }
}

void CGeoChart::DrawFigures(CDC& dc, const CString& constellation)
{
    const CSkyCatalog& cat = theState.m_catalog;
    const int stars = std::clamp(cat.m_nStars, 0, MAX_STARS);
    const int rows = std::clamp(cat.m_nFigureRows, 0, MAX_FIGURE_ROWS);
    CPen* current = &m_paints->figure;
    dc.SelectObject(current);
    for (int k = 0; k < rows; ++k)
    {
        const int first = cat.m_nFigure[k][0];
        // A row is highlighted by its first star's designation alone. The pen is selected again
        // only when it differs from the previous row's.
        const bool selected = !constellation.IsEmpty() && first >= 0 && first < stars &&
                              cat.m_strDesignation[first].Right(3) == constellation;
        CPen* pen = selected ? &m_paints->selected : &m_paints->figure;
        if (pen != current)
            dc.SelectObject(current = pen);
        for (int l = 0; l + 1 < FIGURE_ROW_LEN; ++l)
        {
            const int a = cat.m_nFigure[k][l];
            const int b = cat.m_nFigure[k][l + 1];
            // A pair is skipped when either index is 0 or past the star count, or when
            // GeoSegmentShown rejects it; that check uses only the end star's right ascension.
            if (a <= 0 || b <= 0 || a >= stars || b >= stars)
                continue;
            if (!GeoSegmentShown(cat.m_dRA[b], cat.m_dDec[a], cat.m_dDec[b]))
                continue;
            dc.MoveTo(m_nStarX[a], m_nStarY[a]);
            dc.LineTo(m_nStarX[b], m_nStarY[b]);
        }
    }
}

void CGeoChart::DrawStars(CDC& dc, int width)
{
    CSkyCatalog& cat = theState.m_catalog;
    Paints& p = *m_paints;
    const int starColor = theState.m_nStarColor;
    CPen* pen = &p.whiteStarPen;
    CBrush* brush = &p.whiteStarBrush;
    // With starColor 0 the white pair is selected once, up front. With 1, each disc star looks up
    // its spectral pair. Any other value keeps the white pair.
    if (starColor == 0)
    {
        dc.SelectObject(pen);
        dc.SelectObject(brush);
    }
    const int stars = std::clamp(cat.m_nStars, 0, MAX_STARS);
    for (int i = 0; i < stars; ++i)
    {
        // Only what this picture draws can be clicked.
        if (cat.m_bShown[i] != 1 || !InGeoBand(cat.m_dDec[i]))
        {
            cat.m_rcStar[i] = CRect();
            continue;
        }
        const int x = m_nStarX[i];
        const int y = m_nStarY[i];
        const double magnitude = cat.m_dMag[i];
        // Magnitude 1.0 on a pane 1300 wide gives s = 3 and a selection ring from x - 6 to x + 6.
        // A pixel star (s = 0) still gets a 4 x 4 hit box.
        const int s = StarRadius(magnitude, width);
        if (starColor == 1 && s > 0)
            p.ForSpectrum(cat.m_strSpectrum[i], pen, brush);
        if (i == theState.m_nSelStar)
        {
            CSaveDC ring(dc);  // the ring keeps the pen selected before it
            dc.SelectObject(&p.selectedStar);
            dc.Ellipse(x - s - 3, y - s - 3, x + s + 3, y + s + 3);
        }
        if (s == 0)
        {
            dc.SetPixelV(x, y, PixelStarColour(magnitude, cat.m_strSpectrum[i], starColor));
            cat.m_rcStar[i] = CRect(x - 2, y - 2, x + 2, y + 2);
            continue;
        }
        dc.SelectObject(pen);
        dc.SelectObject(brush);
        dc.Ellipse(x - s, y - s, x + s, y + s);
        cat.m_rcStar[i] = CRect(x - s, y - s, x + s, y + s);
    }
}

void CGeoChart::DrawBodies(CDC& dc, int width, int height)
{
    // The loop runs from BODY_MOON down to BODY_SUN, so lower-numbered bodies are drawn later, on
    // top; Earth and Pluto are left out.
    for (int body = BODY_MOON; body >= BODY_SUN; --body)
    {
        if (body == BODY_EARTH || body == BODY_PLUTO)
            continue;
        int x = 0;
        int y = 0;
        m_calc.ProjectEquatorial(theSky.m_dRA[body], theSky.m_dDec[body], x, y, width, height, 1);
        m_painter.DrawGlyph(&dc, body, x, y, theState.m_nPlanetMode);
        m_frame.MarkDrawn(CRect(x - GLYPH_REACH, y - GLYPH_REACH, x + GLYPH_REACH, y + GLYPH_REACH));
    }
}

void CGeoChart::PrepareFigureStars()
{
    m_figureStars.Prepare(theState.m_catalog);
}

bool CGeoChart::SelectAt(CPoint point, const std::function<void()>& beforeHit, const std::function<void()>& afterHit)
{
    // The figure-star flags are brought up to date before IsFigureStar is handed to the selection.
    // The hit test uses m_calc2, as the Messier projection does.
    PrepareFigureStars();
    CSkySelectionHooks hooks;
    hooks.isFigureStar = [this](int star) { return IsFigureStar(star); };
    hooks.beforeHit = beforeHit;
    hooks.afterHit = afterHit;
    return SelectSkyObjectAt(point, m_calc2, hooks);
}
