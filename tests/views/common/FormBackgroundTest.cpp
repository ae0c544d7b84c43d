// The forms' tiled background: the top-left tile of the picture repeated from the client area's
// corner, and nothing at all for a tile side of 0 or a missing picture.

#include "views/common/FormBackground.h"

#include "platform/gdi/GdiQt.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using FormBackgroundTest = viewstest::ViewsTest;

TEST_F(FormBackgroundTest, TopLeftTileRepeatsToTheRightAndDownwards)
{
    const CFormBackground background(100, 80);
    ASSERT_TRUE(background.m_bitmap.GetSafeHandle());
    const QImage picture = GdiBitmapToImage(background.m_bitmap);
    ASSERT_GE(picture.width(), 352);
    viewstest::Canvas canvas(250, 200);
    EXPECT_TRUE(background.Tile(&canvas.dc, 250, 200));
    struct Case
    {
        int x, y;    // on the form
        int px, py;  // in the picture
    };
    const Case cases[] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 80, 0, 0}, {237, 190, 37, 30}, {99, 79, 99, 79}};
    for (const Case& c : cases)
        EXPECT_EQ(canvas.Pixel(c.x, c.y), GdiRgbToColor(picture.pixel(c.px, c.py))) << c.x << "," << c.y;
}

TEST_F(FormBackgroundTest, NoTileSizeOrNoPictureDrawsNothing)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool load;
    };
    const Case cases[] = {{"no width", 0, 574, true},
                          {"no height", 320, 0, true},
                          {"negative", -5, 10, true},
                          {"no picture", 320, 574, false}};
    for (const Case& c : cases)
    {
        const CFormBackground loaded(c.width, c.height);
        CBitmapTiles empty;
        empty.m_nWidth = c.width;
        empty.m_nHeight = c.height;
        const CBitmapTiles& background = c.load ? static_cast<const CBitmapTiles&>(loaded) : empty;
        viewstest::Canvas canvas(60, 40);
        EXPECT_FALSE(background.Tile(&canvas.dc, 60, 40)) << c.name;
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 60 * 40) << c.name;
    }
}

}  // namespace
