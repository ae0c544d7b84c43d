#include "views/horizontal/HoriSkyRules.h"

#include <algorithm>
#include <cmath>

#include "astro/Coordinates.h"

CDiscGeometry DiscGeometry(int width, int height)
{
    return {width / 2, (height - 20) / 2 + 10, height / 2 - 8};
}

int SkyLevel(double sunAltitude)
{
    const double level = (sunAltitude + 12) * 12;
    if (!(level > 0))
        return 0;
    if (level >= 144)
        return 144;
    return static_cast<int>(level);
}

COLORREF SkyColour(double sunAltitude)
{
    const int v = SkyLevel(sunAltitude);
    return RGB(v / 4, v / 4, v);
}

int StarRadius(double magnitude, int paneWidth)
{
    if (magnitude >= 4.9 || magnitude <= -5.0)
        return 0;
    if (magnitude >= 3.0)
        return 1;
    if (magnitude >= 2.0)
        return 2;
    return paneWidth < 1200 ? 2 : 3;
}

COLORREF SpectralColour(const CString& spectrum)
{
    switch (spectrum.IsEmpty() ? '\0' : spectrum[0])
    {
    case 'B': return RGB(128, 128, 255);
    case 'A': return RGB(146, 255, 208);
    case 'F': return RGB(255, 255, 170);
    case 'G': return RGB(255, 255, 0);
    case 'K': return RGB(255, 225, 60);
    case 'M': return RGB(246, 116, 52);
    case 'O': return RGB(212, 52, 246);
    default: return RGB(255, 255, 255);
    }
}

COLORREF PixelStarColour(double magnitude, const CString& spectrum, int starColor)
{
    if (magnitude > 6.0)
        return RGB(170, 170, 170);
    if (magnitude > 5.5)
        return RGB(200, 200, 200);
    return starColor == 1 ? SpectralColour(spectrum) : RGB(255, 255, 255);
}

std::array<CCompassLabel, 4> CompassLabels(const CDiscGeometry& d, int eastWest)
{
    const CCompassLabel north{"N", d.cx - 4, d.cy + 2 - d.R};
    const CCompassLabel south{"S", d.cx - 4, d.cy + d.R - 18};
    if (eastWest == 1)
        return {CCompassLabel{"W", d.cx + 2 - d.R, d.cy - 8}, CCompassLabel{"E", d.cx + d.R - 10, d.cy - 8}, north,
                south};
    return {CCompassLabel{"E", d.cx + 2 - d.R, d.cy - 8}, CCompassLabel{"W", d.cx + d.R - 16, d.cy - 8}, north, south};
}

CString ConstellationOfDesignation(const CString& designation)
{
    CString abbreviation = designation.Right(3);
    abbreviation.Remove(' ');
    return abbreviation;
}

CHoriConverter::CHoriConverter(const CSkyState& sky)
    : m_dLocalSidereal(sky.m_dSiderealTime - DegToHours(sky.m_dLongitude)),
      m_dSinLat(std::sin(DegToRad(sky.m_dLatitude))),
      m_dCosLat(std::cos(DegToRad(sky.m_dLatitude)))
{}

// The operations and their order are those of EquatorialToHorizontal, so the results agree
// to the last bit.
bool CHoriConverter::ToHorizon(double ra, double sinDec, double cosDec, double tanDec, double& azimuth,
                               double& altitude) const
{
    const double h = HoursToRad(m_dLocalSidereal - ra);
    const double cosH = std::cos(h);
    const double arg = m_dSinLat * sinDec + cosH * (m_dCosLat * cosDec);
    if (!(arg > 0))
        return false;
    altitude = RadToDeg(std::asin(std::min(arg, 1.0)));
    azimuth = RadToDeg(std::atan2(std::sin(h), m_dSinLat * cosH - m_dCosLat * tanDec));
    if (azimuth < 0.0)
        azimuth += 360.0;
    return true;
}

bool CHoriConverter::ToHorizon(double ra, double dec, double& azimuth, double& altitude) const
{
    const double d = DegToRad(dec);
    return ToHorizon(ra, std::sin(d), std::cos(d), std::tan(d), azimuth, altitude);
}

void CHoriConverter::Convert(double ra, double dec, double& azimuth, double& altitude) const
{
    const double h = HoursToRad(m_dLocalSidereal - ra);
    const double d = DegToRad(dec);
    const double arg = m_dSinLat * std::sin(d) + std::cos(h) * (m_dCosLat * std::cos(d));
    altitude = RadToDeg(std::asin(std::clamp(arg, -1.0, 1.0)));
    azimuth = RadToDeg(std::atan2(std::sin(h), m_dSinLat * std::cos(h) - m_dCosLat * std::tan(d)));
    if (azimuth < 0.0)
        azimuth += 360.0;
}
