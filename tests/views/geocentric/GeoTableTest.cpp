// The geocentric data table: distance and zodiac texts, the font rule and the row positions.

#include "views/geocentric/GeoTable.h"

#include <algorithm>
#include <initializer_list>

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/PaneTexts.h"
#include "tests/views/support/Languages.h"
#include "tests/views/support/TableChecks.h"
#include "tests/views/support/ViewsTestSupport.h"
#include "views/geocentric/GeocentricView.h"

namespace {

using GeoTableTest = viewstest::ViewsTest;

TEST_F(GeoTableTest, DistanceTexts)
{
    struct Case
    {
        int body;
        double distance;
        const char* want;
    };
    const Case cases[] = {
        {BODY_SUN, 0.98329, " 0.9833 AU"},  {BODY_VENUS, 1.0, " 1.0000 AU"},   {BODY_MARS, 2.51234, " 2.5123 AU"},
        {BODY_JUPITER, 9.99, " 9.9900 AU"}, {BODY_SATURN, 10.0, " 10.000 AU"}, {BODY_NEPTUNE, 29.123456, " 29.123 AU"},
        {BODY_MOON, 384400.0, "238906 MI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeoDistanceText(c.body, c.distance), CString(c.want)) << c.distance;
}

TEST_F(GeoTableTest, ZodiacTexts)
{
    struct Case
    {
        double ra;
        const char* sign;
        const char* degrees;
    };
    const Case cases[] = {
        {23.5, "Pisces", "22° 30' 00.0\""},
        {1.9999, "Aries", "29° 59' 54.6\""},
        {0.0, "Aries", "00° 00' 00.0\""},
        {12.25, "Libra", "03° 45' 00.0\""},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        CString sign;
        CString degrees;
        GeoZodiacTexts(calc, c.ra, sign, degrees);
        EXPECT_EQ(sign, CString(c.sign)) << c.ra;
        EXPECT_EQ(degrees, CString(c.degrees)) << c.ra;
    }
}

TEST_F(GeoTableTest, FontHeights)
{
    struct Case
    {
        unsigned short lang;
        int smallMode;
        int height;
    };
    const Case cases[] = {{1033, 0, 15}, {1031, 0, 15}, {1049, 0, 13}, {1029, 0, 13},
                          {1025, 0, 13}, {1033, 1, 13}, {1049, 1, 13}};
    for (const Case& c : cases)
        EXPECT_EQ(GeoTableFontHeight(c.lang, c.smallMode), c.height) << c.lang << " " << c.smallMode;
}

TEST_F(GeoTableTest, NineRowsTheMoonLast)
{
    struct Case
    {
        int smallMode;
        int moonTop;
    };
    for (const Case& c : {Case{0, 140}, Case{1, 124}})
    {
        viewstest::Canvas canvas(530, 190, RGB(0, 0, 0));
        CFont font;
        CreateDataTableFont(font, GeoTableFontHeight(1033, c.smallMode));
        const CPlanetPainter painter;
        const CAstroCalc calc;
        DrawGeoTable(canvas.dc, &font, theSky, c.smallMode, 530, painter, calc);
        // The Moon's small glyph (18 pixels) stands around (10, top + 7).
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255), CRect(6, c.moonTop + 3, 14, c.moonTop + 11)), 18) << c.smallMode;
        EXPECT_EQ(canvas.Count(RGB(0, 0, 255), CRect(0, 0, 20, 190)), 0) << "no Earth row";
        EXPECT_EQ(canvas.Count(RGB(20, 20, 200), CRect(0, 0, 20, 190)), 0) << "no Pluto row";
    }
}

