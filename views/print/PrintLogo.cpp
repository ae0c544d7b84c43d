#include "views/print/PrintLogo.h"

#include <cmath>

namespace {

// Half-width of a stroke on the design grid; stroke ends at a dotted node stop this far short
// of it.
constexpr double DESIGN_HALF_WIDTH = 14.0;
// Device half-width of a stroke per unit of scale.
constexpr double HALF_WIDTH_PER_SCALE = 4.0;
// Dot radius and horizontal origin shift, as parts of the scaled half-widths.
constexpr double DOT_FACTOR = 0.67;
constexpr double SHIFT_FACTOR = 0.69;

// How a stroke lies and how its ends are cut. Slanted strokes run one unit across for two
// down; A is the upper end of a slanted stroke and the left end of a level one.
enum class StrokeKind
{
    Level,                  // both ends cut square
    DownLeft,               // both ends cut square
    DownLeftOnBottomLine,   // end B cut level with the bottom line
    DownRight,              // both ends cut square
    DownRightOnBottomLine,  // end B cut level with the bottom line
};

// The mark: a six-rayed star under a V. The red dot at its centre joins the two white dots
// above it, and rays run out to the grid's edges.
struct Node
{
    double x;
    double y;
};
constexpr Node NODES[10] = {
    {0, 0}, {100, 100}, {200, 0}, {50, 200}, {50, 0}, {150, 0}, {150, 200}, {0, 100}, {200, 100}, {100, 0},
};

struct Stroke
{
    int from;  // A
    int to;    // B
    StrokeKind kind;
};
// Slots 1 to 9; points 10 to 20 are the ends pulled back from dotted nodes (below).
constexpr Stroke STROKES[10] = {
    {0, 0, StrokeKind::Level},
    {0, 10, StrokeKind::Level},
    {11, 9, StrokeKind::Level},
    {12, 2, StrokeKind::Level},
    {13, 14, StrokeKind::DownRight},
    {15, 16, StrokeKind::DownLeft},
    {7, 17, StrokeKind::Level},
    {18, 8, StrokeKind::Level},
    {19, 3, StrokeKind::DownLeftOnBottomLine},
    {20, 6, StrokeKind::DownRightOnBottomLine},
};

int Trunc(double value)
{
    return static_cast<int>(value);
}

CPoint Corner(double x, double y)
{
    return CPoint(Trunc(x), Trunc(y));
}

}  // namespace

CPrintLogo::CPrintLogo(double scale, int x, int y)
{
    Build(scale, x, y);
}

void CPrintLogo::Build(double scale, int x, int y)
{
    const double w = DESIGN_HALF_WIDTH;
    const int h = Trunc(HALF_WIDTH_PER_SCALE * scale);
    // Along a slanted stroke a pull-back of w moves q down and r across.
    const double q = w * 100.0 / std::sqrt(12500.0);
    const double r = q * 50.0 / 100.0;

    const int originX = x + Trunc(h * scale * SHIFT_FACTOR);
    const int originY = y + Trunc(w + w);
    m_nDotRadius = Trunc(w * scale * DOT_FACTOR);

    for (int i = 0; i < 10; ++i)
        SetPoint(i, NODES[i].x, NODES[i].y, scale, originX, originY);
    const Node& red = NODES[LOGO_DOT_RED];
    const Node& white1 = NODES[LOGO_DOT_WHITE_1];
    const Node& white2 = NODES[LOGO_DOT_WHITE_2];
    const Node pulled[11] = {
        {white1.x - w, white1.y},      // 10: white dot 1 toward node 0
        {white1.x + w, white1.y},      // 11: white dot 1 toward node 9
        {white2.x + w, white2.y},      // 12: white dot 2 toward node 2
        {white1.x + r, white1.y + q},  // 13: white dot 1 down toward the red dot
        {red.x - r, red.y - q},        // 14: the red dot up toward white dot 1
        {white2.x - r, white2.y + q},  // 15: white dot 2 down toward the red dot
        {red.x + r, red.y - q},        // 16: the red dot up toward white dot 2
        {red.x - w, red.y},            // 17: the red dot toward node 7
        {red.x + w, red.y},            // 18: the red dot toward node 8
        {red.x - r, red.y + q},        // 19: the red dot down toward node 3
        {red.x + r, red.y + q},        // 20: the red dot down toward node 6
    };
    for (int i = 0; i < 11; ++i)
        SetPoint(10 + i, pulled[i].x, pulled[i].y, scale, originX, originY);
    m_nPoints = 21;

    for (int slot = 1; slot <= 9; ++slot)
        SetStroke(slot, STROKES[slot].from, STROKES[slot].to);
    m_nStrokes = 10;

    const double hd = h;
    for (int slot = 1; slot <= 9; ++slot)
    {
        const double ax = m_nX[m_nStrokeFrom[slot]];
        const double ay = m_nY[m_nStrokeFrom[slot]];
        const double bx = m_nX[m_nStrokeTo[slot]];
        const double by = m_nY[m_nStrokeTo[slot]];
        switch (STROKES[slot].kind)
        {
        case StrokeKind::Level:
            SetPolygon(slot, Corner(ax, ay - hd), Corner(ax, ay + hd), Corner(bx, by + hd), Corner(bx, by - hd));
            break;
        case StrokeKind::DownLeft:
            SetPolygon(slot, Corner(ax - hd, ay - hd / 2), Corner(ax + hd, ay + hd / 2), Corner(bx + hd, by + hd / 2),
                       Corner(bx - hd, by - hd / 2));
            break;
        case StrokeKind::DownLeftOnBottomLine:
            SetPolygon(slot, Corner(ax - hd, ay - hd / 2), Corner(ax + hd, ay + hd / 2), Corner(bx + 0.8 * hd, by + hd),
                       Corner(bx - 1.8 * hd, by + hd));
            break;
        case StrokeKind::DownRight:
            SetPolygon(slot, Corner(ax - hd, ay + hd / 2), Corner(ax + hd, ay - hd / 2), Corner(bx + hd, by - hd / 2),
                       Corner(bx - hd, by + hd / 2));
            break;
        case StrokeKind::DownRightOnBottomLine:
            SetPolygon(slot, Corner(ax - hd, ay + hd / 2), Corner(ax + hd, ay - hd / 2), Corner(bx + 1.8 * hd, by + hd),
                       Corner(bx - 0.8 * hd, by + hd));
            break;
        }
    }
}

void CPrintLogo::SetPoint(int i, double dx, double dy, double scale, int x, int y)
{
    m_nScaledX[i] = Trunc(dx * scale);
    m_nScaledY[i] = Trunc(dy * scale);
    m_nX[i] = m_nScaledX[i] + x;
    m_nY[i] = m_nScaledY[i] + y;
}

void CPrintLogo::SetStroke(int i, int from, int to)
{
    m_nStrokeFrom[i] = from;
    m_nStrokeTo[i] = to;
}

void CPrintLogo::SetPolygon(int i, CPoint p1, CPoint p2, CPoint p3, CPoint p4)
{
    m_ptPolygon[i][1] = p1;
    m_ptPolygon[i][2] = p2;
    m_ptPolygon[i][3] = p3;
    m_ptPolygon[i][4] = p4;
}
