// The fast paths of small shapes (stamped ellipses, straight solid lines, single pixels) give
// the pixels of the general span path, inside the clip, across its edge and with a clip of
// several rectangles; and lines of text put together from their characters.

#include <gtest/gtest.h>

#include <QImage>
#include <QFontMetrics>

#include <cstring>
#include <functional>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr int kSize = 48;

// What one drawing leaves in a kSize x kSize image, drawn with direct pixel writes or through
// QPainter, with an optional clip.
QImage Draw(bool direct, const RECT* clip, const std::function<void(CDC&)>& draw)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(0xff102030u);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&image));
    GdiSetDirectPixels(dc.m_hDC, direct);
    CRgn region;
    if (clip)
    {
        region.CreateRectRgn(clip->left, clip->top, clip->right, clip->bottom);
        dc.SelectClipRgn(&region);
        dc.ExcludeClipRect(20, 20, 24, 24);  // a clip of several rectangles
    }
    draw(dc);
    dc.SelectClipRgn(nullptr);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.DeleteDC();
    return image;
}

using gditest::PixelDifferences;

// Every box of 1..16 square and a few flat ones, at the image's corners (partly outside) and
// inside.
void EveryBox(const std::function<void(int, int, int, int)>& box)
{
    for (int w = 1; w <= 16; ++w)
        for (int h : {1, 2, w, 16})
        {
            box(-w / 2, -h / 2, w - w / 2, h - h / 2);
            box(kSize - w / 2, kSize - h / 2, kSize - w / 2 + w, kSize - h / 2 + h);
            box(10 + w, 12 + h / 2, 10 + 2 * w, 12 + h / 2 + h);
        }
}

struct ClipCase
{
    const char* name;
    bool clipped;
};

class FastPaths : public ::testing::TestWithParam<ClipCase>
{
protected:
    const RECT* Clip() const { return GetParam().clipped ? &m_clip : nullptr; }
    RECT m_clip{3, 5, 41, 40};
};

TEST_P(FastPaths, StampedEllipsesMatchTheSpanPath)
{
    auto draw = [](CDC& dc) {
        CPen pen(PS_SOLID, 1, RGB(250, 250, 0));
        CBrush brush(RGB(0, 120, 255));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        EveryBox([&](int l, int t, int r, int b) { dc.Ellipse(l, t, r, b); });
        dc.SelectStockObject(HOLLOW_BRUSH);
        EveryBox([&](int l, int t, int r, int b) { dc.Ellipse(l + 1, t + 2, r + 1, b + 2); });
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    };
    EXPECT_EQ(PixelDifferences(Draw(true, Clip(), draw), Draw(false, Clip(), draw)), 0);
}

TEST_P(FastPaths, SolidEllipseIsEllipseWithPenAndBrushOfTheColour)
{
    const COLORREF colour = RGB(255, 225, 60);
    const QImage solid = Draw(true, Clip(), [&](CDC& dc) {
        EveryBox([&](int l, int t, int r, int b) { GdiSolidEllipse(dc.m_hDC, l, t, r, b, colour); });
    });
    auto general = [&](CDC& dc) {
        CPen pen(PS_SOLID, 1, colour);
        CBrush brush(colour);
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        EveryBox([&](int l, int t, int r, int b) { dc.Ellipse(l, t, r, b); });
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    };
    EXPECT_EQ(PixelDifferences(solid, Draw(false, Clip(), general)), 0);
    // The selected pen and brush stay selected.
    Draw(true, Clip(), [&](CDC& dc) {
        CPen* pen = dc.GetCurrentPen();
        CBrush* brush = dc.GetCurrentBrush();
        GdiSolidEllipse(dc.m_hDC, 4, 4, 10, 10, colour);
        EXPECT_EQ(dc.GetCurrentPen(), pen);
        EXPECT_EQ(dc.GetCurrentBrush(), brush);
    });
}

TEST_P(FastPaths, SolidLinesAndPixelsMatchTheSpanPath)
{
    auto draw = [](CDC& dc) {
        CPen pen(PS_SOLID, 1, RGB(0, 128, 255));
        dc.SelectObject(&pen);
        for (int i = 0; i < 24; ++i)
        {
            dc.MoveTo(24 + (i % 5) - 2, 24 + (i % 3) - 1);
            dc.LineTo((i * 37) % 70 - 10, (i * 23) % 70 - 10);
            dc.SetPixelV((i * 13) % 50 - 1, (i * 7) % 50 - 1, RGB(200, 0, i * 10));
        }
        dc.SelectStockObject(BLACK_PEN);
    };
    EXPECT_EQ(PixelDifferences(Draw(true, Clip(), draw), Draw(false, Clip(), draw)), 0);
}

