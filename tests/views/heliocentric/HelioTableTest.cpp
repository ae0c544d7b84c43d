// The heliocentric data table: the distance texts and the rows, the Earth among them and the
// last row's top at 129, with and without the distance column.

#include "views/heliocentric/HelioTable.h"

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/views/support/ViewsTestSupport.h"
#include "views/common/PaneTexts.h"

namespace {

using HelioTableTest = viewstest::ViewsTest;

TEST_F(HelioTableTest, DistanceTexts)
{
    struct Case
    {
        double distance;
        const char* want;
    };
    const Case cases[] = {
        {0.387098, "0.387098"}, {30.0699, "30.06990"}, {10.0, "10.00000"}, {9.99999949, "9.999999"}, {0.0, "0.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelioDistanceText(c.distance), CString(c.want)) << c.distance;
}

TEST_F(HelioTableTest, EightRowsTheLastAt129)
{
    struct Case
    {
        int smallMode;
        bool distanceColumn;
    };
    for (int body = 0; body < NUM_BODIES; ++body)
    {
        theSky.m_strBodyName[body] = "Body";
        theSky.m_dHelioLon[body] = 123.456;
        theSky.m_dHelioLat[body] = -1.5;
        theSky.m_dHelioDist[body] = 30.0699;
    }
    for (const Case& c : {Case{0, true}, Case{1, false}})
    {
        viewstest::Canvas canvas(400, 163, RGB(0, 0, 0));
        CFont font;
        CreateDataTableFont(font, DataTableFontHeight(1033));
        const CPlanetPainter painter;
        const CAstroCalc calc;
        DrawHelioTable(canvas.dc, &font, theSky, c.smallMode, painter, calc);
        // Neptune's small glyph (20 pixels) stands around (8, 129 + 7).
        EXPECT_EQ(canvas.Count(RGB(128, 128, 255), CRect(4, 132, 12, 140)), 20) << c.smallMode;
        EXPECT_GT(canvas.Count(RGB(0, 0, 255), CRect(0, 54, 17, 69)), 0) << "the Earth's row, the third";
        EXPECT_EQ(canvas.Count(RGB(255, 255, 0), CRect(0, 0, 400, 163)), 0) << "no Sun row";
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255), CRect(0, 20, 17, 163)), 0) << "no Moon row";
        EXPECT_GT(canvas.Count(HELIO_TABLE_ROW_COLOUR, CRect(80, 129, 160, 145)), 0) << "Neptune's longitude";
        EXPECT_EQ(canvas.Count(HELIO_TABLE_ROW_COLOUR, CRect(290, 20, 400, 163)) > 0, c.distanceColumn) << c.smallMode;
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255), CRect(290, 0, 400, 20)) > 0, c.distanceColumn)
            << c.smallMode << ": the distance header";
    }
}

}  // namespace
