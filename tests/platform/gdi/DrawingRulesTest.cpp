// GDI's pixel rules: end points of lines, exclusive right and bottom edges, state stack, clip,
// origins, and the direct pixel path against the QPainter path.

#include <gtest/gtest.h>

#include <QPainter>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Raster.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using gditest::Canvas;

namespace {

// An ink colour unlike white, so a drawn pixel can be told from the untouched white canvas in
// Count, Rows and Picture.
constexpr COLORREF kInk = RGB(200, 10, 30);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One line from (x0, y0) to (x1, y1), with every coordinate between 1 and 19, so both ends lie
// inside the 21 x 21 canvas.
struct LineCase
{
    const char* name;
    int x0, y0, x1, y1;
};

class LineEnds : public ::testing::TestWithParam<LineCase>
{};

// Every octant, axis and diagonal: max(|dx|, |dy|) pixels, the start set, the end left out,
// one pixel per step of the major axis, each within half a pixel of the ideal line.
TEST_P(LineEnds, StartDrawnEndLeftOutOnePixelPerStep)
{
    const LineCase& c = GetParam();
    Canvas canvas(21, 21);
    CPen pen(PS_SOLID, 1, kInk);
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.MoveTo(c.x0, c.y0);
    canvas.dc.LineTo(c.x1, c.y1);
    canvas.dc.SelectObject(old);

    // Worked case "oct0", from (1, 5) to (19, 11): dx = 18 and dy = 6, so there are 18 steps. Ink
    // is expected on 18 pixels, for x from 1 to 18, with (19, 11) left white.
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(canvas.Count(kInk), steps);
    // For "zero" the start and the end are the same pixel, and nothing is drawn. The start check
    // is skipped there, and the end check expects white.
    if (steps > 0)
    {
        EXPECT_EQ(canvas.dc.GetPixel(c.x0, c.y0), kInk);
    }
    EXPECT_EQ(canvas.dc.GetPixel(c.x1, c.y1), kWhite);
    // LineTo moves the current position to the end point even though it leaves that pixel out, so
    // chained LineTo calls join without a gap or a double pixel.
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(c.x1, c.y1));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
        {
            if (canvas.dc.GetPixel(x, y) != kInk)
                continue;
            // Distance along the minor axis from the ideal line, in pixels.
            double off;
            // The ideal coordinate is solved along the major axis, so the division is by the
            // larger delta. In the zero case no pixel has ink, so the division by zero is never
            // reached. For oct0 at x = 4: 5 + 6 * 3 / 18 = 6, so y must be 6.
            if (std::abs(dx) >= std::abs(dy))
                off = std::abs(c.y0 + static_cast<double>(dy) * (x - c.x0) / dx - y);
            else
                off = std::abs(c.x0 + static_cast<double>(dx) * (y - c.y0) / dy - x);
            EXPECT_LE(off, 0.5) << "pixel (" << x << ", " << y << ")";
        }
}

