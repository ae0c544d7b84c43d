// The heliocentric data table: the distance texts and the rows, the Earth among them and the
// last row's top at 129, the distance column in the large layout only, where the columns stand,
// and every text in its column in every language.

#include "views/heliocentric/HelioTable.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/views/support/Languages.h"
#include "tests/views/support/TableChecks.h"
#include "tests/views/support/ViewsTestSupport.h"
#include "views/heliocentric/HeliocentricView.h"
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
    for (int body = 0; body < NUM_BODIES; ++body)
    {
        theSky.m_strBodyName[body] = "Body";
        theSky.m_dHelioLon[body] = 123.456;
        theSky.m_dHelioLat[body] = -1.5;
        theSky.m_dHelioDist[body] = 30.0699;
    }
    for (const int smallMode : {0, 1})
    {
        viewstest::Canvas canvas(400, 163, RGB(0, 0, 0));
        CFont font;
        CreateDataTableFont(font, DataTableFontHeight(1033));
        const CPlanetPainter painter;
        const CAstroCalc calc;
        DrawHelioTable(canvas.dc, &font, theSky, smallMode, painter, calc);
        // Neptune's small glyph (20 pixels) stands around (8, 129 + 7).
        EXPECT_EQ(canvas.Count(RGB(128, 128, 255), CRect(4, 132, 12, 140)), 20) << smallMode;
        EXPECT_GT(canvas.Count(RGB(0, 0, 255), CRect(0, 54, 17, 69)), 0) << "the Earth's row, the third";
        EXPECT_EQ(canvas.Count(RGB(255, 255, 0), CRect(0, 0, 400, 163)), 0) << "no Sun row";
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255), CRect(0, 20, 17, 163)), 0) << "no Moon row";
        EXPECT_GT(canvas.Count(HELIO_TABLE_ROW_COLOUR, CRect(80, 129, 160, 145)), 0) << "Neptune's longitude";
        // The distance and its header from 240 in the large layout; the small one has neither:
        // nothing right of the latitudes, which end by 167 + 71.
        const CRect distances(255, 129, 400, 145);
        const CRect header(240, 0, 400, 20);
        if (smallMode == 0)
        {
            EXPECT_GT(canvas.Count(HELIO_TABLE_ROW_COLOUR, distances), 0) << "Neptune's distance";
            EXPECT_GT(canvas.Count(RGB(255, 255, 255), header), 0) << "the distance header";
        }
        else
        {
            EXPECT_EQ(canvas.Count(HELIO_TABLE_ROW_COLOUR, CRect(239, 0, 400, 163)), 0) << "no distances";
            EXPECT_EQ(canvas.Count(RGB(255, 255, 255), CRect(239, 0, 400, 163)), 0) << "no distance header";
        }
    }
}

// In both layouts and every language the columns stand where the pane is laid out (glyph 8,
// name 17, longitude 80 under its header at 80, latitude 167 under 165, the large layout's
// distance 255 under 240): every language's texts keep apart there. The small layout has no
// distance.
TEST_F(HelioTableTest, ColumnsStandWhereThePaneIsLaidOutInEveryLanguage)
{
    const CAstroCalc calc;
    viewstest::Canvas canvas(8, 8);
    struct Want
    {
        const char* name;
        CTableColumn CHelioTablePlaces::*column;
        int x, headerX;
    };
    const Want columns[] = {
        {"names", &CHelioTablePlaces::name, 17, 17},
        {"longitudes", &CHelioTablePlaces::longitude, 80, 80},
        {"latitudes", &CHelioTablePlaces::latitude, 167, 165},
        {"distances", &CHelioTablePlaces::distance, 255, 240},
    };
    viewstest::ForEachProgramLanguage([&](unsigned short language) {
        CFont font;
        CreateDataTableFont(font, DataTableFontHeight(language));
        CSelectGuard selected(canvas.dc, font);
        for (const int smallMode : {0, 1})
        {
            SCOPED_TRACE(smallMode == 1 ? "small layout" : "large layout");
            const CHelioTablePlaces p = PlaceHelioTable(canvas.dc, smallMode, calc);
            EXPECT_EQ(p.glyphX, 8);
            EXPECT_EQ(p.withDistance, smallMode == 0);
            for (const Want& want : columns)
            {
                if (want.column == &CHelioTablePlaces::distance && !p.withDistance)
                    continue;
                EXPECT_EQ((p.*want.column).x, want.x) << want.name;
                EXPECT_EQ((p.*want.column).headerX, want.headerX) << want.name;
                EXPECT_FALSE((p.*want.column).rightAligned) << want.name;
            }
        }
    });
}

// In each language of the language file and in both layouts, every column's widest text ends at
// least a blank's width before the next column begins, the headers likewise, and the last text
// ends a blank inside the pane the window gives the table.
TEST_F(HelioTableTest, EveryTextFitsItsColumnInEveryLanguage)
{
    const CAstroCalc calc;
    viewstest::Canvas canvas(8, 8);
    viewstest::ForEachProgramLanguage([&](unsigned short language) {
        CFont font;
        CreateDataTableFont(font, DataTableFontHeight(language));
        CSelectGuard selected(canvas.dc, font);
        const int name =
            WidestText(canvas.dc, {LaGetStr("Mercury"), LaGetStr("Venus"), LaGetStr("Earth"), LaGetStr("Mars"),
                                   LaGetStr("Jupiter"), LaGetStr("Saturn"), LaGetStr("Uranus"), LaGetStr("Neptune")});
        const int longitude =
            WidestText(canvas.dc, {calc.FormatAngle(0.0, ANGLE_UNSIGNED), calc.FormatAngle(359.9999, ANGLE_UNSIGNED),
                                   calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
        const int latitude =
            WidestText(canvas.dc, {calc.FormatAngle(-7.0001, ANGLE_SIGNED), calc.FormatAngle(-0.0001, ANGLE_SIGNED),
                                   calc.FormatAngle(8.8888, ANGLE_SIGNED)});
        const int distance = WidestText(canvas.dc, {HelioDistanceText(0.307), HelioDistanceText(30.3)});
        const int longitudeHeader = WidestText(canvas.dc, {LaGetStr("G Longitude")});
        const int latitudeHeader = WidestText(canvas.dc, {LaGetStr("G Latitude")});
        const int distanceHeader = WidestText(canvas.dc, {LaGetStr("AU from Sun")});
        for (const int smallMode : {0, 1})
        {
            SCOPED_TRACE(smallMode == 1 ? "small layout" : "large layout");
            const CHelioTablePlaces p = PlaceHelioTable(canvas.dc, smallMode, calc);
            const int paneWidth = ChooseHelioLayout(smallMode, 0).colWidth;
            std::vector<viewstest::MeasuredColumn> measured = {
                {"names", p.name, name, 0},
                {"longitudes", p.longitude, longitude, longitudeHeader},
                {"latitudes", p.latitude, latitude, latitudeHeader},
            };
            if (smallMode == 0)
                measured.push_back({"distances", p.distance, distance, distanceHeader});
            viewstest::ExpectColumnsApart(canvas.dc, p.glyphX, measured, paneWidth);
            if (smallMode == 1)
            {
                EXPECT_EQ(paneWidth, 251) << "the small column needs no more room";
            }
        }
    });
}

}  // namespace
