#pragma once
// The rules of the horizontal sky pane that need no window: the disc's geometry, the sky
// colour, star classes and colours, the compass letters and the pane's own equatorial to
// horizontal conversion.

#include <array>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Colour.h"
#include "sky/SkyState.h"
#include "views/common/StarRules.h"

// The disc of a pane of width x height pixels: centre (cx, cy) and radius R, the disc 8 pixels
// inside the pane's nearer edges.
struct CDiscGeometry
{
    int cx;
    int cy;
    int R;
};
CDiscGeometry DiscGeometry(int width, int height);

// Level 0..144 of the sky fill for the Sun's altitude (degrees), and the fill colour.
int SkyLevel(double sunAltitude);
COLORREF SkyColour(double sunAltitude);

// The compass letters: translation key and the top-left corner of the text.
struct CCompassLabel
{
    const char* key;
    int x;
    int y;
};
std::array<CCompassLabel, 4> CompassLabels(const CDiscGeometry& disc, int eastWest);

// Equatorial to horizontal for one sky, as CAstroCalc::EquToHor computes it, with the place's
// terms worked out once. Azimuth from the south in [0, 360), degrees.
class CHoriConverter
{
public:
    explicit CHoriConverter(const CSkyState& sky);
    // Whether the point is above the horizon (altitude above 0); the altitude and azimuth are
    // written only then.
    bool ToHorizon(double ra, double sinDec, double cosDec, double tanDec, double& azimuth, double& altitude) const;
    bool ToHorizon(double ra, double dec, double& azimuth, double& altitude) const;
    // Both coordinates whatever the altitude.
    void Convert(double ra, double dec, double& azimuth, double& altitude) const;

private:
    double m_dLocalSidereal;  // hours: sidereal time less the longitude
    double m_dSinLat;
    double m_dCosLat;
};
