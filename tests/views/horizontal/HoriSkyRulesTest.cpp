// Rules of the horizontal sky pane without a window: disc, sky colour, star classes and
// colours, compass letters and the pane's own coordinate conversion.

#include "views/horizontal/HoriSkyRules.h"

#include <string>

#include "sky/AstroCalc.h"
#include "views/common/PaneTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(HoriSkyRules, DiscGeometryFitsThePane)
{
    struct Case
    {
        int w, h, cx, cy, r;
    };
    const Case cases[] = {
        {1600, 1000, 800, 500, 492},
        {1287, 700, 643, 350, 342},
        {100, 17, 50, 9, 0},
        {101, 21, 50, 10, 2},
        // Narrower than high: sized to the width, both horizon points inside.
        {300, 600, 150, 300, 142},
        {238, 900, 119, 450, 111},
    };
    for (const Case& c : cases)
    {
        const CDiscGeometry d = DiscGeometry(c.w, c.h);
        EXPECT_EQ(d.cx, c.cx) << c.w << "x" << c.h;
        EXPECT_EQ(d.cy, c.cy) << c.w << "x" << c.h;
        EXPECT_EQ(d.R, c.r) << c.w << "x" << c.h;
    }
}

TEST(HoriSkyRules, SkyColourFollowsTheSunsAltitude)
{
    struct Case
    {
        double altitude;
        COLORREF colour;
    };
    const Case cases[] = {
        {-90.0, RGB(0, 0, 0)},    {-12.0, RGB(0, 0, 0)},   {-11.9, RGB(0, 0, 1)},    {-6.0, RGB(18, 18, 72)},
        {-0.1, RGB(35, 35, 142)}, {0.0, RGB(36, 36, 144)}, {45.0, RGB(36, 36, 144)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkyColour(c.altitude), c.colour) << c.altitude;
}

TEST(HoriSkyRules, StarClassesByMagnitudeAndPaneWidth)
{
    struct Case
    {
        double magnitude;
        int width;
        int radius;
    };
    const Case cases[] = {
        {-1.4, 1199, 2}, {-1.4, 1200, 3}, {1.99, 1600, 3}, {2.0, 1600, 2},  {2.99, 1600, 2},  {3.0, 1600, 1},
        {4.89, 1600, 1}, {4.9, 1600, 0},  {6.5, 1600, 0},  {-5.0, 1600, 0}, {-4.99, 1600, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarRadius(c.magnitude, c.width), c.radius) << c.magnitude << " at " << c.width;
}

TEST(HoriSkyRules, StarColours)
{
    EXPECT_EQ(SpectralColour("B2V"), RGB(128, 128, 255));
    EXPECT_EQ(SpectralColour("A0"), RGB(146, 255, 208));
    EXPECT_EQ(SpectralColour("F5"), RGB(255, 255, 170));
    EXPECT_EQ(SpectralColour("G2V"), RGB(255, 255, 0));
    EXPECT_EQ(SpectralColour("K2III"), RGB(255, 225, 60));
    EXPECT_EQ(SpectralColour("M1"), RGB(246, 116, 52));
    EXPECT_EQ(SpectralColour("O9"), RGB(212, 52, 246));
    EXPECT_EQ(SpectralColour("k2"), RGB(255, 255, 255)) << "case-sensitive";
    EXPECT_EQ(SpectralColour(""), RGB(255, 255, 255));
    // Single-pixel stars: grey when faint, whatever the colour setting.
    EXPECT_EQ(PixelStarColour(5.0, "K2", 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelStarColour(5.0, "K2", 1), RGB(255, 225, 60));
    EXPECT_EQ(PixelStarColour(5.8, "K2", 1), RGB(200, 200, 200));
    EXPECT_EQ(PixelStarColour(6.2, "K2", 0), RGB(170, 170, 170));
}

TEST(HoriSkyRules, CompassLettersOnBothSides)
{
    const CDiscGeometry d{400, 300, 250};
    auto text = [](const std::array<CCompassLabel, 4>& labels) {
        std::string out;
        for (const CCompassLabel& l : labels)
            out += std::string(l.key) + "(" + std::to_string(l.x) + "," + std::to_string(l.y) + ")";
        return out;
    };
    EXPECT_EQ(text(CompassLabels(d, 1)), "W(152,292)E(640,292)N(396,52)S(396,532)");
    EXPECT_EQ(text(CompassLabels(d, -1)), "E(152,292)W(634,292)N(396,52)S(396,532)");
}

TEST(HoriSkyRules, ConstellationAbbreviation)
{
    EXPECT_EQ(ConstellationOfDesignation("43 Bet And"), CString("And"));
    EXPECT_EQ(ConstellationOfDesignation(" 53    Aqr"), CString("Aqr"));
    EXPECT_EQ(ConstellationOfDesignation("X Q"), CString("XQ"));
}

TEST(HoriSkyRules, ConversionAgreesWithTheSkyComputation)
{
    CSkyState sky;
    const CAstroCalc calc;
    const double places[][3] = {{12.3, 8.5, 47.4}, {3.1, -151.2, -33.9}, {23.9, 0.0, 0.0}, {7.7, 100.0, 89.9}};
    for (const auto& place : places)
    {
        sky.m_dSiderealTime = place[0];
        sky.m_dLongitude = place[1];
        sky.m_dLatitude = place[2];
        const CHoriConverter converter(sky);
        for (double ra = 0.0; ra < 24.0; ra += 1.7)
            for (double dec = -85.0; dec <= 85.0; dec += 8.5)
            {
                double wantAz = 0, wantAlt = 0, az = 0, alt = 0;
                calc.EquToHor(ra, dec, wantAz, wantAlt, sky);
                converter.Convert(ra, dec, az, alt);
                EXPECT_EQ(az, wantAz) << ra << " " << dec;
                EXPECT_EQ(alt, wantAlt) << ra << " " << dec;
                double az2 = -1, alt2 = -1;
                EXPECT_EQ(converter.ToHorizon(ra, dec, az2, alt2), wantAlt > 0) << ra << " " << dec;
                if (wantAlt > 0)
                {
                    EXPECT_EQ(az2, wantAz);
                    EXPECT_EQ(alt2, wantAlt);
                }
            }
    }
}

TEST(HoriSkyRules, AzimuthFromTheNorth)
{
    EXPECT_EQ(DisplayAzimuth(180.0, 1), 360.0);
    EXPECT_EQ(DisplayAzimuth(180.0, 0), 180.0);
    EXPECT_EQ(DisplayAzimuth(200.0, 1), 20.0);
    EXPECT_EQ(DisplayAzimuth(90.0, 1), 270.0);
}

}  // namespace