// In each language of the language file and in both layouts, every column's widest text ends at
// least a blank's width before the next column's texts begin, every header before the next
// header, the footer's two texts as far apart, and the last text and the footer line end a blank
// inside the pane the window gives the table.
TEST_F(GeoTableTest, EveryTextFitsItsColumnInEveryLanguage)
{
    const CAstroCalc calc;
    viewstest::Canvas canvas(8, 8);
    viewstest::ForEachProgramLanguage([&](unsigned short language) {
        for (const int smallMode : {0, 1})
        {
            SCOPED_TRACE(smallMode == 1 ? "small layout" : "large layout");
            CFont font;
            CreateDataTableFont(font, GeoTableFontHeight(language, smallMode));
            CSelectGuard selected(canvas.dc, font);
            CString signs[12];
            for (int i = 0; i < 12; ++i)
            {
                double degrees = 0.0;
                calc.ZodiacSign(2.0 * i + 0.5, signs[i], degrees);
            }
            const int name = WidestText(canvas.dc, {LaGetStr("Sun"), LaGetStr("Mercury"), LaGetStr("Venus"),
                                                    LaGetStr("Mars"), LaGetStr("Jupiter"), LaGetStr("Saturn"),
                                                    LaGetStr("Uranus"), LaGetStr("Neptune"), LaGetStr("Moon")});
            const int ra =
                WidestText(canvas.dc, {calc.FormatAngle(23.99999, ANGLE_HOURS), calc.FormatAngle(0.0, ANGLE_HOURS),
                                       calc.FormatAngle(18.8888, ANGLE_HOURS)});
            const int dec = WidestText(
                canvas.dc, {calc.FormatAngle(-89.9999, ANGLE_SIGNED), calc.FormatAngle(-0.0001, ANGLE_SIGNED),
                            calc.FormatAngle(88.8888, ANGLE_SIGNED)});
            const int distance =
                WidestText(canvas.dc, {GeoDistanceText(BODY_SUN, 0.98329), GeoDistanceText(BODY_MARS, 9.9999),
                                       GeoDistanceText(BODY_NEPTUNE, 31.3), GeoDistanceText(BODY_MOON, 406700.0)});
            const int sign = WidestText(canvas.dc, {signs[0], signs[1], signs[2], signs[3], signs[4], signs[5],
                                                    signs[6], signs[7], signs[8], signs[9], signs[10], signs[11]});
            const int degrees = WidestText(canvas.dc, {calc.FormatAngle(29.9999, ANGLE_UNSIGNED).Mid(1)});
            const int raHeader = WidestText(canvas.dc, {LaGetStr("Right Ascension")});
            const int decHeader = WidestText(canvas.dc, {LaGetStr("Declination")});
            const int distanceHeader = WidestText(canvas.dc, {LaGetStr("Distance")});
            const int zodiacHeader = WidestText(canvas.dc, {LaGetStr("Horoscope Data")});
            const int footer = WidestText(canvas.dc, {TranslationCredit()}) + WidestText(canvas.dc, {MAKER_COPYRIGHT});

            const CGeoTablePlaces p = PlaceGeoTable(canvas.dc, smallMode, calc);
            const int paneWidth = ChooseGeoLayout(smallMode, 0, 800).pane[0];
            viewstest::ExpectColumnsApart(canvas.dc, p.glyphX,
                                          {{"names", p.name, name, 0},
                                           {"right ascensions", p.ra, ra, raHeader},
                                           {"declinations", p.dec, dec, decHeader},
                                           {"distances", p.distance, distance, distanceHeader},
                                           {"signs", p.zodiac, sign, zodiacHeader},
                                           {"degrees", p.zodiacDegrees, degrees, 0}},
                                          paneWidth);
            const int blank = static_cast<int>(canvas.dc.GetTextExtent(CString(" ")).cx);
            EXPECT_LE(p.creditX + footer + blank + GEO_TABLE_RIGHT_MARGIN, paneWidth) << "footer line";
            TEXTMETRIC metrics{};
            canvas.dc.GetTextMetrics(&metrics);
            EXPECT_LE(metrics.tmHeight, GeoTableRows(smallMode).pitch) << "rows apart";
        }
    });
}

}  // namespace
