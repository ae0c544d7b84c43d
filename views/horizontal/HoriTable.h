#pragma once
// The horizontal data table: each body's azimuth, altitude and distance, the bodies above the
// horizon highlighted. CHoriDaten paints it.

#include <iterator>

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/PlanetPainter.h"
#include "views/common/TableFit.h"

// The bodies of the table in row order (Earth and Pluto have no row).
inline constexpr int HORI_TABLE_BODIES[] = {BODY_SUN,    BODY_MERCURY, BODY_VENUS,   BODY_MARS, BODY_JUPITER,
                                            BODY_SATURN, BODY_URANUS,  BODY_NEPTUNE, BODY_MOON};
inline constexpr int HORI_TABLE_HEADER_TOP = 5;
inline constexpr int HORI_TABLE_FIRST_ROW = 21;
inline constexpr int HORI_TABLE_PITCH = 15;
// The lowest pane that shows every row whole.
inline constexpr int HORI_TABLE_MIN_HEIGHT =
    HORI_TABLE_FIRST_ROW + static_cast<int>(std::size(HORI_TABLE_BODIES)) * HORI_TABLE_PITCH + 2;

// The table's columns: the large layout's, and a tighter set for the small layout's narrower
// pane, where the distance ends at the pane's right edge.
enum class HoriTableLayout
{
    Large,
    Small,
};
inline HoriTableLayout HoriTableLayoutOf(int smallMode)
{
    return smallMode == 1 ? HoriTableLayout::Small : HoriTableLayout::Large;
}

// Where the table draws, in pixels from the pane's left edge.
struct HoriTablePlaces
{
    int glyphX;
    CTableColumn name;
    CTableColumn azimuth;
    CTableColumn altitude;
    CTableColumn distance;
    int gap;  // between neighbouring texts and right of the last
};

// The columns as the layout places them, each moved right where the texts of the current
// language in the font selected into `dc` need it.
HoriTablePlaces PlaceHoriTable(CDC& dc, HoriTableLayout layout, const CAstroCalc& calc);
// The pane width the placed table needs: its rightmost text and the gap after it.
int HoriTableWidth(const HoriTablePlaces& places);

// The distance text of a body: the Moon in miles ("%0.0fMI" of km / 1.609), the others in AU.
CString HoriDistanceText(int body, double distance);
// The colour of a row's data columns: light yellow above the horizon, light grey otherwise.
COLORREF HoriRowColour(double altitude);

// Draws the table into `dc` (the pane's off-screen context) with `font` selected for the texts,
// at `places` (placed in that font).
void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc, const HoriTablePlaces& places);
// The same, placing the columns first.
void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc, HoriTableLayout layout = HoriTableLayout::Large);

// The pane width the table needs in the current language, measured in the font the pane makes
// for the user-interface language `langId`.
int MeasureHoriTableWidth(HoriTableLayout layout, unsigned short langId);
