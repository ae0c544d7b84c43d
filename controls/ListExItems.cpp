// Item records of the extended list: the caller's item data and every cell the caller gave,
// kept beside the native control so that hidden columns keep their cells, the control holds
// text callbacks instead of second copies, and the caller's item data stays its own.

#include <algorithm>
#include <cstring>

#include "controls/ListExCore.h"

namespace {
// Record and row addresses travel through LPARAM both as message arguments and as the control's
// item data.
LPARAM Param(const void* record)
{
    return reinterpret_cast<LPARAM>(record);
}

bool IsHeapText(LPCSTR text)
{
    // Null and LPSTR_TEXTCALLBACK never point at a copy made by ListExCopyString, so only other
    // values may be freed.
    return text != nullptr && text != LPSTR_TEXTCALLBACK;
}

// Frees the text set aside for a record, unless it is the caller's callback marker.
void FreeKeptText(LPSTR text)
{
    if (IsHeapText(text))
        delete[] text;
}

// A record that owns no text any more.
void FreeRecordWithoutText(LVITEM* record)
{
    record->pszText = nullptr;
    ListExFreeCellRecord(record);
}

bool HasStoredText(const LVITEM* record)
{
    // Only a cell that was given text and holds its own copy counts; a callback marker does not.
    return record != nullptr && (record->mask & LVIF_TEXT) != 0 && IsHeapText(record->pszText);
}

LVITEM* Slot(CListExItem& row, int column)
{
    // A column past the row's array, or a null placeholder, yields null: that cell was never
    // given.
    return column < row.m_arrSubItems.GetSize() ? row.m_arrSubItems[column] : nullptr;
}
}  // namespace

