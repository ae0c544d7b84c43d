#pragma once
// The rules of the printed pages that need no printer: the page values read from the device,
// the layout of each page, the printed star sizes and the table texts.

#include "platform/core/CString.h"

// The device values a page reads first, and what follows from them.
struct CPageFrame
{
    int horzSize = 0;    // millimetres of the printable width
    int vertSize = 0;    // millimetres of the printable height
    int logPixelsX = 0;  // device units per inch
    int logPixelsY = 0;
    double s = 0.0;  // print scale: device units per 1/96 inch
    int W = 0;       // printable width, device units
    int H = 0;       // printable height, device units
};
CPageFrame MakePageFrame(int horzSize, int vertSize, int logPixelsX, int logPixelsY);

// trunc(value), toward zero: every position on the pages.
inline int Trunc(double value)
{
    return static_cast<int>(value);
}

// Font heights (cell heights in device units) of the pages.
int TitleFontHeight(const CPageFrame& f);
int TextFontHeight(const CPageFrame& f);
int SmallFontHeight(const CPageFrame& f);

// The horizontal page: the disc and the table below it.
struct CHoriPageLayout
{
    int cx, cy;          // disc centre
    int R;               // disc radius
    int R2;              // radius of the 45-degree circle
    int T;               // top of the table box; the footer block's Y
    int firstRowOffset;  // device units below T + 10 s: 14.4 s
    int rowStep;         // trunc(15 s)
};
CHoriPageLayout HoriPageLayout(const CPageFrame& f);
// Where the horizontal page's right-hand compass word of `wordWidth` device units starts: 45 s
// left of the disc's right edge, or further left where the word is wider than 40 s, so that it
// ends 5 s inside the disc.
int HoriRightPointX(const CPageFrame& f, const CHoriPageLayout& l, int wordWidth);

// The geocentric page: the chart and the table box below it, the chart lower where the paper
// would not hold the whole box under it.
struct CGeoPageLayout
{
    int CW, CH;  // chart width and height
    int X0, Y0;  // chart corner
    int T, TB;   // top and bottom lines of the table box
    int XD;      // the box's divider; the footer block's X
};
CGeoPageLayout GeoPageLayout(const CPageFrame& f);

// The heliocentric page: the chart square, the table top and the print zoom.
struct CHelioPageLayout
{
    int D;       // side of the chart square
    int X0, Y0;  // its corner
    int R;       // half its side: the Sun stands at (X0 + R, Y0 + R)
    int T;       // top of the table box; the footer block's Y
    int Z;       // device units per AU
};
CHelioPageLayout HelioPageLayout(const CPageFrame& f, int zoom);
// Whether the circle of a planet at `distance` AU lies inside the chart square.
bool HelioOrbitFits(const CHelioPageLayout& layout, double distance);

// Whether the horizontal page prints a body's table row black (else grey): by night the rows of
// the bodies above the horizon, by day (the Sun above 0 degrees) the Sun's row alone.
bool HoriRowBlack(double sunAltitude, int body, double bodyAltitude);

// Radius of a printed star of magnitude `magnitude` at print scale s; a radius above 20
// device units prints as 5.
int PrintStarRadius(double magnitude, double s);

// The distance column of the geocentric table: the Moon's kilometres in miles (" 238906 MI"),
// the other bodies in AU.
CString GeoPageDistanceText(int body, double distance);
// The degrees into a zodiac sign as the geocentric table prints them: the style-0 angle text
// without its first character, at most 13 characters.
CString GeoPageSignDegrees(const CString& unsignedAngle);
// The distance column of the heliocentric table.
CString HelioPageDistanceText(double distance);
