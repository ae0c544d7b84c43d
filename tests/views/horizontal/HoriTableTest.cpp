// The horizontal data table: distance texts, row colours and the rows it draws.

#include "views/horizontal/HoriTable.h"

#include <algorithm>
#include <initializer_list>

#include "platform/la/La.h"
#include "views/common/PaneTexts.h"
#include "views/horizontal/HorizontalView.h"
#include "tests/views/support/Languages.h"
#include "tests/views/support/TableChecks.h"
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

// In each language of the language file and in both layouts, every column's widest text ends at
// least a blank's width before the next column begins, the headers likewise, and the last text
// ends a blank inside the pane the window gives the table.
TEST(HoriTable, EveryTextFitsItsColumnInEveryLanguage)
{
    const CAstroCalc calc;
    viewstest::Canvas canvas(8, 8);
    viewstest::ForEachProgramLanguage([&](unsigned short language) {
        CFont font;
        CreateDataTableFont(font, DataTableFontHeight(language));
        CSelectGuard selected(canvas.dc, font);
        TEXTMETRIC metrics{};
        canvas.dc.GetTextMetrics(&metrics);
        EXPECT_LE(metrics.tmHeight, HORI_TABLE_PITCH) << "rows apart";

        const int name = WidestText(
            canvas.dc, {LaGetStr("Sun"), LaGetStr("Mercury"), LaGetStr("Venus"), LaGetStr("Mars"), LaGetStr("Jupiter"),
                        LaGetStr("Saturn"), LaGetStr("Uranus"), LaGetStr("Neptune"), LaGetStr("Moon")});
        const int azimuth =
            WidestText(canvas.dc, {calc.FormatAngle(0.0, ANGLE_UNSIGNED), calc.FormatAngle(359.99999, ANGLE_UNSIGNED),
                                   calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
        const int altitude =
            WidestText(canvas.dc, {calc.FormatAngle(89.99999, ANGLE_SIGNED), calc.FormatAngle(-89.99999, ANGLE_SIGNED),
                                   calc.FormatAngle(-0.0001, ANGLE_SIGNED), calc.FormatAngle(48.8888, ANGLE_SIGNED)});
        const int azimuthHeader = WidestText(canvas.dc, {LaGetStr("Azimuth")});
        const int altitudeHeader = WidestText(canvas.dc, {LaGetStr("Altitude")});
        const int distanceHeader = WidestText(canvas.dc, {LaGetStr("Distance")});
        for (const HoriTableLayout layout : {HoriTableLayout::Large, HoriTableLayout::Small})
        {
            const bool small = layout == HoriTableLayout::Small;
            SCOPED_TRACE(small ? "small layout" : "large layout");
            const HoriTablePlaces p = PlaceHoriTable(canvas.dc, layout, calc);
            const int paneWidth = ChooseHoriLayout(small ? 1 : 0, 0).pane[0];
            const bool right = p.distance.rightAligned;
            const int distance =
                WidestText(canvas.dc,
                           {HoriDistanceText(BODY_SUN, 0.98329), HoriDistanceText(BODY_MARS, 9.9999),
                            HoriDistanceText(BODY_NEPTUNE, 31.3), HoriDistanceText(BODY_MOON, 406700.0),
                            HoriDistanceText(BODY_MOON, 356400.0)},
                           right);
            viewstest::ExpectColumnsApart(canvas.dc, p.glyphX,
                                          {{"names", p.name, name, 0},
                                           {"azimuths", p.azimuth, azimuth, azimuthHeader},
                                           {"altitudes", p.altitude, altitude, altitudeHeader},
                                           {"distances", p.distance, distance, distanceHeader}},
                                          paneWidth);
        }
    });
}

// The columns where English texts stand: in the large layout as the pane is laid out; in the
// small one, whose 251-pixel pane holds the distance as well, each column to the left of the
// large layout's just far enough for the English texts to keep a blank apart: each stands
// exactly a blank after the texts before it, the glyphs two pixels, so that a column a pixel
// nearer its large-layout place would touch its neighbour.
TEST(HoriTable, ColumnsWhereTheEnglishTextsStand)
{
    const CAstroCalc calc;
    viewstest::Canvas canvas(8, 8);
    CFont font;
    CreateDataTableFont(font, DataTableFontHeight(1033));
    CSelectGuard selected(canvas.dc, font);
    struct Case
    {
        HoriTableLayout layout;
        int glyph, name, azimuth, azimuthHeader, altitude, altitudeHeader, distance, distanceHeader;
        bool rightAligned;
    };
    for (const Case& c : {Case{HoriTableLayout::Large, 10, 18, 80, 85, 168, 178, 250, 258, false},
                          Case{HoriTableLayout::Small, 5, 10, 53, 58, 123, 133, 248, 248, true}})
    {
        SCOPED_TRACE(c.layout == HoriTableLayout::Small ? "small layout" : "large layout");
        const HoriTablePlaces p = PlaceHoriTable(canvas.dc, c.layout, calc);
        EXPECT_EQ(p.glyphX, c.glyph);
        EXPECT_EQ(p.name.x, c.name);
        EXPECT_EQ(p.azimuth.x, c.azimuth);
        EXPECT_EQ(p.azimuth.headerX, c.azimuthHeader);
        EXPECT_EQ(p.altitude.x, c.altitude);
        EXPECT_EQ(p.altitude.headerX, c.altitudeHeader);
        EXPECT_EQ(p.distance.x, c.distance);
        EXPECT_EQ(p.distance.headerX, c.distanceHeader);
        EXPECT_EQ(p.distance.rightAligned, c.rightAligned);
    }

    // The small layout's English texts, measured here: Mercury and Neptune 40 pixels, an azimuth
    // 67, an altitude 71, the widest distance 51 without its leading blanks; a blank 3.
    const int blank = static_cast<int>(canvas.dc.GetTextExtent(CString(" ")).cx);
    const int name = WidestText(canvas.dc, TableBodyNames());
    const int azimuth = WidestText(
        canvas.dc, {calc.FormatAngle(359.99999, ANGLE_UNSIGNED), calc.FormatAngle(188.8888, ANGLE_UNSIGNED)});
    const int altitude =
        WidestText(canvas.dc, {calc.FormatAngle(-89.99999, ANGLE_SIGNED), calc.FormatAngle(48.8888, ANGLE_SIGNED)});
    const int distance = WidestText(canvas.dc,
                                    {HoriDistanceText(BODY_SUN, 0.98329), HoriDistanceText(BODY_MARS, 9.9999),
                                     HoriDistanceText(BODY_NEPTUNE, 31.3), HoriDistanceText(BODY_MOON, 406700.0)},
                                    true);
    const HoriTablePlaces p = PlaceHoriTable(canvas.dc, HoriTableLayout::Small, calc);
    EXPECT_EQ(p.glyphX + 3 + 2, p.name.x) << "the glyphs' right edge two pixels before the names";
    EXPECT_EQ(p.name.x + name + blank, p.azimuth.x) << "azimuths a blank after the names";
    EXPECT_EQ(p.azimuth.x + azimuth + blank, p.altitude.x) << "altitudes a blank after the azimuths";
    EXPECT_EQ(p.altitude.x + altitude + blank, p.distance.x - distance) << "distances a blank after the altitudes";
}

// The small layout keeps the distance column, ending inside the 251-pixel pane.
TEST(HoriTable, SmallLayoutDrawsTheDistanceInsideThePane)
{
    CSkyState sky;
    const CAstroCalc calc;
    const CPlanetPainter painter;
    for (int body = 0; body < NUM_BODIES; ++body)
    {
        sky.m_strBodyName[body] = "Body";
        sky.m_dAltitude[body] = 12.0;
        sky.m_dDist[body] = body == BODY_MOON ? 406700.0 : 31.3;
    }
    viewstest::Canvas pane(260, 163, RGB(0, 0, 0));
    CFont font;
    CreateDataTableFont(font, DataTableFontHeight(1033));
    DrawHoriTable(pane.dc, &font, sky, 0, painter, calc, HoriTableLayout::Small);
    const int width = ChooseHoriLayout(1, 0).pane[0];
    EXPECT_GT(pane.Count(RGB(255, 255, 64), CRect(width - 20, 141, width, 156)), 0) << "the Moon's distance";
    EXPECT_GT(pane.Count(RGB(255, 255, 64), CRect(width - 20, 21, width, 36)), 0) << "the Sun's distance";
    EXPECT_EQ(pane.Count(RGB(255, 255, 64), CRect(width, 0, 260, 163)), 0) << "nothing beyond the pane";
    EXPECT_EQ(pane.Count(RGB(255, 255, 255), CRect(width, 0, 260, 163)), 0);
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
