#pragma once
// Columns of a drawn table placed for the texts they hold: a column keeps its position unless a
// text to its left would run into it, and then moves right just far enough, its header with it.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"

class CAstroCalc;

struct CTableColumn
{
    int x = 0;                  // values' left edge, or their right edge when right-aligned
    int headerX = 0;            // header's left edge, or its right edge when right-aligned
    bool rightAligned = false;  // both texts end at their x
    int valueWidth = 0;         // widest value, pixels; 0 for a column without values
    int headerWidth = 0;        // header, pixels; 0 for a column without a header

    int ValueLeft() const { return rightAligned ? x - valueWidth : x; }
    int ValueRight() const { return rightAligned ? x : x + valueWidth; }
    int HeaderLeft() const { return rightAligned ? headerX - headerWidth : headerX; }
    int HeaderRight() const { return rightAligned ? headerX : headerX + headerWidth; }
};

// Pixels a header keeps clear of the headers before it: more than values do, so that the words
// of neighbouring headers do not read as one heading.
inline constexpr int HEADER_GAP = 6;
// The gap a data table keeps between its headers when its texts keep `gap` apart: the header
// gap, or the texts' own where that is wider.
inline int TableHeaderGap(int gap)
{
    return std::max(gap, HEADER_GAP);
}

// Places `columns` (given left to right) so that every value stays `gap` pixels clear of the
// values of the columns before it, and every header `headerGap` pixels clear of the headers
// before it. Widths stay.
std::vector<CTableColumn> PlaceColumns(std::vector<CTableColumn> columns, int gap, int headerGap = HEADER_GAP);

// The same for columns held apart, placed where they are.
void PlaceColumnsOf(std::initializer_list<CTableColumn*> columns, int gap, int headerGap = HEADER_GAP);

// Pixels a table keeps between the texts of neighbouring columns and right of its last text: a
// blank's width in the context's selected font, so that two texts never read as one.
int ColumnGap(CDC& dc);

// The rightmost edge of any text of the columns.
int TableRightEdge(const std::vector<CTableColumn>& columns);

// The widest of `texts` in the context's selected font, pixels; with `trimmed`, each without
// its leading blanks, as a right-aligned column draws it.
int WidestText(CDC& dc, const std::vector<CString>& texts, bool trimmed = false);
// The width of the current language's text of `key` in the context's selected font, pixels.
int HeaderWidth(CDC& dc, const char* key);

// The current language's texts of `keys`, in their order.
std::vector<CString> TranslatedTexts(std::initializer_list<const char*> keys);
// The names of the bodies the horizontal and geocentric tables list: the Sun, the planets but
// the Earth, and the Moon.
std::vector<CString> TableBodyNames();
// The names of the twelve zodiac signs, Aries first.
std::vector<CString> ZodiacSigns(const CAstroCalc& calc);

// A text at its column's x: from there, or ending there without its leading blanks when the
// column is right-aligned.
void DrawColumnText(CDC& dc, const CTableColumn& column, int top, const CString& text);
void DrawColumnHeader(CDC& dc, const CTableColumn& column, int top, const CString& text);
