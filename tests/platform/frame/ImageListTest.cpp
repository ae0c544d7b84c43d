/*
 * Checks the image list built on the Qt-backed GDI layer by cutting a 72 x 24 strip into three 24
 * x 24 cells, with magenta as the mask colour, and drawing them onto white Qt images through a
 * device context. Before each test, SetUp builds the bitmap and the masked list. Surface pairs a
 * QImage with a context that draws into it, and flushes that context before reading a pixel back.
 * The tests cover counts, cell geometry, draw styles, overlays, clipping, background fill and
 * handle ownership.
 */
#include "platform/frame/ImageList.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"

namespace {
constexpr QRgb kMagenta = 0xffff00ff;
constexpr QRgb kWhite = 0xffffffff;

// A strip of three 24 x 24 cells: red, green, blue squares with a magenta border of 4 pixels.
QImage ToolStrip()
{
    // RGB32 carries no alpha, so the magenta border stays opaque and only the mask colour given to
    // Add makes it transparent.
    QImage strip(72, 24, QImage::Format_RGB32);
    strip.fill(kMagenta);
    const QRgb colours[] = {0xffff0000, 0xff00ff00, 0xff0000ff};
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x)
                strip.setPixel(cell * 24 + x, y, colours[cell]);
    return strip;
}

// A white 64 x 32 surface and a context drawing into it.
class Surface
{
public:
    Surface() : m_image(64, 32, QImage::Format_RGB32)
    {
        m_image.fill(kWhite);
        m_dc.Attach(GdiCreateImageDC(&m_image));
    }
    // Members are destroyed after this body runs, so m_image still exists while the context
    // attached to it is deleted.
    ~Surface() { m_dc.DeleteDC(); }
    CDC* dc() { return &m_dc; }
    QRgb At(int x, int y)
    {
        // Flushing first makes the pixel read reflect every draw made so far through m_dc.
        GdiFlushDC(m_dc.m_hDC);
        return m_image.pixel(x, y);
    }

private:
    QImage m_image;
    CDC m_dc;
};

class ImageListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bitmap.Attach(GdiCreateBitmapFromImage(ToolStrip(), false));
        ASSERT_TRUE(m_list.Create(24, 24, ILC_COLOR24 | ILC_MASK, 1, 1));
        // Add returns the index of the first image it adds, and 72 / 24 gives cells 0 to 2.
        // RGB(255, 0, 255) is kMagenta written as a COLORREF.
        ASSERT_EQ(m_list.Add(&m_bitmap, RGB(255, 0, 255)), 0);
    }
    CBitmap m_bitmap;
    CImageList m_list;
};

TEST_F(ImageListTest, StripIsCutIntoCellsAndTheMaskColourIsTransparent)
{
    EXPECT_EQ(m_list.GetImageCount(), 3);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(m_list, &cx, &cy));
    EXPECT_EQ(cx, 24);
    EXPECT_EQ(cy, 24);
    IMAGEINFO info{};
    ASSERT_TRUE(m_list.GetImageInfo(2, &info));
    // Cell 2 starts at 2 * 24 = 48 in the list's bitmap.
    EXPECT_EQ(info.rcImage.left, 48);
    EXPECT_FALSE(m_list.GetImageInfo(3, &info));

    Surface surface;
    ASSERT_TRUE(m_list.Draw(surface.dc(), 1, CPoint(10, 4), ILD_NORMAL));
    // Cell 1 is placed at (10, 4), so its centre (12, 12) lands at (22, 16).
    EXPECT_EQ(surface.At(10 + 12, 4 + 12), 0xff00ff00u);  // the green square
    EXPECT_EQ(surface.At(10 + 1, 4 + 1), kWhite);         // magenta border: not drawn
    // (9, 16) is one pixel left of the drawn cell.
    EXPECT_EQ(surface.At(9, 16), kWhite);
    // Index 3 is past the last of the three images, so Draw fails.
    EXPECT_FALSE(m_list.Draw(surface.dc(), 3, CPoint(0, 0), ILD_NORMAL));
}

