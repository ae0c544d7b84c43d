#pragma once
// The horizontal data table: each body's azimuth, altitude and distance, the bodies above the
// horizon highlighted. CHoriDaten paints it.

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/PlanetPainter.h"

// The bodies of the table in row order (Earth and Pluto have no row).
inline constexpr int HORI_TABLE_BODIES[] = {BODY_SUN,    BODY_MERCURY, BODY_VENUS,   BODY_MARS, BODY_JUPITER,
                                            BODY_SATURN, BODY_URANUS,  BODY_NEPTUNE, BODY_MOON};
inline constexpr int HORI_TABLE_HEADER_TOP = 5;
inline constexpr int HORI_TABLE_FIRST_ROW = 21;
inline constexpr int HORI_TABLE_PITCH = 15;

// The table's columns: the large layout's, and a tighter set that keeps every column, the
// distance too, inside the small layout's 251-pixel pane.
enum class HoriTableLayout
{
    Large,
    Small,
};

// Where the table draws, in pixels from the pane's left edge.
struct HoriTableColumns
{
    int glyphX;
    int nameX;
    int azimuthHeaderX;
    int azimuthX;
    int altitudeHeaderX;
    int altitudeX;
    int distanceHeaderX;        // left edge (large) or right edge (small) of the header
    int distanceX;              // left edge (large) or right edge (small) of the values
    bool distanceRightAligned;  // small: the distance ends at the pane's edge, leading blanks left out
};
const HoriTableColumns& HoriTableColumnsOf(HoriTableLayout layout);

// The distance text of a body: the Moon in miles ("%0.0fMI" of km / 1.609), the others in AU.
CString HoriDistanceText(int body, double distance);
// The colour of a row's data columns: light yellow above the horizon, light grey otherwise.
COLORREF HoriRowColour(double altitude);

// Draws the table into `dc` (the pane's off-screen context) with `font` selected for the texts.
void DrawHoriTable(CDC& dc, CFont* font, const CSkyState& sky, int ns, const CPlanetPainter& painter,
                   const CAstroCalc& calc, HoriTableLayout layout = HoriTableLayout::Large);