// The name generator gives each case its own name as the test suffix. gtest requires these names
// to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllOctants, LineEnds,
    ::testing::Values(LineCase{"right", 2, 10, 18, 10}, LineCase{"left", 18, 10, 2, 10},
                      LineCase{"down", 10, 2, 10, 18}, LineCase{"up", 10, 18, 10, 2},
                      LineCase{"diag_down_right", 2, 2, 18, 18}, LineCase{"diag_up_left", 18, 18, 2, 2},
                      LineCase{"diag_down_left", 18, 2, 2, 18}, LineCase{"diag_up_right", 2, 18, 18, 2},
                      LineCase{"oct0", 1, 5, 19, 11}, LineCase{"oct1", 5, 1, 11, 19}, LineCase{"oct2", 15, 1, 9, 19},
                      LineCase{"oct3", 19, 5, 1, 11}, LineCase{"oct4", 19, 11, 1, 5}, LineCase{"oct5", 11, 19, 5, 1},
                      LineCase{"oct6", 9, 19, 15, 1}, LineCase{"oct7", 1, 11, 19, 5}, LineCase{"one_step", 4, 4, 5, 4},
                      LineCase{"zero", 4, 4, 4, 4}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(PolylineRule, OnlyTheLastPointIsLeftOut)
{
    Canvas canvas(6, 4);
    CPen pen(PS_SOLID, 1, kInk);
    canvas.dc.SelectObject(&pen);
    const POINT points[] = {{0, 0}, {3, 0}, {3, 3}};
    canvas.dc.Polyline(points, 3);
    // The first segment draws x = 0..2 of row 0. The second segment starts at (3, 0), so that
    // corner is drawn once. Only (3, 3), the last point, stays white.
    EXPECT_EQ(canvas.Rows(kInk), "####..|...#..|...#..|......");
    // The stock pen is selected again before the local pen goes out of scope at the end of the
    // test.
    canvas.dc.SelectStockObject(BLACK_PEN);
}

// draw receives the context with the ink pen and ink brush already selected. rows is the expected
// 8 x 8 picture, top row first, with rows split by '|', '#' for ink and '.' for white.
struct ShapeCase
{
    const char* name;
    std::function<void(CDC&)> draw;
    const char* rows;
};

class ShapeEdges : public ::testing::TestWithParam<ShapeCase>
{};

// Pen and brush both in the ink colour; the pictures show where the shapes stop.
TEST_P(ShapeEdges, RightAndBottomLeftOut)
{
    const ShapeCase& c = GetParam();
    Canvas canvas(8, 8);
    CPen pen(PS_SOLID, 1, kInk);
    CBrush brush(kInk);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectObject(&brush);
    c.draw(canvas.dc);
    EXPECT_EQ(canvas.Rows(kInk), c.rows);
    canvas.dc.SelectStockObject(BLACK_PEN);
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeEdges,
    ::testing::Values(ShapeCase{"rectangle", [](CDC& dc) { dc.Rectangle(1, 1, 5, 4); },
                                "........|.####...|.####...|.####...|........|........|........|........"},
                      ShapeCase{"rectangle_reversed_corners", [](CDC& dc) { dc.Rectangle(5, 4, 1, 1); },
                                "........|.####...|.####...|.####...|........|........|........|........"},
                      ShapeCase{"rectangle_null_pen_is_one_smaller",
                                [](CDC& dc) {
                                    dc.SelectStockObject(NULL_PEN);
                                    // With no pen the fill alone covers the box less one pixel on
                                    // the right and bottom: x = 1..3 and y = 1..2, where the pen
                                    // case covers x = 1..4 and y = 1..3.
                                    dc.Rectangle(1, 1, 5, 4);
                                },
                                "........|.###....|.###....|........|........|........|........|........"},
                      ShapeCase{"two_by_two_rectangle_is_all_pen", [](CDC& dc) { dc.Rectangle(3, 3, 5, 5); },
                                "........|........|........|...##...|...##...|........|........|........"},
                      ShapeCase{"ellipse_six", [](CDC& dc) { dc.Ellipse(1, 1, 7, 7); },
                                "........|..####..|.######.|.######.|.######.|.######.|..####..|........"},
                      ShapeCase{"ellipse_null_pen_is_one_smaller",
                                [](CDC& dc) {
                                    dc.SelectStockObject(NULL_PEN);
                                    // The null-pen ellipse fits a 5 x 5 area at (1, 1), one pixel
                                    // smaller in each direction than the 6 x 6 ellipse drawn with
                                    // the pen.
                                    dc.Ellipse(1, 1, 7, 7);
                                },
                                "........|..###...|.#####..|.#####..|.#####..|..###...|........|........"},
                      ShapeCase{"ellipse_one_pixel", [](CDC& dc) { dc.Ellipse(3, 3, 4, 4); },
                                "........|........|........|...#....|........|........|........|........"},
                      ShapeCase{"ellipse_two", [](CDC& dc) { dc.Ellipse(3, 3, 5, 5); },
                                "........|........|........|...##...|...##...|........|........|........"},
                      ShapeCase{"ellipse_box_one_shorter_below", [](CDC& dc) { dc.Ellipse(1, 1, 7, 6); },
                                "........|..####..|.######.|.######.|.######.|..####..|........|........"},
                      ShapeCase{"fill_rect",
                                [](CDC& dc) {
                                    // FillRect takes its brush as an argument, so this brush is
                                    // not selected into the context. The rectangle (2, 2, 5, 6)
                                    // covers x = 2..4 and y = 2..5.
                                    CBrush brush(kInk);
                                    const CRect r(2, 2, 5, 6);
                                    dc.FillRect(&r, &brush);
                                },
                                "........|........|..###...|..###...|..###...|..###...|........|........"},
                      ShapeCase{"fill_solid_rect", [](CDC& dc) { dc.FillSolidRect(0, 7, 8, 1, kInk); },
                                "........|........|........|........|........|........|........|########"},
                      ShapeCase{"frame_rect",
                                [](CDC& dc) {
                                    CBrush brush(kInk);
                                    const CRect r(1, 1, 6, 5);
                                    // FrameRect draws a one-pixel border on the inside of (1, 1,
                                    // 6, 5): columns 1 and 5, rows 1 and 4.
                                    dc.FrameRect(&r, &brush);
                                },
                                "........|.#####..|.#...#..|.#...#..|.#####..|........|........|........"},
                      ShapeCase{"polygon_triangle",
                                [](CDC& dc) {
                                    dc.SelectStockObject(NULL_PEN);
                                    const POINT p[] = {{0, 0}, {8, 0}, {0, 8}};
                                    // Row y of the triangle holds 7 - y pixels, because the
                                    // hypotenuse x + y = 8 is an edge that is left out, like a
                                    // right edge.
                                    dc.Polygon(p, 3);
                                },
                                "#######.|######..|#####...|####....|###.....|##......|#.......|........"},
                      ShapeCase{"polygon_square_like_rectangle",
                                [](CDC& dc) {
                                    dc.SelectStockObject(NULL_PEN);
                                    const POINT p[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
                                    // A polygon with the same corners as Rectangle(1, 1, 5, 4)
                                    // fills the same 4 x 3 pixels, with no pen involved.
                                    dc.Polygon(p, 4);
                                },
                                "........|.####...|.####...|.####...|........|........|........|........"},
                      ShapeCase{"set_pixel", [](CDC& dc) { dc.SetPixel(7, 7, kInk); },
                                "........|........|........|........|........|........|........|.......#"},
                      ShapeCase{"full_arc_is_the_ellipse_outline",
                                [](CDC& dc) {
                                    dc.SelectStockObject(WHITE_BRUSH);
                                    // When the start and end points of an arc coincide, it runs
                                    // the full circle. The expected picture is the outline of
                                    // ellipse_six, with the interior left white.
                                    dc.Arc(1, 1, 7, 7, 7, 4, 7, 4);
                                },
                                "........|..####..|.#....#.|.#....#.|.#....#.|.#....#.|..####..|........"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(Draw3dRect, TopLeftAndBottomRightColours)
{
    Canvas canvas(5, 4);
    const COLORREF light = RGB(255, 0, 0), dark = RGB(0, 0, 255);
    // The picture shows the dark colour taking the whole right column and the whole bottom row,
    // including corners (4, 0) and (0, 3). The light colour gets the rest of the top row and the
    // left column.
    canvas.dc.Draw3dRect(0, 0, 5, 4, light, dark);
    EXPECT_EQ(canvas.Rows(light), "####?|#...?|#...?|?????");
    EXPECT_EQ(canvas.Rows(dark), "????#|?...#|?...#|#####");
    EXPECT_EQ(canvas.dc.GetBkColor(), dark);  // the last solid fill's colour stays the background
}

TEST(DrawFocusRect, DottedAndUndoneByASecondCall)
{
    Canvas canvas(6, 4);
    const CRect r(0, 0, 6, 4);
    canvas.dc.DrawFocusRect(&r);
    // The dots fall exactly on the border pixels where x + y is even: (0, 0), (2, 0), (4, 0), (5,
    // 1), (0, 2), (1, 3), (3, 3) and (5, 3).
    EXPECT_EQ(canvas.Rows(RGB(0, 0, 0)), "#.#.#.|.....#|#.....|.#.#.#");
    canvas.dc.DrawFocusRect(&r);
    // All 6 x 4 = 24 pixels are white again, so the second call undid every dot of the first.
    EXPECT_EQ(canvas.Count(kWhite), 24);
}

TEST(PenStyles, NullPenDrawsNothingDotPenAlternates)
{
    Canvas canvas(12, 2);
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(12, 0);
    // The canvas is 12 x 2, so all 24 pixels staying white means the null pen drew nothing.
    EXPECT_EQ(canvas.Count(kWhite), 24);

    CPen dot(PS_DOT, 1, kInk);
    canvas.dc.SelectObject(&dot);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(12, 1);
    // The expected row shows dots as runs of three pixels on and three off. LineTo to x = 12 draws
    // x = 0..11.
    EXPECT_EQ(canvas.Picture(kInk)[1], "###...###...");
    // Opaque background fills the gaps with the background colour.
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 0, 0));
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(12, 0);
    // '?' marks a pixel that is neither ink nor white. Here those are the black gaps that the
    // opaque mode paints.
    EXPECT_EQ(canvas.Picture(kInk)[0], "###???###???");
    canvas.dc.SelectStockObject(BLACK_PEN);
}

// A line whose start lies left of the picture keeps the dots it has from that start: dots of
// three pixels from x = -4 are on at -4..-2, 2..4 and 8..10.
TEST(PenStyles, ALineFromOutsideKeepsItsPhase)
{
    Canvas canvas(12, 1);
    CPen dot(PS_DOT, 1, kInk);
    canvas.dc.SelectObject(&dot);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(-4, 0);
    canvas.dc.LineTo(12, 0);
    // Pixels -4..-1 are clipped away, but they still count toward the dot pattern. The row
    // therefore starts with x = 0..1 in a gap rather than with a dash.
    EXPECT_EQ(canvas.Rows(kInk), "..###...###.");
    canvas.dc.SelectStockObject(BLACK_PEN);
}

// Lines crossing the picture's edges, their ends outside: the pixels inside are those of the
// same line drawn whole into a picture with a margin around, for solid, dashed and dotted pens
// (gaps in the background colour), through the direct writes and through QPainter.
TEST(LineClip, PixelsInsideAreThoseOfTheWholeLine)
{
    // Every line end lies within -37..38 in x and -35..40 in y. Shifted by MARGIN = 40, each end
    // falls inside the 96 x 92 "whole" canvas, so that copy is drawn without any clipping.
    constexpr int W = 16, H = 12, MARGIN = 40;
    const struct
    {
        const char* name;
        int x0, y0, x1, y1;
    } lines[] = {
        {"left to right", -30, 5, 30, 7},
        {"right to left", 30, 7, -30, 5},
        {"top to bottom", 3, -35, 11, 39},
        {"bottom to top", 11, 39, 3, -35},
        {"diagonal through a corner", -20, -20, 25, 25},
        {"diagonal up and left", 25, 25, -20, -20},
        {"down and left", 25, -14, -14, 25},
        {"steep from below", 9, 40, -2, -30},
        {"shallow from above left", -37, -3, 35, 14},
        {"starting inside", 5, 5, 38, -21},
        {"ending inside", -33, 20, 7, 4},
        {"passing outside", -30, -5, 30, -2},
    };
    const struct
    {
        const char* name;
        int style;
    } pens[] = {{"solid", PS_SOLID}, {"dashed", PS_DASH}, {"dotted", PS_DOT}};
    // Gaps of dashed and dotted pens are painted in this blue, because the default background mode
    // is OPAQUE. A gap pixel that is wrongly placed therefore shows up as a difference too.
    const COLORREF gap = RGB(0, 0, 255);
    const auto draw = [&](Canvas& canvas, bool direct, int style, CPoint from, CPoint to) {
        // Switches the context between writing pixels directly and drawing through QPainter. The
        // outer loop runs every case both ways.
        GdiSetDirectPixels(canvas.dc.m_hDC, direct);
        CPen pen(style, 1, kInk);
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.SetBkColor(gap);
        canvas.dc.MoveTo(from);
        canvas.dc.LineTo(to);
        // The old pen is put back before the local pen is destroyed when the lambda returns.
        canvas.dc.SelectObject(old);
    };
    for (const bool direct : {true, false})
        for (const auto& pen : pens)
            for (const auto& line : lines)
            {
                Canvas part(W, H);
                Canvas whole(W + 2 * MARGIN, H + 2 * MARGIN);
                // The part canvas has the line's original coordinates. "passing outside" never
                // enters it, so the part stays white and the matching rows of the whole picture
                // must be white as well.
                draw(part, direct, pen.style, CPoint(line.x0, line.y0), CPoint(line.x1, line.y1));
                draw(whole, direct, pen.style, CPoint(line.x0 + MARGIN, line.y0 + MARGIN),
                     CPoint(line.x1 + MARGIN, line.y1 + MARGIN));
                int differences = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        differences += part.dc.GetPixel(x, y) != whole.dc.GetPixel(x + MARGIN, y + MARGIN);
                EXPECT_EQ(differences, 0) << pen.name << ", " << line.name << (direct ? "" : ", through QPainter");
            }
}

// Records the spans a line hands out: those inside its box, and how many calls came.
class SpanRecorder final : public gdi::Sink
{
public:
    explicit SpanRecorder(QRect box) : m_box(box) {}
    // Counts every span handed out, but records only those whose row lies inside the box. The
    // expected strings show x1 as exclusive: "4-5" is the single pixel x = 4.
    void Span(int y, int x0, int x1, std::uint32_t) override
    {
        ++m_calls;
        // QRect::bottom() is top + height - 1, so for box (0, 0, 8, 6) the rows kept are 0 to 5.
        if (y >= m_box.top() && y <= m_box.bottom())
            m_rows.push_back(std::to_string(y) + ":" + std::to_string(x0) + "-" + std::to_string(x1));
    }
    // The line asks for this box before handing out spans.
    QRect ClipBox() const override { return m_box; }

    QRect m_box;
    long long m_calls = 0;
    std::vector<std::string> m_rows;
};

// A line from 10^8 pixels above a picture of 8 x 6 to 10^8 below it writes the picture's six
// rows and nothing else. Worked by hand: the line from (3, -10^8) to (5, 10^8) reaches row 0 at
// step 10^8, where the column offset is floor((2 * 10^8 * 2 + 2 * 10^8) / (4 * 10^8)) = 1, so
// x = 4 in every row; a dashed pen (18 on, 6 off) is then 10^8 mod 24 = 16 pixels into its
// first dash: rows 0 and 1 on, rows 2 to 5 in the gap.
TEST(LineClip, FarEndsWriteOnlyTheRowsOfThePicture)
{
    constexpr int FAR = 100000000;
    const QRect box(0, 0, 8, 6);
    SpanRecorder solid(box);
    gdi::Line(solid, 3, -FAR, 5, FAR, 0x00ff0000u, gdi::LineStyle{});
    // Exactly six calls, one per row of the box: none of the 2 * 10^8 rows outside the box reach
    // Span.
    EXPECT_EQ(solid.m_calls, 6);
    EXPECT_EQ(solid.m_rows, (std::vector<std::string>{"0:4-5", "1:4-5", "2:4-5", "3:4-5", "4:4-5", "5:4-5"}));

    SpanRecorder dashed(box);
    gdi::Line(dashed, 3, -FAR, 5, FAR, 0x00ff0000u, gdi::CosmeticStyle(PS_DASH, false, 0));
    // Only rows 0 and 1 are in the dash, as worked above, so rows 2 to 5 in the gap produce no
    // call at all.
    EXPECT_EQ(dashed.m_calls, 2);
    EXPECT_EQ(dashed.m_rows, (std::vector<std::string>{"0:4-5", "1:4-5"}));

    // The same through a context on a small bitmap, upward, from the ends of int.
    Canvas canvas(8, 6);
    CPen pen(PS_SOLID, 1, kInk);
    CPen* old = canvas.dc.SelectObject(&pen);
    // From INT_MAX to INT_MIN the difference is 2^32 - 1, which does not fit in int. Only the six
    // rows of column 2 may get ink.
    canvas.dc.MoveTo(2, INT_MAX);
    canvas.dc.LineTo(2, INT_MIN);
    canvas.dc.SelectObject(old);
    EXPECT_EQ(canvas.Rows(kInk), "..#.....|..#.....|..#.....|..#.....|..#.....|..#.....");
}

TEST(WidePen, CoversMoreThanOneRow)
{
    Canvas canvas(20, 9);
    // A pen of width 5 centred on row 4 covers rows 2 to 6. Column 10 lies well away from both
    // ends of the line.
    CPen pen(PS_SOLID, 5, kInk);
    canvas.dc.SelectObject(&pen);
    canvas.dc.MoveTo(4, 4);
    canvas.dc.LineTo(15, 4);
    for (int y = 2; y <= 6; ++y)
        EXPECT_EQ(canvas.dc.GetPixel(10, y), kInk) << y;
    EXPECT_EQ(canvas.dc.GetPixel(10, 0), kWhite);
    EXPECT_EQ(canvas.dc.GetPixel(10, 8), kWhite);
    // Resets the pen before the local pen goes out of scope.
    canvas.dc.SelectStockObject(BLACK_PEN);
}

struct Rop2Case
{
    const char* name;
    int rop;
    COLORREF pen, dest, want;
};

class Rop2 : public ::testing::TestWithParam<Rop2Case>
{};

TEST_P(Rop2, PenCombinesWithDestination)
{
    const Rop2Case& c = GetParam();
    // The canvas starts filled with the destination colour. The line from x = 0 to x = 2 changes x
    // = 0..1 and leaves the end pixel x = 2 as it was.
    Canvas canvas(3, 1, c.dest);
    CPen pen(PS_SOLID, 1, c.pen);
    canvas.dc.SelectObject(&pen);
    // SetROP2 returns the previous mode, which on a fresh context is R2_COPYPEN.
    EXPECT_EQ(canvas.dc.SetROP2(c.rop), R2_COPYPEN);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(2, 0);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), c.want);
    EXPECT_EQ(canvas.dc.GetPixel(2, 0), c.dest);
    canvas.dc.SelectStockObject(BLACK_PEN);
}

// Worked values: xor gives 0xff00ff ^ 0x00ffff = 0xffff00. not ignores the pen and gives ~0x0f00f0
// = 0xf0ff0f in 24 bits. notxor gives ~0xffff00 = 0x0000ff. merge gives 0xf0 | 0x0f = 0xff.
INSTANTIATE_TEST_SUITE_P(Modes, Rop2,
                         ::testing::Values(Rop2Case{"copy", R2_COPYPEN, 0x00123456, 0x00abcdef, 0x00123456},
                                           Rop2Case{"xor", R2_XORPEN, 0x00ff00ff, 0x0000ffff, 0x00ffff00},
                                           Rop2Case{"not", R2_NOT, 0x00000000, 0x000f00f0, 0x00f0ff0f},
                                           Rop2Case{"merge", R2_MERGEPEN, 0x000000f0, 0x0000000f, 0x000000ff},
                                           Rop2Case{"mask", R2_MASKPEN, 0x000000f0, 0x000000ff, 0x000000f0},
                                           Rop2Case{"notcopy", R2_NOTCOPYPEN, 0x00ff0000, 0x00000000, 0x0000ffff},
                                           Rop2Case{"black", R2_BLACK, 0x00ffffff, 0x00ffffff, 0x00000000},
                                           Rop2Case{"white", R2_WHITE, 0x00000000, 0x00000000, 0x00ffffff},
                                           Rop2Case{"nop", R2_NOP, 0x00000000, 0x00445566, 0x00445566},
                                           Rop2Case{"notxor", R2_NOTXORPEN, 0x00ff00ff, 0x0000ffff, 0x000000ff}),
                         [](const ::testing::TestParamInfo<Rop2Case>& info) { return std::string(info.param.name); });

TEST(StateStack, RestoreBringsBackObjectsColoursAndOrigin)
{
    Canvas canvas(4, 4);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* original = canvas.dc.SelectObject(&red);
    canvas.dc.SetTextColor(RGB(1, 2, 3));
    // The first save on a context returns depth 1.
    const int saved = canvas.dc.SaveDC();
    EXPECT_EQ(saved, 1);
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    canvas.dc.SelectObject(&blue);
    canvas.dc.SetTextColor(RGB(4, 5, 6));
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetWindowOrg(2, 2);
    canvas.dc.IntersectClipRect(0, 0, 1, 1);
    {
        CSaveDC inner(canvas.dc);
        canvas.dc.SetTextColor(RGB(7, 8, 9));
    }
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(4, 5, 6));
    // RestoreDC(-1) returns to the latest save. That brings back the red pen, the first text
    // colour, OPAQUE, the zero window origin and the full 4 x 4 clip box.
    EXPECT_TRUE(canvas.dc.RestoreDC(-1));
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &red);
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(0, 0));
    CRect clip;
    canvas.dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 4, 4));
    EXPECT_FALSE(canvas.dc.RestoreDC(-1));  // nothing left to restore
    canvas.dc.SelectObject(original);
}

