// The extended list's column model: every column the caller inserted, hidden ones included,
// the mappings between the caller's numbering and the control's, showing and hiding, and the
// column messages in the caller's numbering.

#include <algorithm>
#include <cstring>

#include "controls/ListExCore.h"

namespace {
LPARAM Param(const void* record)
{
    return reinterpret_cast<LPARAM>(record);
}

// Frees a description made by CopyColumnInfo, its text array first; null does nothing.
void FreeColumnInfo(LVCOLUMNA* column)
{
    if (column == nullptr)
        return;
    delete[] column->pszText;
    delete column;
}
}  // namespace

// ---- Mappings ----

int CListExCore::ColumnToCtrlIndex(int nColumn) const
{
    // Counts the shown columns before nColumn, which is where the column sits, or would be
    // inserted, in the control. Clamping lets nColumn equal the count. With columns 0 shown, 1
    // hidden and 2 shown, column 2 maps to control index 1.
    const int last = std::min(nColumn, ColumnCount());
    int visible = 0;
    for (int column = 0; column < last; ++column)
        visible += Column(column)->m_bVisible ? 1 : 0;
    return visible;
}

int CListExCore::CtrlToColumnIndex(int nCtrlIndex) const
{
    if (nCtrlIndex < 0)
        return -1;
    // Each hidden column met pushes the target one column further right. With 0 shown, 1 hidden
    // and 2 shown, control index 1 skips column 1, becomes 2 and returns column 2. An index past
    // the shown columns ends at -1.
    int target = nCtrlIndex;
    for (int column = 0; column < ColumnCount(); ++column)
    {
        if (!Column(column)->m_bVisible)
            ++target;
        else if (column == target)
            return target;
    }
    return -1;
}

namespace {
// The column whose order is `order`, searched from the highest column index down; -1 when none.
int ColumnAtOrder(const CArray<CListExColumn*, CListExColumn*>& columns, int order)
{
    for (INT_PTR column = columns.GetSize() - 1; column >= 0; --column)
        if (columns[column]->m_nOrder == order)
            return static_cast<int>(column);
    return -1;
}
}  // namespace

int CListExCore::OrderToCtrlOrder(int nOrder) const
{
    // Counts the shown columns at display positions below nOrder. Each position is found by a
    // scan, so the cost grows with the square of the column count.
    int visible = 0;
    for (int order = 0; order < nOrder; ++order)
    {
        const int column = ColumnAtOrder(m_aColumns, order);
        if (column >= 0 && Column(column)->m_bVisible)
            ++visible;
    }
    return visible;
}

int CListExCore::CtrlOrderToOrder(int nCtrlOrder) const
{
    if (nCtrlOrder < 0)
        return -1;
    int target = nCtrlOrder;
    // Same skipping as CtrlToColumnIndex, walking display positions instead of column indexes.
    for (int order = 0; order <= target && order < ColumnCount(); ++order)
    {
        const int column = ColumnAtOrder(m_aColumns, order);
        if (column < 0 || !Column(column)->m_bVisible)
            ++target;
        else if (order == target)
            return target;
    }
    return -1;
}

int CListExCore::CtrlIndexToCtrlOrder(int nCtrlIndex) const
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    HDITEM item{};
    item.mask = HDI_ORDER;
    // -1 when the list has no header or the header has no item at that index.
    if (header == nullptr || !header->GetItem(nCtrlIndex, &item))
        return -1;
    return item.iOrder;
}

int CListExCore::CtrlOrderToCtrlIndex(int nCtrlOrder) const
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    return header != nullptr ? header->OrderToIndex(nCtrlOrder) : -1;
}

void CListExCore::MoveColumnToOrder(int nColumn, int nOrder)
{
    // Shifts the columns between the old and new position by one toward the gap, so the orders
    // stay a permutation. With orders A 0, B 1, C 2, D 3, moving D to 1 makes B 2 and C 3. Only
    // the model changes, not the control.
    const int current = Column(nColumn)->m_nOrder;
    if (nOrder == current)
        return;
    for (CListExColumn* column : m_aColumns)
    {
        if (nOrder < current && column->m_nOrder >= nOrder && column->m_nOrder < current)
            ++column->m_nOrder;
        else if (nOrder > current && column->m_nOrder > current && column->m_nOrder <= nOrder)
            --column->m_nOrder;
    }
    Column(nColumn)->m_nOrder = nOrder;
}

