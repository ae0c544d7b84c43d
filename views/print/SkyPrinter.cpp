/*
 * Draws the parts that the printed sky pages share: page entry, the footer block with its logo and
 * four text lines, font fitting, and the portrait table box. EnterPage reads the device sizes and
 * returns the frame whose scale s turns every 1/96-inch constant here into device units.
 * DrawFooter places the logo and the texts from the page's anchors and asks FitFont for a smaller
 * font wherever a line would pass its room. Pens, brushes and fonts are selected inside a CSaveDC,
 * so the context's earlier selections are restored on return.
 */
#include "views/print/PageInk.h"
#include "views/print/SkyPrinter.h"

#include <algorithm>
#include <cstring>

#include "platform/la/La.h"
#include "platform/settings/ServerAddress.h"
#include "views/common/PaneTexts.h"
#include "views/print/PageInk.h"
#include "views/print/PageFit.h"
#include "views/print/PrintLogo.h"

namespace {

constexpr COLORREF LOGO_BLUE = RGB(0, 0, 255);
constexpr COLORREF LOGO_RED = RGB(255, 0, 0);
// Device units per design unit of the logo, on every printer.
constexpr double LOGO_SCALE = 1.6;
// Width of the portrait pages' table box, device units.
constexpr int BOX_PEN = 8;
// The heliocentric page puts the maker's name this many device units further right.
constexpr int HELIO_NAME_SHIFT = 140;
// The free-copy line, translated whole; the address in it follows the configured server.
constexpr const char* FREE_COPY_LINE = "Get your free copy at http://127.0.0.1:8080/ !";

}  // namespace

// Copies at most the face buffer's length less one, so the zero fill keeps the name terminated,
// and every field other than height, weight and face stays zero for the font mapper to choose.
void CreatePageFont(CFont& font, int height, int weight, const char* face)
{
    LOGFONT logFont;
    std::memset(&logFont, 0, sizeof(logFont));
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    std::strncpy(logFont.lfFaceName, face, sizeof(logFont.lfFaceName) - 1);
    font.CreateFontIndirect(&logFont);
}

