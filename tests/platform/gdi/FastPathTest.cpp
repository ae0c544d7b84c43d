// The fast paths of small shapes (stamped ellipses, straight solid lines, single pixels), of
// text and of blits give the pixels of the general path, inside the clip, at and across each
// edge of a clip rectangle and with a clip of several rectangles; and lines of text put together
// from their characters.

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

// The clip of a drawing: none, one rectangle, or that rectangle with a hole, which makes it a
// clip of several rectangles.
struct ClipCase
{
    const char* name;
    bool clipped;
    bool holed;
};

// What one drawing leaves in a kSize x kSize image, drawn with direct pixel writes or through
// QPainter, with the clip of `clip`.
QImage Draw(bool direct, const ClipCase& clip, const std::function<void(CDC&)>& draw)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(0xff102030u);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&image));
    GdiSetDirectPixels(dc.m_hDC, direct);
    CRgn region;
    if (clip.clipped)
    {
        region.CreateRectRgn(3, 5, 41, 40);
        dc.SelectClipRgn(&region);
        if (clip.holed)
            dc.ExcludeClipRect(20, 20, 24, 24);
    }
    draw(dc);
    dc.SelectClipRgn(nullptr);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.DeleteDC();
    return image;
}

using gditest::PixelDifferences;

// A font of the given cell height (negative: character height), angle in tenths of a degree,
// weight, italic flag, family and face.
void MakeFont(CFont& font, int height, int angle, int weight, BYTE italic, BYTE family, const char* face)
{
    font.CreateFont(height, 0, angle, angle, weight, italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | family, face);
}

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

// How many pixels of two pictures of one size differ in any of their 32 bits.
int RawDifferences(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    {
        const auto* rowA = reinterpret_cast<const std::uint32_t*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const std::uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += rowA[x] != rowB[x];
    }
    return count;
}

// Upright stripes of twelve colours over the image: a destination with a pattern of its own.
void FillStripes(CDC& dc)
{
    for (int i = 0; i < 12; ++i)
        dc.FillSolidRect(i * 4, 0, 4, kSize, RGB(i * 20, 255 - i * 20, (i * 77) & 255));
}

// The stripes crossed by eight flat bars.
void FillCrossedStripes(CDC& dc)
{
    FillStripes(dc);
    for (int i = 0; i < 8; ++i)
        dc.FillSolidRect(0, i * 6, kSize, 2, RGB((i * 91) & 255, i * 30, 200 - i * 20));
}

class FastPaths : public ::testing::TestWithParam<ClipCase>
{
protected:
    const ClipCase& Clip() const { return GetParam(); }
    // The rectangle whose edges the shapes meet: the clip's, or the image's.
    QRect Edges() const { return Clip().clipped ? QRect(3, 5, 38, 35) : QRect(0, 0, kSize, kSize); }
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
    MakeFont(small, -11, 0, FW_NORMAL, 0, FF_SWISS, "Arial");
    CFont large;
    MakeFont(large, 18, 0, FW_BOLD, 1, FF_ROMAN, "Times New Roman");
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
        FillStripes(dc);
        CDC source;
        source.Attach(GdiCreateImageDC(&picture));
        const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT};
        for (int i = 0; i < 4; ++i)
            dc.BitBlt(-6 + i * 13, 2 + i * 9, 20, 16, &source, 0, 0, rops[i]);
        source.DeleteDC();
    };
    EXPECT_EQ(PixelDifferences(Draw(true, Clip(), draw), Draw(false, Clip(), draw)), 0);
}

// Lines are put together from their characters only in a font that has been in use for a while.
void PutIntoUse(CFont& font)
{
    QImage scratch(8, 8, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&scratch));
    CFont* old = dc.SelectObject(&font);
    for (int i = 0; i < 100; ++i)
        dc.GetTextExtent(CString("0"));
    dc.SelectObject(old);
    dc.DeleteDC();
}

// Boxes of the sizes the fast paths take, and one larger, meeting each edge of `edges`: ending
// just inside it, on it, one pixel across it, and half across.
void BoxesAtEveryEdge(const QRect& edges, const std::function<void(int, int, int, int)>& box)
{
    const int left = edges.left(), top = edges.top(), right = edges.right() + 1, bottom = edges.bottom() + 1;
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    for (int w : {1, 2, 3, 5, 8, 15, 16, 17})
        for (int h : {1, w})
            for (int d : {-1, 0, 1, w / 2})
            {
                box(left - d, midY, left - d + w, midY + h);                // the left edge
                box(right + d - w, midY, right + d, midY + h);              // the right edge
                box(midX, top - d, midX + w, top - d + h);                  // the top edge
                box(midX, bottom + d - h, midX + w, bottom + d);            // the bottom edge
                box(left - d, top - d, left - d + w, top - d + h);          // the top-left corner
                box(right + d - w, bottom + d - h, right + d, bottom + d);  // the bottom-right corner
            }
}

