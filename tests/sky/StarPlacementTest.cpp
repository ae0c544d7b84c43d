// The cached star placement against the plain transformation (EquatorialToHorizontal, then
// ProjectHorizon) over the whole catalogue, and what invalidates its cache.

#include "sky/StarPlacement.h"

#include "astro/Coordinates.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "tests/sky/SkyTestSupport.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace {

using StarPlacementTest = SkyTest;

struct Disc
{
    int cx, cy, radius;
};

// Whether a plain placement sits on a pixel boundary: an offset before its cut within 1e-9
// pixel of a whole number, or the altitude's sine within 1e-12 of 0.
bool OnABoundary(double altitudeSine, double azimuth, double altitude, const Disc& d, int eastWest)
{
    if (std::fabs(altitudeSine) < 1e-12)
        return true;
    const double g = (azimuth + 180) * eastWest;
    const double l = (90 - altitude) * (static_cast<double>(d.radius) / 90);
    const double dx = std::sin(g / DEG_PER_RAD) * l;
    const double dy = std::cos(g / DEG_PER_RAD) * l;
    return std::fabs(dx - std::round(dx)) < 1e-9 || std::fabs(dy - std::round(dy)) < 1e-9;
}

TEST_F(StarPlacementTest, EveryStarOnThePlainPixelButOnABoundary)
{
    CSkyCatalog& catalog = theState.m_catalog;
    catalog.Fill();
    catalog.SetMagnitudeLimit(99.0);
    const CAstroCalc calc;
    CStarPlacement placement;
    std::vector<int> x(MAX_STARS), y(MAX_STARS), above(MAX_STARS);
    long compared = 0;
    long differing = 0;
    CSkyState sky;
    sky.m_dLongitude = -8.55;
    for (const Disc& d : {Disc{300, 300, 280}, Disc{800, 500, 492}})
        for (int eastWest : {1, -1})
            for (double latitude : {47.37, -33.9, 0.0, 89.9, -90.0})
                for (double sidereal = 0.0; sidereal < 24.0; sidereal += 1.7)
                {
                    sky.m_dLatitude = latitude;
                    sky.m_dSiderealTime = sidereal;
                    placement.Place(catalog, sky, d.cx, d.cy, d.radius, eastWest, x.data(), y.data(), above.data());
                    ASSERT_EQ(static_cast<int>(placement.Stars().size()), catalog.m_nStars);
                    for (int i = 0; i < catalog.m_nStars; ++i)
                    {
                        const double ra = catalog.m_dRA[i], dec = catalog.m_dDec[i];
                        const CCoord2 hor = EquatorialToHorizontal(HourAngleAt(sky, ra), dec, latitude);
                        int wantX = OFF_DISC, wantY = OFF_DISC;
                        if (hor.y > 0)
                            calc.ProjectHorizon(d.cx, d.cy, d.radius, hor.x, hor.y, wantX, wantY, eastWest);
                        ++compared;
                        if (above[i] == (hor.y > 0 ? 1 : 0) && x[i] == wantX && y[i] == wantY)
                            continue;
                        ++differing;
                        EXPECT_TRUE(OnABoundary(std::sin(DegToRad(hor.y)), hor.x, hor.y, d, eastWest))
                            << "star " << i << " at latitude " << latitude << ", sidereal time " << sidereal
                            << ": placed at (" << x[i] << ", " << y[i] << "), plain (" << wantX << ", " << wantY << ")";
                    }
                }
    std::cout << "star placements compared: " << compared << ", on another pixel (boundary cases): " << differing
              << "\n";
    EXPECT_LT(differing * 10000, compared) << "boundary cases are rare";
}

// The series against the library's arc sine over its whole domain: [0, 0.5] for the series,
// (0, 1] for the zenith distance built on it, with the two ends and the seam at 0.5.
TEST(ArcSineSeries, WithinItsStatedErrorOfTheLibrary)
{
    constexpr int STEPS = 1000000;
    const double seam = 0.5;
    std::vector<double> sines = {
        seam, std::nextafter(seam, 0.0), std::nextafter(seam, 1.0), 1.0, std::nextafter(1.0, 0.0), 1e-300, 1e-8};
    for (int i = 1; i <= STEPS; ++i)
        sines.push_back(static_cast<double>(i) / STEPS);

    double worstSeries = 0, worstSeriesAt = 0;
    double worstZenith = 0, worstZenithAt = 0;
    for (const double w : sines)
    {
        if (w <= seam)
        {
            const double got = ArcSineSeries(w);
            ASSERT_TRUE(std::isfinite(got)) << w;
            if (const double error = std::fabs(got - std::asin(w)); error > worstSeries)
                worstSeries = error, worstSeriesAt = w;
        }
        const double got = QuickZenithDistance(w);
        ASSERT_TRUE(std::isfinite(got)) << w;
        if (const double error = std::fabs(got - (90 - RadToDeg(std::asin(w)))); error > worstZenith)
            worstZenith = error, worstZenithAt = w;
    }
    EXPECT_LT(worstSeries, 1e-14) << "radians, at s = " << worstSeriesAt;
    EXPECT_LT(worstZenith, 1e-12) << "degrees, at w = " << worstZenithAt;
    EXPECT_EQ(ArcSineSeries(0.0), 0.0);
}

TEST_F(StarPlacementTest, PlacesTheShownAndTheFigureStarsAfterEachLimit)
{
    CSkyCatalog& catalog = theState.m_catalog;
    catalog.Fill();
    CSkyState sky;
    sky.m_dSiderealTime = 6.0;
    sky.m_dLatitude = 47.37;
    CStarPlacement placement;
    constexpr int UNTOUCHED = 12345;
    std::vector<int> x(MAX_STARS), y(MAX_STARS), above(MAX_STARS);
    auto place = [&] {
        std::fill(x.begin(), x.end(), UNTOUCHED);
        placement.Place(catalog, sky, 300, 300, 280, 1, x.data(), y.data(), above.data());
    };
    auto isFigureStar = [&](int star) {
        for (int k = 0; k < catalog.m_nFigureRows; ++k)
            for (int l = 0; l < FIGURE_ROW_LEN; ++l)
                if (catalog.m_nFigure[k][l] == star)
                    return true;
        return false;
    };
    catalog.SetMagnitudeLimit(99.0);
    place();
    int faint = -1;
    for (int i = 1; i < catalog.m_nStars && faint < 0; ++i)
        if (catalog.m_dMag[i] > 6.0 && !isFigureStar(i))
            faint = i;
    ASSERT_GE(faint, 0);
    EXPECT_NE(x[faint], UNTOUCHED) << "placed while shown";

    catalog.SetMagnitudeLimit(4.0);
    place();
    EXPECT_EQ(x[faint], UNTOUCHED) << "the limit hides it: not placed";
    int hiddenFigureStar = -1;
    for (int k = 0; k < catalog.m_nFigureRows && hiddenFigureStar < 0; ++k)
        for (int l = 0; l < FIGURE_ROW_LEN; ++l)
        {
            const int star = catalog.m_nFigure[k][l];
            if (star > 0 && catalog.m_bShown[star] != 1)
            {
                hiddenFigureStar = star;
                break;
            }
        }
    ASSERT_GE(hiddenFigureStar, 0);
    EXPECT_NE(x[hiddenFigureStar], UNTOUCHED) << "figure lines join hidden stars too";

    catalog.SetMagnitudeLimit(99.0);
    place();
    EXPECT_NE(x[faint], UNTOUCHED) << "shown again after the next limit";
}

}  // namespace
