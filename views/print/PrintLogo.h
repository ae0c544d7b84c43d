#pragma once
// CPrintLogo: the device coordinates of the maker's logo mark on a printed page. The mark is a
// figure of straight strokes on a design grid of 200 x 200 units, each stroke widened into a
// four-cornered polygon, with a dot on three of its nodes. The object only computes; the page
// draws the polygons and the dots.

#include "platform/core/Geometry.h"
#include "platform/ui/Object.h"

// Capacities of the point and stroke tables.
inline constexpr int LOGO_MAX_POINTS = 25;
inline constexpr int LOGO_MAX_STROKES = 15;
// The dotted nodes, in the order the pages colour them: red, white, white.
inline constexpr int LOGO_DOT_RED = 1;
inline constexpr int LOGO_DOT_WHITE_1 = 4;
inline constexpr int LOGO_DOT_WHITE_2 = 5;

class CPrintLogo : public CObject
{
public:
    // The mark at `scale` device units per design unit, the design origin at device (x, y)
    // before the fixed shift of the construction.
    CPrintLogo(double scale, int x, int y);
    ~CPrintLogo() override = default;

    void Build(double scale, int x, int y);
    void SetPoint(int i, double dx, double dy, double scale, int x, int y);
    void SetStroke(int i, int from, int to);
    void SetPolygon(int i, CPoint p1, CPoint p2, CPoint p3, CPoint p4);

    // Per stroke slot, the polygon in elements 1 to 4; element 0 stays (0, 0).
    CPoint m_ptPolygon[LOGO_MAX_STROKES][5];
    // One more than the highest stroke slot in use (slots 1 to 9 hold the strokes).
    int m_nStrokes = 0;
    int m_nStrokeFrom[LOGO_MAX_STROKES] = {};
    int m_nStrokeTo[LOGO_MAX_STROKES] = {};
    // Points 0..9 are the figure's nodes, 10..20 stroke ends pulled back from a dotted node.
    int m_nPoints = 0;
    int m_nX[LOGO_MAX_POINTS] = {};
    int m_nY[LOGO_MAX_POINTS] = {};
    int m_nDotRadius = 0;
    // Design coordinates times the scale, truncated, without the origin.
    int m_nScaledX[LOGO_MAX_POINTS] = {};
    int m_nScaledY[LOGO_MAX_POINTS] = {};
};