TEST_P(FastPaths, EachCaseMatchesTheGeneralPath)
{
    const QRect edges = Edges();
    const COLORREF yellow = RGB(250, 250, 0);
    CPen solidPen(PS_SOLID, 1, yellow);
    CBrush blue(RGB(0, 120, 255));
    CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));  // the colour a hollow brush carries
    CPen dashed(PS_DASH, 1, RGB(0, 200, 120));
    CPen dotted(PS_DOT, 1, RGB(200, 60, 250));
    CPen dashDot(PS_DASHDOT, 1, RGB(255, 128, 0));

    // A font in use long enough that its lines are put together from their characters, one whose
    // lines are drawn from their own masks, and a turned one.
    CFont composed;
    MakeFont(composed, -12, 0, FW_NORMAL, 0, FF_SWISS, "DejaVu Sans");
    CFont masked;
    MakeFont(masked, 16, 0, FW_BOLD, 0, FF_ROMAN, "Liberation Serif");
    CFont turned;
    MakeFont(turned, 14, 900, FW_NORMAL, 0, FF_SWISS, "DejaVu Sans");
    CFont slanted;
    MakeFont(slanted, 14, 450, FW_NORMAL, 0, FF_SWISS, "DejaVu Sans");
    PutIntoUse(composed);
    const auto text = [](CDC& dc, CFont& font, const std::function<void()>& lines) {
        CFont* old = dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 230, 60));
        dc.SetBkColor(RGB(90, 0, 40));
        lines();
        dc.SelectObject(old);
    };
    // A picture of its own for the blits, and the same with an alpha channel.
    const auto picture = [](QImage::Format format) {
        QImage image(20, 16, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(
                    x, y,
                    qPremultiply(qRgba((x * 37) & 255, (y * 53) & 255, (x * y * 11) & 255, (x * 13 + y * 7) & 255)));
        return image;
    };
    QImage argb = picture(QImage::Format_ARGB32);
    QImage premultiplied = picture(QImage::Format_ARGB32_Premultiplied);
    const auto blitFrom = [](QImage& source, DWORD rop) {
        return [&source, rop](CDC& dc) {
            FillCrossedStripes(dc);
            CDC from;
            from.Attach(GdiCreateImageDC(&source));
            dc.BitBlt(-6, 2, 20, 16, &from, 0, 0, rop);
            dc.BitBlt(14, 11, 20, 16, &from, 0, 0, rop);
            dc.BitBlt(30, 30, 20, 16, &from, 0, 0, rop);
            from.DeleteDC();
        };
    };
    // A blit of the picture onto itself, moved by (dx, dy).
    const auto selfBlit = [](int dx, int dy, DWORD rop) {
        return [dx, dy, rop](CDC& dc) {
            FillCrossedStripes(dc);
            dc.BitBlt(8 + dx, 8 + dy, 30, 28, &dc, 8, 8, rop);
        };
    };

    struct Case
    {
        const char* name;
        std::function<void(CDC&)> draw;
    };
    const Case cases[] = {
        {"small ellipses at every edge",
         [&](CDC& dc) {
             dc.SelectObject(&solidPen);
             dc.SelectObject(&blue);
             BoxesAtEveryEdge(edges, [&](int l, int t, int r, int b) { dc.Ellipse(l, t, r, b); });
         }},
        {"hollow ellipses at every edge",
         [&](CDC& dc) {
             dc.SelectObject(&solidPen);
             dc.SelectStockObject(HOLLOW_BRUSH);
             BoxesAtEveryEdge(edges, [&](int l, int t, int r, int b) { dc.Ellipse(l, t, r, b); });
         }},
        {"hollow ellipses whose pen has the brush's colour",
         [&](CDC& dc) {
             dc.SelectObject(&blackPen);
             dc.SelectStockObject(HOLLOW_BRUSH);
             EveryBox([&](int l, int t, int r, int b) { dc.Ellipse(l, t, r, b); });
         }},
        {"solid ellipses at every edge",
         [&](CDC& dc) {
             BoxesAtEveryEdge(
                 edges, [&](int l, int t, int r, int b) { GdiSolidEllipse(dc.m_hDC, l, t, r, b, RGB(255, 225, 60)); });
         }},
        {"dashed, dotted and dash-dotted lines and frames",
         [&](CDC& dc) {
             for (CPen* pen : {&dashed, &dotted, &dashDot})
             {
                 dc.SelectObject(pen);
                 for (int i = 0; i < 8; ++i)
                 {
                     dc.MoveTo(6 + i, 7 + 3 * i);
                     dc.LineTo(40 - i, 9 + 4 * i);
                     dc.MoveTo(10 + 4 * i, 8);
                     dc.LineTo(12 + 3 * i, 38);
                 }
                 dc.SelectStockObject(HOLLOW_BRUSH);
                 dc.Rectangle(8, 10, 37, 36);
             }
         }},
        {"text at every edge",
         [&](CDC& dc) {
             text(dc, composed, [&] {
                 const CString line("Wega 12h");
                 const CSize size = dc.GetTextExtent(line);
                 for (int d : {-3, 0, 3})
                 {
                     dc.SetBkMode(d == 0 ? OPAQUE : TRANSPARENT);
                     dc.TextOut(edges.left() - d - size.cx / 2, edges.top() + 8, line);
                     dc.TextOut(edges.right() + 1 + d - size.cx / 2, edges.top() + 20, line);
                     dc.TextOut(edges.left() + 4, edges.top() - d - size.cy / 2, line);
                     dc.TextOut(edges.left() + 6, edges.bottom() + 1 + d - size.cy / 2, line);
                 }
             });
         }},
        {"text drawn from its mask at every edge",
         [&](CDC& dc) {
             text(dc, masked, [&] {
                 dc.SetBkMode(TRANSPARENT);
                 dc.TextOut(edges.left() - 5, edges.top() - 6, CString("Mars"));
                 dc.TextOut(edges.right() - 20, edges.bottom() - 9, CString("Mars"));
             });
         }},
        {"turned text",
         [&](CDC& dc) {
             text(dc, turned, [&] { dc.TextOut(10, 40, CString("Ost 90")); });
             text(dc, slanted, [&] { dc.TextOut(20, 30, CString("Nord")); });
         }},
        {"clipped text down to its last row and column",
         [&](CDC& dc) {
             text(dc, composed, [&] {
                 dc.SetBkMode(TRANSPARENT);
                 for (int cut = 1; cut <= 12; ++cut)
                 {
                     const int x = (cut % 3) * 16, y = (cut - 1) / 3 * 12;
                     const RECT box{x, y, x + 2 + cut, y + cut};
                     dc.ExtTextOut(x, y - 1, ETO_CLIPPED, &box, "HMW", 3, nullptr);
                 }
             });
         }},
        {"clipped text from its first row and column",
         [&](CDC& dc) {
             text(dc, composed, [&] {
                 dc.SetBkMode(TRANSPARENT);
                 for (int k = 0; k < 12; ++k)
                 {
                     const int x = (k % 3) * 16, y = k / 3 * 12;
                     const RECT box{x + k % 4, y + k % 9, x + 16, y + 12};
                     dc.ExtTextOut(x - 1, y - 2 - k % 5, ETO_CLIPPED, &box, "HMW", 3, nullptr);
                 }
             });
         }},
        {"blits of a picture with an alpha channel", blitFrom(argb, SRCCOPY)},
        {"blits of a premultiplied picture", blitFrom(premultiplied, SRCCOPY)},
        {"combining blits of a picture with an alpha channel", blitFrom(argb, SRCINVERT)},
        {"a copy onto itself, moved down", selfBlit(0, 5, SRCCOPY)},
        {"a copy onto itself, moved up", selfBlit(0, -5, SRCCOPY)},
        {"a copy onto itself, moved right", selfBlit(3, 0, SRCCOPY)},
        {"a copy onto itself, moved left and up", selfBlit(-3, -1, SRCCOPY)},
        {"an inverting blit onto itself, moved down", selfBlit(0, 5, SRCINVERT)},
        {"an inverting blit onto itself, moved up", selfBlit(0, -5, SRCINVERT)},
        {"a masking blit onto itself, moved right", selfBlit(3, 0, SRCAND)},
        {"a painting blit onto itself, moved left", selfBlit(-3, 0, SRCPAINT)},
    };
    for (const Case& c : cases)
    {
        const auto draw = [&](CDC& dc) {
            c.draw(dc);
            dc.SelectStockObject(BLACK_PEN);
            dc.SelectStockObject(WHITE_BRUSH);
        };
        Draw(true, Clip(), draw);  // a line's second drawing takes its mask
        const QImage direct = Draw(true, Clip(), draw);
        EXPECT_EQ(RawDifferences(direct, Draw(false, Clip(), draw)), 0) << c.name;
        EXPECT_GT(PixelDifferences(direct, Draw(true, Clip(), [](CDC&) {})), 0) << c.name << " drew something";
    }
}

