// The extended list's header: the column menu, the header's notifications kept in step with
// the core's column model, the repaint of the row-free bands, and the column state kept in the
// profile.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "controls/ListExCore.h"
#include "platform/frame/Menu.h"
#include "platform/settings/Profile.h"

namespace {
void PutInt(std::vector<BYTE>& out, std::size_t at, int value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<BYTE>(bits >> (8 * i));
}

int GetInt(const BYTE* in)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<int>(bits);
}
}  // namespace

// ---- The column-state block ----

std::vector<BYTE> EncodeColumnState(const ListExColumnState& state)
{
    // Offsets: the count at 0, the sort column at 4, then each column i at 8 + 9i (shown byte), 9
    // + 9i (width) and 13 + 9i (order). For example, 2 columns take 26 bytes.
    const std::size_t count = state.columns.size();
    std::vector<BYTE> block(8 + 9 * count);
    PutInt(block, 0, static_cast<int>(count));
    PutInt(block, 4, state.sortColumn);
    for (std::size_t i = 0; i < count; ++i)
    {
        const ListExColumnEntry& entry = state.columns[i];
        block[8 + 9 * i] = entry.shown ? 1 : 0;
        PutInt(block, 9 + 9 * i, entry.width);
        PutInt(block, 13 + 9 * i, entry.order);
    }
    return block;
}

ColumnStateCheck DecodeColumnState(const BYTE* block, UINT size, int columnCount, ListExColumnState& state)
{
    // The size is compared in 64 bits so 9 × count cannot overflow. For 3 columns the block must
    // be exactly 35 bytes and start with 3, else it is ignored.
    if (columnCount < 1 || block == nullptr ||
        static_cast<std::uint64_t>(size) != 8 + 9ull * static_cast<unsigned>(columnCount) ||
        GetInt(block) != columnCount)
        return ColumnStateCheck::Ignored;
    ListExColumnState decoded;
    decoded.sortColumn = GetInt(block + 4);
    // The accepted sort column range is -N..N. With 3 columns, 4 rejects the whole block.
    if (decoded.sortColumn < -columnCount || decoded.sortColumn > columnCount)
        return ColumnStateCheck::Rejected;
    // The taken flags make the orders a permutation. With 3 columns, orders 0, 2, 2 are rejected
    // at the third entry.
    std::vector<bool> taken(static_cast<std::size_t>(columnCount), false);
    for (int i = 0; i < columnCount; ++i)
    {
        const BYTE* entry = block + 8 + 9 * i;
        const ListExColumnEntry column{entry[0] != 0, GetInt(entry + 1), GetInt(entry + 5)};
        // Positions must each be in range and together name every position once.
        if (column.order < 0 || column.order >= columnCount || taken[static_cast<std::size_t>(column.order)])
            return ColumnStateCheck::Rejected;
        taken[static_cast<std::size_t>(column.order)] = true;
        decoded.columns.push_back(column);
    }
    // The out parameter is written only for a valid block.
    state = decoded;
    return ColumnStateCheck::Valid;
}

bool CListExCore::GetColumnState(BYTE** ppBlock, UINT* pSize)
{
    const int count = ColumnCount();
    if (count < 1 || ppBlock == nullptr)
        return false;
    ListExColumnState state;
    state.sortColumn = m_nSortColumn;
    for (int i = 0; i < count; ++i)
    {
        const CListExColumn* column = Column(i);
        ListExColumnEntry entry;
        // Columns that cannot be hidden are always saved as shown, and a hidden column saves the
        // width it keeps while hidden.
        entry.shown = column->m_bHideable ? column->m_bVisible : true;
        // SendMessage passes through the owner's map back into the core, so i is the caller's
        // column index here.
        entry.width = column->m_bVisible ? static_cast<int>(m_pListCtrl->SendMessage(LVM_GETCOLUMNWIDTH, i))
                                         : column->m_nHiddenWidth;
        entry.order = column->m_nOrder;
        state.columns.push_back(entry);
    }
    const std::vector<BYTE> block = EncodeColumnState(state);
    *ppBlock = new BYTE[block.size()];
    std::copy(block.begin(), block.end(), *ppBlock);
    if (pSize != nullptr)
        *pSize = static_cast<UINT>(block.size());
    return true;
}

