// The printed pages' rules without a printer: the page geometry of each view, the printed star
// sizes and the table texts. The geometry rows are the worked pages: 203 mm printable width at
// 600 and 300 dots per inch, and a landscape page of 287 x 200 mm.

#include "views/print/PrintRules.h"

#include <gtest/gtest.h>

#include "sky/SkyState.h"

namespace {

TEST(PrintRules, PageFrameScaleAndFonts)
{
    struct Case
    {
        const char* name;
        int horzSize, vertSize, dpi;
        double s;
        int W, H, title, text, small;
    };
    const Case cases[] = {
        {"203 mm at 600 dpi", 203, 267, 600, 6.25, 4795, 6307, 168, 96, 84},
        {"203 mm at 300 dpi", 203, 267, 300, 3.125, 2397, 3153, 84, 48, 42},
        {"287 x 200 mm at 600 dpi", 287, 200, 600, 6.25, 6779, 4724, 168, 96, 84},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CPageFrame f = MakePageFrame(c.horzSize, c.vertSize, c.dpi, c.dpi);
        EXPECT_EQ(f.s, c.s);
        EXPECT_EQ(f.W, c.W);
        EXPECT_EQ(f.H, c.H);
        EXPECT_EQ(TitleFontHeight(f), c.title);
        EXPECT_EQ(TextFontHeight(f), c.text);
        EXPECT_EQ(SmallFontHeight(f), c.small);
    }
}

TEST(PrintRules, HorizontalPageLayout)
{
    const CHoriPageLayout l = HoriPageLayout(MakePageFrame(203, 267, 600, 600));
    EXPECT_EQ(l.cx, 2397);
    EXPECT_EQ(l.cy, 2637);
    EXPECT_EQ(l.R, 2303);
    EXPECT_EQ(l.R2, 1151);
    EXPECT_EQ(l.T, 4972);
    // The rows start 90 device units below T + 10 s at 600 dpi, in proportion at any other.
    EXPECT_EQ(l.firstRowOffset, 90);
    EXPECT_EQ(l.rowStep, 93);

    const CHoriPageLayout half = HoriPageLayout(MakePageFrame(203, 267, 300, 300));
    EXPECT_EQ(half.cx, 1198);
    EXPECT_EQ(half.T, 2486);
    EXPECT_EQ(half.firstRowOffset, 45);
    EXPECT_EQ(HoriPageLayout(MakePageFrame(203, 267, 1200, 1200)).firstRowOffset, 180);

    // The right-hand compass word starts at 4418, 45 s inside the disc's right edge at 4700,
    // while it ends 5 s inside that edge (at 4668): up to 250 units wide.
    const CPageFrame f = MakePageFrame(203, 267, 600, 600);
    EXPECT_EQ(HoriRightPointX(f, l, 250), 4418);
    EXPECT_EQ(HoriRightPointX(f, l, 251), 4417);
}

TEST(PrintRules, GeocentricPageLayout)
{
    struct Case
    {
        const char* name;
        int vertSize;  // millimetres
        int CH, T, TB;
    };
    const Case cases[] = {
        // High enough for the box under a chart two thirds of the printable height.
        {"300 mm", 300, 4724, 5317, 6429},
        // 4724 units: two thirds would put the box's bottom at 4854, so the chart is
        // 4724 - 178 s - 15 s - Y0 high and the box ends on the paper.
        {"200 mm", 200, 3017, 3610, 4722},
        // The edge: at 217 mm (5125 units) the box under the two-thirds chart ends at 5121;
        // at 216 mm (5102) it would end at 5106, so the chart gives up the room.
        {"217 mm", 217, 3416, 4009, 5121},
        {"216 mm", 216, 3395, 3988, 5100},
    };
    for (const Case& c : cases)
    {
        const CPageFrame f = MakePageFrame(287, c.vertSize, 600, 600);
        const CGeoPageLayout l = GeoPageLayout(f);
        EXPECT_EQ(l.CW, 6404) << c.name;
        EXPECT_EQ(l.X0, 250) << c.name;
        EXPECT_EQ(l.Y0, 500) << c.name;
        EXPECT_EQ(l.XD, 4271) << c.name;
        EXPECT_EQ(l.CH, c.CH) << c.name;
        EXPECT_EQ(l.T, c.T) << c.name;
        EXPECT_EQ(l.TB, c.TB) << c.name;
        EXPECT_LE(l.TB, f.H) << c.name;
    }
}

TEST(PrintRules, HeliocentricPageLayoutZoomAndOrbitsThatFit)
{
    const CPageFrame f = MakePageFrame(203, 267, 600, 600);
    const CHelioPageLayout l = HelioPageLayout(f, 50);
    EXPECT_EQ(l.D, 4420);
    EXPECT_EQ(l.R, 2210);
    EXPECT_EQ(l.X0 + l.R, 2460);
    EXPECT_EQ(l.Y0 + l.R, 2710);
    EXPECT_EQ(l.T, 5032);
    EXPECT_EQ(l.Z, 300);

    struct ZoomCase
    {
        int zoom, dpi, Z;
    };
    for (const ZoomCase& c :
         {ZoomCase{50, 1200, 600}, ZoomCase{50, 300, 150}, ZoomCase{50, 720, 360}, ZoomCase{11, 600, 66}})
        EXPECT_EQ(HelioPageLayout(MakePageFrame(203, 267, c.dpi, c.dpi), c.zoom).Z, c.Z) << c.zoom << " at " << c.dpi;

    // At Z 300 a circle fits below about 7.37 AU: Jupiter does, Saturn does not.
    EXPECT_TRUE(HelioOrbitFits(l, 5.2));
    EXPECT_TRUE(HelioOrbitFits(l, 7.36));
    EXPECT_FALSE(HelioOrbitFits(l, 7.37));
    EXPECT_FALSE(HelioOrbitFits(l, 9.5));
    EXPECT_TRUE(HelioOrbitFits(HelioPageLayout(f, 11), 30.1)) << "Neptune at zoom 11";

    // A square of side 100 at 10 units per AU, the Sun at 50: the right edge trunc(50 + 10 d).
    const CHelioPageLayout square{100, 0, 0, 50, 0, 10};
    struct FitCase
    {
        const char* name;
        double distance;  // AU
        bool fits;
    };
    const FitCase fits[] = {
        {"right edge at 99", 4.9, true},
        {"right edge at 99.9, truncated", 4.99, true},
        {"right edge exactly at the side", 5.0, false},
        {"beyond", 5.1, false},
    };
    for (const FitCase& c : fits)
        EXPECT_EQ(HelioOrbitFits(square, c.distance), c.fits) << c.name;
}

TEST(PrintRules, HorizontalRowColourByDayAndNight)
{
    struct Case
    {
        const char* name;
        double sunAltitude;
        int body;
        double bodyAltitude;
        bool black;
    };
    const Case cases[] = {
        {"night, body up", -20.0, BODY_MARS, 10.0, true},
        {"night, body down", -20.0, BODY_MARS, -10.0, false},
        {"night, body exactly on the horizon", -20.0, BODY_MARS, 0.0, false},
        {"Sun exactly at 0: still night, body up", 0.0, BODY_MOON, 5.0, true},
        {"Sun exactly at 0: its own row grey", 0.0, BODY_SUN, 0.0, false},
        {"day: the Sun's row", 0.1, BODY_SUN, 0.1, true},
        {"day: a body up is grey", 0.1, BODY_MOON, 40.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoriRowBlack(c.sunAltitude, c.body, c.bodyAltitude), c.black) << c.name;
}

TEST(PrintRules, StarRadiusByMagnitudeAndResolution)
{
    // Magnitudes of the nine classes, faintest first.
    const double magnitudes[9] = {5.0, 4.5, 3.5, 2.5, 1.5, 0.5, -0.5, -1.5, -2.5};
    struct Case
    {
        const char* name;
        double s;
        int radius[9];
    };
    const Case cases[] = {
        {"600 dpi: above 20 prints as 5", 6.25, {5, 6, 8, 10, 15, 17, 20, 5, 5}},
        {"300 dpi", 3.125, {2, 3, 4, 5, 7, 8, 10, 11, 12}},
        {"1200 dpi", 12.5, {10, 12, 16, 20, 5, 5, 5, 5, 5}},
        {"below 120 dpi the faintest vanish", 1.0, {0, 1, 1, 1, 2, 2, 3, 3, 4}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(PrintStarRadius(magnitudes[k], c.s), c.radius[k]) << c.name << ", magnitude " << magnitudes[k];
    // The class bounds belong to the fainter class.
    EXPECT_EQ(PrintStarRadius(4.9, 6.25), 5);
    EXPECT_EQ(PrintStarRadius(0.0, 6.25), 17);
    EXPECT_EQ(PrintStarRadius(-2.0, 6.25), 5);
}

TEST(PrintRules, TableTexts)
{
    struct Case
    {
        const char* name;
        int body;
        double distance;
        const char* text;
    };
    const Case cases[] = {
        {"the Moon in miles", BODY_MOON, 384400.0, " 238906 MI"},
        {"below 10 AU", BODY_SATURN, 9.5, "9.50000 AU"},
        {"10 AU", BODY_SATURN, 10.0, "10.0000 AU"},
        {"the Sun", BODY_SUN, 0.98765432, "0.98765 AU"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeoPageDistanceText(c.body, c.distance), CString(c.text)) << c.name;

    EXPECT_EQ(HelioPageDistanceText(9.9999999), CString("10.000000")) << "six decimals below 10, also rounding up";
    EXPECT_EQ(HelioPageDistanceText(10.0), CString("10.00000"));
    EXPECT_EQ(HelioPageDistanceText(0.387), CString("0.387000"));

    // The degrees into a sign lose the leading zero of the three-digit degrees and keep 13
    // characters; the degree sign counts as one.
    EXPECT_EQ(GeoPageSignDegrees("015° 00' 00.0\""), CString("15° 00' 00.0\""));
    EXPECT_EQ(GeoPageSignDegrees("029° 59' 59.9\"x"), CString("29° 59' 59.9\""));
    EXPECT_EQ(GeoPageSignDegrees(""), CString(""));
}

}  // namespace
