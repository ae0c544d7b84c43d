#pragma once
// The extended list's own model of its columns, apart from the list-view control: every column
// the caller inserted (hidden ones included) with its shown flag, hideable flag, width kept
// while hidden and display position among all columns; the mappings between the caller's
// numbering and the control's (which holds the shown columns only); the sort column that
// follows its column; and the column-state block kept in the profile.
//
// Numberings: column index = the caller's, 0..count-1, hidden included; control index = index
// in the control (shown columns only); order = display position among all columns; control
// order = display position among the shown columns.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Colour.h"

// The stored description of a column (what LVM_INSERTCOLUMN/LVM_SETCOLUMN last gave).
struct CListExColumnInfo
{
    UINT mask = 0;   // LVCF_ bits given so far (never LVCF_SUBITEM; always LVCF_WIDTH)
    int fmt = 0;     // last LVCF_FMT value, else 0
    int iImage = 0;  // last LVCF_IMAGE value, else 0
    bool hasText = false;
    CString text;
};

class CListExColumn
{
public:
    bool m_bHideable = false;
    bool m_bVisible = true;
    int m_nHiddenWidth = 0;
    int m_nOrder = 0;
    CListExColumnInfo m_column;
};

class CListExColumns
{
public:
    int GetCount() const { return static_cast<int>(m_aColumns.size()); }
    bool IsColumn(int column) const { return column >= 0 && column < GetCount(); }
    CListExColumn& At(int column) { return *m_aColumns[static_cast<std::size_t>(column)]; }
    const CListExColumn& At(int column) const { return *m_aColumns[static_cast<std::size_t>(column)]; }

    // Number of shown columns among 0..column-1 (column may equal the count).
    int ColumnToCtrlIndex(int column) const;
    // Column index of the shown column at control index c; -1 when there is none.
    int CtrlToColumnIndex(int ctrlIndex) const;
    // Number of shown columns whose order is below `order`.
    int OrderToCtrlOrder(int order) const;
    // Order of the shown column at control order v; -1 when there is none.
    int CtrlOrderToOrder(int ctrlOrder) const;
    // Column index at `order`; -1 when none.
    int ColumnAtOrder(int order) const;

    // Inserts a record at `column` (0..count) with display position `order` (or the column
    // index when none is given); the positions from it on move right. The sort column follows.
    void Insert(int column, std::optional<int> order, const CListExColumnInfo& info);
    // Removes the record (0..count-1); later positions move left; the sort column follows and
    // is cleared when its own column goes.
    void Delete(int column);
    // Moves `column` to display position `order` (0..count-1), the others shifting by one.
    void MoveColumn(int column, int order);

    // The sort column, column index + 1, negative descending, 0 none. Values outside the
    // columns are refused (answer false, nothing changes).
    int GetSortColumn() const { return m_nSortColumn; }
    bool SetSortColumn(int sortColumn);
    // A click on `column` (-1 when unknown): the same column reverses, another starts ascending,
    // an unknown one clears the sort.
    void ClickSortColumn(int column);

    int GetHideableCount() const { return m_nHideableCount; }
    // Shows or hides a hideable column (not hideable: nothing); false when nothing changed.
    bool SetVisible(int column, bool visible);
    // Marks or unmarks a column; false when nothing changed.
    bool SetHideable(int column, bool hideable);

    // Display order of all columns: result[order] = column index.
    std::vector<int> GetOrderArray() const;
    // Applies a caller's order array (entries column indexes, count cut to the columns);
    // false and nothing changed for an empty array or an entry that is no column.
    bool SetOrderArray(const std::vector<int>& columns);

private:
    std::vector<std::unique_ptr<CListExColumn>> m_aColumns;
    int m_nHideableCount = 0;
    int m_nSortColumn = 0;
};

// The column-state block: N, sort column, then per column shown byte, width, order
// (little-endian, packed: 8 + 9 N bytes).
struct ListExColumnEntry
{
    bool shown = true;
    int width = 0;
    int order = 0;
};

struct ListExColumnState
{
    int sortColumn = 0;
    std::vector<ListExColumnEntry> columns;
};

std::vector<BYTE> EncodeColumnState(const ListExColumnState& state);

enum class ColumnStateCheck
{
    Valid,     // fits these columns and may be applied
    Ignored,   // another size or column count: ignored, answered TRUE
    Rejected,  // a value out of range: nothing applied, answered FALSE
};

// Checks the whole block before anything of it is applied: size and count against
// `columnCount`, the sort column, and the positions (each in range, together a permutation).
ColumnStateCheck DecodeColumnState(const BYTE* block, UINT size, int columnCount, ListExColumnState& state);

// Tint of the sorted column from the list's background colour.
COLORREF SortColumnTint(COLORREF background);
