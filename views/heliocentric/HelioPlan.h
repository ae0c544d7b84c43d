#pragma once
// CHelioPlan: the picture of the heliocentric orbit pane apart from the window: the solar system
// seen from the north side of the ecliptic, the Sun at the centre, an orbit for each planet from
// Mercury to Neptune (curves for Mercury and Mars, circles through the present distance for the
// others), each planet's glyph at its heliocentric longitude and three texts. CHelioView is this
// drawing in a view.

#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "views/common/LayeredFrame.h"
#include "views/common/PlanetPainter.h"

inline constexpr COLORREF HELIO_ORBIT_COLOUR = RGB(96, 96, 196);
inline constexpr COLORREF HELIO_TEXT_COLOUR = RGB(240, 240, 240);

// An orbit drawn as a curve: r = a (1 - e^2) / (1 + e cos(t - P + offset)) at the angles
// t = 0, step, ..., 360 degrees (t = 0 points right, 90 down), shifted by (-shiftX, +shiftY) AU.
struct CHelioCurve
{
    double a;           // semi-major axis, AU
    double e;           // eccentricity
    double perihelion;  // P, degrees
    double offset;      // degrees
    double shiftX;      // AU
    double shiftY;      // AU
    int step;           // degrees
};

// Mercury's curve (its perihelion angle P to be filled in) and Mars' (P fixed at 286 degrees).
CHelioCurve HelioMercuryCurve(double perihelion);
CHelioCurve HelioMarsCurve();

// Pane points of a curve at `zoom` pixels per AU around (cx, cy), truncated toward zero.
void HelioCurvePoints(const CHelioCurve& curve, double zoom, int cx, int cy, std::vector<CPoint>& points);

// The number of Mercury's perihelion passage for the fractional year year + month / 12 +
// day / 365.25, and its heliocentric longitude (degrees) at that passage.
int HelioMercuryPassage(int year, int month, int day);
double HelioMercuryPerihelion(int passage);

// Which orbits are curves at all: Mercury's from zoom 41 on, both only before the year 2400.
bool HelioMercuryCurveShown(int year, int zoom);
bool HelioMarsCurveShown(int year);
// Whether a planet's glyph shows at `zoom`: Mercury from 50, Venus from 40, the Earth and Mars
// from 15, the outer planets always.
bool HelioGlyphShown(int body, int zoom);

// Where the copyright line of a plan `width` pixels wide starts: 185 pixels before the right
// edge, or earlier where the line (`copyrightWidth` pixels) is longer, so that it is never cut;
// and whether it stands a line above the credit, which would reach it otherwise.
struct CHelioCopyrightPlace
{
    int x;
    bool above;
};
CHelioCopyrightPlace PlaceHelioCopyright(int width, int creditWidth, int copyrightWidth);

class CHelioPlan
{
public:
    CHelioPlan();
    virtual ~CHelioPlan() = default;
    CHelioPlan(const CHelioPlan&) = delete;
    CHelioPlan& operator=(const CHelioPlan&) = delete;

    // Paints the whole pane of the given client size on pDC from theSky and theState: the
    // picture is composed off screen and reaches pDC in one copy of its clip box.
    void DrawPlan(CDC* pDC, int width, int height);

    CAstroCalc m_calc;
    CPlanetPainter m_painter;

private:
    // What the orbit layer shows: the surface, the circles' boxes and the curves' points.
    struct LayerKey
    {
        int width = -1;
        int height = -1;
        COLORREF background = 0;
        // Neptune inwards; a circle that would fill the whole still empty pane with its own
        // black has no box.
        std::vector<std::optional<CRect>> circles;
        std::vector<CPoint> mercury;
        std::vector<CPoint> mars;
        bool operator==(const LayerKey&) const = default;
    };
    // A curve's points kept for the scale, centre and perihelion they were worked out for.
    struct CurveCache
    {
        int zoom = -1;
        int cx = 0;
        int cy = 0;
        double perihelion = 0.0;
        std::vector<CPoint> points;
        const std::vector<CPoint>& For(const CHelioCurve& curve, int zoom, int cx, int cy);
    };
    LayerKey CurrentLayerKey(CDC* pDC, int width, int height);
    double MercuryPerihelion();
    // Draws the background and the orbits into the layer.
    void BuildLayer(CDC* pDC, const LayerKey& key);
    static void DrawCurve(CDC& dc, const std::vector<CPoint>& points);
    // Draws the Sun and the planets' glyphs and marks the areas they cover.
    void DrawBodies(CDC& dc, int width, int height);
    // The credit and copyright lines at the foot and, in summer time, the daylight-saving line.
    void DrawTexts(CDC& dc, int width, int height);

    CPen m_penOrbit;
    CBrush m_brOrbitFill;
    CFont m_font;
    // The background with the orbits, drawn again only when its key changes, and the picture
    // shown: the layer with glyphs and texts over it.
    CLayeredFrame m_frame;
    LayerKey m_layerKey;
    CurveCache m_mercury;
    CurveCache m_mars;
    // Mercury's perihelion angle for the passage it was looked up for.
    int m_nMercuryPassage = -1;
    double m_dMercuryPerihelion = 0.0;
};
