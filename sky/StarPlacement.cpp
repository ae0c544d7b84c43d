#include "sky/StarPlacement.h"

#include <algorithm>
#include <cmath>

#include "astro/Coordinates.h"
#include "sky/AstroCalc.h"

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
        const double altitude = RadToDeg(std::asin(std::min(w, 1.0)));
        const double rho = std::sqrt(u * u + v * v);
        const double sinA = rho > 0 ? u / rho : 0.0;
        const double cosA = rho > 0 ? v / rho : 1.0;
        above[i] = 1;
        if (eastWest == 1 || eastWest == -1)
        {
            // The direction turned half a circle, mirrored by the east-west factor.
            DiscPoint(centreX, centreY, -eastWest * sinA, -cosA, (90 - altitude) * scale, x[i], y[i]);
        }
        else
        {
            double azimuth = RadToDeg(std::atan2(u, v));
            if (azimuth < 0.0)
                azimuth += 360.0;
            calc.ProjectHorizon(centreX, centreY, radius, azimuth, altitude, x[i], y[i], eastWest);
        }
    }
}
