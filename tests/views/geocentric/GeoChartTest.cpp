// The geocentric chart on a small fixture catalogue: the projection and grid, the stars by
// class and colour, the figures and the 0 h seam, the bodies, the hit rectangles and the click
// selection.

#include "views/geocentric/GeoChart.h"

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using viewstest::Canvas;

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF SPECTRAL_A = RGB(146, 255, 208);
constexpr COLORREF SPECTRAL_K = RGB(255, 225, 60);
constexpr COLORREF SPECTRAL_M = RGB(246, 116, 52);

// A chart of 480 x 180 pixels: x = 480 - 20 RA, y = 90 - 2 Dec.
constexpr int W = 480;
constexpr int H = 180;

class GeoChartTest : public viewstest::ViewsTest
{
protected:
    // star 1: 22.0 h +10°, mag 1.0, A   star 2: 23.8 h +20°, mag 6.2, none
    // star 3: 0.3 h +5°, mag 3.5, K     star 4: 2.0 h -20°, mag 2.5, M
    // star 5: 6.0 h +45° exactly        figure rows: 1 - 2 (And), 3 - 4 (Psc)
    // Messier 0: 18 h +10°
    void SetUp() override
    {
        viewstest::ViewsTest::SetUp();
        CSkyCatalog& cat = theState.m_catalog;
        struct Star
        {
            double ra, dec, mag;
            const char* spectrum;
            const char* designation;
        };
        const Star stars[] = {{0.0, 0.0, 0.0, "", "zero/zero"},     {22.0, 10.0, 1.0, "A0V", "43 Bet And"},
                              {23.8, 20.0, 6.2, "", " 53    And"},  {0.3, 5.0, 3.5, "K2III", "12 Alp Psc"},
                              {2.0, -20.0, 2.5, "M1", "5 Gam Psc"}, {6.0, 45.0, 3.0, "B2", "1 Bet Ori"}};
        cat.m_nStars = 6;
        for (int i = 0; i < 6; ++i)
        {
            cat.m_dRA[i] = stars[i].ra;
            cat.m_dDec[i] = stars[i].dec;
            cat.m_dMag[i] = stars[i].mag;
            cat.m_strSpectrum[i] = stars[i].spectrum;
            cat.m_strDesignation[i] = stars[i].designation;
            cat.m_bShown[i] = 1;
        }
        cat.m_nFigureRows = 2;
        for (int l = 0; l < FIGURE_ROW_LEN; ++l)
            cat.m_nFigure[0][l] = cat.m_nFigure[1][l] = 0;
        cat.m_nFigure[0][0] = 1;
        cat.m_nFigure[0][1] = 2;
        cat.m_nFigure[1][0] = 3;
        cat.m_nFigure[1][1] = 4;
        cat.m_dMessierRA[0] = 18.0;
        cat.m_dMessierDec[0] = 10.0;
        // Bodies far off the chart unless a test places them.
        for (int body = 0; body < NUM_BODIES; ++body)
        {
            theSky.m_dRA[body] = 12.0;
            theSky.m_dDec[body] = -80.0;
        }
        theState.m_nPlanetMode = 1;
    }

    // Draws the chart on a fresh canvas.
    std::unique_ptr<viewstest::Canvas> Draw(CGeoChart& chart, int w = W, int h = H)
    {
        auto canvas = std::make_unique<viewstest::Canvas>(w, h);
        chart.DrawChart(&canvas->dc, w, h);
        return canvas;
    }
};

