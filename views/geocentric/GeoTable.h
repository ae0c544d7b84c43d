#pragma once
// The geocentric data table: each body's right ascension, declination, distance and zodiac
// sign. CGeoDaten paints it.

#include <iterator>

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/PlanetPainter.h"
#include "views/common/TableFit.h"

// The bodies of the table in row order (Earth and Pluto have no row).
inline constexpr int GEO_TABLE_BODIES[] = {BODY_SUN,    BODY_MERCURY, BODY_VENUS,   BODY_MARS, BODY_JUPITER,
                                           BODY_SATURN, BODY_URANUS,  BODY_NEPTUNE, BODY_MOON};
// Room below the footer line.
inline constexpr int GEO_TABLE_BOTTOM_MARGIN = 2;
// Room right of the copyright line.
inline constexpr int GEO_TABLE_RIGHT_MARGIN = 10;

// Rows of the table, in pixels, for the large or the small layout.
struct CGeoTableRows
{
    int headerTop;
    int firstRowTop;
    int pitch;
    int footerTop;
};
const CGeoTableRows& GeoTableRows(int smallMode);

// Where the table draws, in pixels from the pane's left edge: the layout's columns, each moved
// right where the texts of the current language need it. The zodiac column's header spans its
// degrees too.
struct CGeoTablePlaces
{
    int glyphX;
    CTableColumn name;
    CTableColumn ra;
    CTableColumn dec;
    CTableColumn distance;
    CTableColumn zodiac;
    CTableColumn zodiacDegrees;
    int creditX;      // the translator credit line's left edge
    int footerWidth;  // what the credit and the copyright line need side by side, with margins
    int gap;          // between neighbouring texts and right of the last
};
// The columns placed for the font selected into `dc`.
CGeoTablePlaces PlaceGeoTable(CDC& dc, int smallMode, const CAstroCalc& calc);
// The pane width the placed table needs.
int GeoTableWidth(const CGeoTablePlaces& places);
// The same, measured in the font the pane makes for `langId`, in the current language.
int MeasureGeoTableWidth(int smallMode, unsigned short langId);
// The lowest pane that shows the footer line whole, in the font the pane makes for `langId`.
int GeoTableHeight(int smallMode, unsigned short langId);

// Font height: 13 for Russian, Czech and Arabic and in the small layout, else 15.
int GeoTableFontHeight(unsigned short langId, int smallMode);

// The distance text of a body: the Moon in miles ("%0.0f MI" of km / 1.609), the others in AU
// with four decimals below 10 AU and three from there on.
CString GeoDistanceText(int body, double distance);
// The zodiac sign of a right ascension (hours) and the degrees into it with two-digit degrees.
void GeoZodiacTexts(const CAstroCalc& calc, double ra, CString& sign, CString& degrees);

// Draws the table into `dc` (the pane's off-screen context) with `font` selected for the texts,
// at `places` (placed in that font); the copyright line ends 10 pixels before `tableWidth`.
void DrawGeoTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, int tableWidth,
                  const CPlanetPainter& painter, const CAstroCalc& calc, const CGeoTablePlaces& places);
// The same, placing the columns first.
void DrawGeoTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, int tableWidth,
                  const CPlanetPainter& painter, const CAstroCalc& calc);
