#include "sky/StarPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/Coordinates.h"
#include "sky/AstroCalc.h"

namespace {

// Taylor coefficients of the arc sine: asin(s) = sum of ARCSINE[n] s^(2n+1).
constexpr int ARCSINE_TERMS = 20;
constexpr std::array<double, ARCSINE_TERMS> ArcSineCoefficients()
{
    std::array<double, ARCSINE_TERMS> a{};
    double central = 1.0;  // (2n)! / (4^n (n!)^2)
    for (int n = 0; n < ARCSINE_TERMS; ++n)
    {
        if (n > 0)
            central *= (2.0 * n - 1) / (2.0 * n);
        a[static_cast<std::size_t>(n)] = central / (2 * n + 1);
    }
    return a;
}
constexpr std::array<double, ARCSINE_TERMS> ARCSINE = ArcSineCoefficients();

}  // namespace

// The terms are paired so that they do not wait on each other (Estrin's scheme).
double ArcSineSeries(double s)
{
    std::array<double, ARCSINE_TERMS> t = ARCSINE;
    double power = s * s;
    for (int n = ARCSINE_TERMS; n > 1; n = (n + 1) / 2)
    {
        for (int k = 0; 2 * k < n; ++k)
        {
            const auto low = static_cast<std::size_t>(2 * k);
            t[static_cast<std::size_t>(k)] = 2 * k + 1 < n ? t[low] + t[low + 1] * power : t[low];
        }
        power *= power;
    }
    return s * t[0];
}

// The library's tables leave the cache between two frames (the pictures' fills pass through
// it); the series needs none.
double QuickZenithDistance(double w)
{
    constexpr double HALF_PI = 1.5707963267948966;
    const double altitude = w <= 0.5 ? ArcSineSeries(w) : HALF_PI - 2 * ArcSineSeries(std::sqrt((1 - w) / 2));
    return 90 - RadToDeg(altitude);
}

namespace {

// Whether a disc offset lies so near a whole pixel that the last digits of the zenith distance
// could decide its cut.
bool NearPixelEdge(double offset)
{
    constexpr double MARGIN = 1e-7;  // pixels; far above the quick arc sine's error
    const double fraction = std::fabs(offset - static_cast<double>(static_cast<long long>(offset)));
    return fraction < MARGIN || fraction > 1 - MARGIN;
}

}  // namespace

void CStarPlacement::Prepare(const CSkyCatalog& catalog)
{
    const int stars = std::clamp(catalog.m_nStars, 0, MAX_STARS);
    if (m_pCatalog == &catalog && m_nGeneration == catalog.m_nGeneration && m_nCount == stars)
        return;
    m_pCatalog = &catalog;
    m_nGeneration = catalog.m_nGeneration;
    m_nCount = stars;
    // The shown stars and the stars that figure lines join.
    std::vector<char> placed(static_cast<std::size_t>(stars), 0);
    for (int i = 0; i < stars; ++i)
        placed[static_cast<std::size_t>(i)] = catalog.m_bShown[i] == 1;
    const int rows = std::clamp(catalog.m_nFigureRows, 0, MAX_FIGURE_ROWS);
    for (int k = 0; k < rows; ++k)
        for (int l = 0; l < FIGURE_ROW_LEN; ++l)
        {
            const int star = catalog.m_nFigure[k][l];
            if (star > 0 && star < stars)
                placed[static_cast<std::size_t>(star)] = 1;
        }
    m_nStars.clear();
    m_dX.clear();
    m_dY.clear();
    m_dZ.clear();
    for (int i = 0; i < stars; ++i)
    {
        if (!placed[static_cast<std::size_t>(i)])
            continue;
        // Equatorial direction of the star.
        const double ra = HoursToRad(catalog.m_dRA[i]);
        const double dec = DegToRad(catalog.m_dDec[i]);
        m_nStars.push_back(i);
        m_dX.push_back(std::cos(dec) * std::cos(ra));
        m_dY.push_back(std::cos(dec) * std::sin(ra));
        m_dZ.push_back(std::sin(dec));
    }
}

void CStarPlacement::Place(const CSkyCatalog& catalog, const CSkyState& sky, int centreX, int centreY, int radius,
                           int eastWest, int* x, int* y, int* above)
{
    Prepare(catalog);
    const CAstroCalc calc;
    // The rotation of the sky: local sidereal time (the hour angle of RA 0) and latitude.
    const double lst = HoursToRad(sky.m_dSiderealTime - DegToHours(sky.m_dLongitude));
    const double sinL = std::sin(lst);
    const double cosL = std::cos(lst);
    const double sinPhi = std::sin(DegToRad(sky.m_dLatitude));
    const double cosPhi = std::cos(DegToRad(sky.m_dLatitude));
    const double scale = static_cast<double>(radius) / 90;
    const std::size_t count = m_nStars.size();
    for (std::size_t k = 0; k < count; ++k)
    {
        const int i = m_nStars[k];
        // Equatorial to horizontal: c = cos(dec) cos(H), u = cos(dec) sin(H) for the hour
        // angle H; w is the altitude's sine, and (u, v) points along the azimuth from the south.
        const double c = cosL * m_dX[k] + sinL * m_dY[k];
        const double w = sinPhi * m_dZ[k] + cosPhi * c;
        if (!(w > 0))
        {
            above[i] = 0;
            x[i] = y[i] = OFF_DISC;
            continue;
        }
        const double u = sinL * m_dX[k] - cosL * m_dY[k];
        const double v = sinPhi * c - cosPhi * m_dZ[k];
        const double rho = std::sqrt(u * u + v * v);
        above[i] = 1;
        if (eastWest == 1 || eastWest == -1)
        {
            // The direction turned half a circle, mirrored by the east-west factor. The quick
            // offsets from the zenith point stand unless one lies so near a pixel's edge that
            // the plain form (the library's arc sine, the direction's sine and cosine) decides.
            const double perUnit = rho > 0 ? QuickZenithDistance(std::min(w, 1.0)) * scale / rho : 0.0;
            const double quickX = -eastWest * u * perUnit;
            const double quickY = -v * perUnit;
            if (rho > 0 && !NearPixelEdge(quickX) && !NearPixelEdge(quickY))
            {
                DiscPoint(centreX, centreY, quickX, quickY, 1.0, x[i], y[i]);
                continue;
            }
            const double sinA = rho > 0 ? u / rho : 0.0;
            const double cosA = rho > 0 ? v / rho : 1.0;
            const double l = (90 - RadToDeg(std::asin(std::min(w, 1.0)))) * scale;
            DiscPoint(centreX, centreY, -eastWest * sinA, -cosA, l, x[i], y[i]);
        }
        else
        {
            const double altitude = RadToDeg(std::asin(std::min(w, 1.0)));
            double azimuth = RadToDeg(std::atan2(u, v));
            if (azimuth < 0.0)
                azimuth += 360.0;
            calc.ProjectHorizon(centreX, centreY, radius, azimuth, altitude, x[i], y[i], eastWest);
        }
    }
}