bool CListExCore::SetColumnState(const BYTE* pBlock, UINT nSize)
{
    const int count = ColumnCount();
    ListExColumnState state;
    // The whole block is checked before any of it is applied, so a bad one changes nothing.
    switch (DecodeColumnState(pBlock, nSize, count, state))
    {
    case ColumnStateCheck::Ignored: return true;
    case ColumnStateCheck::Rejected: return false;
    case ColumnStateCheck::Valid: break;
    }
    // The sort column is set before the columns change. Show states only change for columns that
    // can be hidden.
    SetSortColumn(state.sortColumn);
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ListExColumnEntry& entry = state.columns[static_cast<std::size_t>(i)];
        if (Column(i)->m_bHideable && entry.shown != Column(i)->m_bVisible)
            ShowColumn(i, entry.shown);
        m_pListCtrl->SetColumnWidth(i, entry.width);
        Column(i)->m_nOrder = entry.order;
        // Inverts positions into the array the control takes, which lists columns by display
        // position. For example, orders {2,0,1} become {1,2,0}.
        order[static_cast<std::size_t>(entry.order)] = i;
    }
    m_pListCtrl->SetColumnOrderArray(count, order.data());
    return true;
}

bool CListExCore::SaveColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    BYTE* block = nullptr;
    UINT size = 0;
    if (!GetColumnState(&block, &size))
        return false;
    // The block is freed even when the profile write fails.
    const std::unique_ptr<BYTE[]> owned(block);
    return WriteProfileBinary(lpszSection, lpszEntry, owned.get(), size) != FALSE;
}

bool CListExCore::LoadColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    // Returns false without reading the profile when there are no columns. A stored block of
    // another size or count still answers true, via the ignored case.
    if (ColumnCount() < 1)
        return false;
    std::vector<BYTE> block;
    if (!GetProfileBinary(lpszSection, lpszEntry, block))
        return false;
    return SetColumnState(block.data(), static_cast<UINT>(block.size()));
}

// ---- The column menu ----

void CListExCore::OnContextMenu(CWnd* pWnd)
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    // The menu opens only for a right click on the header while at least one column can be hidden.
    if (pWnd == nullptr || header == nullptr || pWnd->GetSafeHwnd() != header->GetSafeHwnd() || m_nHideableCount <= 0)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Walking backwards and inserting at position 0 leaves the items in column order, each command
    // ID being the column index. Columns that cannot be hidden appear grayed.
    for (int column = ColumnCount() - 1; column >= 0; --column)
    {
        const CListExColumn* record = Column(column);
        const UINT flags =
            MF_BYPOSITION | MF_STRING | (record->m_bVisible ? MF_CHECKED : 0) | (record->m_bHideable ? 0 : MF_GRAYED);
        const LPCSTR text = record->m_pColumn->pszText != nullptr ? record->m_pColumn->pszText : "";
        menu.InsertMenu(0, flags, static_cast<UINT_PTR>(column), text);
    }
    POINT at{};
    ::GetCursorPos(&at);
    // The list owns the menu, so the chosen command goes to the list window.
    menu.TrackPopupMenu(0, at.x, at.y, m_pListCtrl);
}

// ---- Header notifications ----

int CListExCore::MeasureColumn(int nCtrlIndex, int nColumn, int nFirstRow, int nLastRow, bool bLabelOffset)
{
    int width = 0;
    // Texts are read by the caller's column index, over rows from nFirstRow (clamped to 0) through
    // nLastRow.
    for (int row = std::max(nFirstRow, 0); row <= nLastRow; ++row)
        width = std::max(width, m_pListCtrl->GetStringWidth(m_pListCtrl->GetItemText(row, nColumn)));
    // With the label offset, row 0's label inset plus 2 is added, otherwise 6, and then 6 more.
    // For example, text 50 with an inset of 20 gives 78, and without the offset 62.
    if (bLabelOffset)
    {
        CRect label;
        CRect bounds;
        if (GetSubItemRect(0, nCtrlIndex, LVIR_LABEL, &label) && GetSubItemRect(0, nCtrlIndex, LVIR_BOUNDS, &bounds))
            width += label.left - bounds.left;
        width += 2;
    }
    else
        width += 6;
    return width + 6;
}