TEST(StateStack, RestoreToAnEarlierDepthDropsTheLaterOnes)
{
    Canvas canvas(2, 2);
    canvas.dc.SetBkColor(RGB(1, 1, 1));
    const int first = canvas.dc.SaveDC();
    canvas.dc.SetBkColor(RGB(2, 2, 2));
    canvas.dc.SaveDC();
    canvas.dc.SetBkColor(RGB(3, 3, 3));
    // Restoring to depth 1 also discards the save made at depth 2. The second restore to the same
    // depth then has nothing to return to and fails.
    EXPECT_TRUE(canvas.dc.RestoreDC(first));
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(1, 1, 1));
    EXPECT_FALSE(canvas.dc.RestoreDC(first));
}

TEST(Clip, DrawingStaysInsideAndClipBoxIsLogical)
{
    Canvas canvas(6, 3);
    EXPECT_EQ(canvas.dc.IntersectClipRect(1, 0, 4, 2), SIMPLEREGION);
    // The clip limits the fill to x = 1..3 and y = 0..1, even though the fill asks for the whole
    // canvas.
    canvas.dc.FillSolidRect(0, 0, 6, 3, kInk);
    EXPECT_EQ(canvas.Rows(kInk), ".###..|.###..|......");
    CRect box;
    canvas.dc.SetWindowOrg(1, 0);
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    // The clip rectangle stays fixed in device space. With window origin (1, 0), logical x equals
    // device x + 1, so the device box (1, 0, 4, 2) reads (2, 0, 5, 2) in logical terms.
    EXPECT_EQ(box, CRect(2, 0, 5, 2));
    EXPECT_EQ(canvas.dc.SetPixel(0, 2, kInk), CLR_INVALID);  // device (-1, 2): outside
}

