#pragma once
// CStarPlacement: the catalogue's stars on the horizon disc of one sky. Stars do not move on
// the sphere, so each star's direction (a unit vector in the catalogue's equatorial frame) is
// worked out once and kept until the catalogue is filled again or its magnitude limit set; a
// sky is then one rotation per star, and a star above the horizon needs a short series for its
// zenith distance and a square root or two for its point instead of the sines, cosines, arc
// tangent and tangent of the plain transformation (EquToHor, then ProjectHorizon).
//
// Every star lands on the pixel of the plain transformation unless an exact value sits on a
// pixel boundary (an offset within about 1e-12 pixel of a whole number, or the altitude's sine
// within about 1e-15 of 0), where the last bit of the rounding decides.

#include <vector>

#include "catalog/SkyCatalog.h"
#include "sky/SkyState.h"

// asin(s) in radians for 0 <= s <= 0.5 from its Taylor series of 20 terms; the first term left
// out is below 1e-14.
double ArcSineSeries(double s);
// The zenith distance in degrees of a star whose altitude has the sine w (0 < w <= 1), from the
// series: within 1e-12 degrees of the library's arc sine.
double QuickZenithDistance(double w);

class CStarPlacement
{
public:
    // Places the stars a sky pane draws (those shown at the magnitude limit and those the
    // figures join) for the sidereal time, longitude and latitude of `sky` on the disc of
    // centre (centreX, centreY) and radius `radius`, with the east-west factor `eastWest`
    // (1 or -1). For each placed star i: above[i] is 1 when it stands above the horizon, and
    // (x[i], y[i]) its point, else (OFF_DISC, OFF_DISC). Entries of other stars are left alone.
    // The arrays hold MAX_STARS entries.
    void Place(const CSkyCatalog& catalog, const CSkyState& sky, int centreX, int centreY, int radius, int eastWest,
               int* x, int* y, int* above);

    // The stars placed, in catalogue order (valid after Place).
    const std::vector<int>& Stars() const { return m_nStars; }

private:
    void Prepare(const CSkyCatalog& catalog);

    const CSkyCatalog* m_pCatalog = nullptr;
    int m_nGeneration = -1;
    int m_nCount = -1;
    std::vector<int> m_nStars;
    std::vector<double> m_dX;  // cos(dec) cos(ra)
    std::vector<double> m_dY;  // cos(dec) sin(ra)
    std::vector<double> m_dZ;  // sin(dec)
};
