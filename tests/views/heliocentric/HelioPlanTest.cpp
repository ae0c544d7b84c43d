// The orbit plan on a canvas: the curves' points and Mercury's perihelion angle, the Sun,
// circles and glyphs at two zooms of a computed sky, which orbits and glyphs show by zoom and
// year, the daylight-saving line, and later frames of one plan matching a fresh drawing.

#include "views/heliocentric/HelioPlan.h"

#include <bit>
#include <cmath>
#include <functional>

#include "sky/GlobalState.h"
#include "platform/gdi/GdiQt.h"
#include "sky/SkyState.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;
constexpr int CX = W / 2;
constexpr int CY = H / 2;
constexpr COLORREF YELLOW = RGB(255, 255, 0);
constexpr COLORREF MERCURY_RED = RGB(255, 0, 0);

// Set pixels of a body's 8 x 8 glyph.
int GlyphPixels(int body)
{
    int count = 0;
    for (const unsigned char row : PLANET_GLYPHS[body])
        count += std::popcount(static_cast<unsigned>(row));
    return count;
}

class HelioPlanTest : public viewstest::ViewsTest
{
protected:
    // A plain sky: each planet at a round distance, longitudes 40 degrees apart.
    void SetUp() override
    {
        viewstest::ViewsTest::SetUp();
        const double distance[] = {0.0, 0.39, 0.72, 1.0, 1.52, 5.2, 9.5, 19.2, 30.1};
        for (int body = BODY_SUN; body <= BODY_NEPTUNE; ++body)
        {
            theSky.m_dHelioDist[body] = distance[body];
            theSky.m_dHelioLon[body] = 40.0 * body;
        }
        theSky.m_nYear = 2010;
        theSky.m_nMonth = 3;
        theSky.m_nDay = 15;
        theSky.m_nDST = 0;
        theState.m_nHelioZoom = 50;
        theState.m_nPlanetMode = 1;
    }

    std::unique_ptr<viewstest::Canvas> Draw(CHelioPlan& plan)
    {
        auto canvas = std::make_unique<viewstest::Canvas>(W, H);
        plan.DrawPlan(&canvas->dc, W, H);
        return canvas;
    }

    // Where the plan puts a body's glyph.
    CPoint GlyphPoint(int body) const
    {
        int x = 0;
        int y = 0;
        CAstroCalc().PolarToXY(theSky.m_dHelioLon[body], theSky.m_dHelioDist[body], theState.m_nHelioZoom, x, y);
        return {CX + x, CY + y};
    }
    static CRect GlyphBox(CPoint p) { return {p.x - 4, p.y - 4, p.x + 4, p.y + 4}; }
    // Orbit pixels within `radius` of the Sun, outside its glyph.
    static int OrbitPixelsWithin(const viewstest::Canvas& canvas, double radius)
    {
        const QImage image = canvas.Image();
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const double d = std::hypot(x - CX, y - CY);
                if (d > 6 && d < radius && GdiRgbToColor(image.pixel(x, y)) == HELIO_ORBIT_COLOUR)
                    ++count;
            }
        return count;
    }
};

TEST(HelioCurves, PointsOfMarsCurve)
{
    struct Case
    {
        std::size_t index;
        CPoint want;
    };
    // r = a (1 - e^2) / (1 + e cos(t - 286)); x = (r cos t - 0.017) 100 + 400, y = r sin t 100 + 300.
    const Case cases[] = {{0, CPoint(545, 300)},
                          {45, CPoint(398, 465)},
                          {90, CPoint(243, 300)},
                          {135, CPoint(398, 161)},
                          // sin 360 degrees in doubles is a hair below 0, and truncation keeps it.
                          {180, CPoint(545, 299)}};
    std::vector<CPoint> points;
    HelioCurvePoints(HelioMarsCurve(), 100.0, 400, 300, points);
    ASSERT_EQ(points.size(), 181u);
    for (const Case& c : cases)
        EXPECT_EQ(points[c.index], c.want) << c.index;
    HelioCurvePoints(HelioMercuryCurve(77.6), 50.0, 0, 0, points);
    EXPECT_EQ(points.size(), 37u);
}

TEST(HelioCurves, MercuryPerihelionAngleIsItsLongitudeOfPerihelion)
{
    // Meeus, Astronomical Algorithms, table 31.A: Mercury's longitude of the perihelion of the
    // date is 77.456119 + 1.5564775 T degrees (T in Julian centuries from J2000); passage 42
    // falls in March 2010, T = 0.102.
    EXPECT_EQ(HelioMercuryPassage(2010, 3, 15), 42);
    const double want = 77.456119 + 1.5564775 * 0.102;
    EXPECT_NEAR(HelioMercuryPerihelion(HelioMercuryPassage(2010, 3, 15)), want, 0.5) << "degrees";
    EXPECT_NEAR(HelioMercuryPerihelion(HelioMercuryPassage(1850, 6, 1)), 77.456119 + 1.5564775 * -1.5, 0.5)
        << "degrees";
}