// ---- Descriptions ----

LPLVCOLUMN CListExCore::CopyColumnInfo(const LVCOLUMNA* pColumn)
{
    // The copy belongs to the caller, who frees it with FreeColumnInfo or hands it to a column
    // record. Fields the mask leaves out are zeroed so none carries the caller's leftovers. The
    // text is duplicated unless it is missing or the callback marker.
    auto* copy = new LVCOLUMNA(*pColumn);
    if ((copy->mask & LVCF_FMT) == 0)
        copy->fmt = 0;
    if ((copy->mask & LVCF_IMAGE) == 0)
        copy->iImage = 0;
    if ((copy->mask & LVCF_ORDER) == 0)
        copy->iOrder = 0;
    if ((copy->mask & LVCF_SUBITEM) == 0)
        copy->iSubItem = 0;
    if ((copy->mask & LVCF_WIDTH) == 0)
        copy->cx = 0;
    copy->pszText =
        (copy->mask & LVCF_TEXT) != 0 && pColumn->pszText != nullptr && pColumn->pszText != LPSTR_TEXTCALLBACK
            ? ListExCopyString(pColumn->pszText)
            : nullptr;
    copy->cchTextMax = 0;
    return copy;
}

void CListExCore::SetFirstColumnFormat(int nFormat)
{
    m_nFirstColumnFormat = nFormat;
    // The format is always remembered, but only owner-drawn or full-row-select lists get it in the
    // header.
    if ((ListStyle() & LVS_OWNERDRAWFIXED) == 0 && (m_dwExStyle & LVS_EX_FULLROWSELECT) == 0)
        return;
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (header == nullptr || !header->GetItem(0, &item))
        return;
    // Only the justification bits change; the header item's other format bits stay.
    item.fmt = (item.fmt & ~HDF_JUSTIFYMASK) | (nFormat & HDF_JUSTIFYMASK);
    header->SetItem(0, &item);
}

// ---- Column messages ----

LRESULT CListExCore::OnInsertColumn(int nColumn, const LVCOLUMNA* pColumn)
{
    if (pColumn == nullptr || nColumn < 0 || nColumn > ColumnCount())
        return -1;
    LVCOLUMNA* copy = CopyColumnInfo(pColumn);
    // Neither the control nor the record keeps the caller's subitem; OnGetColumn answers it as the
    // column index.
    copy->mask &= ~LVCF_SUBITEM;
    // Taken before LVCF_ORDER is forced on, so the record holds an order bit only when the caller
    // gave one, and always claims a width.
    const UINT storedMask = copy->mask | LVCF_WIDTH;
    // An order beyond the columns lands at the end, so the orders stay a permutation. The
    // control always gets the matching position, also when none was given: its own choice
    // would differ when a hidden column stands elsewhere in the display order.
    const int order = (pColumn->mask & LVCF_ORDER) != 0 ? std::clamp(pColumn->iOrder, 0, ColumnCount()) : nColumn;
    copy->mask |= LVCF_ORDER;
    copy->iOrder = OrderToCtrlOrder(order);
    const LRESULT ctrlIndex = Native(LVM_INSERTCOLUMNA, static_cast<WPARAM>(ColumnToCtrlIndex(nColumn)), Param(copy));
    if (ctrlIndex == -1)
    {
        FreeColumnInfo(copy);
        return -1;
    }
    if (nColumn == 0)
        SetFirstColumnFormat((pColumn->mask & LVCF_FMT) != 0 ? pColumn->fmt : 0);
    auto* record = new CListExColumn;
    // The stored copy drops width and display position: the control holds the width of a shown
    // column, and m_nOrder holds the position.
    copy->mask = storedMask;
    copy->cx = 0;
    copy->iOrder = 0;
    record->m_pColumn = copy;
    record->m_nOrder = order;
    // Runs before the record joins the array, so only the existing columns at or after the new
    // position move right.
    for (CListExColumn* column : m_aColumns)
        if (column->m_nOrder >= order)
            ++column->m_nOrder;
    m_aColumns.InsertAt(nColumn, record);
    // The sort column is kept as index + 1, so nColumn below its absolute value means insertion at
    // or before the sorted column. Ascending 3 (column 2) with insertion at 2 becomes 4.
    if (m_nSortColumn != 0 && nColumn < std::abs(m_nSortColumn))
        m_nSortColumn += m_nSortColumn > 0 ? 1 : -1;
    // Each item record gets an empty slot at nColumn so that cell slots keep matching column
    // indexes; owner-data lists keep no item records.
    if ((ListStyle() & LVS_OWNERDATA) == 0)
        for (int row = ItemCount() - 1; row >= 0; --row)
            if (CListExItem* item = RowOf(row))
                item->m_arrSubItems.InsertAt(nColumn, static_cast<LVITEM*>(nullptr));
    return nColumn;
}

