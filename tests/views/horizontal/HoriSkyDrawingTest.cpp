// The horizontal sky picture on the small fixture catalogue: stars by class and colour, a
// figure row, Messier marks, body glyphs, grids, hit rectangles and the click selection.

#include "views/horizontal/HoriSkyDrawing.h"

#include <bit>
#include <memory>

#include "sky/GlobalState.h"
#include "views/horizontal/HoriSkyRules.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using viewstest::Canvas;

constexpr int W = 400;
constexpr int H = 300;
constexpr COLORREF FIGURE_BLUE = RGB(70, 70, 255);
constexpr COLORREF RED = RGB(255, 0, 0);

class HoriSkyDrawingTest : public viewstest::ViewsTest
{
protected:
    // The point where the pane puts a right ascension and declination of the fixture sky.
    static CPoint Expected(double ra, double dec)
    {
        const CAstroCalc calc;
        double az = 0, alt = 0;
        calc.EquToHor(ra, dec, az, alt, theSky);
        const CDiscGeometry d = DiscGeometry(W, H);
        int x = 0, y = 0;
        calc.ProjectHorizon(d.cx, d.cy, d.R, az, alt, x, y, theState.m_nEW);
        return {x, y};
    }
    static CPoint StarPoint(int i) { return Expected(theState.m_catalog.m_dRA[i], theState.m_catalog.m_dDec[i]); }

    std::unique_ptr<Canvas> Draw()
    {
        auto canvas = std::make_unique<Canvas>(W, H);
        m_drawing->DrawSky(&canvas->dc, W, H);
        return canvas;
    }

    std::unique_ptr<CHoriSkyDrawing> m_drawing = std::make_unique<CHoriSkyDrawing>();
};

TEST_F(HoriSkyDrawingTest, StarsByClassAndSpectralColour)
{
    const CSkyCatalog& cat = theState.m_catalog;
    auto canvas = Draw();
    const CPoint bright = StarPoint(1);
    EXPECT_EQ(canvas->Pixel(bright.x, bright.y), RGB(146, 255, 208)) << "A star";
    EXPECT_EQ(cat.m_rcStar[1], CRect(bright.x - 2, bright.y - 2, bright.x + 2, bright.y + 2)) << "radius 2 below 1200";
    const CPoint faint = StarPoint(2);
    EXPECT_EQ(canvas->Pixel(faint.x, faint.y), RGB(170, 170, 170));
    EXPECT_EQ(cat.m_rcStar[2], CRect(faint.x - 2, faint.y - 2, faint.x + 2, faint.y + 2));
    EXPECT_TRUE(cat.m_rcStar[3].IsRectEmpty()) << "hidden at the magnitude limit";
    EXPECT_TRUE(cat.m_rcStar[4].IsRectEmpty()) << "below the horizon";
    EXPECT_TRUE(cat.m_rcStar[0].IsRectEmpty()) << "the empty entry";
    EXPECT_EQ(m_drawing->m_bStarAbove[4], 0);
    EXPECT_EQ(m_drawing->m_nStarX[4], OFF_DISC);

    theState.m_nStarColor = 0;
    canvas = Draw();
    EXPECT_EQ(canvas->Pixel(bright.x, bright.y), RGB(255, 255, 255)) << "white without star colours";
}

TEST_F(HoriSkyDrawingTest, FigureRowJoinsEveryStarItNames)
{
    // Star 3 is hidden at the magnitude limit, yet its figure line is drawn where it is now.
    auto canvas = Draw();
    EXPECT_EQ(m_drawing->m_bStarAbove[3], 1);
    EXPECT_EQ(CPoint(m_drawing->m_nStarX[3], m_drawing->m_nStarY[3]), StarPoint(3));
    EXPECT_GT(canvas->Count(FIGURE_BLUE), 10);

    theState.m_nShowConst = 0;
    canvas = Draw();
    EXPECT_EQ(canvas->Count(FIGURE_BLUE), 0);

    // The selected star's constellation turns its rows red.
    theState.m_nShowConst = 1;
    theState.m_nSelStar = 1;
    canvas = Draw();
    EXPECT_EQ(theState.m_strConstellation, CString("And"));
    EXPECT_EQ(canvas->Count(FIGURE_BLUE), 0);
    EXPECT_GT(canvas->Count(RED), 10);
}

