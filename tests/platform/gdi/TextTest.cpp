// Text: the cell at the point, opaque and transparent backgrounds, cell heights, DrawText's
// alignment, measuring, word breaks and ellipsis.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include <cstring>
#include <string>

#include "tests/platform/gdi/GdiTestSupport.h"

using gditest::Canvas;

namespace {

constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kBack = RGB(0, 255, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

LOGFONT Face(const char* face, int height, int weight = FW_NORMAL)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, face);
    return lf;
}

// The bounding box of the pixels of `colour`.
CRect Extent(const Canvas& canvas, COLORREF colour)
{
    // The box starts inverted (left at the width, right at 0), so the first matching pixel sets
    // every side; when no pixel matches it stays inverted, which makes an empty rectangle.
    CRect box(canvas.width, canvas.height, 0, 0);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.dc.GetPixel(x, y) == colour)
                box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                            std::max<int>(box.bottom, y + 1));
    return box;
}

struct HeightCase
{
    const char* name;
    const char* face;
    int height;
};

class CellHeights : public ::testing::TestWithParam<HeightCase>
{};

// A positive height is the cell (ascent + descent); a negative one the character height.
TEST_P(CellHeights, PositiveIsCellNegativeIsCharacter)
{
    const HeightCase& c = GetParam();
    Canvas canvas(4, 4);
    CFont font;
    const LOGFONT lf = Face(c.face, c.height);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    // Whichever sign the request has, the reported cell height must be ascent plus descent.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    if (c.height > 0)
    {
        // A positive request may come out one pixel short, so 36 accepts a cell of 35 or 36 but
        // never 37.
        EXPECT_LE(tm.tmHeight, c.height);
        EXPECT_GE(tm.tmHeight, c.height - 1);
    }
    else
    {
        // A negative request fixes the height without internal leading, so -11 needs tmHeight -
        // tmInternalLeading == 11.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
    }
    // The extent's height is the full cell whatever the glyphs, so "Wg" gives tmHeight.
    EXPECT_EQ(canvas.dc.GetTextExtent("Wg", 2).cy, tm.tmHeight);
    // Selecting the stock font first means `font` is no longer selected in the DC when it is
    // destroyed at the end of the scope.
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

// The name generator turns each case's name into the test name, so a name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fonts, CellHeights,
                         ::testing::Values(HeightCase{"arial_36", "Arial", 36}, HeightCase{"arial_13", "Arial", 13},
                                           HeightCase{"times_96", "Times New Roman", 96},
                                           HeightCase{"sans_minus11", "MS Sans Serif", -11},
                                           HeightCase{"courier_minus16", "Courier New", -16}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

TEST(FaceNames, MapToInstalledStandIns)
{
    EXPECT_STREQ(MapFaceName("MS Sans Serif"), "Liberation Sans");
    EXPECT_STREQ(MapFaceName("arial"), "Liberation Sans");
    EXPECT_STREQ(MapFaceName("Times New Roman"), "Liberation Serif");
    EXPECT_STREQ(MapFaceName("Courier New"), "Liberation Mono");
    EXPECT_STREQ(MapFaceName("Verdana"), "DejaVu Sans");
    // An unknown face and a null one both fall back to the sans serif mapping.
    EXPECT_STREQ(MapFaceName("No Such Face"), "Liberation Sans");
    EXPECT_STREQ(MapFaceName(nullptr), "Liberation Sans");
    // QFontInfo reports the family actually resolved, so this shows the mapping reaches a real
    // QFont and not only the name table.
    const QFont font = GdiMakeQFont(Face("Times New Roman", -20));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Serif"));
}

// A LOGFONT without a face name gets the default bitmap sans serif: the largest of its sizes
// (cells 13, 16, 20, 24, 29, 37; characters 11, 13, 16, 19, 24, 32) not above the request,
// drawn at that size's character height; outside those sizes the request scales as usual.
TEST(FaceNames, ABlankFaceIsTheDefaultBitmapFaceInItsSizes)
{
    struct Row
    {
        const char* name;
        int height;
        int emSize;  // the stand-in's pixel size
        int digit;   // width of "0", 0 when not checked
    };
    // Worked cases: 19 takes the largest cell not above it, 16, drawn at character 13; -12 takes
    // the largest character not above 12, which is 11; 12 and 60 fall outside 13..37 and scale.
    const Row rows[] = {
        {"data table, 15", 15, 11, 6},         {"13", 13, 11, 6},
        {"sky labels, 16", 16, 13, 7},         {"19 takes 16", 19, 13, 7},
        {"default height 0", 0, 13, 7},        {"character 13", -13, 13, 7},
        {"character 12 takes 11", -12, 11, 6}, {"37", 37, 32, 0},
        {"below the sizes", 12, 0, 0},         {"above the sizes", 60, 0, 0},
    };
    Canvas canvas(4, 4);
    for (const Row& row : rows)
    {
        LOGFONT lf{};
        lf.lfHeight = row.height;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        // The QFont is built back from the HFONT handle, so the check covers the handle path and
        // not only the LOGFONT one.
        const QFont q = GdiFontToQFont(static_cast<HFONT>(font.m_hObject));
        EXPECT_EQ(QFontInfo(q).family(), QStringLiteral("Liberation Sans")) << row.name;
        canvas.dc.SelectObject(&font);
        // Outside the sizes the face scales like the named one: the cell fits the request.
        const int want = row.emSize > 0 ? row.emSize : GdiMakeQFont(Face("Arial", row.height)).pixelSize();
        EXPECT_EQ(q.pixelSize(), want) << row.name;
        // Rows whose digit is 0 check only the pixel size.
        if (row.digit > 0)
        {
            EXPECT_EQ(canvas.dc.GetTextExtent("0", 1).cx, row.digit) << row.name;
        }
        // The stock font goes back in before `font` is destroyed at the end of each pass.
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

// The opaque background covers exactly the text cell: extent wide, tmHeight high, its
// top-left at the point.
TEST(TextOut, OpaqueCellAtThePointTransparentLeavesBackground)
{
    Canvas canvas(120, 40, kPaper);
    CFont font;
    const LOGFONT lf = Face("Arial", 20);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetTextColor(kText);
    canvas.dc.SetBkColor(kBack);
    // A fresh DC draws opaque by default, so TextOut fills the cell with the background colour.
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    canvas.dc.TextOut(10, 5, CString("Hello"));
    const CSize size = canvas.dc.GetTextExtent(CString("Hello"));
    CRect cell = Extent(canvas, kBack);
    CRect ink = Extent(canvas, kText);
    // The glyphs cover part of the cell in kText, so only the union of both colours gives the
    // whole cell.
    cell.UnionRect(&cell, &ink);
    EXPECT_EQ(cell, CRect(10, 5, 10 + size.cx, 5 + size.cy));
    // More than ten ink pixels shows the glyphs were drawn and not just the background.
    EXPECT_GT(canvas.Count(kText), 10);

    Canvas clear(120, 40, kPaper);
    clear.dc.SelectObject(&font);
    clear.dc.SetBkColor(kBack);
    clear.dc.SetBkMode(TRANSPARENT);
    clear.dc.TextOut(10, 5, CString("Hello"));
    // With TRANSPARENT no background pixel may appear, though the background colour is still set.
    EXPECT_EQ(clear.Count(kBack), 0);
    EXPECT_GT(clear.Count(kText), 10);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
    clear.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(TextOut, AlignmentMovesTheCell)
{
    Canvas canvas(100, 40, kPaper);
    CFont font;
    const LOGFONT lf = Face("Arial", 16);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkColor(kBack);
    // Text and background share one colour, so glyph pixels fill the cell and do not break its
    // extent.
    canvas.dc.SetTextColor(kBack);
    const CSize size = canvas.dc.GetTextExtent(CString("ab"));
    // With TA_RIGHT | TA_BOTTOM the point is the cell's bottom-right corner: a 15 x 16 extent at
    // (80, 30) covers CRect(65, 14, 80, 30).
    canvas.dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    canvas.dc.TextOut(80, 30, CString("ab"));
    EXPECT_EQ(Extent(canvas, kBack), CRect(80 - size.cx, 30 - size.cy, 80, 30));
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

struct DrawTextCase
{
    const char* name;
    UINT format;
    const char* text;
    // Expected cell of the (single) line relative to the 100 x 40 rectangle at (0, 0), from the
    // text's extent w and height h.
    int (*left)(int w);
    int (*top)(int h);
};

class DrawTextAlign : public ::testing::TestWithParam<DrawTextCase>
{};

TEST_P(DrawTextAlign, PlacesTheCell)
{
    const DrawTextCase& c = GetParam();
    Canvas canvas(100, 40, kPaper);
    CFont font;
    const LOGFONT lf = Face("Arial", 14);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkColor(kBack);
    // Text and background share one colour so the whole cell reads as one block.
    canvas.dc.SetTextColor(kBack);
    CRect rect(0, 0, 100, 40);
    const CSize size = canvas.dc.GetTextExtent(CString(c.text));
    canvas.dc.DrawText(CString(c.text), &rect, c.format);
    // Integer division floors: DT_CENTER with a width of 31 expects left (100 - 31) / 2 = 34.
    const int left = c.left(size.cx), top = c.top(size.cy);
    EXPECT_EQ(Extent(canvas, kBack), CRect(left, top, left + size.cx, top + size.cy));
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DrawTextAlign,
    ::testing::Values(
        DrawTextCase{"left_top", DT_LEFT | DT_SINGLELINE, "abc", [](int) { return 0; }, [](int) { return 0; }},
        DrawTextCase{"center", DT_CENTER | DT_SINGLELINE, "abc", [](int w) { return (100 - w) / 2; },
                     [](int) { return 0; }},
        DrawTextCase{"right_vcenter", DT_RIGHT | DT_VCENTER | DT_SINGLELINE, "abc", [](int w) { return 100 - w; },
                     [](int h) { return (40 - h) / 2; }},
        DrawTextCase{"bottom", DT_BOTTOM | DT_SINGLELINE, "abc", [](int) { return 0; }, [](int h) { return 40 - h; }},
        DrawTextCase{"list_cell_format", 0x8924, "abc", [](int) { return 0; }, [](int h) { return (40 - h) / 2; }}),
    [](const ::testing::TestParamInfo<DrawTextCase>& info) { return std::string(info.param.name); });

TEST(DrawText, CalcRectMeasuresWrappedLinesAndDrawsNothing)
{
    Canvas canvas(60, 60, kPaper);
    CFont font;
    const LOGFONT lf = Face("Arial", 14);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    const CString text("one two three four");
    // A zero-height rectangle is given; DT_CALCRECT must grow its bottom to the measured height.
    CRect rect(0, 0, 60, 0);
    const int height = canvas.dc.DrawText(text, &rect, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    // 60 x 60 = 3600 pixels all still paper, so DT_CALCRECT drew nothing.
    EXPECT_EQ(canvas.Count(kPaper), 3600);
    EXPECT_GT(height, tm.tmHeight);  // wrapped onto more than one line
    // The wrapped height is a whole number of lines.
    EXPECT_EQ(height % tm.tmHeight, 0);
    EXPECT_EQ(rect.Height(), height);
    EXPECT_LE(rect.Width(), 60);
    EXPECT_GT(rect.Width(), 0);

    // The 5-pixel width is narrower than "abc"; a single-line DT_CALCRECT must widen it to the
    // text's extent.
    CRect single(0, 0, 5, 0);
    canvas.dc.DrawText(CString("abc"), &single, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(single.Width(), canvas.dc.GetTextExtent(CString("abc")).cx);
    EXPECT_EQ(single.Height(), tm.tmHeight);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, PrefixAndEllipsis)
{
    Canvas canvas(200, 30, kPaper);
    CFont font;
    const LOGFONT lf = Face("Arial", 14);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    // "&&" measures as one "&"; with DT_NOPREFIX both stay.
    CRect a(0, 0, 200, 0), b(0, 0, 200, 0);
    canvas.dc.DrawText(CString("a&&b"), &a, DT_SINGLELINE | DT_CALCRECT);
    canvas.dc.DrawText(CString("a&&b"), &b, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    // Without DT_NOPREFIX "&&" counts as one "&", so the width equals that of "a&b".
    EXPECT_EQ(a.Width(), canvas.dc.GetTextExtent(CString("a&b")).cx);
    EXPECT_EQ(b.Width(), canvas.dc.GetTextExtent(CString("a&&b")).cx);
    // An end ellipsis keeps the text inside the rectangle.
    canvas.dc.SetBkColor(kBack);
    canvas.dc.SetTextColor(kBack);
    CRect narrow(0, 0, 40, 30);
    canvas.dc.DrawText(CString("a rather long text"), &narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    const CRect drawn = Extent(canvas, kBack);
    // The ellipsis text must end inside the 40-pixel rectangle, yet reach past 20 pixels so some
    // text was really drawn.
    EXPECT_LE(drawn.right, 40);
    EXPECT_GT(drawn.right, 20);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip)
{
    Canvas canvas(100, 20, kPaper);
    canvas.dc.SetBkColor(kBack);
    CRect rect(0, 0, 10, 20);
    // No font is selected, so the DC's default font draws in the default opaque mode, and the
    // kBack cell shows where output landed.
    canvas.dc.DrawText(CString("WWWWWW"), &rect, DT_SINGLELINE);
    EXPECT_LE(Extent(canvas, kBack).right, 10);
    // The same canvas is reused; only DT_NOCLIP lets the cell spill past x = 10.
    canvas.dc.DrawText(CString("WWWWWW"), &rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Extent(canvas, kBack).right, 10);
}

}  // namespace

namespace {

// TextOut draws what QPainter::drawText draws with the same font, baseline at top + ascent.
TEST(TextOut, SameGlyphsAsQPainterDrawText)
{
    // Three faces times four strings make twelve comparisons, each reporting its own pair on
    // failure.
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
        for (const char* text : {"Hello, World", "M42 Orion Nebula", "23h 59m 59s", "g\xC2\xB0y"})
        {
            LOGFONT lf{};
            lf.lfHeight = 17;
            std::strcpy(lf.lfFaceName, face);
            CFont font;
            font.CreateFontIndirect(&lf);
            QImage mine(160, 30, QImage::Format_RGB32);
            mine.fill(0xffffffffu);
            CDC dc;
            // GdiCreateImageDC makes a DC that draws into `mine`, and Attach hands that handle to
            // the CDC.
            dc.Attach(GdiCreateImageDC(&mine));
            dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(3, 4, CString(text));
            TEXTMETRIC tm{};
            dc.GetTextMetrics(&tm);
            // The font is deselected and the DC deleted before `mine` is compared, while `font` is
            // still alive.
            dc.SelectStockObject(SYSTEM_FONT);
            dc.DeleteDC();

            QImage reference(160, 30, QImage::Format_RGB32);
            reference.fill(0xffffffffu);
            QPainter painter(&reference);
            painter.setFont(GdiFontToQFont(font));
            painter.setPen(Qt::black);
            // QPainter::drawText takes the baseline point, so top 4 plus the ascent matches
            // TextOut's top-left at (3, 4); fromUtf8 decodes the non-ASCII bytes the same way
            // CString's text was drawn.
            painter.drawText(QPoint(3, 4 + tm.tmAscent), QString::fromUtf8(text));
            painter.end();
            // The images must match pixel for pixel.
            EXPECT_EQ(mine, reference) << face << " / " << text;
        }
}

}  // namespace
