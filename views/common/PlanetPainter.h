#pragma once
// CPlanetPainter: the glyphs of the Sun, the Moon and the planets, and the Moon panel.

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"

// Glyph styles (the values of Preferences PLANETMODE).
inline constexpr int GLYPH_LARGE = 0;  // each cell a 2 x 2 block
inline constexpr int GLYPH_SMALL = 1;  // one pixel per cell
inline constexpr int GLYPH_DOT = 2;    // a small filled disc
// Every style stays within 9 pixels left of and above its point and 6 right of and below it; an
// area of GLYPH_REACH pixels each way holds any glyph.
inline constexpr int GLYPH_REACH = 10;

// The 8 x 8 pattern of each body, one byte per row from the top, column 0 the high bit.
extern const unsigned char PLANET_GLYPHS[NUM_BODIES][8];

// Where the Moon panel puts its parts, in pane pixels.
inline constexpr int MOON_PICTURE_X = 10;
inline constexpr int MOON_PICTURE_Y = 10;
inline constexpr int MOON_CAPTION_X = 160;
inline constexpr int MOON_CAPTION_Y = 10;
inline constexpr int MOON_DST_X = 10;
inline constexpr int MOON_DST_Y = 152;
inline constexpr int MOON_PICTURE_SIZE = 120;
// Room the panel keeps between its parts and inside the pane's edges, pixels.
inline constexpr int MOON_PANEL_GAP = 4;
// The lowest and the narrowest Moon pane that shows the whole picture, pixels.
inline constexpr int MOON_PANE_MIN_HEIGHT = MOON_PICTURE_Y + MOON_PICTURE_SIZE + MOON_PANEL_GAP;
inline constexpr int MOON_PANE_MIN_WIDTH = MOON_PICTURE_X + MOON_PICTURE_SIZE + MOON_PANEL_GAP;

// Where the Moon panel puts its caption and its summer-time note in a pane `paneWidth` pixels
// wide (0: not known), for a caption of the size given. The caption stands at its own place
// right of the picture where it ends inside the pane, else nearer the picture, else under it;
// the note stands at its own place, or under a caption that took the room above it, and breaks
// into lines between its words where it is wider than the pane.
struct CMoonPanelPlaces
{
    CPoint caption;
    CPoint note;
};
CMoonPanelPlaces PlaceMoonPanel(int paneWidth, CSize caption);
// The lowest pane `paneWidth` wide that shows the caption and the note whole, in the current
// language and the panel's font.
int MoonPanelHeight(int paneWidth);

class CPlanetPainter
{
public:
    CPlanetPainter() = default;
    virtual ~CPlanetPainter() = default;

    // The glyph of `body` (0..10) around (x, y) in the body's colour; nothing for another style
    // or body index.
    void DrawGlyph(CDC* pDC, int body, int x, int y, int style) const;

    // The whole Moon pane: the shaded picture, "Moon phase" and, while summer time is in
    // force, "Day light saving ON", placed for a pane `paneWidth` pixels wide (0: not known).
    void DrawMoonPanel(CDC* pDC, CSkyState sky, int paneWidth = 0) const;

private:
    CAstroCalc m_calc;
};