LRESULT CListExCore::OnDeleteColumn(int nColumn)
{
    if (!IsColumnIndex(nColumn))
        return FALSE;
    CListExColumn* record = Column(nColumn);
    // A hidden column is not in the control, so for it only the model changes.
    if (record->m_bVisible && !Native(LVM_DELETECOLUMN, static_cast<WPARAM>(ColumnToCtrlIndex(nColumn))))
        return FALSE;
    for (CListExColumn* column : m_aColumns)
        if (column->m_nOrder > record->m_nOrder)
            --column->m_nOrder;
    if (record->m_bHideable)
        --m_nHideableCount;
    delete record;
    m_aColumns.RemoveAt(nColumn);
    // Deleting the sorted column clears the sort, and deleting one before it moves it left:
    // descending -4 (column 3) with column 1 deleted becomes -3.
    const int sorted = std::abs(m_nSortColumn) - 1;
    if (m_nSortColumn != 0 && nColumn == sorted)
        m_nSortColumn = 0;
    else if (m_nSortColumn != 0 && nColumn < sorted)
        m_nSortColumn += m_nSortColumn > 0 ? -1 : 1;
    if ((ListStyle() & LVS_OWNERDATA) == 0)
        for (int row = ItemCount() - 1; row >= 0; --row)
        {
            CListExItem* item = RowOf(row);
            // Rows whose cell array stops before nColumn have nothing to free.
            if (item == nullptr || item->m_arrSubItems.GetSize() <= nColumn)
                continue;
            ListExFreeCellRecord(item->m_arrSubItems[nColumn]);
            item->m_arrSubItems.RemoveAt(nColumn);
        }
    return TRUE;
}

LRESULT CListExCore::OnGetColumn(int nColumn, LVCOLUMNA* pColumn)
{
    if (pColumn == nullptr || !IsColumnIndex(nColumn))
        return FALSE;
    const CListExColumn* record = Column(nColumn);
    // A shown column is answered by the control; order and subitem are then rewritten in the
    // caller's numbering.
    if (record->m_bVisible)
    {
        const LRESULT answer = Native(LVM_GETCOLUMNA, static_cast<WPARAM>(ColumnToCtrlIndex(nColumn)), Param(pColumn));
        if (answer == 0)
            return FALSE;
        if ((pColumn->mask & LVCF_ORDER) != 0)
            pColumn->iOrder = record->m_nOrder;
        if ((pColumn->mask & LVCF_SUBITEM) != 0)
            pColumn->iSubItem = nColumn;
        return answer;
    }
    // A hidden column is answered from the stored description: image -1 and format 0 when never
    // given, and as width the one kept while hidden.
    const LVCOLUMNA& stored = *record->m_pColumn;
    if ((pColumn->mask & LVCF_FMT) != 0)
        pColumn->fmt = (stored.mask & LVCF_FMT) != 0 ? stored.fmt : 0;
    if ((pColumn->mask & LVCF_IMAGE) != 0)
        pColumn->iImage = (stored.mask & LVCF_IMAGE) != 0 ? stored.iImage : -1;
    if ((pColumn->mask & LVCF_ORDER) != 0)
        pColumn->iOrder = record->m_nOrder;
    if ((pColumn->mask & LVCF_SUBITEM) != 0)
        pColumn->iSubItem = nColumn;
    if ((pColumn->mask & LVCF_TEXT) != 0 && pColumn->pszText != nullptr && pColumn->cchTextMax > 0)
        ListExCopyText(stored.pszText, pColumn->pszText, pColumn->cchTextMax);
    if ((pColumn->mask & LVCF_WIDTH) != 0)
        pColumn->cx = record->m_nHiddenWidth;
    return TRUE;
}

