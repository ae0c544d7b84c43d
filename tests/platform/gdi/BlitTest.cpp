// Block transfers: every raster operation on known pixel pairs, monochrome conversions,
// stretching, and DIB sections (palette, bottom-up rows, the bits pointer).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/gdi/GdiTestSupport.h"

using gditest::Canvas;

namespace {

// A single raster-operation check: source, dest and brush are fill colours, and want is the
// expected destination pixel at (0, 0).
struct RopCase
{
    const char* name;
    DWORD rop;
    COLORREF source, dest, brush, want;
};

class RasterOps : public ::testing::TestWithParam<RopCase>
{};

TEST_P(RasterOps, CombinePatternSourceAndDestination)
{
    const RopCase& c = GetParam();
    // Two-pixel canvases let the test confirm that the 1 x 1 block leaves (1, 0) untouched.
    Canvas source(2, 1, c.source);
    Canvas dest(2, 1, c.dest);
    CBrush brush(c.brush);
    // Operations that use a pattern read the brush selected into the destination. The previous
    // brush is restored before the local brush goes out of scope.
    CBrush* old = dest.dc.SelectObject(&brush);
    EXPECT_TRUE(dest.dc.BitBlt(0, 0, 1, 1, &source.dc, 0, 0, c.rop));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), c.want);
    EXPECT_EQ(dest.dc.GetPixel(1, 0), c.dest);  // outside the block
    dest.dc.SelectObject(old);
}

// Worked values: srcand gives 0xf0f0f0 & 0xff00ff = 0xf000f0. Srcerase is source AND NOT dest,
// 0xff00ff & 0xffff00 = 0xff0000. Notsrcerase is NOT (0xff0000 | 0x0000ff) = 0x00ff00. Mergecopy
// is brush AND source, 0x00ffff & 0xff00ff = 0x0000ff. Mergepaint is NOT source OR dest, 0x0000ff
// | 0x0000f0 = 0x0000ff. Patpaint is brush OR NOT source OR dest, 0x000f00 | 0 | 0x000001 =
// 0x000f01. The lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Ops, RasterOps,
    ::testing::Values(RopCase{"srccopy", SRCCOPY, 0x00123456, 0x00ffffff, 0, 0x00123456},
                      RopCase{"srcand", SRCAND, 0x00f0f0f0, 0x00ff00ff, 0, 0x00f000f0},
                      RopCase{"srcpaint", SRCPAINT, 0x000f0f00, 0x00f000f0, 0, 0x00ff0ff0},
                      RopCase{"srcinvert", SRCINVERT, 0x00ff00ff, 0x00ffff00, 0, 0x0000ffff},
                      RopCase{"srcerase", SRCERASE, 0x00ff00ff, 0x000000ff, 0, 0x00ff0000},
                      RopCase{"notsrccopy", NOTSRCCOPY, 0x00ff0000, 0x00ffffff, 0, 0x0000ffff},
                      RopCase{"notsrcerase", NOTSRCERASE, 0x00ff0000, 0x000000ff, 0, 0x0000ff00},
                      RopCase{"mergecopy", MERGECOPY, 0x00ff00ff, 0x00000000, 0x0000ffff, 0x000000ff},
                      RopCase{"mergepaint", MERGEPAINT, 0x00ffff00, 0x000000f0, 0, 0x000000ff},
                      RopCase{"patcopy", PATCOPY, 0x00000000, 0x00000000, 0x00abcdef, 0x00abcdef},
                      RopCase{"patpaint", PATPAINT, 0x00ffffff, 0x00000001, 0x00000f00, 0x00000f01},
                      RopCase{"patinvert", PATINVERT, 0, 0x00ff00ff, 0x00ffff00, 0x0000ffff},
                      RopCase{"dstinvert", DSTINVERT, 0, 0x00ff0000, 0, 0x0000ffff},
                      RopCase{"blackness", BLACKNESS, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0},
                      RopCase{"whiteness", WHITENESS, 0, 0, 0, 0x00ffffff}),
    [](const ::testing::TestParamInfo<RopCase>& info) { return std::string(info.param.name); });