TEST(Clip, SelectClipRgnCopiesAndNullRemoves)
{
    Canvas canvas(4, 2);
    CRgn region;
    region.CreateRectRgn(2, 0, 4, 1);
    EXPECT_EQ(canvas.dc.SelectClipRgn(&region), SIMPLEREGION);
    // Changing the region after selecting it leaves the clip as it was, as the fill below shows.
    region.SetRectRgn(0, 0, 1, 1);  // the context keeps its own copy
    canvas.dc.FillSolidRect(0, 0, 4, 2, kInk);
    EXPECT_EQ(canvas.Rows(kInk), "..##|....");
    // Selecting null removes the clip region, so the second fill reaches all of row 1.
    canvas.dc.SelectClipRgn(nullptr);
    canvas.dc.FillSolidRect(0, 1, 4, 1, kInk);
    EXPECT_EQ(canvas.Rows(kInk), "..##|####");
}

TEST(Clip, SystemClipStaysUnderRestoreAndSelectClipRgn)
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.fill(0xffffffffu);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&image));
    const QRegion update(QRect(1, 0, 2, 1));
    // The system clip holds x = 1..2. Neither the restore nor SelectClipRgn(nullptr) removes it,
    // so the fill of the whole row changes only those two pixels.
    GdiSetSystemClip(dc.m_hDC, &update);
    dc.SaveDC();
    dc.SelectClipRgn(nullptr);
    dc.RestoreDC(-1);
    dc.FillSolidRect(0, 0, 4, 1, RGB(0, 0, 0));
    dc.DeleteDC();
    // Format_RGB32 pixels read back with alpha 0xff, which is why white is 0xffffffff and black is
    // 0xff000000.
    EXPECT_EQ(image.pixel(0, 0), 0xffffffffu);
    EXPECT_EQ(image.pixel(1, 0), 0xff000000u);
    EXPECT_EQ(image.pixel(2, 0), 0xff000000u);
    EXPECT_EQ(image.pixel(3, 0), 0xffffffffu);
}

