#pragma once
// The heliocentric data table: each planet's heliocentric longitude, latitude and distance from
// the Sun. CHelioDaten paints it.

#include <iterator>

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/PlanetPainter.h"
#include "views/common/TableFit.h"

// The bodies of the table in row order: the planets Mercury to Neptune, the Earth among them.
inline constexpr int HELIO_TABLE_BODIES[] = {BODY_MERCURY, BODY_VENUS,  BODY_EARTH,  BODY_MARS,
                                             BODY_JUPITER, BODY_SATURN, BODY_URANUS, BODY_NEPTUNE};
inline constexpr int HELIO_TABLE_HEADER_TOP = 5;
inline constexpr int HELIO_TABLE_FIRST_ROW = 24;
inline constexpr int HELIO_TABLE_PITCH = 15;
inline constexpr COLORREF HELIO_TABLE_ROW_COLOUR = RGB(210, 210, 210);
// The lowest pane that shows every row whole.
inline constexpr int HELIO_TABLE_MIN_HEIGHT =
    HELIO_TABLE_FIRST_ROW + static_cast<int>(std::size(HELIO_TABLE_BODIES)) * HELIO_TABLE_PITCH + 2;

// Where the table draws, in pixels from the pane's left edge: the same columns in both layouts,
// each moved right where the texts of the current language need it; the small layout leaves the
// distance out.
struct CHelioTablePlaces
{
    int glyphX;
    CTableColumn name;
    CTableColumn longitude;
    CTableColumn latitude;
    CTableColumn distance;  // without widths where it is left out
    bool withDistance;
    int gap;  // between neighbouring texts and right of the last
};
// The columns placed for the font selected into `dc`.
CHelioTablePlaces PlaceHelioTable(CDC& dc, int smallMode, const CAstroCalc& calc);
// The pane width the placed table needs.
int HelioTableWidth(const CHelioTablePlaces& places);
// The same, measured in the font the pane makes for `langId`, in the current language.
int MeasureHelioTableWidth(int smallMode, unsigned short langId);

// The distance from the Sun: six decimals below 10 AU, five from there on, no unit.
CString HelioDistanceText(double distance);

// Draws the table into `dc` (the pane's off-screen context) with `font` selected for the texts,
// at `places` (placed in that font).
void DrawHelioTable(CDC& dc, CFont* font, const CSkyState& sky, const CPlanetPainter& painter, const CAstroCalc& calc,
                    const CHelioTablePlaces& places);
// The same, placing the columns for the layout first.
void DrawHelioTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, const CPlanetPainter& painter,
                    const CAstroCalc& calc);