TEST(PatBlt, FillsWithTheBrushAndRefusesSourceOps)
{
    Canvas canvas(4, 2);
    CBrush brush(RGB(9, 8, 7));
    canvas.dc.SelectObject(&brush);
    EXPECT_TRUE(canvas.dc.PatBlt(1, 0, 2, 2, PATCOPY));
    // Columns 1 and 2 of both rows now hold the brush colour.
    EXPECT_EQ(canvas.Rows(RGB(9, 8, 7)), ".##.|.##.");
    // SRCCOPY needs a source context, which PatBlt does not take, so the call is refused.
    EXPECT_FALSE(canvas.dc.PatBlt(0, 0, 4, 2, SRCCOPY));
    EXPECT_TRUE(canvas.dc.PatBlt(0, 0, 4, 1, DSTINVERT));
    // (0, 0) lies outside the PATCOPY block, and inverting its white gives black.
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 0));
    // The stock brush replaces the local one before that brush is destroyed.
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(BitBlt, CopiesAtOffsetsAndRespectsOrigins)
{
    Canvas source(4, 4, RGB(0, 0, 0));
    source.dc.SetPixel(2, 1, RGB(255, 0, 0));
    Canvas dest(4, 4);
    // Source columns 1 and 2 go to logical x 0 and 1, which are device x 1 and 2. Source (2, 1)
    // becomes logical (1, 1), that is device (2, 1).
    dest.dc.SetWindowOrg(-1, 0);  // logical (0, 0) is device (1, 0)
    dest.dc.BitBlt(0, 0, 2, 2, &source.dc, 1, 0, SRCCOPY);
    dest.dc.SetWindowOrg(0, 0);
    EXPECT_EQ(dest.Rows(RGB(0, 0, 0)), ".##.|.#?.|....|....");
    EXPECT_EQ(dest.dc.GetPixel(2, 1), RGB(255, 0, 0));
}

TEST(BitBlt, MonochromeConversions)
{
    // Colour to monochrome: the source's background colour becomes white, all else black.
    Canvas colour(3, 1, RGB(10, 20, 30));
    // (1, 0) differs from the background colour, so it turns black in the monochrome copy.
    colour.dc.SetPixel(1, 0, RGB(0, 0, 0));
    CDC monoDC;
    monoDC.CreateCompatibleDC(nullptr);
    CBitmap mono;
    // One plane at one bit per pixel, with no initial bits.
    mono.CreateBitmap(3, 1, 1, 1, nullptr);
    BITMAP info{};
    mono.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    CBitmap* old = monoDC.SelectObject(&mono);
    // The conversion compares each pixel against the source context's background colour, so that
    // colour is set to the fill colour.
    colour.dc.SetBkColor(RGB(10, 20, 30));
    monoDC.BitBlt(0, 0, 3, 1, &colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(monoDC.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(monoDC.GetPixel(1, 0), RGB(0, 0, 0));
    // Monochrome to colour: black takes the destination's text colour, white its background.
    Canvas target(3, 1);
    target.dc.SetTextColor(RGB(1, 2, 3));
    target.dc.SetBkColor(RGB(4, 5, 6));
    target.dc.BitBlt(0, 0, 3, 1, &monoDC, 0, 0, SRCCOPY);
    // The white monochrome pixel at (0, 0) takes the background colour, and the black one at (1,
    // 0) takes the text colour.
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(4, 5, 6));
    EXPECT_EQ(target.dc.GetPixel(1, 0), RGB(1, 2, 3));
    monoDC.SelectObject(old);
}

TEST(BitBlt, CompatibleWithAFreshMemoryContextIsMonochrome)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // A fresh memory context starts with a monochrome format, so a bitmap compatible with it has 1
    // bit per pixel.
    bitmap.CreateCompatibleBitmap(&memory, 4, 4);
    BITMAP info{};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 4);
}