TEST_F(GeoChartTest, GridLinesAndLabels)
{
    CGeoChart chart;
    const auto c = Draw(chart);
    EXPECT_EQ(c->Pixel(310, 150), GEO_GRID_COLOUR) << "declination -30";
    EXPECT_EQ(c->Pixel(380, 165), GEO_GRID_COLOUR) << "the 5 h line";
    EXPECT_EQ(c->Pixel(310, 155), BLACK);
    EXPECT_EQ(c->Pixel(W - 1, 165), BLACK) << "the 0 h line lies right of the pane";
    EXPECT_GT(c->Count(GEO_LABEL_COLOUR, CRect(5, 162, 40, 178)), 0) << "-40 at x = 5, y - 8";
    EXPECT_GT(c->Count(GEO_LABEL_COLOUR, CRect(13, 0, 40, 14)), 0) << "+45 inside the top border";
    EXPECT_GT(c->Count(GEO_LABEL_COLOUR, CRect(381, 95, 400, 112)), 0) << "05 under the equator";
    EXPECT_EQ(c->Count(GEO_LABEL_COLOUR, CRect(0, 0, 5, H)), 0);
    EXPECT_EQ(c->Count(GEO_ECLIPTIC_COLOUR), 0) << "the ecliptic is off";

    // +45 degrees: the top row, and its label "45" at (13, -2), drawn over the top of the "40"
    // label; from row 12 on the "40" label shows.
    EXPECT_EQ(c->Pixel(310, 0), GEO_GRID_COLOUR) << "declination +45";
    Canvas label(W, H, BLACK);
    label.dc.SelectObject(&chart.m_font);
    label.dc.SetTextColor(GEO_LABEL_COLOUR);
    label.dc.TextOut(13, -2, CString("45"));
    int differ = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 13; x < 40; ++x)
            if (x != 20)  // the 23 h line crosses the label
                differ += (c->Pixel(x, y) == GEO_LABEL_COLOUR) != (label.Pixel(x, y) == GEO_LABEL_COLOUR);
    EXPECT_EQ(differ, 0) << "the label's pixels in the cell of \"45\"";

    theState.m_bEcliptic = 1;
    theSky.m_dObliquity = 23.44;
    const auto e = Draw(chart);
    EXPECT_EQ(e->Pixel(120, 136), GEO_ECLIPTIC_COLOUR) << "18 h: 23.44° south";
}

TEST_F(GeoChartTest, StarsByClassColourAndBand)
{
    CGeoChart chart;
    CSkyCatalog& cat = theState.m_catalog;
    cat.m_rcStar[5] = CRect(100, 100, 110, 110);  // left by another pane
    const auto c = Draw(chart);
    EXPECT_EQ(c->Pixel(440, 130), SPECTRAL_M) << "star 4, class 2";
    EXPECT_EQ(cat.m_rcStar[4], CRect(438, 128, 442, 132));
    EXPECT_EQ(c->Pixel(474, 80), SPECTRAL_K) << "star 3, class 1";
    EXPECT_EQ(cat.m_rcStar[3], CRect(473, 79, 475, 81));
    EXPECT_EQ(c->Pixel(4, 50), RGB(170, 170, 170)) << "star 2, a faint pixel";
    EXPECT_EQ(cat.m_rcStar[2], CRect(2, 48, 6, 52));
    EXPECT_EQ(cat.m_rcStar[1], CRect(38, 68, 42, 72)) << "radius 2 below 1200 pixels";
    EXPECT_TRUE(cat.m_rcStar[5].IsRectNull()) << "+45° is not drawn: its old rectangle goes";

    theState.m_nStarColor = 0;
    cat.m_bShown[3] = 0;
    const auto white = Draw(chart);
    EXPECT_EQ(white->Pixel(440, 130), RGB(255, 255, 255));
    EXPECT_TRUE(cat.m_rcStar[3].IsRectNull()) << "hidden at the magnitude limit";
}

TEST_F(GeoChartTest, BrightStarsGrowOnWideChartsAndTheSelectionIsMarked)
{
    struct Case
    {
        int width;
        CRect rect;
    };
    // Star 1 at x = w - 22 w / 24, y = 70.
    const Case cases[] = {{1199, CRect(97, 68, 101, 72)}, {1200, CRect(97, 67, 103, 73)}};
    for (const Case& c : cases)
    {
        CGeoChart chart;
        Draw(chart, c.width, H);
        EXPECT_EQ(theState.m_catalog.m_rcStar[1], c.rect) << c.width;
    }
    theState.m_nSelStar = 1;
    CGeoChart chart;
    const auto c = Draw(chart, 1200, H);
    EXPECT_EQ(c->Pixel(100, 70), SPECTRAL_A) << "the star over its red disc";
    EXPECT_EQ(c->Pixel(95, 70), RED);
    EXPECT_GT(c->Count(RED, CRect(94, 64, 106, 76)), 40);
    EXPECT_EQ(c->Count(RED, CRect(88, 58, 112, 82)), c->Count(RED, CRect(94, 64, 106, 76)))
        << "the red box runs from (x - 6, y - 6) to (x + 6, y + 6)";
}