TEST(Origins, EachOriginAndExtentKeepsItsOwnValue)
{
    Canvas canvas(8, 8);
    // Both extents start at (1, 1). Each setter returns the previous value of its own extent,
    // unaffected by the other.
    EXPECT_EQ(canvas.dc.SetWindowExt(100, 50), CSize(1, 1));
    EXPECT_EQ(canvas.dc.SetViewportExt(20, 10), CSize(1, 1));
    EXPECT_EQ(canvas.dc.SetWindowExt(30, 40), CSize(100, 50));
    EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(30, 40));
    EXPECT_EQ(canvas.dc.GetViewportExt(), CSize(20, 10));
    canvas.dc.SetWindowOrg(1, 2);
    canvas.dc.SetViewportOrg(3, 4);
    canvas.dc.SetBrushOrg(5, 6);
    EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(1, 2));
    EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(3, 4));
    EXPECT_EQ(canvas.dc.GetBrushOrg(), CPoint(5, 6));
    // A DC object without a device context answers zeros.
    CDC none;
    // This object has no device context attached. The setter and the getters here return zeros
    // instead of stored values.
    EXPECT_EQ(none.SetWindowExt(7, 7), CSize(0, 0));
    EXPECT_EQ(none.GetViewportExt(), CSize(0, 0));
    EXPECT_EQ(none.GetWindowOrg(), CPoint(0, 0));
}

