// Where a form of buttons places them in a pane lower than its template: a column pressed
// together, or rows side by side in a wide band, each button as high as its caption needs; and
// the lowest pane that holds them.

#include "views/common/FormFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "res/resource.h"

namespace {

// `count` buttons 300 wide and 40 high, 8 apart, 14 from the left and 10 from the top: six make a
// column 300 pixels high with the margin below.
std::vector<CRect> Buttons(int count)
{
    std::vector<CRect> buttons;
    for (int i = 0; i < count; ++i)
        buttons.emplace_back(14, 10 + 48 * i, 314, 50 + 48 * i);
    return buttons;
}

std::vector<CRect> SixButtons()
{
    return Buttons(6);
}

// Captions of one line (19 pixels with their room) in a button 250 or more wide, two lines (35)
// in a narrower one; the fourth caption always takes two.
int Need(std::size_t index, int width)
{
    return index == 3 || width < 250 ? 35 : 19;
}

// No two buttons share a pixel, every one lies inside the client area and is as high as its
// caption needs at its width.
void ExpectApartInsideAndHighEnough(const std::vector<CRect>& placed, CSize client)
{
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_GE(placed[i].left, 0) << i;
        EXPECT_GE(placed[i].top, 0) << i;
        EXPECT_LE(placed[i].right, client.cx) << i;
        EXPECT_LE(placed[i].bottom, client.cy) << i;
        EXPECT_GE(placed[i].Height(), Need(i, placed[i].Width())) << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j)
        {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&placed[i], &placed[j])) << i << " and " << j;
        }
    }
}

TEST(ArrangeButtons, TheTemplatesPlacesWhereTheyFit)
{
    const std::vector<CRect> buttons = SixButtons();
    EXPECT_EQ(ArrangeButtons(buttons, CSize(330, 300), Need), buttons);
    EXPECT_EQ(ArrangeButtons(buttons, CSize(330, 900), Need), buttons);
    EXPECT_EQ(ArrangeButtons(buttons, CSize(900, 300), Need), buttons) << "a wide form that is high enough";
    EXPECT_TRUE(ArrangeButtons({}, CSize(330, 100), Need).empty());
}

TEST(ArrangeButtons, ALowNarrowFormPressesTheColumnTogether)
{
    const std::vector<CRect> buttons = SixButtons();
    for (const int height : {299, 200, 160})
    {
        SCOPED_TRACE(height);
        const std::vector<CRect> placed = ArrangeButtons(buttons, CSize(330, height), Need);
        ASSERT_EQ(placed.size(), buttons.size());
        ExpectApartInsideAndHighEnough(placed, CSize(330, height));
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_EQ(placed[i].left, 14);
            EXPECT_EQ(placed[i].right, 314);
            EXPECT_LE(placed[i].Height(), 40);
            if (i > 0)
            {
                EXPECT_GT(placed[i].top, placed[i - 1].top) << "in order";
            }
        }
    }
}

TEST(ArrangeButtons, AWideBandPutsThemSideBySide)
{
    const std::vector<CRect> buttons = SixButtons();
    struct Case
    {
        const char* name;
        int width;
        int height;
        int columns;
    };
    const Case cases[] = {
        {"two to a row", 700, 120, 2},
        {"three to a row", 1000, 100, 3},
        {"all in one row", 2000, 45, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSize client(c.width, c.height);
        const std::vector<CRect> placed = ArrangeButtons(buttons, client, Need);
        ASSERT_EQ(placed.size(), buttons.size());
        ExpectApartInsideAndHighEnough(placed, client);
        // The band's width shared out, never below the template's.
        const int share = (c.width - 14) / c.columns - 14;
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_EQ(placed[i].Width(), std::max(300, share)) << i;
            // Left to right, then down: a row's buttons share their top and height.
            const std::size_t first = i - i % c.columns;
            EXPECT_EQ(placed[i].top, placed[first].top) << i;
            EXPECT_EQ(placed[i].Height(), placed[first].Height()) << i;
            if (i % c.columns > 0)
            {
                EXPECT_GT(placed[i].left, placed[i - 1].right) << i;
            }
        }
        EXPECT_LE(ButtonFormMinHeight(buttons, c.width, Need), c.height);
    }
}