TEST_F(HoriSkyDrawingTest, MessierMarksAtNightOnly)
{
    const CSkyCatalog& cat = theState.m_catalog;
    const CPoint m = Expected(12.0, 45.0);
    auto canvas = Draw();
    EXPECT_EQ(cat.m_rcMessier[0], CRect(m.x - 3, m.y - 3, m.x + 3, m.y + 3));
    EXPECT_GT(canvas->Count(RGB(96, 96, 196), cat.m_rcMessier[0]), 0);

    theState.m_nOldKeyNav = 1;
    canvas = Draw();
    EXPECT_GT(canvas->Count(RGB(204, 87, 57), cat.m_rcMessier[0]), 0);

    // In twilight it is not drawn, and its old rectangle no longer answers a click.
    theSky.m_dAltitude[BODY_SUN] = -10.0;
    canvas = Draw();
    EXPECT_TRUE(cat.m_rcMessier[0].IsRectEmpty());
    EXPECT_EQ(canvas->Count(RGB(204, 87, 57)), 0);
}

TEST_F(HoriSkyDrawingTest, TwilightRulesAtEachBoundary)
{
    // Star 1 with the magnitude of the row; Messier 0. Stars need the Sun below -2 degrees and
    // then a magnitude below (-h - 4) 0.55; from -15 degrees every star shows, Messier objects
    // only below it.
    struct Row
    {
        const char* name;
        double sun;        // degrees
        double magnitude;  // of star 1
        bool star;
        bool messier;
    };
    const Row rows[] = {
        {"-2: still day for the stars", -2.0, -1.5, false, false},
        {"-2.01: the brightest show", -2.01, -1.5, true, false},
        {"-2.01: at the limit -1.09 hidden", -2.01, -1.0, false, false},
        {"-10: magnitude 1 shows", -10.0, 1.0, true, false},
        {"-10: magnitude 3.4 hidden", -10.0, 3.4, false, false},
        {"-12: magnitude 4.3 shows", -12.0, 4.3, true, false},
        {"-12: magnitude 4.5 hidden", -12.0, 4.5, false, false},
        {"-15: every star, no Messier object yet", -15.0, 8.0, true, false},
        {"-15.01: Messier objects too", -15.01, 8.0, true, true},
    };
    const CSkyCatalog& cat = theState.m_catalog;
    for (const Row& row : rows)
    {
        theSky.m_dAltitude[BODY_SUN] = row.sun;
        theState.m_catalog.m_dMag[1] = row.magnitude;
        Draw();
        EXPECT_EQ(!cat.m_rcStar[1].IsRectEmpty(), row.star) << row.name;
        EXPECT_EQ(!cat.m_rcMessier[0].IsRectEmpty(), row.messier) << row.name;
    }
}

