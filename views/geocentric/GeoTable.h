#pragma once
// The geocentric data table: each body's right ascension, declination, distance and zodiac
// sign. CGeoDaten paints it.

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/PlanetPainter.h"

// The bodies of the table in row order (Earth and Pluto have no row).
inline constexpr int GEO_TABLE_BODIES[] = {BODY_SUN,    BODY_MERCURY, BODY_VENUS,   BODY_MARS, BODY_JUPITER,
                                           BODY_SATURN, BODY_URANUS,  BODY_NEPTUNE, BODY_MOON};

// Positions of the table, in pixels, for the large or the small layout.
struct CGeoTableLayout
{
    int headerTop;
    int firstRowTop;
    int pitch;
    int glyphX;
    int nameX;
    int raX;
    int decX;
    int distanceX;
    int distanceHeaderX;
    int zodiacX;
    int zodiacDegreesX;
    int footerTop;
};
const CGeoTableLayout& GeoTableLayout(int smallMode);

// Font height: 13 for Russian, Czech and Arabic and in the small layout, else 15.
int GeoTableFontHeight(unsigned short langId, int smallMode);

// The distance text of a body: the Moon in miles ("%0.0f MI" of km / 1.609), the others in AU
// with four decimals below 10 AU and three from there on.
CString GeoDistanceText(int body, double distance);
// The zodiac sign of a right ascension (hours) and the degrees into it with two-digit degrees.
void GeoZodiacTexts(const CAstroCalc& calc, double ra, CString& sign, CString& degrees);

// Draws the table into `dc` (the pane's off-screen context) with `font` selected for the
// texts; the copyright line ends 10 pixels before `tableWidth`.
void DrawGeoTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, int tableWidth,
                  const CPlanetPainter& painter, const CAstroCalc& calc);
