// The horizontal data table: distance texts, row colours and the rows it draws.

#include "views/horizontal/HoriTable.h"

#include "views/common/PaneTexts.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using viewstest::Canvas;

TEST(HoriTable, DistanceTexts)
{
    EXPECT_EQ(HoriDistanceText(BODY_SUN, 0.98329), CString("  0.983 AU"));
    EXPECT_EQ(HoriDistanceText(BODY_SATURN, 29.9), CString("  29.90 AU"));
    EXPECT_EQ(HoriDistanceText(BODY_NEPTUNE, 10.0), CString("  10.00 AU"));
    EXPECT_EQ(HoriDistanceText(BODY_MOON, 384400.0), CString("238906MI"));
}

TEST(HoriTable, RowsAboveTheHorizonAreHighlighted)
{
    EXPECT_EQ(HoriRowColour(0.0), RGB(210, 210, 210));
    EXPECT_EQ(HoriRowColour(-3.0), RGB(210, 210, 210));
    EXPECT_EQ(HoriRowColour(0.0001), RGB(255, 255, 64));
}

TEST(HoriTable, DrawsNineRowsWithGlyphsAndNames)
{
    CSkyState sky;
    const CAstroCalc calc;
    const CPlanetPainter painter;
    for (int body = 0; body < NUM_BODIES; ++body)
    {
        sky.m_strBodyName[body] = "Body";
        sky.m_dAltitude[body] = body == BODY_JUPITER ? 12.0 : -12.0;
        sky.m_dDist[body] = 1.5;
    }
    Canvas pane(313, 163, RGB(0, 0, 0));
    CFont font;
    CreateDataTableFont(font, DataTableFontHeight(1033));
    DrawHoriTable(pane.dc, &font, sky, 0, painter, calc);
    // Glyphs in the bodies' colours at x = 10, row tops 21 + 15 n; the Moon's row at 141.
    EXPECT_GT(pane.Count(calc.PlanetColor(BODY_SUN), CRect(6, 24, 14, 32)), 0);
    EXPECT_GT(pane.Count(calc.PlanetColor(BODY_MOON), CRect(6, 144, 14, 152)), 0);
    EXPECT_EQ(pane.Count(calc.PlanetColor(BODY_EARTH)), 0) << "no Earth row";
    // Only Jupiter's data columns are light yellow.
    EXPECT_GT(pane.Count(RGB(255, 255, 64), CRect(80, 81, 313, 96)), 0);
    EXPECT_EQ(pane.Count(RGB(255, 255, 64), CRect(80, 21, 313, 81)), 0);
    EXPECT_GT(pane.Count(RGB(210, 210, 210), CRect(80, 21, 313, 81)), 0);
    EXPECT_GT(pane.Count(RGB(255, 255, 255), CRect(80, 5, 313, 20)), 0) << "headers";
}

TEST(HoriTable, FontHeightByLanguage)
{
    EXPECT_EQ(DataTableFontHeight(1049), 13);
    EXPECT_EQ(DataTableFontHeight(1029), 13);
    EXPECT_EQ(DataTableFontHeight(1025), 13);
    EXPECT_EQ(DataTableFontHeight(1031), 15);
    EXPECT_EQ(DataTableFontHeight(1033), 15);
}

}  // namespace
