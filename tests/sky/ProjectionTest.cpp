#include "astro/Coordinates.h"
#include "sky/AstroCalc.h"

#include "sky/GlobalState.h"
#include "tests/sky/SkyTestSupport.h"

#include <cmath>

using ProjectionTest = SkyTest;

TEST_F(ProjectionTest, ProjectEquatorialTable)
{
    struct Case
    {
        const char* name;
        double ra, dec, width, height;
        int wantX, wantY;
    };
    const Case cases[] = {
        {"RA 0 on the right edge", 0.0, 0.0, 600, 300, 600, 150},
        {"RA 24 on the left edge", 24.0, 0.0, 600, 300, 0, 150},
        {"+45 on the top edge", 12.0, 45.0, 600, 300, 300, 0},
        {"-45 on the bottom edge", 6.0, -45.0, 600, 300, 450, 300},
        {"odd size truncates", 18.5, 10.0, 601, 301, 137, 117},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        int x = 0, y = 0;
        calc.ProjectEquatorial(c.ra, c.dec, x, y, c.width, c.height, 1);
        EXPECT_EQ(x, c.wantX) << c.name;
        EXPECT_EQ(y, c.wantY) << c.name;
    }
    int x = 0, y = 0;
    calc.ProjectEquatorial(6.0, 45.0, x, y, 600, 300, 0);
    EXPECT_EQ(x, 750);
    EXPECT_EQ(y, 300);
}

TEST_F(ProjectionTest, PolarToXYTable)
{
    struct Case
    {
        const char* name;
        double lon, dist, scale;
        int wantX, wantY;
    };
    const Case cases[] = {
        {"0 straight up", 0, 1, 50, 0, -50},    {"90 to the left", 90, 1, 50, -50, 0},
        {"180 down", 180, 1, 50, 0, 50},        {"270 to the right", 270, 1, 50, 50, 0},
        {"45 truncates", 45, 1, 100, -70, -70}, {"300 at 1.5 AU", 300, 1.5, 50, 64, -37},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        int x = 0, y = 0;
        calc.PolarToXY(c.lon, c.dist, c.scale, x, y);
        EXPECT_EQ(x, c.wantX) << c.name;
        EXPECT_EQ(y, c.wantY) << c.name;
    }
}

TEST_F(ProjectionTest, ProjectHorizonTable)
{
    struct Case
    {
        const char* name;
        int cx, cy;
        double radius, azimuth, altitude;
        int eastWest, wantX, wantY;
    };
    const Case cases[] = {
        {"south at the bottom", 200, 200, 180, 0, 0, 1, 200, 380},
        {"north at the top", 200, 200, 180, 180, 0, 1, 200, 20},
        {"west left", 200, 200, 180, 90, 0, 1, 20, 200},
        {"west right when mirrored", 200, 200, 180, 90, 0, -1, 380, 200},
        {"between", 200, 200, 180, 45, 30, 1, 116, 284},
        {"zenith at the centre", 200, 200, 180, 123, 90, 1, 200, 200},
        {"negative sum moves toward zero", -5, 10, 100, 90, 0, 1, -104, 10},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        int x = 0, y = 0;
        calc.ProjectHorizon(c.cx, c.cy, c.radius, c.azimuth, c.altitude, x, y, c.eastWest);
        EXPECT_EQ(x, c.wantX) << c.name;
        EXPECT_EQ(y, c.wantY) << c.name;
    }
    // Nothing undefined for absurd input: the point saturates.
    int x = 0, y = 0;
    calc.ProjectHorizon(0, 0, 1e300, 90, 0, x, y, 1);
    EXPECT_LE(x, std::numeric_limits<int>::min() + 1);
    calc.ProjectHorizon(0, 0, 100, std::nan(""), 0, x, y, 1);
    EXPECT_EQ(x, 0);
}