TEST_F(GeoChartTest, FiguresSkipTheSeamAndRedOnlyForTheSelectedConstellation)
{
    CGeoChart chart;
    const auto c = Draw(chart);
    EXPECT_EQ(c->Count(GEO_FIGURE_COLOUR, CRect(6, 52, 38, 68)), 0) << "ends at 23.8 h: not drawn";
    EXPECT_GT(c->Count(GEO_FIGURE_COLOUR, CRect(442, 82, 472, 128)), 10) << "0.3 h to 2.0 h: drawn";

    theState.m_nSelStar = 4;  // "5 Gam Psc"
    const auto s = Draw(chart);
    EXPECT_EQ(s->Count(GEO_FIGURE_COLOUR, CRect(442, 82, 472, 128)), 0);
    EXPECT_GT(s->Count(RED, CRect(442, 82, 472, 120)), 10);

    theState.m_catalog.m_bShown[4] = 0;  // hidden: no disc, no red figure
    const auto h = Draw(chart);
    EXPECT_EQ(h->Count(RED), 0);
}

TEST(GeoSegment, RightAscensionAndBandRules)
{
    struct Case
    {
        const char* name;
        double raEnd, decStart, decEnd;
        bool shown;
    };
    const Case cases[] = {
        {"0.3 h to 2.0 h", 2.0, 5.0, -20.0, true}, {"ends at 23.8 h", 23.8, 10.0, 20.0, false},
        {"ends at 1.0 h", 1.0, 0.0, 0.0, false},   {"ends at 23.5 h", 23.5, 0.0, 0.0, false},
        {"start at +45", 12.0, 45.0, 0.0, false},  {"end at -45", 12.0, 0.0, -45.0, false},
        {"inside", 23.49, 44.9, -44.9, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeoSegmentShown(c.raEnd, c.decStart, c.decEnd), c.shown) << c.name;
}

TEST_F(GeoChartTest, BodiesWithoutEarthAndPlutoTheSunOnTop)
{
    theSky.m_dRA[BODY_SUN] = theSky.m_dRA[BODY_MOON] = 12.0;
    theSky.m_dDec[BODY_SUN] = theSky.m_dDec[BODY_MOON] = 0.0;
    theSky.m_dRA[BODY_EARTH] = theSky.m_dRA[BODY_PLUTO] = 6.0;
    theSky.m_dDec[BODY_EARTH] = theSky.m_dDec[BODY_PLUTO] = 0.0;
    theSky.m_dRA[BODY_MARS] = 9.0;
    theSky.m_dDec[BODY_MARS] = 80.0;  // outside the band: drawn all the same, off the pane
    CGeoChart chart;
    const auto c = Draw(chart);
    EXPECT_EQ(c->Count(RGB(255, 255, 0), CRect(236, 86, 244, 94)), 24) << "the Sun's whole glyph at (240, 90)";
    EXPECT_EQ(c->Count(RGB(0, 0, 255)), 0) << "no Earth";
    EXPECT_EQ(c->Count(RGB(20, 20, 200)), 0) << "no Pluto";
}

TEST_F(GeoChartTest, BodiesMoveAndMarksFollowTheSelectionBetweenPaints)
{
    theSky.m_dRA[BODY_SUN] = 12.0;
    theSky.m_dDec[BODY_SUN] = 0.0;
    CGeoChart chart;
    Draw(chart);
    theSky.m_dRA[BODY_SUN] = 6.0;
    theState.m_nSelStar = 4;
    const auto c = Draw(chart);
    EXPECT_EQ(c->Count(RGB(255, 255, 0), CRect(236, 86, 244, 94)), 0) << "nothing left where the Sun was";
    EXPECT_EQ(c->Count(RGB(255, 255, 0), CRect(356, 86, 364, 94)), 24);
    EXPECT_GT(c->Count(RED, CRect(435, 125, 445, 135)), 0) << "the new selection is marked";
    theState.m_nSelStar = -1;
    EXPECT_EQ(Draw(chart)->Count(RED), 0);
}

TEST_F(GeoChartTest, PositionsAreCachedUntilTheSizeChanges)
{
    CGeoChart chart;
    Draw(chart);
    CSkyCatalog& cat = theState.m_catalog;
    cat.m_dRA[4] = 3.0;
    Draw(chart);
    EXPECT_EQ(cat.m_rcStar[4], CRect(438, 128, 442, 132)) << "cached";
    chart.ForgetPositions();
    Draw(chart);
    EXPECT_EQ(cat.m_rcStar[4], CRect(418, 128, 422, 132));
    Draw(chart, W / 2, H);
    EXPECT_EQ(cat.m_rcStar[4], CRect(208, 128, 212, 132)) << "a new size projects again";
}

TEST_F(GeoChartTest, ClickSelectsStopsAndClears)
{
    CGeoChart chart;
    Draw(chart);
    int before = 0;
    int after = 0;
    const auto stop = [&] { ++before; };
    const auto repaint = [&] { ++after; };

    EXPECT_TRUE(chart.SelectAt(CPoint(440, 130), stop, repaint));
    EXPECT_EQ(theState.m_nSelStar, 4);
    EXPECT_EQ(theState.m_nSelMessier, -1);
    EXPECT_EQ(theState.m_strConstellation, CString("Psc"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // The Messier object at (120, 70): the symbol's rectangle (117, 67, 123, 73).
    EXPECT_TRUE(chart.SelectAt(CPoint(117, 67), stop, repaint));
    EXPECT_EQ(theState.m_nSelMessier, 0);
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_EQ(theState.m_strConstellation, CString(""));
    EXPECT_FALSE(chart.SelectAt(CPoint(123, 70), stop, repaint)) << "the right edge is outside";

    // Empty sky: nothing stops, the selection goes.
    theState.m_nSelStar = 4;
    theState.m_strConstellation = "Psc";
    EXPECT_FALSE(chart.SelectAt(CPoint(300, 20), stop, repaint));
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_EQ(theState.m_strConstellation, CString(""));
    EXPECT_EQ(before, 2);

    // A star no longer drawn cannot be clicked, whatever an earlier paint recorded.
    theState.m_catalog.m_bShown[4] = 0;
    Draw(chart);
    EXPECT_FALSE(chart.SelectAt(CPoint(440, 130), stop, repaint));
}

TEST_F(GeoChartTest, AClickOnOverlappingObjectsSelectsEachInTurn)
{
    CGeoChart chart;
    Draw(chart);
    CSkyCatalog& cat = theState.m_catalog;
    cat.m_rcStar[3] = CRect(436, 126, 444, 134);  // over star 4's rectangle
    cat.m_rcMessier[0] = CRect(439, 129, 445, 135);
    std::vector<std::pair<int, int>> seen;  // (star, Messier) after each hit
    chart.SelectAt(CPoint(440, 130), {}, [&] { seen.emplace_back(theState.m_nSelStar, theState.m_nSelMessier); });
    const std::vector<std::pair<int, int>> want = {{3, -1}, {4, -1}, {-1, 0}};
    EXPECT_EQ(seen, want) << "stars by index, then the Messier object";
    EXPECT_EQ(theState.m_strConstellation, CString(""));
}

TEST_F(GeoChartTest, SelectedMessierObjectGetsAWhiteDiscInRed)
{
    theState.m_nSelMessier = 0;
    CGeoChart chart;
    const auto c = Draw(chart);
    EXPECT_GT(c->Count(RGB(255, 255, 255), CRect(114, 64, 126, 76)), 10);
    EXPECT_GT(c->Count(RED, CRect(114, 64, 126, 76)), 10);
    EXPECT_EQ(c->Pixel(120, 70), BLACK) << "the symbol's black fill on top";
}

}  // namespace