TEST(StretchBlt, RowShrinkAndGrowByMode)
{
    Canvas source(4, 1, RGB(0, 0, 0));
    source.dc.SetPixel(1, 0, RGB(255, 255, 255));
    source.dc.SetPixel(2, 0, RGB(255, 255, 255));
    struct Case
    {
        int mode;
        const char* row;  // '#' white
    } cases[] = {{BLACKONWHITE, "..|"}, {WHITEONBLACK, "##|"}, {COLORONCOLOR, ".#|"}};
    // The source row is black, white, white, black, shrunk by pairs. BLACKONWHITE ANDs each pair,
    // so both results are black. WHITEONBLACK ORs them, so both are white. COLORONCOLOR keeps one
    // pixel per pair, here pixels 0 and 2, giving black then white.
    for (const Case& c : cases)
    {
        Canvas dest(2, 1, RGB(0, 0, 0));
        dest.background = RGB(0, 0, 0);
        dest.dc.SetStretchBltMode(c.mode);
        dest.dc.StretchBlt(0, 0, 2, 1, &source.dc, 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(dest.Rows(RGB(255, 255, 255)) + "|", c.row) << c.mode;
    }
    Canvas grown(8, 1, RGB(0, 0, 0));
    grown.background = RGB(0, 0, 0);
    // Growing 4 to 8 doubles each source pixel, so black, white, white, black becomes two blacks,
    // four whites and two blacks.
    grown.dc.StretchBlt(0, 0, 8, 1, &source.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(grown.Rows(RGB(255, 255, 255)), "..####..");
    // Width 0 draws nothing and succeeds.
    EXPECT_TRUE(grown.dc.StretchBlt(0, 0, 0, 1, &source.dc, 0, 0, 4, 1, SRCPAINT));
}

// A 2 x 2, 8-bit DIB section: palette lookup and the bottom row first in memory.
TEST(DibSection, PaletteAndBottomUpRows)
{
    // Holds the header plus a full 256-entry table for 8-bit pixels, since BITMAPINFO itself
    // declares room for only one RGBQUAD.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    // A positive height of 2 makes the rows bottom-up.
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    auto* colours = info->bmiColors;
    colours[1] = RGBQUAD{255, 0, 0, 0};  // blue
    colours[2] = RGBQUAD{0, 0, 255, 0};  // red
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* bytes = static_cast<BYTE*>(bits);
    bytes[0] = 1;      // first stored row = bottom row, x 0
    bytes[4 + 1] = 2;  // second stored row (stride 4) = top row, x 1
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    HGDIOBJ old = memory.SelectObject(static_cast<HGDIOBJ>(section));
    // (0, 1) is the bottom-left pixel, stored in bytes[0]. Its index 1 maps to blue.
    EXPECT_EQ(memory.GetPixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(memory.GetPixel(1, 0), RGB(255, 0, 0));
    // Untouched bytes are index 0, and entry 0 stays zero from the vector's value-initialisation,
    // so it reads black.
    EXPECT_EQ(memory.GetPixel(0, 0), RGB(0, 0, 0));

    // Changing the colour table of the selected section recolours it.
    const RGBQUAD green{0, 255, 0, 0};
    // Replaces one entry starting at index 1 and returns the number of entries set.
    EXPECT_EQ(SetDIBColorTable(memory.m_hDC, 1, 1, &green), 1u);
    RGBQUAD read[3] = {};
    EXPECT_EQ(GetDIBColorTable(memory.m_hDC, 0, 3, read), 3u);
    EXPECT_EQ(read[1].rgbGreen, 255);
    EXPECT_EQ(memory.GetPixel(0, 1), RGB(0, 255, 0));

    // Drawing into the section writes palette indexes back into the bits.
    memory.SetPixel(1, 1, RGB(250, 0, 0));
    // (1, 1) is bottom row x 1, which is bytes[1]. The nearest table colour to RGB(250, 0, 0) is
    // entry 2, pure red.
    EXPECT_EQ(bytes[1], 2);

    // Blitting it out.
    Canvas target(2, 2);
    target.dc.BitBlt(0, 0, 2, 2, &memory, 0, 0, SRCCOPY);
    // The copy converts indexes through the current table, so bottom-left shows the new green.
    EXPECT_EQ(target.dc.GetPixel(0, 1), RGB(0, 255, 0));

    DIBSECTION ds{};
    EXPECT_EQ(GetObject(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
    // Each row of two 1-byte pixels is padded to a 4-byte stride, and 4 * 2 rows = 8.
    EXPECT_EQ(ds.dsBmih.biSizeImage, 8u);
    memory.SelectObject(old);
    DeleteObject(section);
}

TEST(DibSection, RejectsBadHeaders)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 0, 2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    // bits starts non-null so the test can see that a failed call sets it to null.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biWidth = 2;
    // 7 is not a valid bit count.
    info.bmiHeader.biBitCount = 7;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(DibBits, GetAndSetThirtyTwoBitTopDown)
{
    Canvas canvas(3, 2);
    canvas.dc.SetPixel(2, 0, RGB(1, 2, 3));
    BITMAPINFO info{};
    // A negative height asks for top-down rows, so memory row 0 is y 0. At 4 bytes per pixel
    // (blue, green, red, reserved), (2, 0) starts at byte 8.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> pixels(3 * 4 * 2);
    // The bitmap may not be selected for GetDIBits in the original system; here it works either way.
    EXPECT_EQ(GetDIBits(canvas.dc.m_hDC, canvas.bitmap, 0, 2, pixels.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(pixels[8], 3);   // blue of (2, 0)
    EXPECT_EQ(pixels[9], 2);   // green
    EXPECT_EQ(pixels[10], 1);  // red
    pixels[0] = 0xff;          // (0, 0) becomes blue
    pixels[1] = pixels[2] = 0;
    // Returns the number of scan lines written.
    EXPECT_EQ(SetDIBits(canvas.dc.m_hDC, canvas.bitmap, 0, 2, pixels.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 0, 255));
}

TEST(BitmapObjects, DimensionsAndDescription)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(5, 3, 1, 32, nullptr));
    // Returns the previous dimension, which is zero for a new bitmap.
    EXPECT_EQ(bitmap.SetBitmapDimension(10, 20), CSize(0, 0));
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(10, 20));
    BITMAP info{};
    // Returns the number of bytes written into info.
    EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmPlanes, 1);
}

TEST(BitmapObjects, OneContextAtATime)
{
    CBitmap bitmap;
    bitmap.CreateBitmap(2, 2, 1, 32, nullptr);
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    CBitmap* old = a.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    // While a holds the bitmap, selecting it into b fails and returns null. Once a restores its
    // old bitmap, b can select it.
    EXPECT_EQ(b.SelectObject(&bitmap), nullptr);
    a.SelectObject(old);
    EXPECT_NE(b.SelectObject(&bitmap), nullptr);
}

}  // namespace

namespace {

TEST(DrawState, NormalKeepsAlphaDisabledEmbosses)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));  // transparent
    Canvas normal(3, 2, RGB(0, 255, 0));
    // Opaque pixels are copied and transparent ones skipped, so (1, 0) keeps its green.
    EXPECT_TRUE(GdiDrawStateImage(normal.dc.m_hDC, picture, 0, 0, 0, 0, DSS_NORMAL));
    EXPECT_EQ(normal.Rows(RGB(0, 0, 0)), "#..|...");

    Canvas disabled(3, 2, RGB(0, 255, 0));
    GdiDrawStateImage(disabled.dc.m_hDC, picture, 0, 0, 0, 0, DSS_DISABLED);
    // The opaque pixel is drawn in the shadow colour at (0, 0) and in the highlight colour one
    // pixel down and right at (1, 1), while the transparent pixel leaves (1, 0) green.
    EXPECT_EQ(disabled.dc.GetPixel(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(disabled.dc.GetPixel(1, 1), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(disabled.dc.GetPixel(1, 0), RGB(0, 255, 0));
}

}  // namespace

namespace {

// A 2 x 2 bottom-up 8-bit picture put on a context without making a section first.
TEST(StretchDIBits, BottomUpPictureOntoTheContext)
{
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    // biClrUsed of 2 limits the colour table to two entries, which matches the size of the block.
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    // bmiColors is declared with a single element, so entry 1 is written through a pointer taken
    // from the start of the block.
    reinterpret_cast<RGBQUAD*>(block.data() + sizeof(BITMAPINFOHEADER))[1] = RGBQUAD{0, 0, 255, 0};  // red
    const BYTE pixels[8] = {1, 0, 0, 0, 0, 0, 0, 0};  // bottom-left is red
    Canvas canvas(4, 4);
    // Each 1-byte-pixel row is padded to 4 bytes, hence 8 bytes in pixels. Stretching 2 x 2 to 4 x
    // 4 doubles each pixel, and because storage is bottom-up the red first byte covers rows 2 and
    // 3, columns 0 and 1. The call returns 2 scan lines.
    EXPECT_EQ(StretchDIBits(canvas.dc.m_hDC, 0, 0, 4, 4, 0, 0, 2, 2, pixels, info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(canvas.Rows(RGB(255, 0, 0)), "????|????|##??|##??");
}

TEST(GetDIBits, NullBitsFillsTheDescription)
{
    CBitmap bitmap;
    bitmap.CreateBitmap(7, 3, 1, 32, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With null bits, only the description is filled, and the call returns the 3 lines it
    // describes.
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 3);
    EXPECT_EQ(info.bmiHeader.biWidth, 7);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    // 7 pixels * 4 bytes = 28 per row, already a multiple of 4, times 3 rows.
    EXPECT_EQ(info.bmiHeader.biSizeImage, 7u * 4u * 3u);
}

}  // namespace
