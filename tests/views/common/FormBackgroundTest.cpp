// The forms' tiled background: the top-left tile of the picture repeated from the client area's
// corner, and nothing at all for a tile side of 0 or a missing picture.

#include "views/common/FormBackground.h"

#include "platform/gdi/GdiQt.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using FormBackgroundTest = viewstest::ViewsTest;

TEST_F(FormBackgroundTest, TopLeftTileRepeatsToTheRightAndDownwards)
{
    CBitmap background;
    LoadFormBackground(background, 100, 80);
    ASSERT_TRUE(background.GetSafeHandle());
    const QImage picture = GdiBitmapToImage(background);
    ASSERT_GE(picture.width(), 352);
    viewstest::Canvas canvas(250, 200);
    TileFormBackground(&canvas.dc, &background, 250, 200);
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
        CBitmap background;
        if (c.load)
            LoadFormBackground(background, c.width, c.height);
        viewstest::Canvas canvas(60, 40);
        TileFormBackground(&canvas.dc, &background, 60, 40);
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 60 * 40) << c.name;
    }
    viewstest::Canvas canvas(60, 40);
    TileFormBackground(&canvas.dc, nullptr, 60, 40);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 60 * 40) << "no bitmap object";
}

}  // namespace
