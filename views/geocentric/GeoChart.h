#pragma once
// CGeoChart: the picture of the geocentric chart pane and its click selection, apart from the
// window: right ascension 24 h to 0 h from left to right, declination +45 to -45 degrees from
// top to bottom. CGeoView is this drawing in a view.

#include <functional>
#include <memory>
#include <vector>

#include "catalog/SkyCatalog.h"
#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "views/common/LayeredFrame.h"
#include "views/common/PlanetPainter.h"
#include "views/common/StarRules.h"

// Rows of the Messier position arrays.
inline constexpr int GEO_MESSIER_ROWS = 120;

// Colours of the chart.
inline constexpr COLORREF GEO_GRID_COLOUR = RGB(20, 60, 20);
inline constexpr COLORREF GEO_LABEL_COLOUR = RGB(40, 120, 40);
inline constexpr COLORREF GEO_ECLIPTIC_COLOUR = RGB(80, 160, 80);
inline constexpr COLORREF GEO_FIGURE_COLOUR = RGB(70, 70, 255);
inline constexpr COLORREF GEO_MESSIER_COLOUR = RGB(96, 96, 196);
inline constexpr COLORREF GEO_SELECTED_COLOUR = RGB(255, 0, 0);

class CGeoChart
{
public:
    CGeoChart();
    virtual ~CGeoChart();
    CGeoChart(const CGeoChart&) = delete;
    CGeoChart& operator=(const CGeoChart&) = delete;

    // Paints the whole pane of the given client size on pDC: the picture is composed off
    // screen and reaches pDC in one copy of its clip box.
    void DrawChart(CDC* pDC, int width, int height);

    // Selects what lies under `point` in theState: every star, then every Messier object whose
    // hit rectangle holds it; `beforeHit` runs before each selection is written, `afterHit`
    // after it. With no hit both selections are cleared. Answers whether anything was hit.
    bool SelectAt(CPoint point, const std::function<void()>& beforeHit, const std::function<void()>& afterHit);

    // After a resize: the next paint projects the stars and Messier objects again.
    void ForgetPositions();

    LOGFONT m_logFont;
    CFont m_font;
    int m_nMessierX[GEO_MESSIER_ROWS];
    int m_nMessierY[GEO_MESSIER_ROWS];
    int m_nStarX[MAX_STARS];
    int m_nStarY[MAX_STARS];
    BYTE m_bStarsProjected = 0;
    BYTE m_bMessierProjected = 0;
    CAstroCalc m_calc;
    CPlanetPainter m_painter;
    CAstroCalc m_calc2;

private:
    struct Paints;
    // What the fixed part of the picture (grid, ecliptic, Messier objects, figures, stars)
    // depends on besides the catalogue positions.
    struct LayerKey
    {
        int width = -1;
        int height = -1;
        COLORREF background = 0;
        int ecliptic = 0;
        std::vector<CPoint> eclipticPoints;
        int starColor = 0;
        int selStar = -1;
        int selMessier = -1;
        std::vector<int> shown;
        bool operator==(const LayerKey&) const = default;
    };
    LayerKey CurrentLayerKey(CDC* pDC, int width, int height) const;
    // Draws the fixed part into the layer bitmap; the hit rectangles are written here.
    void BuildLayer(CDC* pDC, const LayerKey& key);
    void DrawGrid(CDC& dc, int width, int height);
    void DrawEcliptic(CDC& dc, const std::vector<CPoint>& points);
    void ProjectCatalogue(int width, int height);
    void DrawMessier(CDC& dc);
    void DrawFigures(CDC& dc, const CString& constellation);
    void DrawStars(CDC& dc, int width);
    // Draws the bodies and records the areas they cover.
    void DrawBodies(CDC& dc, int width, int height);
    // The constellation whose figures are drawn red: that of the selected star when it is
    // shown and stands in a figure, else empty.
    CString SelectedConstellation();
    // Stars that some figure row names, worked out once for the catalogue.
    void PrepareFigureStars();
    bool IsFigureStar(int star) const { return m_figureStars.Contains(star); }

    std::unique_ptr<Paints> m_paints;
    CFigureStars m_figureStars;
    int m_nProjectedWidth = -1;
    int m_nProjectedHeight = -1;
    // The fixed part of the last picture, redrawn only when its key changes, and the picture
    // shown: the layer with the bodies over it.
    CLayeredFrame m_frame;
    LayerKey m_layerKey;
};