TEST(Origins, WindowAndViewportOriginsMoveLogicalPoints)
{
    Canvas canvas(8, 8);
    canvas.dc.SetWindowOrg(10, 20);
    canvas.dc.SetViewportOrg(1, 2);
    // Device = logical - window origin + viewport origin = (10 - 10 + 1, 20 - 20 + 2) = (1, 2),
    // with 1 : 1 extents.
    canvas.dc.SetPixel(10, 20, kInk);  // device (1, 2)
    EXPECT_EQ(canvas.Picture(kInk)[2], ".#......");
    canvas.dc.OffsetViewportOrg(3, 0);
    // OffsetViewportOrg adds (3, 0) to (1, 2), giving (4, 2).
    EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(4, 2));
    CPoint p(10, 20);
    canvas.dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(4, 2));
    // DPtoLP reverses the mapping, so the point returns to its logical value.
    canvas.dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(10, 20));
    // Logical (10, 20) now maps to device (4, 2), which was never drawn and is still white.
    EXPECT_EQ(canvas.dc.GetPixel(10, 20), RGB(255, 255, 255));  // now device (4, 2)
}

// The direct pixel writes and the QPainter path give the same pixels.
TEST(PixelPaths, DirectAndPainterAgree)
{
    // Draws the same scene onto a black 40 x 30 image and returns it. The scene has pixels,
    // ellipses of 1 to 4 pixels, lines of many slopes, solid and hatched fills, and an XOR line.
    // One pass uses the direct writes and the other uses QPainter.
    auto draw = [](bool direct) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(0xff000000u);
        CDC dc;
        dc.Attach(GdiCreateImageDC(&image));
        GdiSetDirectPixels(dc.m_hDC, direct);
        CPen pen(PS_SOLID, 1, RGB(250, 250, 0));
        CBrush brush(RGB(0, 120, 255));
        CBrush hatch(HS_DIAGCROSS, RGB(0, 255, 0));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        for (int i = 0; i < 8; ++i)
        {
            dc.SetPixel(i * 3, 1, RGB(255, 0, 0));
            dc.Ellipse(i * 5, 4, i * 5 + 1 + i % 4, 5 + 1 + i % 4);
            dc.MoveTo(i, 12);
            dc.LineTo(39 - i * 3, 12 + i * 2);
        }
        dc.Rectangle(2, 20, 12, 28);
        const POINT points[] = {{20, 20}, {38, 22}, {30, 29}};
        dc.Polygon(points, 3);
        dc.SelectObject(&hatch);
        dc.Rectangle(12, 22, 20, 29);
        dc.SetROP2(R2_XORPEN);
        dc.MoveTo(0, 25);
        dc.LineTo(40, 25);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
        // The image is returned only after the context built on it has been deleted.
        dc.DeleteDC();
        return image;
    };
    EXPECT_EQ(gditest::PixelDifferences(draw(true), draw(false)), 0);
}

}  // namespace

