#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ListExCore.h"
#include "controls/ListExGeometry.h"

namespace {
// One column state as the list would save it.
ListExColumnState FourColumnState()
{
    return ListExColumnState{-4, {{true, 50, 1}, {false, 60, 0}, {true, 70, 3}, {true, 80, 2}}};
}

void SetInt(std::vector<BYTE>& block, std::size_t at, int value)
{
    for (int i = 0; i < 4; ++i)
        block[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i));
}

TEST(ListExColumnState, RoundTrip)
{
    const std::vector<BYTE> block = EncodeColumnState(FourColumnState());
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(block[4], 0xFC);   // -4, little-endian
    EXPECT_EQ(block[8 + 9], 0);  // column 1 hidden
    EXPECT_EQ(block[9 + 18], 70);
    ListExColumnState decoded;
    ASSERT_EQ(DecodeColumnState(block.data(), 44, 4, decoded), ColumnStateCheck::Valid);
    EXPECT_EQ(decoded.sortColumn, -4);
    ASSERT_EQ(decoded.columns.size(), 4u);
    EXPECT_FALSE(decoded.columns[1].shown);
    EXPECT_EQ(decoded.columns[3].width, 80);
    EXPECT_EQ(decoded.columns[2].order, 3);
    EXPECT_EQ(EncodeColumnState(ListExColumnState{0, {{true, 1, 0}}}).size(), 17u);
}

TEST(ListExColumnState, Rejections)
{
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
    EXPECT_EQ(DecodeColumnState(nullptr, 44, 4, unused), ColumnStateCheck::Ignored);
}

TEST(ListExColors, SortColumnTint)
{
    EXPECT_EQ(SortColumnTint(RGB(255, 255, 255)), RGB(247, 247, 247));
    EXPECT_EQ(SortColumnTint(RGB(241, 241, 241)), RGB(233, 233, 233));
    EXPECT_EQ(SortColumnTint(RGB(240, 250, 250)), RGB(255, 255, 255));
    EXPECT_EQ(SortColumnTint(RGB(100, 200, 231)), RGB(110, 220, 254));
    EXPECT_EQ(SortColumnTint(RGB(0, 0, 0)), RGB(0, 0, 0));
}

TEST(ListExGeometry, LabelBox)
{
    const CRect label(10, 0, 110, 16);
    EXPECT_EQ(ListExLabelBox(label, 40, kListExAlignLeft), CRect(10, 0, 58, 16));
    EXPECT_EQ(ListExLabelBox(label, 40, kListExAlignCenter), CRect(34, 0, 86, 16));
    EXPECT_EQ(ListExLabelBox(label, 40, kListExAlignRight), CRect(62, 0, 110, 16));
    EXPECT_EQ(ListExLabelBox(label, 0, kListExAlignLeft).Width(), 8);
    EXPECT_EQ(ListExLabelBox(label, 0, kListExAlignCenter).Width(), 12);
    EXPECT_EQ(ListExLabelBox(label, 500, kListExAlignLeft), label);
    EXPECT_EQ(ListExLabelBox(label, 500, kListExAlignCenter), label);
    EXPECT_EQ(ListExLabelBox(label, 10, 3), label);
}

TEST(ListExGeometry, StateIcon)
{
    EXPECT_EQ(ListExStateIconMargin(18, 16), 2);
    EXPECT_EQ(ListExStateIconMargin(30, 16), 4);
    EXPECT_EQ(ListExStateIconMargin(14, 16), 0);
    const CRect cell(0, 0, 100, 16);
    EXPECT_EQ(ListExStateIconRect(cell, CRect(20, 0, 36, 16), 4), CRect(4, 0, 19, 16));
    EXPECT_EQ(ListExStateIconRect(cell, CRect(20, 0, 20, 16), 0), CRect(0, 0, 20, 16));
    EXPECT_EQ(ListExStateIconRect(cell, CRect(120, 0, 136, 16), 0).right, 99);
}

TEST(ListExGeometry, MovedColumnZero)
{
    // Icon 16 wide, 20 pixels into column 0's cell, put into a 100-pixel leftmost cell.
    EXPECT_EQ(ListExLeftmostIconRect(CRect(0, 0, 100, 16), CRect(150, 0, 230, 16), CRect(170, 0, 186, 16), 100),
              CRect(20, 0, 36, 16));
    // A narrow leftmost cell ends the icon one pixel before its edge.
    EXPECT_EQ(ListExLeftmostIconRect(CRect(0, 0, 30, 16), CRect(150, 0, 230, 16), CRect(170, 0, 186, 16), 30),
              CRect(20, 0, 29, 16));
}
}  // namespace