LRESULT CListExCore::OnSetColumn(int nColumn, const LVCOLUMNA* pColumn)
{
    if (pColumn == nullptr || !IsColumnIndex(nColumn))
        return FALSE;
    CListExColumn* record = Column(nColumn);
    LVCOLUMNA* copy = CopyColumnInfo(pColumn);
    copy->mask &= ~LVCF_SUBITEM;
    // A position outside the columns moves the column nowhere, in the control neither, so the
    // orders stay a permutation.
    if ((copy->mask & LVCF_ORDER) != 0 && pColumn->iOrder >= 0 && pColumn->iOrder < ColumnCount())
        copy->iOrder = OrderToCtrlOrder(pColumn->iOrder);
    else
        copy->mask &= ~LVCF_ORDER;
    LRESULT result = TRUE;
    // For a hidden column only the record is updated, and the answer is TRUE.
    if (record->m_bVisible)
        result = Native(LVM_SETCOLUMNA, static_cast<WPARAM>(ColumnToCtrlIndex(nColumn)), Param(copy));
    if (result != 0)
    {
        LVCOLUMNA& stored = *record->m_pColumn;
        if ((copy->mask & LVCF_FMT) != 0)
            stored.fmt = copy->fmt;
        if ((copy->mask & LVCF_IMAGE) != 0)
            stored.iImage = copy->iImage;
        if ((copy->mask & LVCF_ORDER) != 0)
            MoveColumnToOrder(nColumn, pColumn->iOrder);
        if ((copy->mask & LVCF_TEXT) != 0 && copy->pszText != nullptr)
        {
            delete[] stored.pszText;
            stored.pszText = ListExCopyString(copy->pszText);
        }
        // The stored mask collects every field ever set.
        stored.mask |= copy->mask;
    }
    FreeColumnInfo(copy);
    return result;
}

LRESULT CListExCore::OnGetColumnWidth(int nColumn)
{
    // A hidden column reports width 0 here, though OnGetColumn gives its kept width.
    if (!IsColumnIndex(nColumn) || !Column(nColumn)->m_bVisible)
        return 0;
    return Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(ColumnToCtrlIndex(nColumn)));
}

LRESULT CListExCore::OnSetColumnWidth(int nColumn, LPARAM lParam)
{
    if (!IsColumnIndex(nColumn))
        return FALSE;
    if (Column(nColumn)->m_bVisible)
        return Native(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(ColumnToCtrlIndex(nColumn)), lParam);
    // The width as CListCtrl::SetColumnWidth packs it, negative sizing codes included.
    Column(nColumn)->m_nHiddenWidth = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    return TRUE;
}

LRESULT CListExCore::OnGetColumnOrderArray(int nCount, int* pArray)
{
    if (nCount <= 0 || pArray == nullptr)
        return 0;
    // result[order] is the column at that position, or -1 if no column holds it.
    const int count = std::min(nCount, ColumnCount());
    for (int order = 0; order < count; ++order)
        pArray[order] = ColumnAtOrder(m_aColumns, order);
    return count;
}

LRESULT CListExCore::OnSetColumnOrderArray(int nCount, const int* pArray)
{
    if (nCount < 1 || pArray == nullptr)
        return FALSE;
    const int count = std::min(nCount, ColumnCount());
    std::vector<int> ctrlOrder;
    // Every entry is checked before anything changes. Hidden entries give nothing to the control,
    // which gets the control indexes of the shown ones in the array's order.
    for (int j = 0; j < count; ++j)
    {
        const int column = pArray[j];
        if (!IsColumnIndex(column))
            return FALSE;
        if (Column(column)->m_bVisible)
            ctrlOrder.push_back(ColumnToCtrlIndex(column));
    }
    const LRESULT answer =
        Native(LVM_SETCOLUMNORDERARRAY, ctrlOrder.size(), Param(ctrlOrder.empty() ? nullptr : ctrlOrder.data()));
    if (answer == 0)
        return FALSE;
    // Placing entry j at position j in turn never disturbs positions below j, so distinct entries
    // end in the array's order. Columns left out keep their relative order after them.
    for (int j = 0; j < count; ++j)
        MoveColumnToOrder(pArray[j], j);
    return answer;
}