namespace {

// Drawing with Qt through the context's painter, then with GDI again: the painter's changes
// (transform, clip, modes) do not leak into the next GDI call.
TEST(QtPainter, LentPainterFollowsOriginsAndIsResetAfter)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(0xffffffffu);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&image));
    // A window origin of -2 shifts logical x by +2 in device space.
    dc.SetWindowOrg(-2, 0);  // logical (0, 0) is device (2, 0)
    QPainter* painter = GdiPainter(dc.m_hDC);
    ASSERT_NE(painter, nullptr);
    // The painter's rectangle at logical (0, 0) lands on device (2, 0), so the lent painter
    // follows the window origin.
    painter->fillRect(QRect(0, 0, 1, 1), Qt::black);
    painter->translate(3, 3);
    // This translation and clip stay on the painter only. The expectations below show that neither
    // shifts nor clips the GDI calls that follow.
    painter->setClipRect(QRect(0, 0, 1, 1));
    dc.SetWindowOrg(0, 0);
    dc.FillSolidRect(0, 1, 8, 1, RGB(255, 0, 0));
    CPen wide(PS_SOLID, 3, RGB(0, 0, 255));
    dc.SelectObject(&wide);
    dc.MoveTo(1, 3);
    dc.LineTo(6, 3);
    dc.SelectStockObject(BLACK_PEN);
    dc.DeleteDC();
    EXPECT_EQ(image.pixel(2, 0), 0xff000000u);
    // Both ends of row 1 are red, so the painter's one-pixel clip did not limit FillSolidRect.
    EXPECT_EQ(image.pixel(0, 1), 0xffff0000u);
    EXPECT_EQ(image.pixel(7, 1), 0xffff0000u);
    // The wide pen covers rows 2 to 4 from x = 1, so (3, 3) is blue. A leaked translate(3, 3)
    // would have moved the line to (4.., 6), outside the image.
    EXPECT_EQ(image.pixel(3, 3), 0xff0000ffu);
}

}  // namespace

