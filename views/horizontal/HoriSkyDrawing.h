#pragma once
// CHoriSkyDrawing: the picture of the horizontal sky pane and its click selection, apart from
// the window. CHoriView is this drawing in a view.

#include <functional>
#include <vector>

#include "catalog/SkyCatalog.h"
#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/StarPlacement.h"
#include "views/common/PlanetPainter.h"
#include "views/common/StarRules.h"

// Rows of the Messier position arrays.
inline constexpr int HORI_MESSIER_ROWS = 120;

class CHoriSkyDrawing
{
public:
    CHoriSkyDrawing();
    virtual ~CHoriSkyDrawing() = default;
    CHoriSkyDrawing(const CHoriSkyDrawing&) = delete;
    CHoriSkyDrawing& operator=(const CHoriSkyDrawing&) = delete;

    // Paints the whole pane of the given client size through an off-screen context on pDC.
    void DrawSky(CDC* pDC, int width, int height);

    // Selects what lies under `point` in theState: every star, then every Messier object, then
    // every body whose hit rectangle holds it, calling `onHit` after each selection (the detail
    // dialog); with no hit every selection is cleared. Answers whether anything was hit.
    bool SelectAt(CPoint point, const std::function<void()>& onHit);

    LOGFONT m_logFont;
    CFont m_font;
    int m_nStarX[MAX_STARS];
    int m_nStarY[MAX_STARS];
    int m_bStarAbove[MAX_STARS];
    int m_nMessierX[HORI_MESSIER_ROWS];
    int m_nMessierY[HORI_MESSIER_ROWS];
    int m_bMessierAbove[HORI_MESSIER_ROWS];
    CRect m_rcBody[NUM_BODIES];  // hit rectangles of the bodies drawn last, empty for the others
    CAstroCalc m_astroCalc;
    CPlanetPainter m_planetPainter;

private:
    struct Frame;
    void DrawDisc(CDC& dc, const Frame& f);
    void DrawEcliptic(CDC& dc, const Frame& f);
    void DrawAzimuthGrid(CDC& dc, const Frame& f);
    void DrawEquatorialGrid(CDC& dc, const Frame& f);
    void PositionPass(const Frame& f);
    void DrawMessier(CDC& dc, const Frame& f);
    void DrawFigures(CDC& dc);
    void DrawStars(CDC& dc, const Frame& f);
    void DrawBodies(CDC& dc, const Frame& f);
    void DrawLabels(CDC& dc, const Frame& f);
    // The stars that figures join, worked out once for the catalogue.
    void PrepareCatalogueTerms();
    bool IsFigureStar(int star) const { return m_figureStars.Contains(star); }

    CFigureStars m_figureStars;
    CStarPlacement m_starPlacement;
};
