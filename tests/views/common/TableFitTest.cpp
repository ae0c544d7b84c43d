// Columns placed for their texts: each keeps its place where the texts before it end in time,
// and moves right, its header with it, just far enough where they do not.

#include "views/common/TableFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CTableColumn Column(int x, int headerX, int valueWidth, int headerWidth, bool rightAligned = false)
{
    CTableColumn column;
    column.x = x;
    column.headerX = headerX;
    column.rightAligned = rightAligned;
    column.valueWidth = valueWidth;
    column.headerWidth = headerWidth;
    return column;
}

TEST(PlaceColumns, MovesAColumnOnlyAsFarAsItsNeighbourNeeds)
{
    struct Case
    {
        const char* name;
        CTableColumn first;
        CTableColumn second;
        int wantX;        // the second column's value x after placing
        int wantHeaderX;  // and its header's
    };
    const Case cases[] = {
        {"clear: stays", Column(10, 10, 40, 40), Column(60, 60, 30, 30), 60, 60},
        // The first column's texts end at 50; the value gap is 2, the header gap 6.
        {"values the gap apart: stay", Column(10, 10, 40, 0), Column(52, 52, 30, 0), 52, 52},
        {"values a pixel nearer: move by it", Column(10, 10, 40, 0), Column(51, 51, 30, 0), 52, 52},
        {"headers the header gap apart: stay", Column(10, 10, 0, 40), Column(56, 56, 0, 30), 56, 56},
        {"headers a pixel nearer: move by it", Column(10, 10, 0, 40), Column(55, 55, 0, 30), 56, 56},
        {"values meet: moves by the overlap and the gap", Column(10, 10, 55, 20), Column(60, 65, 30, 30), 67, 72},
        {"headers meet: the header gap", Column(10, 10, 20, 60), Column(60, 60, 30, 30), 76, 76},
        {"no header before: only the values count", Column(10, 10, 20, 0), Column(30, 30, 10, 30), 32, 32},
        {"right-aligned: its left edge counts", Column(10, 10, 50, 0), Column(90, 90, 40, 0, true), 102, 102},
    };
    for (const Case& c : cases)
    {
        const std::vector<CTableColumn> placed = PlaceColumns({c.first, c.second}, 2);
        EXPECT_EQ(placed[0].x, c.first.x) << c.name << ": the first stays";
        EXPECT_EQ(placed[1].x, c.wantX) << c.name;
        EXPECT_EQ(placed[1].headerX, c.wantHeaderX) << c.name;
    }
}

TEST(PlaceColumns, AMovedColumnPushesTheNextOnlyWhereItReachesIt)
{
    const std::vector<CTableColumn> placed =
        PlaceColumns({Column(0, 0, 50, 0), Column(40, 40, 30, 0), Column(120, 120, 10, 0)}, 2);
    EXPECT_EQ(placed[1].x, 52);
    EXPECT_EQ(placed[2].x, 120) << "52 + 30 + 2 stays short of 120";
    EXPECT_EQ(TableRightEdge(placed), 130);
}

}  // namespace