LPSTR ListExCopyString(LPCSTR text)
{
    // text must not be null. The copy includes the terminator, and its owner frees it with
    // delete[].
    const std::size_t length = std::strlen(text);
    auto* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

int ListExCopyText(LPCSTR text, LPSTR buffer, int size)
{
    // Returns the bytes copied, terminator excluded. Nothing is written when buffer is null or
    // size is not positive, and a null text gives an empty string.
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    std::size_t count = std::min(length, static_cast<std::size_t>(size - 1));
    // Never leave half of a UTF-8 sequence: step back over continuation bytes.
    if (count < length)
        while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
            --count;
    // Take "a" followed by a two-byte sequence, copied with size 3: count is 2, but byte 2 is a
    // continuation byte, so count drops to 1 and only "a" is kept.
    if (count > 0)
        std::memcpy(buffer, text, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

LVITEM* CListExCore::CopyItemInfo(const LVITEM* pItem)
{
    // Builds a heap record the caller owns. Fields the mask leaves out are zeroed, state keeps
    // only bits inside stateMask, and text is a fresh copy unless it is the callback marker, which
    // is kept as is.
    auto* record = new LVITEM(*pItem);
    if ((record->mask & LVIF_IMAGE) == 0)
        record->iImage = 0;
    if ((record->mask & LVIF_INDENT) == 0)
        record->iIndent = 0;
    if ((record->mask & LVIF_PARAM) == 0)
        record->lParam = 0;
    if ((record->mask & LVIF_STATE) != 0)
        record->state &= record->stateMask;
    else
        record->state = record->stateMask = 0;
    if ((record->mask & LVIF_TEXT) == 0)
        record->pszText = nullptr;
    else if (pItem->pszText != LPSTR_TEXTCALLBACK)
    {
        // A null text counts as an empty one.
        record->pszText = ListExCopyString(pItem->pszText != nullptr ? pItem->pszText : "");
    }
    record->iSubItem = 0;
    record->cchTextMax = 0;
    return record;
}

namespace {
// The control gets a callback instead of a text it does not sort by.
void HandOverText(LVITEM* record, UINT callerMask, DWORD listStyle)
{
    if ((callerMask & LVIF_TEXT) != 0 && record->pszText != LPSTR_TEXTCALLBACK &&
        (listStyle & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) == 0)
        record->pszText = LPSTR_TEXTCALLBACK;
}
}  // namespace

// ---- Inserting and deleting ----

LRESULT CListExCore::OnInsertItem(const LVITEM* pItem)
{
    if (pItem == nullptr || pItem->iItem < 0)
        return -1;
    // Inserting text "abc" with item data 7 into an unsorted list sends the control
    // LPSTR_TEXTCALLBACK and the row's address as item data. The row keeps 7, and its column-0
    // cell keeps "abc".
    LVITEM* record = CopyItemInfo(pItem);
    auto row = std::make_unique<CListExItem>();
    if ((pItem->mask & LVIF_PARAM) != 0)
        row->m_lParam = pItem->lParam;
    // The copied text is saved before HandOverText may swap it for the callback marker.
    LPSTR kept = record->pszText;
    record->lParam = Param(row.get());
    record->mask |= LVIF_PARAM;
    HandOverText(record, pItem->mask, ListStyle());
    const auto index = static_cast<int>(Native(LVM_INSERTITEMA, 0, Param(record)));
    // On failure the row is dropped with its unique_ptr, and the text and record are freed.
    if (index == -1)
    {
        FreeKeptText(kept);
        FreeRecordWithoutText(record);
        return -1;
    }
    // The sent record becomes the row's column-0 cell. Its item data flag is dropped, since the
    // row now holds the caller's data, and the real text is put back.
    record->mask = pItem->mask & ~LVIF_PARAM;
    record->iItem = index;
    record->pszText = kept;
    row->m_arrSubItems.Add(record);
    // Every further column gets a null placeholder, filled when a cell is set.
    for (int column = 1; column < ColumnCount(); ++column)
        row->m_arrSubItems.Add(nullptr);
    AdoptRow(std::move(row));
    return index;
}

LRESULT CListExCore::OnDeleteItem(int nItem)
{
    if (nItem < 0)
        return FALSE;
    // Owner-data items have no rows: the control deletes them alone.
    if ((ListStyle() & LVS_OWNERDATA) != 0)
        return Default();
    // The row is found while the item still exists and is freed only when Default() reports the
    // deletion done.
    const CListExItem* row = RowOf(nItem);
    if (row == nullptr || !Default())
        return FALSE;
    FreeRow(row);
    return TRUE;
}

LRESULT CListExCore::OnDeleteAllItems()
{
    if ((ListStyle() & LVS_OWNERDATA) != 0)
        return Default();
    BOOL result = TRUE;
    // Rows are freed last to first. An item without a row makes the answer FALSE, yet Default()
    // still clears the control.
    for (int item = ItemCount() - 1; item >= 0; --item)
    {
        if (const CListExItem* row = RowOf(item))
            FreeRow(row);
        else
            result = FALSE;
    }
    Default();
    return result;
}

// ---- Reading and setting cells ----

LRESULT CListExCore::OnGetItem(LVITEM* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    const int column = pItem->iSubItem;
    if (!IsColumnIndex(column) || pItem->iItem < 0)
        return FALSE;
    const UINT mask = pItem->mask;
    const LPARAM callerParam = pItem->lParam;
    // Visible columns are asked of the control under their control index. For hidden ones, only
    // state and the row address at sub-item 0 are asked; the rest comes from the row's stored
    // cell.
    const bool visible = Column(column)->m_bVisible;
    if (visible)
        pItem->iSubItem = ColumnToCtrlIndex(column);
    else
    {
        // Anything beyond state needs the row address, so item data is asked for too.
        if ((mask & ~LVIF_STATE) != 0)
            pItem->mask |= LVIF_PARAM;
        pItem->mask &= LVIF_PARAM | LVIF_STATE;
        pItem->iSubItem = 0;
    }
    const bool askedRow = (pItem->mask & LVIF_PARAM) != 0;
    const LRESULT answer = Default();
    const LPARAM rowAddress = pItem->lParam;
    // mask and iSubItem are restored before any early return, so the caller's record comes back in
    // its own numbering.
    pItem->mask = mask;
    pItem->iSubItem = column;
    if (answer == 0)
        return FALSE;
    const auto found = m_rows.find(reinterpret_cast<const CListExItem*>(rowAddress));
    // An address not found in m_rows gives no row and is then handed back unchanged as item data.
    CListExItem* row = askedRow && found != m_rows.end() ? found->second.get() : nullptr;
    // The caller sees its own item data, never the row's address.
    if ((mask & LVIF_PARAM) != 0)
        pItem->lParam = row != nullptr ? row->m_lParam : rowAddress;
    else
        pItem->lParam = callerParam;
    // For hidden column 3 asked for text, the control was asked for item data only. The row's cell
    // 3 text is then copied into the caller's buffer, or an empty string when the cell has none.
    if (visible || (mask & (LVIF_IMAGE | LVIF_INDENT | LVIF_TEXT)) == 0)
        return answer;
    const LVITEM* record = row != nullptr ? Slot(*row, column) : nullptr;
    if ((mask & LVIF_IMAGE) != 0)
        pItem->iImage = record != nullptr && (record->mask & LVIF_IMAGE) != 0 ? record->iImage : 0;
    if ((mask & LVIF_INDENT) != 0)
        pItem->iIndent = record != nullptr && (record->mask & LVIF_INDENT) != 0 ? record->iIndent : 0;
    if ((mask & LVIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->cchTextMax > 0)
        ListExCopyText(HasStoredText(record) ? record->pszText : nullptr, pItem->pszText, pItem->cchTextMax);
    return answer;
}

LRESULT CListExCore::OnSetItem(const LVITEM* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    // The caller's record may be one of ours (showing a column sends them back): read it first.
    const LVITEM given = *pItem;
    const int column = given.iSubItem;
    if (!IsColumnIndex(column) || given.iItem < 0)
        return FALSE;
    LVITEM* record = CopyItemInfo(&given);
    LPSTR kept = record->pszText;
    const bool visible = Column(column)->m_bVisible;
    LRESULT result = TRUE;
    // The control is told when a visible column gets anything besides item data, or when state is
    // set through column 0 even while it is hidden, since state belongs to the item.
    if ((visible && (given.mask & ~LVIF_PARAM) != 0) || (column == 0 && (given.mask & LVIF_STATE) != 0))
    {
        // The control's item data is the row address and must not be overwritten.
        record->mask &= ~LVIF_PARAM;
        if (visible)
            HandOverText(record, given.mask, ListStyle());
        else
            record->mask &= LVIF_STATE;
        record->iSubItem = ColumnToCtrlIndex(column);
        result = Native(LVM_SETITEMA, 0, Param(record));
    }
    return KeepCell(given.iItem, column, record, kept, given, result);
}

LRESULT CListExCore::KeepCell(int nItem, int nColumn, LVITEM* record, LPSTR kept, const LVITEM& given, LRESULT result)
{
    // A failed change, or an item without a row, frees the text and record. A change the control
    // accepted is still reported as done.
    CListExItem* row = result != 0 ? RowOf(nItem) : nullptr;
    if (row == nullptr)
    {
        FreeKeptText(kept);
        FreeRecordWithoutText(record);
        return result != 0 ? result : FALSE;
    }
    if ((given.mask & LVIF_PARAM) != 0)
        row->m_lParam = given.lParam;
    // An existing cell takes only the fields named in given.mask. Its old text is freed before the
    // new copy replaces it, and its mask only ever gains flags.
    if (LVITEM* existing = Slot(*row, nColumn))
    {
        if ((given.mask & LVIF_IMAGE) != 0)
            existing->iImage = record->iImage;
        if ((given.mask & LVIF_INDENT) != 0)
            existing->iIndent = record->iIndent;
        if ((given.mask & LVIF_TEXT) != 0)
        {
            FreeKeptText(existing->pszText);
            existing->pszText = kept;
        }
        existing->mask |= given.mask & ~LVIF_PARAM;
        FreeRecordWithoutText(record);
        return result;
    }
    // Otherwise the record itself becomes the cell, and SetAtGrow fills any gap with nulls.
    record->mask = given.mask & ~LVIF_PARAM;
    record->iSubItem = nColumn;
    record->pszText = kept;
    row->m_arrSubItems.SetAtGrow(nColumn, record);
    return result;
}

LRESULT CListExCore::OnGetItemText(int nItem, LVITEM* pItem)
{
    if (pItem == nullptr)
        return 0;
    const int column = pItem->iSubItem;
    if (!IsColumnIndex(column) || nItem < 0)
        return 0;
    // Visible cells come from the control under the control index, with the caller's iSubItem
    // restored. Hidden ones are copied from the stored cell, returning the byte count.
    if (Column(column)->m_bVisible)
    {
        pItem->iSubItem = ColumnToCtrlIndex(column);
        const LRESULT answer = Native(LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), Param(pItem));
        pItem->iSubItem = column;
        return answer;
    }
    CListExItem* row = RowOf(nItem);
    if (row == nullptr || pItem->pszText == nullptr || pItem->cchTextMax <= 0)
        return 0;
    const LVITEM* record = Slot(*row, column);
    return ListExCopyText(HasStoredText(record) ? record->pszText : nullptr, pItem->pszText, pItem->cchTextMax);
}

LRESULT CListExCore::OnSetItemText(int nItem, const LVITEM* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    LVITEM given = *pItem;
    const int column = given.iSubItem;
    if (!IsColumnIndex(column) || nItem < 0)
        return FALSE;
    // Only text is copied and kept, so the row's item data and the other fields of an existing
    // cell stay as they were.
    given.mask = LVIF_TEXT;
    LVITEM* record = CopyItemInfo(&given);
    LPSTR kept = record->pszText;
    LRESULT result = TRUE;
    if (Column(column)->m_bVisible)
    {
        HandOverText(record, LVIF_TEXT, ListStyle());
        record->iSubItem = ColumnToCtrlIndex(column);
        result = Native(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), Param(record));
    }
    return KeepCell(nItem, column, record, kept, given, result);
}

// ---- Finding ----

LRESULT CListExCore::OnFindItem(int nStart, const LVFINDINFO* pFindInfo)
{
    // Item data searches are done here because the control holds row addresses; other searches go
    // to Default().
    if (pFindInfo == nullptr || (pFindInfo->flags & LVFI_PARAM) == 0)
        return Default();
    const int count = ItemCount();
    auto matches = [&](int item) {
        const CListExItem* row = RowOf(item);
        return row != nullptr && row->m_lParam == pFindInfo->lParam;
    };
    // With nStart 5 and 8 items, the search tries 6 and 7, then with LVFI_WRAP 0 to 5, nStart
    // included. An nStart of -1 starts at 0 and never wraps.
    for (int item = std::max(nStart + 1, 0); item < count; ++item)
        if (matches(item))
            return item;
    if (nStart >= 0 && (pFindInfo->flags & LVFI_WRAP) != 0)
        for (int item = 0; item <= nStart && item < count; ++item)
            if (matches(item))
                return item;
    return -1;
}

// ---- Notifications ----

BOOL CListExCore::OnGetDispInfo(NMHDR* pNMHDR)
{
    // m_bInGetDispInfo makes a nested call during forwarding return FALSE at once.
    if (m_bInGetDispInfo || pNMHDR == nullptr)
        return FALSE;
    m_bInGetDispInfo = true;
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    const int ctrlIndex = info->item.iSubItem;
    const int column = CtrlToColumnIndex(ctrlIndex);
    // While handled, iSubItem is in the caller's numbering, both for the stored lookup and for the
    // parent; the control's index is put back before returning.
    info->item.iSubItem = column;
    bool answered = false;
    if ((ListStyle() & LVS_OWNERDATA) == 0 && (info->item.mask & LVIF_TEXT) != 0 && column >= 0)
        if (CListExItem* row = RowOf(info->item.iItem))
            if (const LVITEM* record = Slot(*row, column); HasStoredText(record))
            {
                // The answer points into the row's own copy; no text is handed over.
                info->item.pszText = record->pszText;
                answered = true;
            }
    if (!answered)
        if (CWnd* parent = m_pListCtrl->GetParent())
            parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_pListCtrl->GetDlgCtrlID()), Param(pNMHDR));
    info->item.iSubItem = ctrlIndex;
    m_bInGetDispInfo = false;
    return TRUE;
}

BOOL CListExCore::OnODCacheHint(NMHDR* pNMHDR)
{
    if (const auto* hint = reinterpret_cast<const NMLVCACHEHINT*>(pNMHDR))
    {
        m_nCacheFrom = hint->iFrom;
        m_nCacheTo = hint->iTo;
    }
    return FALSE;
}

// ---- Checked items ----

int CListExCore::GetFirstCheckedItemPosition()
{
    // Positions are item index plus one, so 0 means no checked item.
    const int count = ItemCount();
    for (int item = 0; item < count; ++item)
        if (m_pListCtrl->GetCheck(item) > 0)
            return item + 1;
    return 0;
}

int CListExCore::GetNextCheckedItem(int& nPos)
{
    // Returns the item at the given position and moves nPos to the next checked item after it, or
    // to 0. With items 1 and 4 checked, the first position is 2. The next call returns 1 and sets
    // 5, then the one after returns 4 and sets 0.
    const int position = nPos;
    nPos = 0;
    const int count = ItemCount();
    for (int item = std::max(position, 0); item < count; ++item)
        if (m_pListCtrl->GetCheck(item) > 0)
        {
            nPos = item + 1;
            break;
        }
    return position - 1;
}