TEST(HelioCurves, GlyphsAndCurvesByZoomAndYear)
{
    struct Case
    {
        int zoom;
        bool mercury, venus, earth, mars, jupiter;
    };
    const Case cases[] = {
        {250, true, true, true, true, true},    {50, true, true, true, true, true},
        {49, false, true, true, true, true},    {40, false, true, true, true, true},
        {39, false, false, true, true, true},   {15, false, false, true, true, true},
        {14, false, false, false, false, true}, {11, false, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(HelioGlyphShown(BODY_MERCURY, c.zoom), c.mercury) << c.zoom;
        EXPECT_EQ(HelioGlyphShown(BODY_VENUS, c.zoom), c.venus) << c.zoom;
        EXPECT_EQ(HelioGlyphShown(BODY_EARTH, c.zoom), c.earth) << c.zoom;
        EXPECT_EQ(HelioGlyphShown(BODY_MARS, c.zoom), c.mars) << c.zoom;
        EXPECT_EQ(HelioGlyphShown(BODY_JUPITER, c.zoom), c.jupiter) << c.zoom;
    }
    EXPECT_TRUE(HelioMercuryCurveShown(2399, 41));
    EXPECT_FALSE(HelioMercuryCurveShown(2399, 40));
    EXPECT_FALSE(HelioMercuryCurveShown(2400, 250));
    EXPECT_TRUE(HelioMarsCurveShown(1760));
    EXPECT_FALSE(HelioMarsCurveShown(2400));
}

TEST_F(HelioPlanTest, SunCirclesAndGlyphsOfAComputedSkyAtTwoZooms)
{
    theSky.m_nYear = 2010;
    theSky.m_nMonth = 3;
    theSky.m_nDay = 15;
    theSky.m_nHour = 12;
    theSky.m_nMinute = 0;
    theSky.m_dSecond = 0;
    CAstroCalc().ComputeSky(theSky);
    ASSERT_NEAR(theSky.m_dHelioDist[BODY_EARTH], 0.994, 0.01) << "AU in mid-March";
    for (const int zoom : {50, 240})
    {
        SCOPED_TRACE(zoom);
        theState.m_nHelioZoom = zoom;
        CHelioPlan plan;
        const auto canvas = Draw(plan);
        EXPECT_EQ(canvas->Count(YELLOW, GlyphBox(CPoint(CX, CY))), GlyphPixels(BODY_SUN)) << "the Sun at the centre";
        EXPECT_EQ(canvas->Pixel(0, 0), RGB(0, 0, 0)) << "the background";
        // The Earth's circle crosses the horizontal through the Sun at its distance.
        const int earth = static_cast<int>(zoom * theSky.m_dHelioDist[BODY_EARTH]);
        EXPECT_GT(canvas->Count(HELIO_ORBIT_COLOUR, CRect(CX + earth - 2, CY - 2, CX + earth + 2, CY + 2)), 0);
        EXPECT_GT(canvas->Count(HELIO_ORBIT_COLOUR, CRect(CX - earth - 2, CY - 2, CX - earth + 2, CY + 2)), 0);
        for (const int body : {BODY_MERCURY, BODY_VENUS, BODY_EARTH, BODY_MARS, BODY_JUPITER})
        {
            const CPoint p = GlyphPoint(body);
            if (p.x < 4 || p.y < 4 || p.x >= W - 4 || p.y >= H - 4)
                continue;  // beyond the pane at this zoom
            EXPECT_EQ(canvas->Count(CAstroCalc().PlanetColor(body), GlyphBox(p)), GlyphPixels(body)) << body;
        }
        if (zoom == 240)
        {
            EXPECT_EQ(canvas->Count(CAstroCalc().PlanetColor(BODY_JUPITER)), 0) << "Jupiter lies beyond the pane";
        }
    }
}

TEST_F(HelioPlanTest, MercuryCurveAndGlyphByZoom)
{
    struct Case
    {
        int zoom;
        bool curve;
        bool glyph;
    };
    const Case cases[] = {{50, true, true}, {49, true, false}, {41, true, false}, {40, false, false}};
    for (const Case& c : cases)
    {
        theState.m_nHelioZoom = c.zoom;
        CHelioPlan plan;
        const auto canvas = Draw(plan);
        // Inside 0.6 AU only Mercury's curve is drawn (Venus' circle lies at 0.72 AU).
        EXPECT_EQ(OrbitPixelsWithin(*canvas, 0.6 * c.zoom) > 0, c.curve) << c.zoom;
        EXPECT_EQ(canvas->Count(MERCURY_RED), c.glyph ? GlyphPixels(BODY_MERCURY) : 0) << c.zoom;
    }
}

TEST_F(HelioPlanTest, NoCurvesFromTheYear2400)
{
    struct Case
    {
        int year;
        bool curves;
    };
    for (const Case& c : {Case{2399, true}, Case{2400, false}})
    {
        theSky.m_nYear = c.year;
        CHelioPlan plan;
        const auto canvas = Draw(plan);
        EXPECT_EQ(OrbitPixelsWithin(*canvas, 0.6 * 50) > 0, c.curves) << c.year << ": Mercury";
        // Mars' curve runs between 1.3 and 1.7 AU; no circle stands there.
        const int marsBand = OrbitPixelsWithin(*canvas, 1.75 * 50) - OrbitPixelsWithin(*canvas, 1.25 * 50);
        EXPECT_EQ(marsBand > 0, c.curves) << c.year << ": Mars";
        EXPECT_EQ(canvas->Count(CAstroCalc().PlanetColor(BODY_MARS)), GlyphPixels(BODY_MARS)) << "glyphs stay";
    }
}

TEST_F(HelioPlanTest, AnOuterCircleHoldingThePaneFillsWhatWasDrawnBeforeIt)
{
    // Drawn from Neptune inwards: Uranus' small circle, then Jupiter's circle round the whole
    // pane, whose black inside covers it; the Earth's circle comes after and shows.
    theState.m_nHelioZoom = 240;
    theSky.m_dHelioDist[BODY_URANUS] = 0.5;
    CHelioPlan plan;
    const auto canvas = Draw(plan);
    const int uranus = static_cast<int>(240 * 0.5);
    EXPECT_EQ(canvas->Count(HELIO_ORBIT_COLOUR, CRect(CX + uranus - 2, CY - 2, CX + uranus + 2, CY + 2)), 0);
    EXPECT_GT(canvas->Count(HELIO_ORBIT_COLOUR, CRect(CX + 240 - 2, CY - 2, CX + 240 + 2, CY + 2)), 0);
}

TEST_F(HelioPlanTest, DaylightSavingLineAndFootTexts)
{
    const CRect dstLine(10, 12, 300, 28);
    const CRect foot(0, H - 16, W, H);
    for (const int dst : {0, 1})
    {
        theSky.m_nDST = dst;
        CHelioPlan plan;
        const auto canvas = Draw(plan);
        EXPECT_EQ(canvas->Count(HELIO_TEXT_COLOUR, dstLine) > 0, dst == 1) << dst;
        EXPECT_GT(canvas->Count(HELIO_TEXT_COLOUR, foot), 50) << "credit and copyright lines";
    }
}

// In a plan too narrow for the credit and the copyright line side by side, the copyright line
// stands a line above the credit; in a wide one both share the foot line.
TEST_F(HelioPlanTest, NarrowPlanPutsTheCopyrightAboveTheCredit)
{
    for (const int width : {240, W})
    {
        SCOPED_TRACE(width);
        viewstest::Canvas canvas(width, H);
        CHelioPlan plan;
        plan.DrawPlan(&canvas.dc, width, H);
        const CRect foot(0, H - 16, width, H);
        const CRect above(0, H - 32, width, H - 16);
        EXPECT_GT(canvas.Count(HELIO_TEXT_COLOUR, foot), 50) << "the credit";
        EXPECT_EQ(canvas.Count(HELIO_TEXT_COLOUR, above) > 50, width == 240) << "the copyright line above";
    }
}

// The copyright line stands on the credit's row while the credit ends five pixels before it:
// with a credit of 100 pixels, from a plan 295 wide; a line higher in one a pixel narrower.
TEST(HelioCopyright, EdgesOfItsRow)
{
    struct Case
    {
        int width;
        int copyrightWidth;
        int x;
        bool above;
    };
    for (const Case c :
         {Case{295, 150, 110, false}, Case{294, 150, 109, true}, Case{315, 200, 110, false}, Case{314, 200, 109, true}})
    {
        const CHelioCopyrightPlace place = PlaceHelioCopyright(c.width, 100, c.copyrightWidth);
        EXPECT_EQ(place.x, c.x) << c.width << ", " << c.copyrightWidth;
        EXPECT_EQ(place.above, c.above) << c.width << ", " << c.copyrightWidth;
    }
}

TEST_F(HelioPlanTest, LaterFramesMatchAFreshDrawing)
{
    // One plan draws a run of changes; each frame must equal what a new plan draws.
    CHelioPlan plan;
    Draw(plan);
    const std::function<void()> changes[] = {
        [] { theSky.m_dHelioLon[BODY_EARTH] += 30; },
        [] { theSky.m_nDST = 1; },
        [] {
            theSky.m_nDST = 0;
            theSky.m_dHelioLon[BODY_VENUS] += 90;
        },
        [] { theSky.m_dHelioDist[BODY_VENUS] = 0.73; },
        [] { theState.m_nHelioZoom = 240; },
        [] { theSky.m_dHelioLon[BODY_MERCURY] = 270; },
        [] { theState.m_nPlanetMode = 0; },
        [] { theSky.m_nMonth = 9; },    // another passage of Mercury
        [] { theSky.m_nYear = 1850; },  // a passage whose perihelion lies 2.5 degrees back, same zoom
        [] { theSky.m_nYear = 2400; },  // no curves
    };
    int step = 0;
    for (const auto& change : changes)
    {
        change();
        const auto reused = Draw(plan);
        CHelioPlan fresh;
        const auto expected = Draw(fresh);
        EXPECT_TRUE(reused->Image() == expected->Image()) << "change " << step;
        ++step;
    }
}

}  // namespace