// A count the columns do not divide: the last row holds the rest, left-aligned under the rows
// above; in the lowest band that holds them and in a higher one, every button is placed, none
// overlaps another and none leaves the band.
TEST(ArrangeButtons, ABandWhoseLastRowIsNotFull)
{
    struct Case
    {
        const char* name;
        int count;
        int width;
        int columns;
    };
    const Case cases[] = {
        {"five in two columns", 5, 700, 2},
        {"five in three columns", 5, 1000, 3},
        {"seven in three columns", 7, 1000, 3},
    };
    for (const Case& c : cases)
    {
        const std::vector<CRect> buttons = Buttons(c.count);
        const int rows = (c.count + c.columns - 1) / c.columns;
        EXPECT_EQ(ButtonFormRows(buttons, c.width), rows) << c.name;
        const int lowest = ButtonFormMinHeight(buttons, c.width, Need);
        for (const int height : {lowest, lowest + 40})
        {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(height) + " high");
            ASSERT_LT(height, buttons.back().bottom + buttons.front().top) << "lower than the template";
            const CSize band(c.width, height);
            const std::vector<CRect> placed = ArrangeButtons(buttons, band, Need);
            ASSERT_EQ(placed.size(), buttons.size());
            ExpectApartInsideAndHighEnough(placed, band);
            // The last row's buttons stand under the first ones of the row above.
            for (int i = (rows - 1) * c.columns; i < c.count; ++i)
            {
                EXPECT_EQ(placed[static_cast<std::size_t>(i)].left,
                          placed[static_cast<std::size_t>(i - c.columns)].left)
                    << i;
                EXPECT_GT(placed[static_cast<std::size_t>(i)].top,
                          placed[static_cast<std::size_t>(i - c.columns)].bottom)
                    << i;
            }
        }
    }
}

TEST(ButtonFormMinHeight, HoldsEveryCaptionWhole)
{
    const std::vector<CRect> buttons = SixButtons();
    struct Case
    {
        int width;
        int rows;
    };
    for (const Case c : {Case{330, 6}, Case{700, 3}, Case{1000, 2}})
    {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ButtonFormRows(buttons, c.width), c.rows);
        const int lowest = ButtonFormMinHeight(buttons, c.width, Need);
        const CSize client(c.width, lowest);
        ExpectApartInsideAndHighEnough(ArrangeButtons(buttons, client, Need), client);
    }
    EXPECT_EQ(ButtonFormMinHeight({}, 330, Need), 0);
}

// A band takes as many buttons side by side as fit with the template's margin before each and
// after the last (14 + n x 314 pixels); lower than its rows need, it stands them in one column.
TEST(ArrangeButtons, EdgesOfTheBand)
{
    const std::vector<CRect> buttons = SixButtons();
    struct Case
    {
        int width;
        int rows;
    };
    for (const Case c : {Case{641, 6}, Case{642, 3}, Case{955, 3}, Case{956, 2}})
        EXPECT_EQ(ButtonFormRows(buttons, c.width), c.rows) << c.width;

    const int lowest = ButtonFormMinHeight(buttons, 700, Need);
    const std::vector<CRect> band = ArrangeButtons(buttons, CSize(700, lowest), Need);
    EXPECT_GT(band[1].left, band[0].left) << "side by side at the lowest band";
    const std::vector<CRect> column = ArrangeButtons(buttons, CSize(700, lowest - 1), Need);
    for (const CRect& rc : column)
        EXPECT_EQ(rc.left, 14) << "one column a pixel lower";
}

// Captions measured as a button draws them: a caption wider than its button takes more lines.
TEST(MeasureCaptions, ANarrowerButtonNeedsMoreLines)
{
    const CaptionNeed need = MeasureCaptions({CString("Demo: Fast forward 1 day at midnight"), CString("Stop")},
                                             FormTemplateFont(IDD_HORI_INFO));
    EXPECT_GT(need(0, 120), need(0, 600));
    EXPECT_EQ(need(1, 120), need(1, 600));
    EXPECT_EQ(need(2, 600), 0) << "no such caption";
}

// The info forms' templates as the forms are made from them: their visible buttons only.
TEST(FormTemplates, SizesVisibleControlsAndCaptions)
{
    EXPECT_EQ(FormTemplateControls(IDD_HORI_INFO).size(), 6u);
    EXPECT_EQ(FormTemplateControls(IDD_HELIO_INFO).size(), 3u) << "two hidden buttons left out";
    ASSERT_EQ(FormTemplateCaptions(IDD_HELIO_INFO).size(), 3u);
    EXPECT_EQ(FormTemplateCaptions(IDD_HELIO_INFO)[2], CString("Read more about it: Online manual"));
    const CSize info = FormTemplateSize(IDD_HORI_INFO);
    for (const CRect& rc : FormTemplateControls(IDD_HORI_INFO))
    {
        EXPECT_LE(rc.right, info.cx);
        EXPECT_LE(rc.bottom, info.cy);
    }
    EXPECT_EQ(FormTemplateSize(1), CSize(0, 0)) << "no such template";
    EXPECT_TRUE(FormTemplateControls(1).empty());
}

}  // namespace
