// Where a sky window's left column puts its info form for the window's height: in the column's
// last row with the panes above at their own heights, or pressed to what they hold; else in a
// band under the sky pane, the panes above pressed where the data table would lose rows, and the
// Moon pane lower still where even that is not enough.

#include "views/common/SplitterView.h"

#include <gtest/gtest.h>

#include <array>

#include "res/resource.h"
#include "views/common/FormFit.h"

namespace {

TEST(PlaceInfoForm, EdgesOfEachPlace)
{
    constexpr int COLUMN = 313;
    const std::array<int, 3> own{220, 140, 163};    // navigation form, Moon pane, data table
    const std::array<int, 3> tight{204, 134, 158};  // what they hold
    // The form's buttons at the column's width, one above the other.
    const int lowest =
        ButtonFormMinHeight(FormTemplateControls(IDD_HORI_INFO), COLUMN,
                            MeasureCaptions(FormTemplateCaptions(IDD_HORI_INFO), FormTemplateFont(IDD_HORI_INFO)));
    // The column holds two borders of 2 and a bar of 7 under each of the three panes.
    const int aboveOwn = 4 + own[0] + own[1] + own[2] + 3 * 7;
    const int aboveTight = 4 + tight[0] + tight[1] + tight[2] + 3 * 7;
    // In a band the data table is the column's last row: it takes what the two above leave.
    const int tableOwn = 4 + own[0] + own[1] + 2 * 7 + tight[2];
    const int tableTight = 4 + tight[0] + tight[1] + 2 * 7 + tight[2];
    struct Case
    {
        const char* name;
        int height;
        bool inColumn;
        std::array<int, 3> rows;
    };
    const Case cases[] = {
        {"room for the form under the panes", aboveOwn + lowest, true, own},
        {"a pixel less: the panes pressed", aboveOwn + lowest - 1, true, tight},
        {"room under the pressed panes", aboveTight + lowest, true, tight},
        {"a pixel less: a band", aboveTight + lowest - 1, false, own},
        {"the table's rows whole under the panes", tableOwn, false, own},
        {"a pixel less: the panes pressed", tableOwn - 1, false, tight},
        {"the table's rows whole under the pressed panes", tableTight, false, tight},
        {"a pixel less: the Moon pane gives it", tableTight - 1, false, {tight[0], tight[1] - 1, tight[2]}},
        {"far too low: the Moon pane gives all it has", 200, false, {tight[0], 0, tight[2]}},
    };
    for (const Case& c : cases)
    {
        std::array<int, 3> rows = own;
        const CInfoPlace place = PlaceInfoForm(IDD_HORI_INFO, CSize(1200, c.height), COLUMN, rows, tight);
        EXPECT_EQ(place.inColumn, c.inColumn) << c.name;
        EXPECT_EQ(place.bandHeight > 0, !c.inColumn) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

}  // namespace
