// Body glyphs: the pixel blocks of the three styles, colours and the untouched context.

#include "views/common/PlanetPainter.h"

#include <bit>

#include "tests/views/support/ViewsTestSupport.h"

namespace {

using viewstest::Canvas;

constexpr COLORREF BLACK = RGB(0, 0, 0);

int GlyphCells(int body)
{
    int cells = 0;
    for (const unsigned char row : PLANET_GLYPHS[body])
        cells += std::popcount(static_cast<unsigned>(row));
    return cells;
}

// The bounding box of every pixel that is not black.
CRect InkBox(const Canvas& canvas)
{
    CRect box(canvas.width, canvas.height, -1, -1);
    const QImage image = canvas.Image();
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
            {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST(PlanetPainter, PixelStylesPlaceTheGlyphAroundThePoint)
{
    const CPlanetPainter painter;
    const CAstroCalc calc;
    struct Case
    {
        const char* name;
        int style;
        int scale;
        CRect box;  // of the Sun, drawn at (20, 20)
    };
    const Case cases[] = {
        {"large", GLYPH_LARGE, 4, CRect(11, 11, 27, 27)},
        {"small", GLYPH_SMALL, 1, CRect(16, 16, 24, 24)},
    };
    for (const Case& c : cases)
        for (int body = BODY_SUN; body <= BODY_MOON; ++body)
        {
            Canvas canvas(40, 40, BLACK);
            painter.DrawGlyph(&canvas.dc, body, 20, 20, c.style);
            EXPECT_EQ(canvas.Count(calc.PlanetColor(body)), c.scale * GlyphCells(body)) << c.name << " body " << body;
            if (body == BODY_SUN)
            {
                EXPECT_EQ(InkBox(canvas), c.box) << c.name;
            }
        }
    EXPECT_EQ(GlyphCells(BODY_SUN), 24);
}

TEST(PlanetPainter, DotStyleKeepsTheContextsPenAndBrush)
{
    const CPlanetPainter painter;
    Canvas canvas(20, 20, BLACK);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectObject(&brush);
    painter.DrawGlyph(&canvas.dc, BODY_MARS, 10, 10, GLYPH_DOT);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen);
    EXPECT_EQ(canvas.dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(InkBox(canvas), CRect(7, 7, 13, 13));
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(200, 40, 40));
}

TEST(PlanetPainter, OtherStylesAndBodiesDrawNothing)
{
    const CPlanetPainter painter;
    for (const int style : {3, -1, 99})
    {
        Canvas canvas(20, 20, BLACK);
        painter.DrawGlyph(&canvas.dc, BODY_SUN, 10, 10, style);
        EXPECT_EQ(canvas.Count(BLACK), 400) << "style " << style;
    }
    for (const int body : {-1, 11})
    {
        Canvas canvas(20, 20, BLACK);
        painter.DrawGlyph(&canvas.dc, body, 10, 10, GLYPH_SMALL);
        EXPECT_EQ(canvas.Count(BLACK), 400) << "body " << body;
    }
}

}  // namespace