TEST_F(HoriSkyDrawingTest, HandsTheContextBackAsItFoundIt)
{
    // A printing target is drawn into directly: the picture, its selection rings and the early
    // return of the Messier layer by day must leave the target's objects and colours as they were.
    struct Case
    {
        const char* name;
        double sunAltitude;
        int starColor;
        int noStars;
    };
    const Case cases[] = {
        {"night, spectral colours", -30.0, 1, 0},
        {"night, white stars", -30.0, 0, 0},
        {"daylight", 10.0, 1, 0},
        {"bodies only", -30.0, 1, 1},
    };
    theState.m_nSelStar = 1;
    theState.m_nSelMessier = 0;
    theSky.m_dAltitude[BODY_MARS] = 45.0;
    theState.m_nPlanetMode = GLYPH_DOT;
    for (const Case& c : cases)
    {
        theSky.m_dAltitude[BODY_SUN] = c.sunAltitude;
        theState.m_nStarColor = c.starColor;
        theState.m_nNoStars = c.noStars;
        Canvas canvas(W, H);
        canvas.dc.m_bPrinting = TRUE;
        canvas.dc.SetTextColor(RGB(1, 2, 3));
        const HGDIOBJ pen = canvas.dc.GetCurrentPen()->m_hObject;
        const HGDIOBJ brush = canvas.dc.GetCurrentBrush()->m_hObject;
        const HGDIOBJ font = canvas.dc.GetCurrentFont()->m_hObject;
        const COLORREF background = canvas.dc.GetBkColor();
        m_drawing->DrawSky(&canvas.dc, W, H);
        EXPECT_EQ(canvas.dc.GetCurrentPen()->m_hObject, pen) << c.name;
        EXPECT_EQ(canvas.dc.GetCurrentBrush()->m_hObject, brush) << c.name;
        EXPECT_EQ(canvas.dc.GetCurrentFont()->m_hObject, font) << c.name;
        EXPECT_EQ(canvas.dc.GetTextColor(), RGB(1, 2, 3)) << c.name;
        EXPECT_EQ(canvas.dc.GetBkColor(), background) << c.name;
    }
    EXPECT_EQ(theState.m_strConstellation, CString("And")) << "the selection was drawn";
}

TEST_F(HoriSkyDrawingTest, BodiesAboveTheHorizonGetTheirGlyph)
{
    const CAstroCalc calc;
    auto cells = [](int body) {
        int n = 0;
        for (const unsigned char row : PLANET_GLYPHS[body])
            n += std::popcount(static_cast<unsigned>(row));
        return n;
    };
    theSky.m_dAltitude[BODY_MARS] = 45.0;
    theSky.m_dAzimuth[BODY_MARS] = 90.0;
    theSky.m_dAltitude[BODY_EARTH] = 45.0;
    theSky.m_dAltitude[BODY_PLUTO] = 45.0;
    auto canvas = Draw();
    EXPECT_EQ(canvas->Count(calc.PlanetColor(BODY_MARS)), cells(BODY_MARS));
    EXPECT_EQ(canvas->Count(calc.PlanetColor(BODY_EARTH)), 0);
    EXPECT_EQ(canvas->Count(calc.PlanetColor(BODY_PLUTO)), 0);

    // Drawn whatever NOSTARS says; not drawn at altitude 0.
    theState.m_nNoStars = 1;
    canvas = Draw();
    EXPECT_EQ(canvas->Count(calc.PlanetColor(BODY_MARS)), cells(BODY_MARS));
    theSky.m_dAltitude[BODY_MARS] = 0.0;
    canvas = Draw();
    EXPECT_EQ(canvas->Count(calc.PlanetColor(BODY_MARS)), 0);
}

TEST_F(HoriSkyDrawingTest, DaylightHidesStarsAndColoursTheDisc)
{
    Draw();
    EXPECT_FALSE(theState.m_catalog.m_rcStar[1].IsRectEmpty());
    theSky.m_dAltitude[BODY_SUN] = 10.0;
    auto canvas = Draw();
    EXPECT_TRUE(theState.m_catalog.m_rcStar[1].IsRectEmpty());
    const CDiscGeometry d = DiscGeometry(W, H);
    EXPECT_EQ(canvas->Pixel(d.cx + 20, d.cy + 20), RGB(36, 36, 144));
    EXPECT_EQ(canvas->Pixel(d.cx, d.cy - d.R), RGB(255, 255, 255)) << "the white rim";
    EXPECT_EQ(canvas->Pixel(2, 2), RGB(0, 0, 0)) << "black outside the disc";

    // STARSVISIBLE draws them by day as well.
    theState.m_nStarsVisible = 1;
    canvas = Draw();
    EXPECT_FALSE(theState.m_catalog.m_rcStar[1].IsRectEmpty());
}