TEST_P(FastPaths, TextMatchesThePainter)
{
    CFont small;
    small.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CFont large;
    large.CreateFont(18, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Times New Roman");
    auto draw = [&](CDC& dc) {
        CFont* old = dc.SelectObject(&small);
        dc.SetTextColor(RGB(0, 220, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 3, CString("Wega 12h 30m"));
        dc.TextOut(-7, 40, CString("jfq \xc2\xb0 W"));
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(20, 20, 90));
        dc.TextOut(30, -4, CString("N"));
        dc.SelectObject(&large);
        dc.SetTextColor(RGB(240, 240, 240));
        const RECT box{5, 14, 40, 30};
        dc.ExtTextOut(3, 12, ETO_CLIPPED, &box, "fjord Ay", 8, nullptr);
        RECT cell{0, 26, 48, 48};
        dc.DrawText(CString("&Files wrap"), &cell, DT_WORDBREAK | DT_CENTER);
        dc.SelectObject(old);
    };
    Draw(true, Clip(), draw);  // a line's second drawing takes its mask
    const QImage direct = Draw(true, Clip(), draw);
    EXPECT_EQ(PixelDifferences(direct, Draw(false, Clip(), draw)), 0);
    EXPECT_GT(PixelDifferences(direct, Draw(true, Clip(), [](CDC&) {})), 100) << "the texts drew something";
}

TEST_P(FastPaths, BlitsMatchThePixelPath)
{
    QImage picture(20, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, 0xff000000u | static_cast<QRgb>((x * 37 + y * 101) * 2654435761u >> 8));
    auto draw = [&](CDC& dc) {
        // The destination first gets a pattern of its own.
        for (int i = 0; i < 12; ++i)
            dc.FillSolidRect(i * 4, 0, 4, kSize, RGB(i * 20, 255 - i * 20, (i * 77) & 255));
        CDC source;
        source.Attach(GdiCreateImageDC(&picture));
        const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT};
        for (int i = 0; i < 4; ++i)
            dc.BitBlt(-6 + i * 13, 2 + i * 9, 20, 16, &source, 0, 0, rops[i]);
        source.DeleteDC();
    };
    EXPECT_EQ(PixelDifferences(Draw(true, Clip(), draw), Draw(false, Clip(), draw)), 0);
}

// Lines put together from their characters' pixels: the painter's pixels and widths for table
// numbers in the faces the views use, kerning and ligature pairs, and lines that must be laid out
// (Cyrillic, marks).
TEST(ComposedText, LinesMatchThePainterAndItsWidths)
{
    struct FontCase
    {
        const char* face;
        int height;
        int weight;
        BYTE italic;
    };
    const FontCase fonts[] = {{"", 13, FW_NORMAL, 0},
                              {"", 15, FW_NORMAL, 0},
                              {"", 16, FW_BOLD, 0},
                              {"Arial", -11, FW_NORMAL, 0},
                              {"Times New Roman", 18, FW_BOLD, 1},
                              {"Verdana", -12, FW_NORMAL, 0}};
    const char* texts[] = {"23h 59m 59.9s",
                           "-12\xc2\xb0 30' 15\"",
                           "1.234567 AU",
                           "AVATAR Ta To Wa",
                           "office affluent fi fl",
                           "\xc3\x85ngstr\xc3\xb6m 11 / 17",
                           "\xd0\x9b\xd1\x83\xd0\xbd\xd0\xb0 4.2",
                           "a\xcc\x81 e\xcc\x88",
                           "  ",
                           "|iIl1!"};
    for (const FontCase& f : fonts)
    {
        LOGFONT lf{};
        lf.lfHeight = f.height;
        lf.lfWeight = f.weight;
        lf.lfItalic = f.italic;
        std::strcpy(lf.lfFaceName, f.face);
        CFont font;
        font.CreateFontIndirect(&lf);
        {
            // Lines are put together only in a font that has been in use for a while.
            QImage scratch(8, 8, QImage::Format_RGB32);
            CDC dc;
            dc.Attach(GdiCreateImageDC(&scratch));
            CFont* old = dc.SelectObject(&font);
            for (int i = 0; i < 100; ++i)
                dc.GetTextExtent(CString("0"));
            dc.SelectObject(old);
            dc.DeleteDC();
        }
        const QFontMetrics metrics(GdiFontToQFont(static_cast<HFONT>(font.GetSafeHandle())));
        for (const char* text : texts)
        {
            auto draw = [&](bool direct) {
                QImage image(220, 40, QImage::Format_RGB32);
                image.fill(0xff102030u);
                CDC dc;
                dc.Attach(GdiCreateImageDC(&image));
                GdiSetDirectPixels(dc.m_hDC, direct);
                CFont* old = dc.SelectObject(&font);
                dc.SetTextColor(RGB(240, 240, 0));
                dc.SetBkColor(RGB(0, 0, 90));
                dc.TextOut(4, 10, CString(text));
                const CSize extent = dc.GetTextExtent(CString(text));
                EXPECT_EQ(extent.cx, metrics.horizontalAdvance(QString::fromUtf8(text)))
                    << f.face << " " << f.height << ": \"" << text << "\"";
                dc.SelectObject(old);
                dc.DeleteDC();
                return image;
            };
            EXPECT_EQ(PixelDifferences(draw(true), draw(false)), 0)
                << f.face << " " << f.height << ": \"" << text << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, FastPaths,
                         ::testing::Values(ClipCase{"whole", false}, ClipCase{"several_rectangles", true}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

}  // namespace
