#include "controls/PixelFilter.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/GdiQt.h"

namespace {
constexpr COLORREF kMagenta = RGB(255, 0, 255);

TEST(Pixel32, ToGray)
{
    struct Case
    {
        Pixel32 in;
        BYTE grey;
    } const cases[] = {
        {Pixel32(30, 20, 10), 22}, {Pixel32(255, 0, 0), 76},      {Pixel32(0, 255, 0), 153},
        {Pixel32(0, 0, 255), 25},  {Pixel32(255, 255, 255), 255},
    };
    for (const Case& c : cases)
    {
        const Pixel32 out = c.in.ToGray();
        EXPECT_EQ(out.red, c.grey);
        EXPECT_EQ(out.green, c.grey);
        EXPECT_EQ(out.blue, c.grey);
        EXPECT_EQ(out.reserved, 0);
    }
}

// Runs `filters` in order over single pixels through the same buffers the bitmap uses.
Pixel32 RunChain(std::vector<CPixelFilter*> filters, Pixel32 in)
{
    Pixel32 source = in, dest;
    for (CPixelFilter* filter : filters)
    {
        dest = Pixel32();
        filter->Process(&source, 1, 1, &dest, 1, 1);
        source = dest;
    }
    return source;
}

TEST(PixelFilter, LightenGreyLevels)
{
    CLightenFilter small(0.04f), large(0.08f);
    for (int g = 0; g <= 255; ++g)
    {
        const Pixel32 grey(static_cast<BYTE>(g), static_cast<BYTE>(g), static_cast<BYTE>(g));
        EXPECT_EQ(RunChain({&small}, grey).red, std::min(g + 10, 255)) << g;
        EXPECT_EQ(RunChain({&large}, grey).green, std::min(g + 20, 255)) << g;
    }
}

TEST(PixelFilter, DisabledAndNormalLooks)
{
    CGrayFilter grey;
    CLightenFilter disabled(0.08f), normal(0.04f);
    struct Case
    {
        Pixel32 in;
        BYTE disabledGrey;
        Pixel32 normalLook;
    } const cases[] = {
        {Pixel32(0, 0, 0), 60, Pixel32(20, 20, 20)},           {Pixel32(255, 0, 0), 136, Pixel32(255, 40, 40)},
        {Pixel32(0, 255, 0), 213, Pixel32(40, 255, 40)},       {Pixel32(0, 0, 255), 85, Pixel32(40, 40, 255)},
        {Pixel32(255, 255, 255), 255, Pixel32(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        const Pixel32 d = RunChain({&grey, &disabled, &disabled, &disabled}, c.in);
        EXPECT_EQ(d.red, c.disabledGrey);
        EXPECT_EQ(d.green, c.disabledGrey);
        EXPECT_EQ(d.blue, c.disabledGrey);
        const Pixel32 n = RunChain({&normal, &normal}, c.in);
        EXPECT_EQ(n.red, c.normalLook.red);
        EXPECT_EQ(n.green, c.normalLook.green);
        EXPECT_EQ(n.blue, c.normalLook.blue);
    }
}

TEST(PixelFilter, NegativeLightenStopsAtBlack)
{
    CLightenFilter darken(-0.3f);
    EXPECT_EQ(RunChain({&darken}, Pixel32(0, 0, 0)).red, 0);
    EXPECT_EQ(RunChain({&darken}, Pixel32(50, 50, 50)).red, 0);
    EXPECT_EQ(RunChain({&darken}, Pixel32(200, 200, 200)).red, static_cast<BYTE>((200.0f / 255.0f - 0.3f) * 255.0f));
}

TEST(PixelFilter, MaskPixelsPassWithAllFourBytes)
{
    CGrayFilter grey;
    CLightenFilter lighten(0.08f);
    grey.SetMaskColor(255, 0, 255);
    lighten.SetMaskColor(255, 0, 255);
    Pixel32 mask(kMagenta);
    mask.reserved = 0x5A;
    for (CPixelFilter* filter : {static_cast<CPixelFilter*>(&grey), static_cast<CPixelFilter*>(&lighten)})
    {
        Pixel32 out;
        filter->Process(&mask, 1, 1, &out, 1, 1);
        EXPECT_EQ(out.red, 255);
        EXPECT_EQ(out.green, 0);
        EXPECT_EQ(out.blue, 255);
        EXPECT_EQ(out.reserved, 0x5A);
    }
    // A different fourth byte still counts as the mask colour; a near colour does not.
    EXPECT_TRUE(grey.IsMaskPixel(Pixel32(kMagenta)));
    EXPECT_FALSE(grey.IsMaskPixel(Pixel32(255, 1, 255)));
    EXPECT_FALSE(CGrayFilter().IsMaskPixel(Pixel32(0, 0, 0)));
}

TEST(PixelFilter, FillPixels)
{
    std::vector<Pixel32> buffer(15);
    ASSERT_TRUE(FillPixels(buffer.data(), 5, 3, RGB(1, 2, 3)));
    for (const Pixel32& p : buffer)
    {
        EXPECT_EQ(p.red, 1);
        EXPECT_EQ(p.green, 2);
        EXPECT_EQ(p.blue, 3);
        EXPECT_EQ(p.reserved, 0);
    }
    ASSERT_TRUE(FillPixels(buffer.data(), 5, 3, 0xFFFFFF));
    for (const Pixel32& p : buffer)
        EXPECT_EQ(p.reserved, 0xFF);
    ASSERT_TRUE(FillPixels(buffer.data(), 5, 3, 0));
    for (const Pixel32& p : buffer)
        EXPECT_EQ(p.red | p.green | p.blue | p.reserved, 0);
    EXPECT_FALSE(FillPixels(nullptr, 5, 3, RGB(1, 2, 3)));
}

// A filter that counts its runs.
class CountingFilter : public CPixelFilter
{
public:
    int runs = 0;
    BOOL Process(const Pixel32* s, int sw, int sh, Pixel32* d, int dw, int dh) override
    {
        ++runs;
        return CPixelFilter::Process(s, sw, sh, d, dw, dh);
    }
};

class FailingFilter : public CPixelFilter
{
public:
    BOOL Process(const Pixel32*, int, int, Pixel32*, int, int) override { return FALSE; }
};

HBITMAP MakeBitmap(COLORREF a, COLORREF b)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(GdiColorToRgb(a));
    image.setPixel(3, 1, GdiColorToRgb(b));
    return GdiCreateBitmapFromImage(image, false);
}

COLORREF PixelOf(CBitmap& bitmap, int x, int y)
{
    return GdiRgbToColor(GdiBitmapToImage(static_cast<HBITMAP>(bitmap.m_hObject)).pixel(x, y));
}

TEST(FilterBitmap, LooksKeepSizeAndMask)
{
    CFilterBitmap bitmap(0xFFFFFF);
    bitmap.Attach(MakeBitmap(RGB(255, 0, 0), kMagenta));
    ASSERT_TRUE(bitmap.MakeNormalLook(kMagenta));
    BITMAP description{};
    bitmap.GetBitmap(&description);
    EXPECT_EQ(description.bmWidth, 4);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(255, 40, 40));
    EXPECT_EQ(PixelOf(bitmap, 3, 1), kMagenta);

    CFilterBitmap disabled(0xFFFFFF);
    disabled.Attach(MakeBitmap(RGB(0, 0, 255), kMagenta));
    ASSERT_TRUE(disabled.MakeDisabledLook(kMagenta));
    EXPECT_EQ(PixelOf(disabled, 1, 0), RGB(85, 85, 85));
    EXPECT_EQ(PixelOf(disabled, 3, 1), kMagenta);
}

TEST(FilterBitmap, ChainRunsEachEntryAndStopsAtFailure)
{
    CFilterBitmap bitmap(0xFFFFFF);
    EXPECT_FALSE(bitmap.MakeGray());  // no bitmap attached
    bitmap.Attach(MakeBitmap(RGB(10, 20, 30), RGB(10, 20, 30)));
    HGDIOBJ before = bitmap.m_hObject;

    CPixelFilterList empty;
    EXPECT_TRUE(bitmap.ApplyFilters(empty));
    EXPECT_EQ(bitmap.m_hObject, before);

    CountingFilter counting;
    FailingFilter failing;
    CPixelFilterList list;
    list.Add(&counting);
    list.Add(&failing);
    list.Add(&counting);
    EXPECT_FALSE(bitmap.ApplyFilters(list));
    EXPECT_EQ(counting.runs, 1);
    EXPECT_EQ(bitmap.m_hObject, before);

    CPixelFilterList thrice;
    thrice.Add(&counting);
    thrice.Add(&counting);
    thrice.Add(&counting);
    EXPECT_TRUE(bitmap.ApplyFilters(thrice));
    EXPECT_EQ(counting.runs, 4);
    EXPECT_EQ(PixelOf(bitmap, 2, 1), RGB(10, 20, 30));
}
}  // namespace