TEST_F(HoriSkyDrawingTest, GridsAndLettersFollowTheirSwitches)
{
    const COLORREF ring = RGB(50, 120, 50);
    const COLORREF grid = RGB(80, 80, 180);
    const COLORREF letter = RGB(0, 220, 0);
    theState.m_bAziGrid = 1;
    theState.m_bEquGrid = 1;
    theState.m_bEcliptic = 1;
    auto canvas = Draw();
    EXPECT_GT(canvas->Count(ring), 100);
    EXPECT_GT(canvas->Count(grid), 100);
    EXPECT_GT(canvas->Count(RGB(80, 160, 80)), 10) << "ecliptic";

    theState.m_bHoriRunning = 1;  // the run hides them unless their run switches are on
    canvas = Draw();
    EXPECT_EQ(canvas->Count(ring), 0);
    EXPECT_EQ(canvas->Count(grid), 0);
    theState.m_nAziGridAnim = 1;
    canvas = Draw();
    EXPECT_GT(canvas->Count(ring), 100);

    // Compass letters: west on the left with EW +1, east with -1.
    const CDiscGeometry d = DiscGeometry(W, H);
    const CRect left(d.cx + 2 - d.R, d.cy - 8, d.cx + 2 - d.R + 16, d.cy + 8);
    theState.m_nEW = 1;
    const auto west = Draw();
    theState.m_nEW = -1;
    const auto east = Draw();
    EXPECT_GT(west->Count(letter, left), 0);
    EXPECT_GT(east->Count(letter, left), 0);
    EXPECT_NE(west->Count(letter, left), east->Count(letter, left)) << "different letters";
}

TEST_F(HoriSkyDrawingTest, ClickSelectsTheObjectUnderThePointer)
{
    const CAstroCalc calc;
    Draw();
    int dialogs = 0;
    const auto openDialog = [&] { ++dialogs; };

    const CPoint star = StarPoint(1);
    EXPECT_TRUE(m_drawing->SelectAt(star, openDialog));
    EXPECT_EQ(theState.m_nSelStar, 1);
    EXPECT_EQ(theState.m_nSelMessier, -1);
    EXPECT_EQ(theState.m_strConstellation, CString("And"));
    double az = 0, alt = 0;
    calc.EquToHor(0.5, 60.0, az, alt, theSky);
    EXPECT_EQ(theState.m_dStarAz, az);
    EXPECT_EQ(theState.m_dStarAlt, alt);
    EXPECT_EQ(dialogs, 1);

    // A star in no figure row; azimuth counted from the north.
    theState.m_nNS = 1;
    EXPECT_TRUE(m_drawing->SelectAt(StarPoint(2), openDialog));
    EXPECT_EQ(theState.m_nSelStar, 2);
    EXPECT_EQ(theState.m_strConstellation, CString(""));
    calc.EquToHor(3.0, 50.0, az, alt, theSky);
    EXPECT_DOUBLE_EQ(theState.m_dStarAz, az + 180 > 360 ? az - 180 : az + 180);

    const CPoint messier = Expected(12.0, 45.0);
    EXPECT_TRUE(m_drawing->SelectAt(messier, openDialog));
    EXPECT_EQ(theState.m_nSelMessier, 0);
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_EQ(dialogs, 3);

    EXPECT_FALSE(m_drawing->SelectAt(CPoint(1, 1), openDialog));
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_EQ(theState.m_nSelMessier, -1);
    EXPECT_EQ(dialogs, 3);

    // The selected star shows on a red disc at the next picture.
    theState.m_nSelStar = 1;
    auto canvas = Draw();
    EXPECT_EQ(canvas->Pixel(star.x + 4, star.y), RED);
}

}  // namespace