// A blit of a surface onto an overlapping part of itself gives what the same blit gives from a
// separate copy of the picture as it was before the call, on the pixel and the painter path.
TEST_P(FastPaths, BlitsOntoThemselvesMatchTheSameBlitFromACopy)
{
    // The blit from `dc` (the surface itself) or from `from` (its copy).
    using Blit = std::function<void(CDC & dc, CDC & from)>;
    const auto move = [](int dx, int dy, DWORD rop) -> Blit {
        return [dx, dy, rop](CDC& dc, CDC& from) { dc.BitBlt(8 + dx, 8 + dy, 30, 28, &from, 8, 8, rop); };
    };
    struct Case
    {
        const char* name;
        Blit blit;
    };
    const Case cases[] = {
        {"down", move(0, 5, SRCCOPY)},
        {"up", move(0, -5, SRCCOPY)},
        {"right", move(3, 0, SRCCOPY)},
        {"left", move(-3, 0, SRCCOPY)},
        {"down and right", move(4, 6, SRCCOPY)},
        {"down and left", move(-4, 6, SRCCOPY)},
        {"up and right", move(4, -6, SRCCOPY)},
        {"up and left", move(-3, -1, SRCCOPY)},
        {"inverting, down", move(0, 5, SRCINVERT)},
        {"masking, up and left", move(-2, -3, SRCAND)},
        {"painting, right", move(3, 0, SRCPAINT)},
        {"a raster operation of the general path, down", move(0, 4, NOTSRCCOPY)},
        {"from above and left of the surface",
         [](CDC& dc, CDC& from) { dc.BitBlt(4, 6, 30, 28, &from, -5, -7, SRCCOPY); }},
        {"from past its right and bottom edges",
         [](CDC& dc, CDC& from) { dc.BitBlt(2, 3, 30, 28, &from, 30, 26, SRCCOPY); }},
        {"stretched, down and right",
         [](CDC& dc, CDC& from) { dc.StretchBlt(10, 12, 36, 20, &from, 8, 8, 30, 28, SRCCOPY); }},
        {"shrunk, up and left", [](CDC& dc, CDC& from) { dc.StretchBlt(2, 1, 20, 18, &from, 9, 7, 34, 36, SRCCOPY); }},
        {"mirrored, moved right",
         [](CDC& dc, CDC& from) { dc.StretchBlt(40, 6, -30, 28, &from, 8, 8, 30, 28, SRCCOPY); }},
        {"stretched from above the surface",
         [](CDC& dc, CDC& from) { dc.StretchBlt(6, 10, 40, 30, &from, 4, -6, 30, 28, SRCCOPY); }},
    };
    for (const bool direct : {true, false})
    {
        // The surface before the blit, the same on both sides of the comparison.
        QImage before = Draw(direct, Clip(), FillCrossedStripes);
        for (const Case& c : cases)
        {
            const QImage self = Draw(direct, Clip(), [&](CDC& dc) {
                FillCrossedStripes(dc);
                c.blit(dc, dc);
            });
            const QImage fromCopy = Draw(direct, Clip(), [&](CDC& dc) {
                FillCrossedStripes(dc);
                CDC from;
                from.Attach(GdiCreateImageDC(&before));
                c.blit(dc, from);
                from.DeleteDC();
            });
            EXPECT_EQ(RawDifferences(self, fromCopy), 0) << c.name << (direct ? ", pixel path" : ", painter path");
            EXPECT_GT(RawDifferences(self, before), 0) << c.name << " moved something";
        }
    }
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
        PutIntoUse(font);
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
                         ::testing::Values(ClipCase{"whole", false, false}, ClipCase{"one_rectangle", true, false},
                                           ClipCase{"several_rectangles", true, true}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

}  // namespace
