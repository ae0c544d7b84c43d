#include "views/common/PlanetPainter.h"

#include <algorithm>

#include "platform/la/La.h"
#include "res/resource.h"
#include "views/common/MoonPhaseImage.h"
#include "views/common/OffscreenDC.h"

namespace {

// The summer-time note: broken between words where the pane is narrower than it.
constexpr UINT NOTE_FORMAT = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

const unsigned char PLANET_GLYPHS[NUM_BODIES][8] = {
    {0x3C, 0x42, 0x81, 0x99, 0x99, 0x81, 0x42, 0x3C},  // Sun
    {0x66, 0x66, 0x3C, 0x66, 0x66, 0x3C, 0x18, 0x3C},  // Mercury
    {0x3C, 0x66, 0x66, 0x66, 0x3C, 0x18, 0x7E, 0x18},  // Venus
    {0x3C, 0x42, 0x81, 0xAB, 0xD5, 0x81, 0x42, 0x3C},  // Earth
    {0x00, 0x1E, 0x0E, 0x1A, 0x78, 0xCC, 0xCC, 0x78},  // Mars
    {0x32, 0x4A, 0x0A, 0x12, 0x22, 0x7F, 0x02, 0x02},  // Jupiter
    {0xE0, 0x40, 0x58, 0x64, 0x44, 0x48, 0x4A, 0x44},  // Saturn
    {0x10, 0x38, 0x54, 0x10, 0x38, 0x44, 0x44, 0x38},  // Uranus
    {0x92, 0x92, 0x54, 0x38, 0x10, 0x7C, 0x10, 0x10},  // Neptune
    {0x70, 0x48, 0x48, 0x70, 0x40, 0x40, 0x48, 0x78},  // Pluto
    {0x70, 0x28, 0x14, 0x14, 0x14, 0x14, 0x28, 0x70},  // Moon
};

void CPlanetPainter::DrawGlyph(CDC* pDC, int body, int x, int y, int style) const
{
    if (body < 0 || body >= NUM_BODIES)
        return;
    const COLORREF colour = m_calc.PlanetColor(body);
    switch (style)
    {
    case GLYPH_LARGE:
    case GLYPH_SMALL:
    {
        const int scale = style == GLYPH_LARGE ? 2 : 1;
        const int origin = style == GLYPH_LARGE ? 9 : 4;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
            {
                if (!(PLANET_GLYPHS[body][row] & (0x80 >> col)))
                    continue;
                const int px = x - origin + scale * col;
                const int py = y - origin + scale * row;
                for (int j = 0; j < scale; ++j)
                    for (int i = 0; i < scale; ++i)
                        pDC->SetPixelV(px + i, py + j, colour);
            }
        break;
    }
    case GLYPH_DOT:
    {
        CBrush brush(colour);
        CPen pen(PS_SOLID, 1, colour);
        CSaveDC keep(*pDC);
        pDC->SelectObject(&pen);
        pDC->SelectObject(&brush);
        pDC->Ellipse(x - 3, y - 3, x + 3, y + 3);
        break;
    }
    default: break;
    }
}

CMoonPanelPlaces PlaceMoonPanel(int paneWidth, CSize caption)
{
    CMoonPanelPlaces places{CPoint(MOON_CAPTION_X, MOON_CAPTION_Y), CPoint(MOON_DST_X, MOON_DST_Y)};
    if (paneWidth <= 0 || MOON_CAPTION_X + caption.cx + MOON_PANEL_GAP <= paneWidth)
        return places;
    const int besidePicture = MOON_PICTURE_X + MOON_PICTURE_SIZE + MOON_PANEL_GAP;
    const int nearer = paneWidth - MOON_PANEL_GAP - static_cast<int>(caption.cx);
    if (nearer >= besidePicture)
    {
        places.caption.x = nearer;
        return places;
    }
    places.caption = CPoint(MOON_PICTURE_X, MOON_PANE_MIN_HEIGHT);
    places.note.y = std::max(MOON_DST_Y, static_cast<int>(places.caption.y + caption.cy + MOON_PANEL_GAP / 2));
    return places;
}

namespace {

// The note's box: from its place to the pane's right edge less the gap (without a known width,
// as wide as the note).
CRect NoteBox(CDC& dc, const CMoonPanelPlaces& places, int paneWidth, const CString& note)
{
    const int right =
        paneWidth > 0 ? paneWidth - MOON_PANEL_GAP : places.note.x + static_cast<int>(dc.GetTextExtent(note).cx);
    CRect box(places.note.x, places.note.y, std::max(right, static_cast<int>(places.note.x)), places.note.y);
    dc.DrawText(note, &box, NOTE_FORMAT | DT_CALCRECT);
    return box;
}

}  // namespace

int MoonPanelHeight(int paneWidth)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CString caption(LaGetStr("Moon phase"));
    const CString note(LaGetStr("Day light saving ON"));
    const CMoonPanelPlaces places = PlaceMoonPanel(paneWidth, dc.GetTextExtent(caption));
    return NoteBox(dc, places, paneWidth, note).bottom + MOON_PANEL_GAP / 2;
}

void CPlanetPainter::DrawMoonPanel(CDC* pDC, CSkyState sky, int paneWidth) const
{
    COffscreenDC dc(pDC);
    dc.SetTextColor(RGB(255, 255, 255));
    const double f = MoonPhaseFraction(sky.m_dRA[BODY_MOON], sky.m_dRA[BODY_SUN]);
    CPoint topLeft(MOON_PICTURE_X, MOON_PICTURE_Y);
    CMoonPhaseImage(IDB_MOON, IDB_MOON, &dc, &topLeft, f);
    const CString caption(LaGetStr("Moon phase"));
    const CMoonPanelPlaces places = PlaceMoonPanel(paneWidth, dc.GetTextExtent(caption));
    dc.TextOut(places.caption.x, places.caption.y, caption);
    if (sky.m_nDST != 1)
        return;
    const CString note(LaGetStr("Day light saving ON"));
    CRect box = NoteBox(dc, places, paneWidth, note);
    dc.DrawText(note, &box, NOTE_FORMAT);
}