TEST_F(ProjectionTest, StarToDiscOnlyAboveTheHorizon)
{
    const CAstroCalc calc;
    CSkyState sky;
    sky.m_dSiderealTime = 6.0;
    sky.m_dLongitude = 0.0;
    sky.m_dLatitude = 0.0;
    const int savedEW = theState.m_nEW;
    theState.m_nEW = 1;
    int visible = -1, x = 0, y = 0;
    // On the meridian at the zenith: the centre.
    calc.StarToDisc(sky, 6.0, 0.0, 200, 200, 180, visible, x, y);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 200);
    // Six hours east of the meridian: exactly on the horizon, not shown.
    calc.StarToDisc(sky, 12.0, 0.0, 200, 200, 180, visible, x, y);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(x, OFF_DISC);
    EXPECT_EQ(y, OFF_DISC);
    // Below the horizon.
    calc.StarToDisc(sky, 18.0, 0.0, 200, 200, 180, visible, x, y);
    EXPECT_EQ(visible, 0);
    // Three hours west, declination 0: altitude 45 toward the west; the factor mirrors it.
    calc.StarToDisc(sky, 3.0, 0.0, 200, 200, 180, visible, x, y);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(x, 110);
    theState.m_nEW = -1;
    calc.StarToDisc(sky, 3.0, 0.0, 200, 200, 180, visible, x, y);
    EXPECT_EQ(x, 290);
    theState.m_nEW = savedEW;
}

TEST_F(ProjectionTest, EclipticDecAndColours)
{
    const CAstroCalc calc;
    EXPECT_NEAR(calc.EclipticDec(0.0, 23.44), 0.0, 1e-12);
    EXPECT_NEAR(calc.EclipticDec(12.0, 23.44), 0.0, 1e-12);
    EXPECT_NEAR(calc.EclipticDec(6.0, 23.44), 23.44, 1e-12);
    EXPECT_NEAR(calc.EclipticDec(18.0, 23.44), -23.44, 1e-12);
    EXPECT_NEAR(calc.EclipticDec(3.0, 23.44), 16.5746, 1e-4);

    EXPECT_EQ(calc.PlanetColor(BODY_SUN), RGB(255, 255, 0));
    EXPECT_EQ(calc.PlanetColor(BODY_MARS), RGB(200, 40, 40));
    EXPECT_EQ(calc.PlanetColor(BODY_URANUS), RGB(160, 120, 120));
    EXPECT_EQ(calc.PlanetColor(BODY_MOON), RGB(255, 255, 255));
    EXPECT_EQ(calc.PlanetColor(11), RGB(0, 0, 0));
    EXPECT_EQ(calc.PlanetColor(-1), RGB(0, 0, 0));
}

// The star placement shares the latitude's terms across calls; it must place every point
// exactly where the plain transformation and projection put it.
TEST_F(ProjectionTest, StarToDiscMatchesThePlainTransformation)
{
    const CAstroCalc calc;
    const int savedEW = theState.m_nEW;
    theState.m_nEW = 1;
    CSkyState sky;
    sky.m_dSiderealTime = 17.25;
    sky.m_dLongitude = -8.55;
    for (double latitude : {47.38, -33.9, 0.0, 89.9})
    {
        sky.m_dLatitude = latitude;
        for (double ra = 0.0; ra < 24.0; ra += 0.37)
        {
            for (double dec = -89.5; dec <= 89.5; dec += 3.1)
            {
                int visible = -1, x = 0, y = 0;
                calc.StarToDisc(sky, ra, dec, 300, 300, 280, visible, x, y);
                const CCoord2 hor = EquatorialToHorizontal(HourAngleAt(sky, ra), dec, latitude);
                int wantX = OFF_DISC, wantY = OFF_DISC;
                if (hor.y > 0)
                    calc.ProjectHorizon(300, 300, 280, hor.x, hor.y, wantX, wantY, theState.m_nEW);
                ASSERT_EQ(visible, hor.y > 0 ? 1 : 0) << ra << " " << dec << " " << latitude;
                ASSERT_EQ(x, wantX);
                ASSERT_EQ(y, wantY);
            }
        }
    }
    theState.m_nEW = savedEW;
}
