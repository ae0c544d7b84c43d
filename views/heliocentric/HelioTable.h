#pragma once
// The heliocentric data table: each planet's heliocentric longitude, latitude and, in the large
// layout, distance from the Sun. CHelioDaten paints it.

#include "platform/gdi/Gdi.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/PlanetPainter.h"

// The bodies of the table in row order: the planets Mercury to Neptune, the Earth among them.
inline constexpr int HELIO_TABLE_BODIES[] = {BODY_MERCURY, BODY_VENUS,  BODY_EARTH,  BODY_MARS,
                                             BODY_JUPITER, BODY_SATURN, BODY_URANUS, BODY_NEPTUNE};
inline constexpr int HELIO_TABLE_HEADER_TOP = 5;
inline constexpr int HELIO_TABLE_FIRST_ROW = 24;
inline constexpr int HELIO_TABLE_PITCH = 15;
inline constexpr COLORREF HELIO_TABLE_ROW_COLOUR = RGB(210, 210, 210);

// The distance from the Sun: six decimals below 10 AU, five from there on, no unit.
CString HelioDistanceText(double distance);

// Draws the table into `dc` (the pane's off-screen context) with `font` selected for the texts;
// a nonzero `smallMode` leaves the distance column out.
void DrawHelioTable(CDC& dc, CFont* font, const CSkyState& sky, int smallMode, const CPlanetPainter& painter,
                    const CAstroCalc& calc);