// ---- Hiding and showing ----

void CListExCore::SetColumnHideable(int nColumn, bool bHideable)
{
    if (!IsColumnIndex(nColumn))
        return;
    CListExColumn* record = Column(nColumn);
    if (bHideable)
    {
        // Column 0 can be made hideable only in an owner-drawn list; marking a column twice does
        // not count it twice.
        if (record->m_bHideable || (nColumn == 0 && (ListStyle() & LVS_OWNERDRAWFIXED) == 0))
            return;
        record->m_bHideable = true;
        ++m_nHideableCount;
    }
    else if (record->m_bHideable)
    {
        // Shown first because ShowColumn refuses columns that are not hideable.
        ShowColumn(nColumn, true);
        record->m_bHideable = false;
        --m_nHideableCount;
    }
}

void CListExCore::ShowColumn(int nColumn, bool bShow)
{
    if (!IsColumnIndex(nColumn) || !Column(nColumn)->m_bHideable)
        return;
    CListExColumn* record = Column(nColumn);
    if (record->m_bVisible == bShow)
        return;
    if (!bShow)
    {
        const int ctrlIndex = ColumnToCtrlIndex(nColumn);
        // The width is read before the column leaves the control. It is read through the window
        // with the caller's index, not through Native.
        record->m_nHiddenWidth = static_cast<int>(m_pListCtrl->SendMessage(LVM_GETCOLUMNWIDTH, nColumn));
        Native(LVM_DELETECOLUMN, static_cast<WPARAM>(ctrlIndex));
        record->m_bVisible = false;
        return;
    }
    // Undone below if the control refuses the insert. Neither mapping here counts the column
    // itself, so setting the flag early does not shift their results.
    record->m_bVisible = true;
    const int ctrlIndex = ColumnToCtrlIndex(nColumn);
    LVCOLUMNA copy = *record->m_pColumn;
    copy.mask |= LVCF_ORDER;
    copy.iOrder = OrderToCtrlOrder(record->m_nOrder);
    if (Native(LVM_INSERTCOLUMNA, static_cast<WPARAM>(ctrlIndex), Param(&copy)) == -1)
    {
        record->m_bVisible = false;
        return;
    }
    if (ctrlIndex == 0)
        SetFirstColumnFormat(record->m_pColumn->fmt);
    // The sort arrows are refreshed when the column shown again is the sorted one.
    if (SortedColumn() == nColumn)
        UpdateSortArrows();
    // The cells go back also at control index 0: the control's new first column starts empty.
    // The state stays the control's (a record keeps the state given when it was made).
    if ((ListStyle() & LVS_OWNERDATA) == 0)
        for (int row = static_cast<int>(m_pListCtrl->SendMessage(LVM_GETITEMCOUNT)) - 1; row >= 0; --row)
        {
            CListExItem* item = RowOf(row);
            if (item == nullptr || item->m_arrSubItems.GetSize() <= nColumn || item->m_arrSubItems[nColumn] == nullptr)
                continue;
            LVITEM cell = *item->m_arrSubItems[nColumn];
            cell.mask &= ~LVIF_STATE;
            cell.iItem = row;
            cell.iSubItem = nColumn;
            m_pListCtrl->SendMessage(LVM_SETITEMA, 0, Param(&cell));
        }
    // Restores the kept width; MAKELPARAM keeps only its low 16 bits, which also carries negative
    // sizing codes.
    m_pListCtrl->SendMessage(LVM_SETCOLUMNWIDTH, nColumn, MAKELPARAM(record->m_nHiddenWidth, 0));
}

BOOL CListExCore::OnCommand(WPARAM wParam)
{
    // A high word of 0 marks a menu command whose low word is a column index, and that column's
    // visibility toggles. The answer is TRUE whatever the command.
    const auto command = static_cast<DWORD>(wParam);
    const int column = LOWORD(command);
    if (HIWORD(command) == 0 && IsColumnIndex(column))
        ShowColumn(column, !Column(column)->m_bVisible);
    return TRUE;
}
