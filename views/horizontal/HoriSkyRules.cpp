#include "views/horizontal/HoriSkyRules.h"

#include <algorithm>
#include <cmath>

#include "astro/Coordinates.h"

CDiscGeometry DiscGeometry(int width, int height)
{
    // Sized to the height, unless the pane is narrower than high: then to the width.
    return {width / 2, (height - 20) / 2 + 10, std::min(height, width) / 2 - 8};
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

std::array<CCompassLabel, 4> CompassLabels(const CDiscGeometry& d, int eastWest)
{
    const CCompassLabel north{"N", d.cx - 4, d.cy + 2 - d.R};
    const CCompassLabel south{"S", d.cx - 4, d.cy + d.R - 18};
    if (eastWest == 1)
        return {CCompassLabel{"W", d.cx + 2 - d.R, d.cy - 8}, CCompassLabel{"E", d.cx + d.R - 10, d.cy - 8}, north,
                south};
    return {CCompassLabel{"E", d.cx + 2 - d.R, d.cy - 8}, CCompassLabel{"W", d.cx + d.R - 16, d.cy - 8}, north, south};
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
