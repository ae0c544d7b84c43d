// The geocentric data table: distance and zodiac texts, the font rule and the row positions.

#include "views/geocentric/GeoTable.h"

#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/PaneTexts.h"
#include "tests/views/support/ViewsTestSupport.h"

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

}  // namespace
