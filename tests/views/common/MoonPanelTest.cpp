// The Moon panel: phase fraction, lit columns of the picture and what reaches the pane.

#include "views/common/MoonPhaseImage.h"
#include "views/common/PlanetPainter.h"

#include <cmath>

#include "tests/views/support/Languages.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

using viewstest::Canvas;

constexpr COLORREF BLACK = RGB(0, 0, 0);

TEST(MoonPanel, PhaseFractionFromRightAscensions)
{
    struct Case
    {
        const char* name;
        double moon, sun, f;
    };
    const Case cases[] = {
        {"new: equal", 5.0, 5.0, 1.0}, {"first quarter", 12.0, 6.0, 0.25}, {"first quarter behind", 1.0, 19.0, 0.25},
        {"full", 18.0, 6.0, 0.5},      {"last quarter", 0.0, 6.0, 0.75},   {"last quarter ahead", 20.0, 2.0, 0.75},
    };
    for (const Case& c : cases)
    {
        const double f = MoonPhaseFraction(c.moon, c.sun);
        EXPECT_NEAR(f, c.f, 1e-12) << c.name;
        EXPECT_GT(f, 0.0) << c.name;
        EXPECT_LE(f, 1.0) << c.name;
    }
    EXPECT_EQ(MoonPhaseFraction(5.0, 5.0), 1.0) << "exactly 360 degrees is not above 360";
}

TEST(MoonPanel, LitColumnsOfEachRow)
{
    for (int i = 0; i <= 60; ++i)
    {
        const double w = 61 * std::cos(std::asin(i / 61.0));
        const int rimLeft = static_cast<int>(60 - w);
        const int rimRight = static_cast<int>(60 + w);
        // First quarter: lit from column 59 to the right rim (k is a tiny negative number).
        EXPECT_EQ(MoonLitSpan(i, 0.25).left, 59) << i;
        EXPECT_EQ(MoonLitSpan(i, 0.25).right, rimRight) << i;
        // Last quarter: lit from the left rim up to column 58.
        EXPECT_EQ(MoonLitSpan(i, 0.75).left, rimLeft) << i;
        EXPECT_EQ(MoonLitSpan(i, 0.75).right, 59) << i;
        // Full: the whole disc; new: nothing.
        EXPECT_EQ(MoonLitSpan(i, 0.5).left, rimLeft) << i;
        EXPECT_EQ(MoonLitSpan(i, 0.5).right, rimRight) << i;
        EXPECT_LE(MoonLitSpan(i, 1.0).right, MoonLitSpan(i, 1.0).left) << i;
        // No phase (a sky computed from numbers that are not numbers): nothing lit.
        for (const double f : {NAN, INFINITY, -INFINITY})
        {
            EXPECT_LE(MoonLitSpan(i, f).right, MoonLitSpan(i, f).left) << i << " " << f;
            EXPECT_GE(MoonLitSpan(i, f).left, 0) << i << " " << f;
            EXPECT_LE(MoonLitSpan(i, f).right, 120) << i << " " << f;
        }
    }
    // Waxing grows from the right, waning shrinks towards the left.
    EXPECT_GT(MoonLitSpan(0, 0.1).left, MoonLitSpan(0, 0.2).left);
    EXPECT_GT(MoonLitSpan(0, 0.7).right, MoonLitSpan(0, 0.9).right);
}

CSkyState SkyWithPhase(double moonRA, double sunRA, int dst)
{
    CSkyState sky;
    sky.m_dRA[BODY_MOON] = moonRA;
    sky.m_dRA[BODY_SUN] = sunRA;
    sky.m_nDST = dst;
    return sky;
}

TEST(MoonPanel, PaneShowsTheShadedPictureAndTexts)
{
    const CPlanetPainter painter;
    struct Case
    {
        const char* name;
        double moonRA;
        bool leftLit, rightLit;
    };
    // Picture at (10, 10): its centre row is pane row 70; columns 30 and 110 lie inside the disc.
    const Case cases[] = {
        {"full", 12.0, true, true},
        {"new", 0.0, false, false},
        {"first quarter", 6.0, false, true},
        {"last quarter", 18.0, true, false},
    };
    for (const Case& c : cases)
    {
        Canvas pane(320, 170, RGB(255, 255, 255));
        painter.DrawMoonPanel(&pane.dc, SkyWithPhase(c.moonRA, 0.0, 0));
        EXPECT_EQ(pane.Pixel(30, 70) != BLACK, c.leftLit) << c.name;
        EXPECT_EQ(pane.Pixel(110, 70) != BLACK, c.rightLit) << c.name;
        EXPECT_EQ(pane.Pixel(5, 5), BLACK) << c.name << ": the pane starts black";
        EXPECT_EQ(pane.Pixel(11, 11), BLACK) << c.name << ": the picture's corners vanish";
        EXPECT_GT(pane.Count(RGB(255, 255, 255), CRect(160, 10, 320, 30)), 0) << c.name << ": caption";
        EXPECT_EQ(pane.Count(RGB(255, 255, 255), CRect(0, 150, 320, 170)), 0) << c.name << ": no summer-time note";
    }
    Canvas pane(320, 170, RGB(255, 255, 255));
    painter.DrawMoonPanel(&pane.dc, SkyWithPhase(12.0, 0.0, 1));
    EXPECT_GT(pane.Count(RGB(255, 255, 255), CRect(10, 152, 320, 170)), 0) << "summer-time note";
}

