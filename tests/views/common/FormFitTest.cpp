// Where a form of buttons places them in a pane lower than its template: a column pressed
// together, or rows side by side in a wide band, each button as high as its caption needs; and
// the lowest pane that holds them.

#include "views/common/FormFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "res/resource.h"

namespace {

// Six buttons 300 wide and 40 high, 8 apart, 14 from the left and 10 from the top: a column
// 300 pixels high with the margin below.
std::vector<CRect> SixButtons()
{
    std::vector<CRect> buttons;
    for (int i = 0; i < 6; ++i)
        buttons.emplace_back(14, 10 + 48 * i, 314, 50 + 48 * i);
    return buttons;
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