TEST_F(ImageListTest, ListWithoutMaskDrawsTheMaskColour)
{
    CImageList plain;
    ASSERT_TRUE(plain.Create(24, 24, ILC_COLOR24, 1, 1));
    ASSERT_EQ(plain.Add(&m_bitmap, RGB(255, 0, 255)), 0);
    Surface surface;
    // Without ILC_MASK, the border keeps its magenta pixels as ordinary colour.
    plain.Draw(surface.dc(), 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(surface.At(1, 1), kMagenta);
}

TEST_F(ImageListTest, DrawStylesBlendOverlayAndClip)
{
    struct Case
    {
        const char* name;
        UINT style;
        QRgb centre;
    };
    // Red blended with the highlight colour RGB(10, 36, 106): 50 % and 25 %.
    const Case cases[] = {
        {"normal", ILD_NORMAL, 0xffff0000},
        {"blend50", ILD_BLEND50, qRgb((255 + 10) / 2, 36 / 2, 106 / 2)},
        {"blend25", ILD_BLEND25, qRgb((255 * 75 + 10 * 25) / 100, 36 * 25 / 100, 106 * 25 / 100)},
        {"mask", ILD_MASK, 0xff000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surface surface;
        ASSERT_TRUE(m_list.Draw(surface.dc(), 0, CPoint(0, 0), c.style));
        EXPECT_EQ(surface.At(12, 12), c.centre);
    }

    // Overlay 1 is the blue image, drawn over the red one.
    ASSERT_TRUE(m_list.SetOverlayImage(2, 1));
    Surface overlay;
    // INDEXTOOVERLAYMASK(1) selects overlay 1, which was just set to image 2 (blue), so blue
    // covers the red centre.
    m_list.Draw(overlay.dc(), 0, CPoint(0, 0), ILD_NORMAL | INDEXTOOVERLAYMASK(1));
    EXPECT_EQ(overlay.At(12, 12), 0xff0000ffu);

    // DrawIndirect limits the picture to the given size.
    Surface clipped;
    // An 8 x 8 size keeps only x, y < 8. (5, 5) is inside the red square, which spans 4 to 19,
    // while (12, 12) falls outside the clip.
    m_list.DrawIndirect(clipped.dc(), 0, CPoint(0, 0), CSize(8, 8), CPoint(0, 0), ILD_NORMAL, SRCCOPY, CLR_NONE,
                        CLR_DEFAULT);
    EXPECT_EQ(clipped.At(5, 5), 0xffff0000u);
    EXPECT_EQ(clipped.At(12, 12), kWhite);

    // A background colour fills the transparent pixels.
    m_list.SetBkColor(RGB(0, 0, 0));
    Surface filled;
    m_list.Draw(filled.dc(), 0, CPoint(0, 0), ILD_NORMAL);
    // With a black background colour, the masked pixel at (1, 1) is filled black instead of being
    // left white.
    EXPECT_EQ(filled.At(1, 1), 0xff000000u);
}

TEST_F(ImageListTest, HandlesAttachDetachAndRemove)
{
    HIMAGELIST handle = m_list.GetSafeHandle();
    EXPECT_EQ(CImageList::FromHandle(handle), &m_list);
    EXPECT_TRUE(m_list.Remove(0));
    EXPECT_EQ(m_list.GetImageCount(), 2);
    // Removing image 0 shifts the green cell from index 1 down to 0.
    EXPECT_EQ(ImageListImage(handle, 0).pixel(12, 12), 0xff00ff00u);
    // Index -1 removes every image.
    EXPECT_TRUE(m_list.Remove(-1));
    EXPECT_EQ(m_list.GetImageCount(), 0);

    // Detach gives up the handle, so m_list no longer holds it and DeleteImageList fails at the
    // end.
    HIMAGELIST detached = m_list.Detach();
    // FromHandle on a handle with no owner yields a temporary wrapper that still reports the same
    // handle.
    CImageList* temporary = CImageList::FromHandle(detached);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetSafeHandle(), detached);
    EXPECT_TRUE(ImageList_Destroy(detached));
    // A second destroy of the same handle fails, and the destroyed handle reports zero images.
    EXPECT_FALSE(ImageList_Destroy(detached));
    EXPECT_EQ(ImageList_GetImageCount(detached), 0);
    EXPECT_FALSE(m_list.DeleteImageList());
}
}  // namespace