BOOL CListExCore::OnNotify(NMHDR* pNMHDR)
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    if (pNMHDR == nullptr || header == nullptr || pNMHDR->hwndFrom != header->GetSafeHwnd())
        return FALSE;
    auto* notify = reinterpret_cast<NMHEADER*>(pNMHDR);
    switch (pNMHDR->code)
    {
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
    {
        // The control handles the change first, then the bands outside the rows are repainted so
        // the tint follows the new widths.
        const LRESULT answer = Default();
        if (m_bTintSortColumn)
            InvalidateEmptyArea();
        return answer != 0;
    }
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
    {
        const int ctrlIndex = notify->iItem;
        const int column = CtrlToColumnIndex(ctrlIndex);
        const bool leftmost = CtrlIndexToCtrlOrder(ctrlIndex) == 0;
        // The core measures only when the label is kept leftmost and either a non-zero column is
        // displayed first or column 0 is displaced. Every other double click is left to the
        // control.
        if (!m_bLeftmostLabel || !((column > 0 && leftmost) || (ctrlIndex == 0 && CtrlIndexToCtrlOrder(0) > 0)))
            return Default() != 0;
        const int count = ItemCount();
        int first = 0;
        int last = count - 1;
        if ((ListStyle() & LVS_OWNERDATA) != 0)
        {
            // Owner-data lists measure only the cached rows and the visible page. For example,
            // with a cache of 100..150, top 120 and 20 rows per page, rows 100..150 are measured,
            // capped at count - 1. With no cache hint yet the range starts at the top row.
            const int top = m_pListCtrl->GetTopIndex();
            first = std::min(m_nCacheFrom, top);
            last = std::min(std::max(m_nCacheTo, top + m_pListCtrl->GetCountPerPage()), count - 1);
        }
        const int width = MeasureColumn(ctrlIndex, column, first, last, column > 0);
        // Native bypasses the owner's map, because ctrlIndex is a control index, not the caller's
        // column.
        Native(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(ctrlIndex), MAKELPARAM(width, 0));
        return TRUE;
    }
    case HDN_ENDDRAG:
    {
        const LRESULT answer = Default();
        if (notify->pitem != nullptr && notify->pitem->iOrder >= 0)
        {
            // After the control moves the column, the dragged column and its new display position
            // are mapped into the caller's numbering to update the stored orders.
            const int column = CtrlToColumnIndex(notify->iItem);
            const int order = CtrlOrderToOrder(notify->pitem->iOrder);
            if (column >= 0 && order >= 0)
                MoveColumnToOrder(column, order);
        }
        return answer != 0;
    }
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW: Default(); return TRUE;
    default: return Default() != 0;
    }
}

// ---- Row-free bands ----

void CListExCore::InvalidateEmptyArea()
{
    // Nothing is repainted without a sort column or when its header item cannot be measured.
    const int top = m_pListCtrl->GetTopIndex();
    const int sorted = SortedColumn();
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    CRect heading;
    if (top < 0 || sorted < 0 || header == nullptr || !header->GetItemRect(ColumnToCtrlIndex(sorted), &heading))
        return;
    CRect client;
    m_pListCtrl->GetClientRect(&client);
    CRect topRow;
    // Without rows everything under the header is row-free.
    if (!m_pListCtrl->GetItemRect(top, &topRow, LVIR_BOUNDS))
    {
        m_pListCtrl->InvalidateRect(CRect(client.left, heading.bottom, client.right, client.bottom), TRUE);
        return;
    }
    // The band between the header and the first visible row.
    m_pListCtrl->InvalidateRect(CRect(client.left, heading.bottom, client.right, topRow.top), TRUE);
    CRect lastRow;
    CRect band(client.left, heading.bottom, client.right, topRow.top);
    // The band below the last row when rows end above the client bottom; otherwise the band above
    // the first row is invalidated again.
    if (m_pListCtrl->GetItemRect(ItemCount() - 1, &lastRow, LVIR_BOUNDS) && lastRow.bottom < client.bottom)
        band = CRect(client.left, lastRow.bottom, client.right, client.bottom);
    m_pListCtrl->InvalidateRect(band, TRUE);
}

void CListExCore::OnHScroll()
{
    // The scroll happens first so that the bands are measured at the new position.
    Default();
    InvalidateEmptyArea();
}
