/*
 * Exercises the extended list's column model, its saved column state block, the sort column tint,
 * and the label, state icon and column 0 geometry helpers. Table cases are lists of Step
 * operations that RunSteps replays on a fresh CListExColumns. Each result is read back through the
 * visibility flags, the order array, the sort column and four index mappings between model
 * columns, control indexes and display orders. Sort columns are signed and one-based: 3 is column
 * C ascending, -3 is the same column descending, and 0 means no sort. The state block tests encode
 * a four-column state, change single bytes and check whether DecodeColumnState accepts, ignores or
 * rejects the block.
 */
#include "controls/ListExColumns.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ListExGeometry.h"

namespace
{
enum class Op
{
    Insert,        // a = column, b = order (-1 none)
    Delete,        // a = column
    Hideable,      // a = column
    Hide,          // a = column
    Show,          // a = column
    Move,          // a = column, b = order
    Click,         // a = column
    Sort,          // a = sort column
};

// One replayed operation. b keeps -1 unless the case sets it, which for Insert means no display
// order is given.
struct Step
{
    Op op;
    int a = 0;
    int b = -1;
};

// The expected model after the steps. The mapping vectors run one past the last index so the
// past-the-end answers are checked too. A hidden column maps to the control index of the next
// shown column, so hiding B gives columnToCtrl {0, 1, 1, 2, 3}.
struct ModelCase
{
    const char* name;
    std::vector<Step> steps;
    std::string visible;          // one letter per column: v shown, h hidden
    std::vector<int> orderArray;  // column index at each display position
    int sortColumn;
    std::vector<int> columnToCtrl;    // for columns 0..count
    std::vector<int> ctrlToColumn;    // for control indexes 0..shown (last one -1)
    std::vector<int> ctrlOrderToOrder;  // for control orders 0..shown (last one -1)
    std::vector<int> orderToCtrlOrder;  // for orders 0..count
};

// Four columns A B C D inserted in order, sorted by C ascending.
std::vector<Step> FourColumns(std::vector<Step> more)
{
    // Sort 3 selects column index 2 ascending, since sort values are one-based. The extra steps
    // run after this base setup.
    std::vector<Step> steps{{Op::Insert, 0}, {Op::Insert, 1}, {Op::Insert, 2}, {Op::Insert, 3}, {Op::Sort, 3}};
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Replays the steps in order on a default-constructed model and returns it. Refused operations are
// checked only through their effect on the final state.
CListExColumns RunSteps(const std::vector<Step>& steps)
{
    CListExColumns model;
    for (const Step& s : steps)
    {
        switch (s.op)
        {
        case Op::Insert:
            // A b below zero becomes std::nullopt so the model picks the display position itself.
            // The third argument is left default.
            model.Insert(s.a, s.b < 0 ? std::nullopt : std::optional<int>(s.b), {});
            break;
        case Op::Delete:
            model.Delete(s.a);
            break;
        case Op::Hideable:
            model.SetHideable(s.a, true);
            break;
        case Op::Hide:
            model.SetVisible(s.a, false);
            break;
        case Op::Show:
            model.SetVisible(s.a, true);
            break;
        case Op::Move:
            model.MoveColumn(s.a, s.b);
            break;
        case Op::Click:
            model.ClickSortColumn(s.a);
            break;
        case Op::Sort:
            model.SetSortColumn(s.a);
            break;
        }
    }
    return model;
}

TEST(ListExColumns, HideShowReorderSortTable)
{
    // In "A moved right, B hidden" the order {1, 2, 0, 3} shows B, C, A, D. With B hidden the
    // control holds C, A, D at orders 0..2, so ctrlOrderToOrder is {1, 2, 3, -1}, and B's order 0
    // maps down to control order 0. Inserting at index 2 pushes C to index 3, so sort 3 becomes 4.
    // Deleting the sort column clears the sort to 0, while deleting a column before a descending
    // -3 shifts it to -2.
    const ModelCase cases[] = {
        {"plain", FourColumns({}), "vvvv", {0, 1, 2, 3}, 3, {0, 1, 2, 3, 4}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1},
         {0, 1, 2, 3, 4}},
        {"B hidden", FourColumns({{Op::Hideable, 1}, {Op::Hide, 1}}), "vhvv", {0, 1, 2, 3}, 3, {0, 1, 1, 2, 3},
         {0, 2, 3, -1}, {0, 2, 3, -1}, {0, 1, 1, 2, 3}},
        {"not hideable stays shown", FourColumns({{Op::Hide, 1}}), "vvvv", {0, 1, 2, 3}, 3, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"D dropped at 1", FourColumns({{Op::Move, 3, 1}}), "vvvv", {0, 3, 1, 2}, 3, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"dropped back", FourColumns({{Op::Move, 3, 1}, {Op::Move, 3, 3}}), "vvvv", {0, 1, 2, 3}, 3,
         {0, 1, 2, 3, 4}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"A moved right, B hidden", FourColumns({{Op::Move, 0, 2}, {Op::Hideable, 1}, {Op::Hide, 1}}), "vhvv",
         {1, 2, 0, 3}, 3, {0, 1, 1, 2, 3}, {0, 2, 3, -1}, {1, 2, 3, -1}, {0, 0, 1, 2, 3}},
        {"hidden then shown again", FourColumns({{Op::Hideable, 2}, {Op::Hide, 2}, {Op::Show, 2}}), "vvvv",
         {0, 1, 2, 3}, 3, {0, 1, 2, 3, 4}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"insert before the sort column pushes it", FourColumns({{Op::Insert, 2}}), "vvvvv", {0, 1, 2, 3, 4}, 4,
         {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, 5}},
        {"insert after the sort column", FourColumns({{Op::Insert, 3}}), "vvvvv", {0, 1, 2, 3, 4}, 3,
         {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, 5}},
        {"insert with order 0 shifts everyone", FourColumns({{Op::Insert, 4, 0}}), "vvvvv", {4, 0, 1, 2, 3}, 3,
         {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 4, 5}},
        {"delete the sort column", FourColumns({{Op::Click, 2}, {Op::Delete, 2}}), "vvv", {0, 1, 2}, 0,
         {0, 1, 2, 3}, {0, 1, 2, -1}, {0, 1, 2, -1}, {0, 1, 2, 3}},
        {"delete before a descending sort", FourColumns({{Op::Click, 2}, {Op::Delete, 1}}), "vvv", {0, 1, 2}, -2,
         {0, 1, 2, 3}, {0, 1, 2, -1}, {0, 1, 2, -1}, {0, 1, 2, 3}},
        {"delete after a descending sort", FourColumns({{Op::Click, 2}, {Op::Delete, 3}}), "vvv", {0, 1, 2}, -3,
         {0, 1, 2, 3}, {0, 1, 2, -1}, {0, 1, 2, -1}, {0, 1, 2, 3}},
        {"clicks toggle, another column ascends",
         FourColumns({{Op::Click, 2}, {Op::Click, 2}, {Op::Click, 0}}), "vvvv", {0, 1, 2, 3}, 1,
         {0, 1, 2, 3, 4}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"unknown click clears", FourColumns({{Op::Click, -1}}), "vvvv", {0, 1, 2, 3}, 0, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"sort beyond the columns refused", FourColumns({{Op::Sort, 5}, {Op::Sort, -5}}), "vvvv", {0, 1, 2, 3}, 3,
         {0, 1, 2, 3, 4}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
        {"move to a position outside ignored", FourColumns({{Op::Move, 0, 4}, {Op::Move, 0, -1}}), "vvvv",
         {0, 1, 2, 3}, 3, {0, 1, 2, 3, 4}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {0, 1, 2, 3, 4}},
    };
    for (const ModelCase& c : cases)
    {
        const CListExColumns model = RunSteps(c.steps);
        std::string visible;
        // Builds one letter per column in model order, matching the visible strings in the table.
        for (int i = 0; i < model.GetCount(); ++i)
            visible += model.At(i).m_bVisible ? 'v' : 'h';
        EXPECT_EQ(visible, c.visible) << c.name;
        EXPECT_EQ(model.GetOrderArray(), c.orderArray) << c.name;
        EXPECT_EQ(model.GetSortColumn(), c.sortColumn) << c.name;
        for (std::size_t i = 0; i < c.columnToCtrl.size(); ++i)
            EXPECT_EQ(model.ColumnToCtrlIndex(static_cast<int>(i)), c.columnToCtrl[i]) << c.name << " column " << i;
        for (std::size_t i = 0; i < c.ctrlToColumn.size(); ++i)
            EXPECT_EQ(model.CtrlToColumnIndex(static_cast<int>(i)), c.ctrlToColumn[i]) << c.name << " ctrl " << i;
        for (std::size_t i = 0; i < c.ctrlOrderToOrder.size(); ++i)
            EXPECT_EQ(model.CtrlOrderToOrder(static_cast<int>(i)), c.ctrlOrderToOrder[i]) << c.name << " v " << i;
        for (std::size_t i = 0; i < c.orderToCtrlOrder.size(); ++i)
            EXPECT_EQ(model.OrderToCtrlOrder(static_cast<int>(i)), c.orderToCtrlOrder[i]) << c.name << " o " << i;
        // A negative control index has no column.
        EXPECT_EQ(model.CtrlToColumnIndex(-1), -1) << c.name;
    }
}

TEST(ListExColumns, OrderArrayAndHideableCount)
{
    CListExColumns model = RunSteps(FourColumns({}));
    // Both an empty array and {2, 4} are refused, and the order stays 0..3.
    EXPECT_FALSE(model.SetOrderArray({}));
    EXPECT_FALSE(model.SetOrderArray({2, 4}));
    EXPECT_EQ(model.GetOrderArray(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(model.SetOrderArray({2, 1, 0, 3, 1, 1}));  // cut to four entries
    EXPECT_EQ(model.GetOrderArray(), (std::vector<int>{2, 1, 0, 3}));

    // SetHideable reports a change, so the second call on the same column returns false. A call on
    // column 7, past the four columns, also returns false.
    EXPECT_TRUE(model.SetHideable(1, true));
    EXPECT_FALSE(model.SetHideable(1, true));
    EXPECT_FALSE(model.SetHideable(7, true));
    EXPECT_EQ(model.GetHideableCount(), 1);
    // Deleting the only hideable column drops the count to 0.
    model.Delete(1);
    EXPECT_EQ(model.GetHideableCount(), 0);
}

// One column state as the list would save it.
ListExColumnState FourColumnState()
{
    // Sort -4 is column D descending. Each entry is shown, width, order, so the display order is
    // B, A, D, C.
    return ListExColumnState{-4, {{true, 50, 1}, {false, 60, 0}, {true, 70, 3}, {true, 80, 2}}};
}

// Writes value as four little-endian bytes at offset at. The block must already hold at + 4 bytes.
void SetInt(std::vector<BYTE>& block, std::size_t at, int value)
{
    for (int i = 0; i < 4; ++i)
        block[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i));
}

TEST(ListExColumnState, RoundTrip)
{
    // The block is 8 header bytes (the count, then the sort column) plus 9 bytes per column. Each
    // column record is a shown byte, the width at offset 1 and the order at offset 5, so four
    // columns give 8 + 36 = 44.
    const std::vector<BYTE> block = EncodeColumnState(FourColumnState());
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(block[4], 0xFC);  // -4, little-endian
    // Column 1's record starts at 8 + 9 and opens with its shown byte.
    EXPECT_EQ(block[8 + 9], 0);  // column 1 hidden
    // Column 2's record starts at 26, and its width sits one byte in.
    EXPECT_EQ(block[9 + 18], 70);
    ListExColumnState decoded;
    // The expected column count of 4 matches the block.
    ASSERT_EQ(DecodeColumnState(block.data(), 44, 4, decoded), ColumnStateCheck::Valid);
    EXPECT_EQ(decoded.sortColumn, -4);
    ASSERT_EQ(decoded.columns.size(), 4u);
    EXPECT_FALSE(decoded.columns[1].shown);
    EXPECT_EQ(decoded.columns[3].width, 80);
    EXPECT_EQ(decoded.columns[2].order, 3);
    // One column gives 8 + 9 = 17 bytes.
    EXPECT_EQ(EncodeColumnState(ListExColumnState{0, {{true, 1, 0}}}).size(), 17u);
}

TEST(ListExColumnState, Rejections)
{
    // Each case damages one field of a valid four-column block or shortens it. Ignored marks a
    // block that does not fit the expected column count. Rejected marks one whose values are out
    // of range: a sort beyond ±4, an order outside 0..3, or two columns at the same order. The
    // last happens when column 0's order at offset 13 is set to column 1's 0. Sort 4 itself is
    // accepted.
    struct Case
    {
        const char* name;
        std::size_t at;  // byte offset to change, or SIZE_MAX to cut the block
        int value;
        int columns;
        ColumnStateCheck want;
    } const cases[] = {
        {"three-column block in four columns", SIZE_MAX, 3, 4, ColumnStateCheck::Ignored},
        {"count field differs", 0, 5, 4, ColumnStateCheck::Ignored},
        {"no columns", 0, 4, 0, ColumnStateCheck::Ignored},
        {"sort 5 of 4", 4, 5, 4, ColumnStateCheck::Rejected},
        {"sort -5 of 4", 4, -5, 4, ColumnStateCheck::Rejected},
        {"sort 4 accepted", 4, 4, 4, ColumnStateCheck::Valid},
        {"third position 4", 13 + 18, 4, 4, ColumnStateCheck::Rejected},
        {"negative position", 13, -1, 4, ColumnStateCheck::Rejected},
        {"repeated position", 13, 0, 4, ColumnStateCheck::Rejected},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> block = EncodeColumnState(FourColumnState());
        if (c.at == SIZE_MAX)
            block.resize(8 + 9 * static_cast<std::size_t>(c.value));
        else
            SetInt(block, c.at, c.value);
        // Sort 99 marks the target so a refused decode can be seen to have left it unchanged.
        ListExColumnState decoded = FourColumnState();
        decoded.sortColumn = 99;
        const ColumnStateCheck got =
            DecodeColumnState(block.data(), static_cast<UINT>(block.size()), c.columns, decoded);
        EXPECT_EQ(got, c.want) << c.name;
        if (got != ColumnStateCheck::Valid)
        {
            EXPECT_EQ(decoded.sortColumn, 99) << c.name << ": nothing taken from a refused block";
        }
    }
    ListExColumnState unused;
    // A null block is ignored, not rejected.
    EXPECT_EQ(DecodeColumnState(nullptr, 44, 4, unused), ColumnStateCheck::Ignored);
}

TEST(ListExColors, SortColumnTint)
{
    // Near-white colours lose 8 per channel, so 255 becomes 247 and 241 becomes 233. Other colours
    // scale each channel by about 1.1, capped at 255: 231 becomes 254, 240 and 250 become 255, and
    // black stays black.
    EXPECT_EQ(SortColumnTint(RGB(255, 255, 255)), RGB(247, 247, 247));
    EXPECT_EQ(SortColumnTint(RGB(241, 241, 241)), RGB(233, 233, 233));
    EXPECT_EQ(SortColumnTint(RGB(240, 250, 250)), RGB(255, 255, 255));
    EXPECT_EQ(SortColumnTint(RGB(100, 200, 231)), RGB(110, 220, 254));
    EXPECT_EQ(SortColumnTint(RGB(0, 0, 0)), RGB(0, 0, 0));
}

TEST(ListExGeometry, LabelBox)
{
    // A 100-wide label. Text boxes add 8 pixels when aligned left or right and 12 when centred, so
    // text 40 gives 48 or 52, with the centred box sitting 24 in from each side.
    const CRect label(10, 0, 110, 16);
    EXPECT_EQ(ListExLabelBox(label, 40, kListExAlignLeft), CRect(10, 0, 58, 16));
    EXPECT_EQ(ListExLabelBox(label, 40, kListExAlignCenter), CRect(34, 0, 86, 16));
    EXPECT_EQ(ListExLabelBox(label, 40, kListExAlignRight), CRect(62, 0, 110, 16));
    EXPECT_EQ(ListExLabelBox(label, 0, kListExAlignLeft).Width(), 8);
    EXPECT_EQ(ListExLabelBox(label, 0, kListExAlignCenter).Width(), 12);
    // Text wider than the label gives the whole label, as does the unknown alignment 3.
    EXPECT_EQ(ListExLabelBox(label, 500, kListExAlignLeft), label);
    EXPECT_EQ(ListExLabelBox(label, 500, kListExAlignCenter), label);
    EXPECT_EQ(ListExLabelBox(label, 10, 3), label);
}

TEST(ListExGeometry, StateIcon)
{
    // The margin is the room left beside a 16-pixel icon, capped at 4: 18 gives 2, 30 gives 4 and
    // 14 gives 0.
    EXPECT_EQ(ListExStateIconMargin(18, 16), 2);
    EXPECT_EQ(ListExStateIconMargin(30, 16), 4);
    EXPECT_EQ(ListExStateIconMargin(14, 16), 0);
    const CRect cell(0, 0, 100, 16);
    // The state box starts at the cell's left plus the margin and ends one pixel before the icon,
    // giving 4..19 for an icon at 20. An icon past the cell makes the box end at the cell's right
    // minus 1.
    EXPECT_EQ(ListExStateIconRect(cell, CRect(20, 0, 36, 16), 4), CRect(4, 0, 19, 16));
    EXPECT_EQ(ListExStateIconRect(cell, CRect(20, 0, 20, 16), 0), CRect(0, 0, 20, 16));
    EXPECT_EQ(ListExStateIconRect(cell, CRect(120, 0, 136, 16), 0).right, 99);
}

TEST(ListExGeometry, MovedColumnZero)
{
    const int previousRight = 150;
    // Without a previous right edge, column 0 starts at the row's left. With one, it starts at
    // that edge, giving 150..230.
    EXPECT_EQ(ListExColumn0Bounds(CRect(0, 0, 400, 16), 80, nullptr), CRect(0, 0, 80, 16));
    EXPECT_EQ(ListExColumn0Bounds(CRect(0, 0, 400, 16), 230, &previousRight), CRect(150, 0, 230, 16));
    // Icon 16 wide, 20 pixels into column 0's cell, put into a 100-pixel leftmost cell.
    EXPECT_EQ(ListExLeftmostIconRect(CRect(0, 0, 100, 16), CRect(150, 0, 230, 16), CRect(170, 0, 186, 16), 100),
              CRect(20, 0, 36, 16));
    // A narrow leftmost cell ends the icon one pixel before its edge.
    EXPECT_EQ(ListExLeftmostIconRect(CRect(0, 0, 30, 16), CRect(150, 0, 230, 16), CRect(170, 0, 186, 16), 30),
              CRect(20, 0, 29, 16));
}
}  // namespace
