#include "controls/ToolBarImages.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/gdi/GdiQt.h"

namespace {
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Image `image` of `list` drawn onto white; answers the pixel at (x, y) of it.
COLORREF DrawnPixel(CImageList& list, int image, int x, int y)
{
    QImage target(24, 24, QImage::Format_RGB32);
    target.fill(0xffffffffu);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&target));
    list.Draw(&dc, image, POINT{0, 0}, ILD_NORMAL);
    dc.DeleteDC();
    return GdiRgbToColor(target.pixel(x, y));
}

TEST(ToolBarImages, ThreeListsFromOneStrip)
{
    ToolBarImageLists lists;
    BuildToolBarImageLists(147, kMagenta, lists);
    ASSERT_EQ(lists.hotList.GetImageCount(), 2);
    ASSERT_EQ(lists.disabledList.GetImageCount(), 2);
    ASSERT_EQ(lists.normalList.GetImageCount(), 2);
    // Red and blue pictures: unchanged, grey + 60, lightened twice.
    EXPECT_EQ(DrawnPixel(lists.hotList, 0, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(DrawnPixel(lists.disabledList, 0, 10, 10), RGB(136, 136, 136));
    EXPECT_EQ(DrawnPixel(lists.normalList, 0, 10, 10), RGB(255, 40, 40));
    EXPECT_EQ(DrawnPixel(lists.disabledList, 1, 10, 10), RGB(85, 85, 85));
    EXPECT_EQ(DrawnPixel(lists.normalList, 1, 10, 10), RGB(40, 40, 255));
    // The magenta band stays transparent in every list.
    for (CImageList* list : {&lists.hotList, &lists.disabledList, &lists.normalList})
        EXPECT_EQ(DrawnPixel(*list, 1, 1, 5), RGB(255, 255, 255));
}

TEST(ToolBarImages, MissingResourceLeavesEmptyLists)
{
    ToolBarImageLists lists;
    BuildToolBarImageLists(4321, kMagenta, lists);
    EXPECT_EQ(lists.hotList.GetImageCount(), 0);
    EXPECT_EQ(lists.normalList.GetImageCount(), 0);
}
}  // namespace
