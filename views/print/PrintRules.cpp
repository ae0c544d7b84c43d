#include "views/print/PrintRules.h"

#include <algorithm>

#include "sky/SkyState.h"

namespace {

// Millimetres per inch.
constexpr double MM_PER_INCH = 25.4;
// The pages' layout unit: 1/96 inch.
constexpr double LAYOUT_UNITS_PER_INCH = 96.0;
// The horizontal page's rows start this far below T + 10 s, layout units: 90 device units at
// 600 dots per inch, and in proportion at any other resolution, so that the header's line stays
// clear of the first row.
constexpr double HORI_ROW_OFFSET = 14.4;
// Kilometres per mile, as the tables divide.
constexpr double KM_PER_MILE = 1.609;
// Characters kept of the degrees into a sign.
constexpr int SIGN_DEGREES_CHARS = 13;
// A printed star radius above this prints as SMALL_STAR_RADIUS.
constexpr int LARGEST_STAR_RADIUS = 20;
constexpr int SMALL_STAR_RADIUS = 5;

}  // namespace

CPageFrame MakePageFrame(int horzSize, int vertSize, int logPixelsX, int logPixelsY)
{
    CPageFrame f;
    f.horzSize = horzSize;
    f.vertSize = vertSize;
    f.logPixelsX = logPixelsX;
    f.logPixelsY = logPixelsY;
    f.s = logPixelsX / LAYOUT_UNITS_PER_INCH;
    // The integer product first, then the division in double precision.
    f.W = Trunc((horzSize * logPixelsX) / MM_PER_INCH);
    f.H = Trunc((vertSize * logPixelsY) / MM_PER_INCH);
    return f;
}

int TitleFontHeight(const CPageFrame& f)
{
    return f.logPixelsX * 28 / 100;
}

int TextFontHeight(const CPageFrame& f)
{
    return f.logPixelsX * 16 / 100;
}

int SmallFontHeight(const CPageFrame& f)
{
    return f.logPixelsX * 14 / 100;
}

CHoriPageLayout HoriPageLayout(const CPageFrame& f)
{
    const double s = f.s;
    // The printable width in device units, not rounded.
    const double wd = f.horzSize / MM_PER_INCH * f.logPixelsX;
    CHoriPageLayout l{};
    l.cx = Trunc(wd / 2);
    l.cy = Trunc(wd / 2 + 0.4 * f.logPixelsY);
    l.R = Trunc(f.horzSize / MM_PER_INCH * f.logPixelsY / 2 - 15 * s);
    l.R2 = l.R / 2;
    l.T = Trunc(wd + 0.4 * f.logPixelsY - 10 * s);
    l.firstRowOffset = Trunc(HORI_ROW_OFFSET * s);
    l.rowStep = Trunc(15 * s);
    return l;
}

int HoriRightPointX(const CPageFrame& f, const CHoriPageLayout& l, int wordWidth)
{
    return std::min(Trunc(l.cx + l.R - 45 * f.s), Trunc(l.cx + l.R - 5 * f.s) - wordWidth);
}

CGeoPageLayout GeoPageLayout(const CPageFrame& f)
{
    const double s = f.s;
    CGeoPageLayout l{};
    l.CW = Trunc(f.W - 60 * s);
    l.CH = Trunc(f.H / 1.5);
    l.X0 = Trunc(40 * s);
    l.Y0 = Trunc(80 * s);
    l.T = Trunc(l.CH + 15 * s + l.Y0);
    l.TB = Trunc(l.T + 178 * s);
    l.XD = Trunc(0.667 * l.CW);
    // On a paper too low for the table box under a chart two thirds of its height, the chart
    // gives up the room: the table's last rows and the footer stay on the paper.
    if (l.TB > f.H)
    {
        l.CH = std::max(0, Trunc(f.H - 178 * s - 15 * s - l.Y0));
        l.T = Trunc(l.CH + 15 * s + l.Y0);
        l.TB = Trunc(l.T + 178 * s);
    }
    return l;
}

CHelioPageLayout HelioPageLayout(const CPageFrame& f, int zoom)
{
    const double s = f.s;
    CHelioPageLayout l{};
    l.D = Trunc(f.W - 60 * s);
    l.X0 = Trunc(40 * s);
    l.Y0 = Trunc(80 * s);
    l.R = l.D / 2;
    l.T = Trunc(f.horzSize / MM_PER_INCH * f.logPixelsX + 0.5 * f.logPixelsY - 10 * s);
    l.Z = zoom * f.logPixelsX * 6 / 600;
    return l;
}

bool HelioOrbitFits(const CHelioPageLayout& layout, double distance)
{
    const double rho = layout.Z * distance;
    return Trunc(layout.R + rho) < layout.D;
}

bool HoriRowBlack(double sunAltitude, int body, double bodyAltitude)
{
    if (sunAltitude > 0)
        return body == BODY_SUN;
    return bodyAltitude > 0;
}

int PrintStarRadius(double magnitude, double s)
{
    double factor = 4.0;
    if (magnitude >= 4.9)
        factor = 0.8;
    else if (magnitude >= 4.0)
        factor = 1.0;
    else if (magnitude >= 3.0)
        factor = 1.3;
    else if (magnitude >= 2.0)
        factor = 1.6;
    else if (magnitude >= 1.0)
        factor = 2.5;
    else if (magnitude >= 0.0)
        factor = 2.8;
    else if (magnitude >= -1.0)
        factor = 3.2;
    else if (magnitude >= -2.0)
        factor = 3.8;
    const int radius = Trunc(s * factor);
    return radius > LARGEST_STAR_RADIUS ? SMALL_STAR_RADIUS : radius;
}

CString GeoPageDistanceText(int body, double distance)
{
    CString text;
    if (body == BODY_MOON)
        text.Format(" %0.0f MI", distance / KM_PER_MILE);
    else if (distance < 10.0)
        text.Format("%6.5f AU", distance);
    else
        text.Format("%6.4f AU", distance);
    return text;
}

CString GeoPageSignDegrees(const CString& unsignedAngle)
{
    const CString rest = unsignedAngle.Mid(1);
    // Count characters, not bytes: the degree sign takes two bytes.
    int chars = 0;
    for (int i = 0; i < rest.GetLength(); ++i)
    {
        const auto byte = static_cast<unsigned char>(rest[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        if (chars == SIGN_DEGREES_CHARS)
            return rest.Left(i);
        ++chars;
    }
    return rest;
}

CString HelioPageDistanceText(double distance)
{
    CString text;
    if (distance < 10.0)
        text.Format("%0.6f", distance);
    else
        text.Format("%0.5f", distance);
    return text;
}
