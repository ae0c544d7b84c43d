#pragma once
// The check the data-table tests share: the texts a test measured itself stay in their columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"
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

// In the font selected into `dc`: each column's values end at least a blank's width before the
// next column's values begin, so that neighbouring texts never read as one, and each header at
// least the tables' header gap (6 pixels, or a blank where that is wider) before the next
// header, so that neighbouring headings never read as one; the glyphs (3 pixels right of
// `glyphX`) end two pixels before the first column; and every text ends a blank's width inside
// `paneWidth`.
inline void ExpectColumnsApart(CDC& dc, int glyphX, const std::vector<MeasuredColumn>& columns, int paneWidth)
{
    constexpr int GLYPH_GAP = 2;
    constexpr int HEADER_GAP_PIXELS = 6;
    const int blank = static_cast<int>(dc.GetTextExtent(CString(" ")).cx);
    ASSERT_GT(blank, 0);
    const int headerGap = std::max(HEADER_GAP_PIXELS, blank);
    int valuesEnd = glyphX + 3 + GLYPH_GAP - blank;
    int headersEnd = -headerGap;
    for (const MeasuredColumn& c : columns)
    {
        CTableColumn measured = c.at;
        measured.valueWidth = c.valueWidth;
        measured.headerWidth = c.headerWidth;
        if (c.valueWidth > 0)
        {
            EXPECT_LE(valuesEnd + blank, measured.ValueLeft()) << c.name << "'s values";
            EXPECT_LE(measured.ValueRight() + blank, paneWidth) << c.name << "'s values, " << c.valueWidth << " pixels";
            valuesEnd = measured.ValueRight();
        }
        if (c.headerWidth > 0)
        {
            EXPECT_LE(headersEnd + headerGap, measured.HeaderLeft()) << c.name << "'s header";
            EXPECT_LE(measured.HeaderRight() + blank, paneWidth)
                << c.name << "'s header, " << c.headerWidth << " pixels";
            headersEnd = measured.HeaderRight();
        }
    }
}

}  // namespace viewstest
