// Where a form of buttons places them in a pane lower than its template: a column pressed
// together, or rows side by side in a wide band; and the lowest pane that holds them.

#include "views/common/FormFit.h"

#include <gtest/gtest.h>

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

// No two buttons share a pixel, and every one lies inside the client area.
void ExpectApartAndInside(const std::vector<CRect>& placed, CSize client)
{
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_GE(placed[i].left, 0) << i;
        EXPECT_GE(placed[i].top, 0) << i;
        EXPECT_LE(placed[i].right, client.cx) << i;
        EXPECT_LE(placed[i].bottom, client.cy) << i;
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
    EXPECT_EQ(ArrangeButtons(buttons, CSize(330, 300), 19), buttons);
    EXPECT_EQ(ArrangeButtons(buttons, CSize(330, 900), 19), buttons);
    EXPECT_EQ(ArrangeButtons(buttons, CSize(900, 300), 19), buttons) << "a wide form that is high enough";
    EXPECT_TRUE(ArrangeButtons({}, CSize(330, 100), 19).empty());
}

TEST(ArrangeButtons, ALowNarrowFormPressesTheColumnTogether)
{
    const std::vector<CRect> buttons = SixButtons();
    for (const int height : {299, 200, 160, 130, 128})
    {
        SCOPED_TRACE(height);
        const std::vector<CRect> placed = ArrangeButtons(buttons, CSize(330, height), 19);
        ASSERT_EQ(placed.size(), buttons.size());
        ExpectApartAndInside(placed, CSize(330, height));
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_EQ(placed[i].left, 14);
            EXPECT_EQ(placed[i].right, 314);
            EXPECT_GE(placed[i].Height(), 19);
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
        {"two to a row", 700, 100, 2},
        {"three to a row", 1000, 70, 3},
        {"all in one row", 2000, 40, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSize client(c.width, c.height);
        const std::vector<CRect> placed = ArrangeButtons(buttons, client, 19);
        ASSERT_EQ(placed.size(), buttons.size());
        ExpectApartAndInside(placed, client);
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_EQ(placed[i].Width(), 300) << i;
            EXPECT_GE(placed[i].Height(), 19) << i;
            // Left to right, then down: a row's buttons share their top.
            const std::size_t first = i - i % c.columns;
            EXPECT_EQ(placed[i].top, placed[first].top) << i;
            if (i % c.columns > 0)
            {
                EXPECT_GT(placed[i].left, placed[i - 1].right) << i;
            }
        }
        EXPECT_LE(ButtonFormMinHeight(buttons, c.width, 19), c.height);
    }
}

TEST(ButtonFormMinHeight, HoldsEveryButtonAtTheLowestHeight)
{
    const std::vector<CRect> buttons = SixButtons();
    for (const int width : {330, 700, 1000})
    {
        SCOPED_TRACE(width);
        const int lowest = ButtonFormMinHeight(buttons, width, 19);
        const CSize client(width, lowest);
        const std::vector<CRect> placed = ArrangeButtons(buttons, client, 19);
        ExpectApartAndInside(placed, client);
        for (const CRect& rc : placed)
            EXPECT_GE(rc.Height(), 19);
    }
    EXPECT_EQ(ButtonFormMinHeight({}, 330, 19), 0);
}

// The info forms' templates as the forms are made from them: their visible buttons only.
TEST(FormTemplates, SizesAndVisibleControls)
{
    EXPECT_EQ(FormTemplateControls(IDD_HORI_INFO).size(), 6u);
    EXPECT_EQ(FormTemplateControls(IDD_HELIO_INFO).size(), 3u) << "two hidden buttons left out";
    const CSize info = FormTemplateSize(IDD_HORI_INFO);
    for (const CRect& rc : FormTemplateControls(IDD_HORI_INFO))
    {
        EXPECT_LE(rc.right, info.cx);
        EXPECT_LE(rc.bottom, info.cy);
    }
    EXPECT_GT(FormTemplateLineHeight(IDD_HORI_INFO), 10);
    EXPECT_EQ(FormTemplateSize(1), CSize(0, 0)) << "no such template";
    EXPECT_TRUE(FormTemplateControls(1).empty());
}

}  // namespace