// In each language and in panes as narrow as the windows make them, the caption and the note
// stay whole inside the pane, clear of the picture and of each other, and the height the panel
// asks for holds the note.
TEST(MoonPanel, TextsStayWholeInEveryPaneAndLanguage)
{
    const CRect picture(MOON_PICTURE_X, MOON_PICTURE_Y, MOON_PICTURE_X + MOON_PICTURE_SIZE,
                        MOON_PICTURE_Y + MOON_PICTURE_SIZE);
    Canvas canvas(8, 8);
    viewstest::ForEachProgramLanguage([&](unsigned short) {
        const CString caption(LaGetStr("Moon phase"));
        const CString note(LaGetStr("Day light saving ON"));
        for (const int width : {1080, 313, 251, 180, 150})
        {
            SCOPED_TRACE(width);
            const CSize size = canvas.dc.GetTextExtent(caption);
            const CMoonPanelPlaces places = PlaceMoonPanel(width, size);
            const CRect captionBox(places.caption, size);
            CRect noteBox(places.note.x, places.note.y, width - MOON_PANEL_GAP, places.note.y);
            canvas.dc.DrawText(note, &noteBox, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            CRect overlap;
            EXPECT_LE(captionBox.right, width) << "caption";
            EXPECT_FALSE(overlap.IntersectRect(&captionBox, &picture)) << "caption over the picture";
            EXPECT_LE(noteBox.right, width) << "note";
            EXPECT_FALSE(overlap.IntersectRect(&noteBox, &picture)) << "note over the picture";
            EXPECT_FALSE(overlap.IntersectRect(&noteBox, &captionBox)) << "note over the caption";
            EXPECT_LE(noteBox.bottom, MoonPanelHeight(width)) << "the height asked for holds the note";
        }
    });
}

// A pane of known width keeps the caption at its own place where it fits; a narrow one puts it
// under the picture and the note under it.
TEST(MoonPanel, CaptionMovesUnderThePictureInANarrowPane)
{
    const CSize caption(80, 16);
    EXPECT_EQ(PlaceMoonPanel(0, caption).caption, CPoint(MOON_CAPTION_X, MOON_CAPTION_Y)) << "width not known";
    EXPECT_EQ(PlaceMoonPanel(313, caption).caption, CPoint(MOON_CAPTION_X, MOON_CAPTION_Y));
    EXPECT_EQ(PlaceMoonPanel(313, caption).note, CPoint(MOON_DST_X, MOON_DST_Y));
    EXPECT_EQ(PlaceMoonPanel(230, caption).caption, CPoint(230 - MOON_PANEL_GAP - 80, MOON_CAPTION_Y)) << "nearer";
    // Its own place where it ends the panel's gap before the edge (160 + 80 + 4); nearer where
    // it still starts the gap after the picture (134 + 80 + 4); else under the picture.
    EXPECT_EQ(PlaceMoonPanel(244, caption).caption, CPoint(MOON_CAPTION_X, MOON_CAPTION_Y));
    EXPECT_EQ(PlaceMoonPanel(243, caption).caption, CPoint(159, MOON_CAPTION_Y));
    EXPECT_EQ(PlaceMoonPanel(218, caption).caption, CPoint(134, MOON_CAPTION_Y));
    EXPECT_EQ(PlaceMoonPanel(217, caption).caption, CPoint(MOON_PICTURE_X, MOON_PANE_MIN_HEIGHT));
    const CMoonPanelPlaces narrow = PlaceMoonPanel(170, caption);
    EXPECT_EQ(narrow.caption, CPoint(MOON_PICTURE_X, MOON_PANE_MIN_HEIGHT));
    EXPECT_GE(narrow.note.y, narrow.caption.y + 16);
}

// The note drawn in a pane as high as the panel asks for ends inside it.
TEST(MoonPanel, NoteIsDrawnWholeInThePaneHeightAskedFor)
{
    const CPlanetPainter painter;
    for (const int width : {313, 170})
    {
        SCOPED_TRACE(width);
        const int height = MoonPanelHeight(width);
        Canvas pane(width, height + 10, RGB(0, 0, 0));
        painter.DrawMoonPanel(&pane.dc, SkyWithPhase(12.0, 0.0, 1), width);
        EXPECT_GT(pane.Count(RGB(255, 255, 255), CRect(0, MOON_DST_Y, width, height)), 0) << "the note";
        EXPECT_EQ(pane.Count(RGB(255, 255, 255), CRect(0, height, width, height + 10)), 0) << "nothing below";
    }
}

}  // namespace
