// The off-screen context: same coordinates as the target, only its area replaced, nothing
// before it is destroyed; a printing target is drawn into directly.

#include "views/common/OffscreenDC.h"

#include <QImage>

#include "platform/gdi/GdiQt.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using viewstest::Canvas;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);

TEST(OffscreenDC, ReplacesOnlyItsAreaAndKeepsTheTargetsCoordinates)
{
    Canvas target(20, 12);
    const CRect area(5, 2, 15, 8);
    {
        COffscreenDC dc(&target.dc, &area);
        EXPECT_EQ(dc.GetArea(), area);
        dc.SetPixelV(6, 3, RED);
        dc.SetPixelV(1, 1, RED);  // outside the area: lost
        EXPECT_EQ(target.Pixel(6, 3), WHITE) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(target.Pixel(6, 3), RED);
    EXPECT_EQ(target.Pixel(1, 1), WHITE);
    EXPECT_EQ(target.Count(BLACK, area), area.Width() * area.Height() - 1) << "filled with the background colour";
    EXPECT_EQ(target.Count(WHITE), 20 * 12 - area.Width() * area.Height());
}

TEST(OffscreenDC, WithoutARectangleCoversTheClipBox)
{
    Canvas target(20, 12);
    target.dc.IntersectClipRect(10, 0, 20, 6);
    {
        COffscreenDC dc(&target.dc);
        EXPECT_EQ(dc.GetArea(), CRect(10, 0, 20, 6));
        dc.FillSolidRect(0, 0, 20, 12, RED);
    }
    target.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(target.Count(RED), 10 * 6);
    EXPECT_EQ(target.Pixel(5, 5), WHITE);
}

TEST(OffscreenDC, DrawsStraightIntoAPrintingTarget)
{
    QImage page(30, 20, QImage::Format_RGB32);
    page.fill(Qt::white);
    CDC printer;
    printer.Attach(GdiCreateDeviceDC(&page, nullptr, true));
    ASSERT_TRUE(printer.IsPrinting());
    printer.SetBkColor(WHITE);
    {
        COffscreenDC dc(&printer, nullptr);
        EXPECT_TRUE(dc.IsPrinting());
        CBrush brush(RED);
        CPen pen(PS_SOLID, 1, RED);
        dc.SelectObject(&brush);
        dc.SelectObject(&pen);
        dc.Rectangle(2, 2, 6, 6);
    }
    // The printer context is still usable after the off-screen context is gone.
    EXPECT_TRUE(printer.Rectangle(10, 10, 12, 12));
    GdiFlushDC(printer.m_hDC);
    EXPECT_EQ(GdiRgbToColor(page.pixel(3, 3)), RED);
}

// A window's paint context: the off-screen context draws straight into the backing image (no
// second bitmap), with the same pixels as through a bitmap: only the area within the clip,
// filled with the background colour, in the target's coordinates, from a fresh DC's state.
TEST(OffscreenDC, DrawsStraightIntoAWindowSurfaceWithTheSamePixels)
{
    auto paint = [](bool windowSurface, bool& drawnBeforeTheEnd) {
        QImage backing(24, 16, QImage::Format_RGB32);
        backing.fill(Qt::white);
        CDC target;
        target.Attach(GdiCreateImageDC(&backing));
        if (windowSurface)
            GdiMarkWindowSurface(target.m_hDC);
        target.SetBkColor(BLACK);
        target.SetViewportOrg(2, 1);
        target.SetTextColor(RED);
        target.ExcludeClipRect(0, 0, 4, 4);
        {
            COffscreenDC dc(&target);
            EXPECT_EQ(dc.GetTextColor(), BLACK) << "a fresh DC's text colour";
            CPen pen(PS_SOLID, 1, RED);
            dc.SelectObject(&pen);
            dc.MoveTo(0, 0);
            dc.LineTo(20, 12);
            dc.SetPixelV(-2, -1, RED);  // outside the area: lost
            dc.SelectStockObject(BLACK_PEN);
            drawnBeforeTheEnd = GdiRgbToColor(backing.pixel(12, 7)) == RED;
        }
        target.DeleteDC();
        return backing;
    };
    bool direct = false;
    bool buffered = true;
    const QImage straight = paint(true, direct);
    const QImage copied = paint(false, buffered);
    EXPECT_TRUE(direct);
    EXPECT_FALSE(buffered);
    EXPECT_EQ(straight, copied);
    EXPECT_EQ(GdiRgbToColor(straight.pixel(3, 2)), WHITE) << "the excluded corner keeps its pixels";
    EXPECT_EQ(GdiRgbToColor(straight.pixel(1, 1)), BLACK) << "the rest starts from the background colour";
}

}  // namespace
