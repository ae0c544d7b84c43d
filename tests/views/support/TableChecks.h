#pragma once
// The check the data-table tests share: the texts a test measured itself stay in their columns.

#include <gtest/gtest.h>

#include <vector>

#include "views/common/TableFit.h"

namespace viewstest {

// A placed column with the widths of the widest texts a test measured for it (0: none).
struct MeasuredColumn
{
    const char* name;
    CTableColumn at;
    int valueWidth;
    int headerWidth;
};

// Each column's values end at least two pixels before the next column's values begin, each
// header likewise before the next header, the glyphs (3 pixels right of `glyphX`) before the
// first column, and every text ends inside `paneWidth`.
inline void ExpectColumnsApart(int glyphX, const std::vector<MeasuredColumn>& columns, int paneWidth)
{
    constexpr int GAP = 2;
    int valuesEnd = glyphX + 3;
    int headersEnd = 0;
    for (const MeasuredColumn& c : columns)
    {
        CTableColumn measured = c.at;
        measured.valueWidth = c.valueWidth;
        measured.headerWidth = c.headerWidth;
        if (c.valueWidth > 0)
        {
            EXPECT_LE(valuesEnd + GAP, measured.ValueLeft()) << c.name << "'s values";
            EXPECT_LE(measured.ValueRight(), paneWidth) << c.name << "'s values, " << c.valueWidth << " pixels";
            valuesEnd = measured.ValueRight();
        }
        if (c.headerWidth > 0)
        {
            EXPECT_LE(headersEnd + GAP, measured.HeaderLeft()) << c.name << "'s header";
            EXPECT_LE(measured.HeaderRight(), paneWidth) << c.name << "'s header, " << c.headerWidth << " pixels";
            headersEnd = measured.HeaderRight();
        }
    }
}

}  // namespace viewstest
