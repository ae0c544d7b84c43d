/*
 * Measures texts in a device context and shifts table columns right until no header or value runs
 * into what stands to its left. It then draws each text left- or right-aligned at its column's
 * edge. PlaceColumns works on copies, and PlaceColumnsOf writes its result back to columns held in
 * separate variables. WidestText and HeaderWidth measure with the font already selected in the
 * context, so measuring and drawing need the same font selected.
 */
#include "views/common/TableFit.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/la/La.h"
#include "sky/AstroCalc.h"

std::vector<CTableColumn> PlaceColumns(std::vector<CTableColumn> columns, int gap, int headerGap)
{
    // INT_MIN marks that no earlier column has had a header, or values, so the first column of
    // each kind stays where it is.
    int headersEnd = INT_MIN;
    int valuesEnd = INT_MIN;
    for (CTableColumn& column : columns)
    {
        // The shift never drops below 0, so a column only moves right, and its header and values
        // move together. Values ending at 100 with gap 4 and a value left edge of 102 ask for 2. A
        // header end of 90 with gap 6 and a header left edge of 95 asks for 1. The column moves 2.
        int shift = 0;
        if (column.headerWidth > 0 && headersEnd != INT_MIN)
            shift = std::max(shift, headersEnd + headerGap - column.HeaderLeft());
        if (column.valueWidth > 0 && valuesEnd != INT_MIN)
            shift = std::max(shift, valuesEnd + gap - column.ValueLeft());
        column.x += shift;
        column.headerX += shift;
        if (column.headerWidth > 0)
            headersEnd = std::max(headersEnd, column.HeaderRight());
        if (column.valueWidth > 0)
            valuesEnd = std::max(valuesEnd, column.ValueRight());
    }
    return columns;
}

void PlaceColumnsOf(std::initializer_list<CTableColumn*> columns, int gap, int headerGap)
{
    std::vector<CTableColumn> values;
    for (const CTableColumn* column : columns)
        values.push_back(*column);
    const std::vector<CTableColumn> placed = PlaceColumns(std::move(values), gap, headerGap);
    std::size_t i = 0;
    // Results go back in the order the pointers were given, which is the order they were placed
    // in.
    for (CTableColumn* column : columns)
        *column = placed[i++];
}

int ColumnGap(CDC& dc)
{
    // The gap is at least 1, even when the font's blank measures 0 wide.
    return std::max(1, static_cast<int>(dc.GetTextExtent(CString(" ")).cx));
}

int TableRightEdge(const std::vector<CTableColumn>& columns)
{
    // Starting at 0 makes an empty list give 0.
    int right = 0;
    for (const CTableColumn& column : columns)
    {
        if (column.valueWidth > 0)
            right = std::max(right, column.ValueRight());
        if (column.headerWidth > 0)
            right = std::max(right, column.HeaderRight());
    }
    return right;
}

int WidestText(CDC& dc, const std::vector<CString>& texts, bool trimmed)
{
    int widest = 0;
    // Each text is taken by value, so trimming leaves the caller's texts unchanged; an empty list
    // gives 0.
    for (CString text : texts)
    {
        if (trimmed)
            text.TrimLeft();
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    return widest;
}

int HeaderWidth(CDC& dc, const char* key)
{
    return WidestText(dc, {CString(LaGetStr(key))});
}

std::vector<CString> TranslatedTexts(std::initializer_list<const char*> keys)
{
    std::vector<CString> texts;
    for (const char* key : keys)
        texts.emplace_back(LaGetStr(key));
    return texts;
}

std::vector<CString> TableBodyNames()
{
    return TranslatedTexts({"Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Moon"});
}

std::vector<CString> ZodiacSigns(const CAstroCalc& calc)
{
    std::vector<CString> signs;
    for (int sign = 0; sign < 12; ++sign)
    {
        CString name;
        double degrees = 0.0;
        // The values asked for are 1, 3, ..., 23; only the name is kept and the degrees are
        // dropped.
        calc.ZodiacSign(2.0 * sign + 1.0, name, degrees);
        signs.push_back(name);
    }
    return signs;
}

namespace {

void DrawAt(CDC& dc, int x, bool rightAligned, int top, CString text)
{
    if (rightAligned)
    {
        // Leading blanks are trimmed only here, so a left-aligned text is drawn with its leading
        // blanks.
        text.TrimLeft();
        x -= dc.GetTextExtent(text).cx;
    }
    dc.TextOut(x, top, text);
}

}  // namespace

void DrawColumnText(CDC& dc, const CTableColumn& column, int top, const CString& text)
{
    DrawAt(dc, column.x, column.rightAligned, top, text);
}

void DrawColumnHeader(CDC& dc, const CTableColumn& column, int top, const CString& text)
{
    DrawAt(dc, column.headerX, column.rightAligned, top, text);
}