namespace {

// A pentagram: the centre is outside under ALTERNATE and inside under WINDING.
TEST(PolygonFill, AlternateAndWindingDifferInTheMiddle)
{
    // The five points joined in this order cross each other. (10, 11) lies inside the central
    // pentagon, which is enclosed twice.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING})
    {
        Canvas canvas(21, 21);
        CBrush brush(kInk);
        canvas.dc.SelectObject(&brush);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetPolyFillMode(mode);
        canvas.dc.Polygon(star, 5);
        // ALTERNATE leaves the twice-enclosed centre empty, while WINDING fills it because its
        // winding number is not zero.
        EXPECT_EQ(canvas.dc.GetPixel(10, 11) == kInk, mode == WINDING) << mode;
        EXPECT_EQ(canvas.dc.GetPixel(10, 2), kInk) << mode;  // a point of the star
        canvas.dc.SelectStockObject(BLACK_PEN);
        canvas.dc.SelectStockObject(WHITE_BRUSH);
    }
}

// Hatch lines in the brush colour; the gaps take the background colour when OPAQUE and are
// left alone when TRANSPARENT.
TEST(HatchBrush, GapsFollowTheBackgroundMode)
{
    for (int mode : {OPAQUE, TRANSPARENT})
    {
        Canvas canvas(8, 8);
        CBrush hatch(HS_HORIZONTAL, kInk);
        canvas.dc.SelectObject(&hatch);
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetBkColor(RGB(0, 0, 0));
        canvas.dc.SetBkMode(mode);
        // With no pen, the fill covers the box less one pixel on each far edge: x, y = 0..7, the
        // whole 8 x 8 canvas.
        canvas.dc.Rectangle(0, 0, 9, 9);
        EXPECT_EQ(canvas.Picture(kInk)[0], "########") << mode;
        // Row 0 carries a hatch line, and row 1 is a gap. The gap is black ('?') when OPAQUE and
        // stays white ('.') when TRANSPARENT.
        EXPECT_EQ(canvas.Picture(kInk)[1], mode == OPAQUE ? "????????" : "........") << mode;
        canvas.dc.SelectStockObject(WHITE_BRUSH);
    }
}

}  // namespace