void PageLine(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

CPageFrame CSkyPrinter::EnterPage(CDC& dc)
{
    const int horzSize = dc.GetDeviceCaps(HORZSIZE);
    const int vertSize = dc.GetDeviceCaps(VERTSIZE);
    const int logPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
    const int logPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    // MM_TEXT makes one logical unit one device unit, which the frame's W, H and s assume.
    dc.SetMapMode(MM_TEXT);
    dc.SetBkColor(PAGE_WHITE);
    return MakePageFrame(horzSize, vertSize, logPixelsX, logPixelsY);
}

CString CSkyPrinter::PlaceName(const CSkyState& sky)
{
    // The selected slot goes through ValidLocationSlot before it indexes the name array.
    return sky.m_strLocName[ValidLocationSlot(sky.m_nCitySel)];
}

CString CSkyPrinter::DateText(const CSkyState& sky) const
{
    return m_calc.FormatDateTime(sky.m_nNormYear, sky.m_nNormMonth, sky.m_nNormDay, sky.m_nNormHour, sky.m_nNormMinute,
                                 sky.m_dNormSecond, sky.m_nDateFormat, sky.m_nDST);
}

void CSkyPrinter::DrawLogo(CDC& dc, int x, int y)
{
    const CPrintLogo logo(LOGO_SCALE, x, y);
    CPen outline(PS_SOLID, 1, PAGE_BLACK);
    CBrush strokes(LOGO_BLUE);
    CBrush red(LOGO_RED);
    CBrush white(PAGE_WHITE);
    CSaveDC saved(dc);
    dc.SelectObject(&strokes);
    dc.SelectObject(&outline);
    // Slots run from the last down to 1, so slot 0 is never drawn and lower slots paint over
    // higher ones; each polygon takes corners 1 to 4 of its slot's row.
    for (int slot = logo.m_nStrokes - 1; slot >= 1; --slot)
    {
        POINT corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = logo.m_ptPolygon[slot][k + 1];
        dc.Polygon(corners, 4);
    }
    const int r = logo.m_nDotRadius;
    const auto dot = [&](int point) {
        dc.Ellipse(logo.m_nX[point] - r, logo.m_nY[point] - r, logo.m_nX[point] + r, logo.m_nY[point] + r);
    };
    // The red dot goes down before the two white ones, all drawn with the same radius r and the
    // black outline pen.
    dc.SelectObject(&red);
    dot(LOGO_DOT_RED);
    dc.SelectObject(&white);
    dot(LOGO_DOT_WHITE_1);
    dot(LOGO_DOT_WHITE_2);
}

void CSkyPrinter::DrawFooter(CDC& dc, const CPageFrame& f, Footer kind, int X, int Y, CFont& textFont, CFont* smallFont)
{
    const double s = f.s;
    const bool helio = kind == Footer::Heliocentric;
    // Only the geocentric page takes the logo from X; the others put it at a fixed 470 s, which is
    // 2937 at s = 6.25.
    const int logoX = kind == Footer::Geocentric ? Trunc(X + 60 * s) : Trunc(470 * s);
    const int logoY = Trunc(Y + 75 * s);
    DrawLogo(dc, logoX, logoY);

    dc.SetTextColor(PAGE_BLACK);
    // HELIO_NAME_SHIFT is not scaled by s: at s = 6.25 it adds 140 units to an offset of
    // trunc(343.75).
    const int nameX = helio ? Trunc(logoX + 55 * s + HELIO_NAME_SHIFT) : Trunc(logoX + 55 * s);
    const int nameY = Trunc(logoY + 22 * s);
    const int lineX = helio ? Trunc(420 * s) : Trunc(X + 15 * s);
    const int printedWithY = Trunc(Y + 20 * s);
    const int freeCopyY = Trunc(Y + 35 * s);
    const int ownershipY = Trunc(Y + (kind == Footer::Geocentric ? 142 : 155) * s);
    const CString printedWith = CString(LaGetStr("This page was printed with")) + PRINT_PRODUCT + PRINT_VERSION;
    const CString freeCopy = WithOnlineServer(LaGetStr(FREE_COPY_LINE));
    // The lines end inside the box: the geocentric box ends with the chart, the others at 740.
    const CGeoPageLayout geo = GeoPageLayout(f);
    const int boxRight = kind == Footer::Geocentric ? geo.X0 + geo.CW : Trunc(740 * s);
    // Width from the line's start to 10 s inside the box. For example, heliocentric at s = 6.25:
    // 4625 - 62 - 2625 = 1938.
    const int room = boxRight - Trunc(10 * s) - lineX;
    // Made before the context is saved: deselected before they are freed.
    CFont fittedText;
    CFont fittedSmall;
    const CSaveDC keep(dc);
    // Only here are the lines split: the text font for the name and the ownership line, the small
    // font for the two middle lines.
    if (helio && smallFont != nullptr)
    {
        dc.SelectObject(
            &FitFont(dc, textFont, fittedText, {{PRINT_MAKER_NAME, boxRight - nameX}, {MAKER_COPYRIGHT, room}}));
        dc.TextOut(nameX, nameY, PRINT_MAKER_NAME);
        dc.TextOut(lineX, ownershipY, MAKER_COPYRIGHT);
        dc.SelectObject(&FitFont(dc, *smallFont, fittedSmall, {{printedWith, room}, {freeCopy, room}}));
        dc.TextOut(lineX, printedWithY, printedWith);
        dc.TextOut(lineX, freeCopyY, freeCopy);
        return;
    }
    dc.SelectObject(&FitFont(
        dc, textFont, fittedText,
        {{PRINT_MAKER_NAME, boxRight - nameX}, {printedWith, room}, {freeCopy, room}, {MAKER_COPYRIGHT, room}}));
    dc.TextOut(nameX, nameY, PRINT_MAKER_NAME);
    dc.TextOut(lineX, printedWithY, printedWith);
    dc.TextOut(lineX, freeCopyY, freeCopy);
    dc.TextOut(lineX, ownershipY, MAKER_COPYRIGHT);
}

CFont& CSkyPrinter::FitFont(CDC& dc, CFont& font, CFont& smaller, const std::vector<CFittedText>& texts)
{
    LOGFONT logFont{};
    font.GetLogFont(&logFont);
    const int height = FittedFontHeight(dc, logFont.lfHeight, logFont.lfWeight, logFont.lfFaceName, texts);
    // An unchanged height returns the given font and leaves `smaller` uncreated.
    if (height == logFont.lfHeight)
        return font;
    CreatePageFont(smaller, height, logFont.lfWeight, logFont.lfFaceName);
    return smaller;
}

void CSkyPrinter::DrawPortraitTableBox(CDC& dc, const CPageFrame& f, int top, int dividerX)
{
    const double s = f.s;
    // Kept alive across the five lines below, which draw with the pen already selected.
    const CPageInk box(dc, BOX_PEN, PAGE_BLACK);
    // Fixed positions, not fitted to the paper.
    const int left = Trunc(30 * s);
    const int right = Trunc(740 * s);
    // With top = 5000 and s = 6.25, the bottom is trunc(6112.5) = 6112.
    const int bottom = Trunc(top + 178 * s);
    PageLine(dc, left, top, right, top);
    PageLine(dc, left, bottom, right, bottom);
    PageLine(dc, dividerX, top, dividerX, bottom);
    PageLine(dc, left, top, left, bottom);
    PageLine(dc, right, top, right, bottom);
}
