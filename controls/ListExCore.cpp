#include "controls/ListExCore.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/settings/Profile.h"

namespace
{
LPARAM Param(const void* record)
{
    return reinterpret_cast<LPARAM>(record);
}

// Copies `text` into a caller's buffer of `size` bytes; the length copied.
int CopyText(const CString& text, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const int length = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, static_cast<LPCTSTR>(text), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

struct SortContext
{
    PFNLVCOMPARE compare;
    LPARAM data;
};

int CompareRecords(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const auto* context = reinterpret_cast<const SortContext*>(lParamSort);
    const auto* first = reinterpret_cast<const CListExItem*>(lParam1);
    const auto* second = reinterpret_cast<const CListExItem*>(lParam2);
    return context->compare(first != nullptr ? first->m_lParam : 0, second != nullptr ? second->m_lParam : 0,
                            context->data);
}

constexpr UINT kColumnMaskKept = LVCF_FMT | LVCF_TEXT | LVCF_IMAGE;
}  // namespace

LRESULT CListExCore::Native(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_pListCtrl->DefWindowProc(message, wParam, lParam);
}

int CListExCore::NativeItemCount() const
{
    return static_cast<int>(Native(LVM_GETITEMCOUNT));
}

CListExItem* CListExCore::ItemRecord(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    if (Native(LVM_GETITEMA, 0, Param(&item)) == 0)
        return nullptr;
    const auto* record = reinterpret_cast<const CListExItem*>(item.lParam);
    const auto found = m_items.find(record);
    return found != m_items.end() ? found->second.get() : nullptr;
}

namespace
{
CString NativeText(CListCtrl* list, int item, int ctrlColumn)
{
    std::vector<char> buffer(256);
    for (;;)
    {
        LVITEM it{};
        it.iSubItem = ctrlColumn;
        it.pszText = buffer.data();
        it.cchTextMax = static_cast<int>(buffer.size());
        const auto length = static_cast<std::size_t>(
            list->DefWindowProc(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), Param(&it)));
        if (length + 1 < buffer.size() || buffer.size() >= (1u << 20))
            return CString(buffer.data());
        buffer.resize(buffer.size() * 4);
    }
}
}  // namespace

void CListExCore::ApplyCtrlOrder()
{
    std::vector<int> ctrlOrder;
    for (int order = 0; order < m_columns.GetCount(); ++order)
    {
        const int column = m_columns.ColumnAtOrder(order);
        if (column >= 0 && m_columns.At(column).m_bVisible)
            ctrlOrder.push_back(m_columns.ColumnToCtrlIndex(column));
    }
    if (!ctrlOrder.empty())
        Native(LVM_SETCOLUMNORDERARRAY, ctrlOrder.size(), Param(ctrlOrder.data()));
}

void CListExCore::UpdateSortMarks()
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    if (header == nullptr)
        return;
    const int sort = m_columns.GetSortColumn();
    const int sorted = sort > 0 ? sort - 1 : -sort - 1;
    const int sortedCtrl = sort != 0 && m_columns.At(sorted).m_bVisible ? m_columns.ColumnToCtrlIndex(sorted) : -1;
    for (int h = 0; h < header->GetItemCount(); ++h)
    {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        if (!header->GetItem(h, &item))
            continue;
        int fmt = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (h == sortedCtrl)
            fmt |= sort > 0 ? HDF_SORTUP : HDF_SORTDOWN;
        if (fmt != item.fmt)
        {
            item.fmt = fmt;
            header->SetItem(h, &item);
        }
    }
}

// ---- Columns ----

bool CListExCore::IsColumnShown(int nColumn) const
{
    return m_columns.IsColumn(nColumn) && m_columns.At(nColumn).m_bVisible;
}

BOOL CListExCore::SetColumnHideable(int nColumn, bool bHideable)
{
    if (!m_columns.IsColumn(nColumn))
        return FALSE;
    if (!bHideable && !m_columns.At(nColumn).m_bVisible)
        ShowColumn(nColumn, true);
    m_columns.SetHideable(nColumn, bHideable);
    return TRUE;
}

BOOL CListExCore::ShowColumn(int nColumn, bool bShow)
{
    if (!m_columns.IsColumn(nColumn) || !m_columns.At(nColumn).m_bHideable)
        return FALSE;
    CListExColumn& column = m_columns.At(nColumn);
    if (column.m_bVisible == bShow)
        return TRUE;
    const int ctrl = m_columns.ColumnToCtrlIndex(nColumn);
    const int items = NativeItemCount();
    if (!bShow)
    {
        // The control holds at least one column.
        int shown = 0;
        for (int i = 0; i < m_columns.GetCount(); ++i)
            shown += m_columns.At(i).m_bVisible ? 1 : 0;
        if (shown <= 1)
            return FALSE;
        column.m_nHiddenWidth = static_cast<int>(Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(ctrl)));
        for (int i = 0; i < items; ++i)
            if (CListExItem* record = ItemRecord(i))
                record->m_aHiddenText[static_cast<std::size_t>(nColumn)] = NativeText(m_pListCtrl, i, ctrl);
        Native(LVM_DELETECOLUMN, static_cast<WPARAM>(ctrl));
        m_columns.SetVisible(nColumn, false);
    }
    else
    {
        m_columns.SetVisible(nColumn, true);
        LVCOLUMN native{};
        native.mask = (column.m_column.mask & kColumnMaskKept) | LVCF_WIDTH;
        native.fmt = column.m_column.fmt;
        native.cx = column.m_nHiddenWidth;
        native.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(column.m_column.text));
        native.iImage = column.m_column.iImage;
        if (!column.m_column.hasText)
            native.mask &= ~LVCF_TEXT;
        Native(LVM_INSERTCOLUMNA, static_cast<WPARAM>(ctrl), Param(&native));
        for (int i = 0; i < items; ++i)
            if (CListExItem* record = ItemRecord(i))
            {
                CString& text = record->m_aHiddenText[static_cast<std::size_t>(nColumn)];
                LVITEM cell{};
                cell.iSubItem = ctrl;
                cell.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(text));
                Native(LVM_SETITEMTEXTA, static_cast<WPARAM>(i), Param(&cell));
                text.Empty();
            }
    }
    ApplyCtrlOrder();
    UpdateSortMarks();
    m_pListCtrl->Invalidate();
    return TRUE;
}

LRESULT CListExCore::OnInsertColumn(WPARAM wParam, LPARAM lParam)
{
    const auto* given = reinterpret_cast<const LVCOLUMN*>(lParam);
    if (given == nullptr)
        return -1;
    const int column = std::clamp(static_cast<int>(wParam), 0, m_columns.GetCount());
    CListExColumnInfo info;
    info.mask = (given->mask & kColumnMaskKept) | LVCF_WIDTH;
    info.fmt = (given->mask & LVCF_FMT) != 0 ? given->fmt : 0;
    info.iImage = (given->mask & LVCF_IMAGE) != 0 ? given->iImage : 0;
    info.hasText = (given->mask & LVCF_TEXT) != 0 && given->pszText != nullptr;
    if (info.hasText)
        info.text = given->pszText;
    const int ctrl = m_columns.ColumnToCtrlIndex(column);
    LVCOLUMN native = *given;
    native.mask &= ~(LVCF_ORDER | LVCF_SUBITEM);
    if (Native(LVM_INSERTCOLUMNA, static_cast<WPARAM>(ctrl), Param(&native)) < 0)
        return -1;
    std::optional<int> order;
    if ((given->mask & LVCF_ORDER) != 0)
        order = given->iOrder;
    m_columns.Insert(column, order, info);
    for (auto& entry : m_items)
    {
        auto& texts = entry.second->m_aHiddenText;
        texts.insert(texts.begin() + std::min<std::ptrdiff_t>(column, static_cast<std::ptrdiff_t>(texts.size())),
                     CString());
        texts.resize(static_cast<std::size_t>(m_columns.GetCount()));
    }
    ApplyCtrlOrder();
    UpdateSortMarks();
    return column;
}

LRESULT CListExCore::OnDeleteColumn(WPARAM wParam)
{
    const int column = static_cast<int>(wParam);
    if (!m_columns.IsColumn(column))
        return FALSE;
    if (m_columns.At(column).m_bVisible &&
        Native(LVM_DELETECOLUMN, static_cast<WPARAM>(m_columns.ColumnToCtrlIndex(column))) == 0)
        return FALSE;
    m_columns.Delete(column);
    for (auto& entry : m_items)
    {
        auto& texts = entry.second->m_aHiddenText;
        if (column < static_cast<int>(texts.size()))
            texts.erase(texts.begin() + column);
    }
    ApplyCtrlOrder();
    UpdateSortMarks();
    return TRUE;
}

LRESULT CListExCore::OnGetColumn(WPARAM wParam, LPARAM lParam)
{
    const int column = static_cast<int>(wParam);
    auto* wanted = reinterpret_cast<LVCOLUMN*>(lParam);
    if (wanted == nullptr || !m_columns.IsColumn(column))
        return FALSE;
    const CListExColumn& record = m_columns.At(column);
    if (record.m_bVisible)
    {
        LVCOLUMN native = *wanted;
        native.mask &= ~(LVCF_ORDER | LVCF_SUBITEM);
        if (Native(LVM_GETCOLUMNA, static_cast<WPARAM>(m_columns.ColumnToCtrlIndex(column)), Param(&native)) == 0)
            return FALSE;
        native.mask = wanted->mask;
        native.iOrder = wanted->iOrder;
        native.iSubItem = wanted->iSubItem;
        *wanted = native;
    }
    else
    {
        if ((wanted->mask & LVCF_FMT) != 0)
            wanted->fmt = record.m_column.fmt;
        if ((wanted->mask & LVCF_WIDTH) != 0)
            wanted->cx = record.m_nHiddenWidth;
        if ((wanted->mask & LVCF_IMAGE) != 0)
            wanted->iImage = record.m_column.iImage;
        if ((wanted->mask & LVCF_TEXT) != 0)
            CopyText(record.m_column.text, wanted->pszText, wanted->cchTextMax);
    }
    if ((wanted->mask & LVCF_ORDER) != 0)
        wanted->iOrder = record.m_nOrder;
    if ((wanted->mask & LVCF_SUBITEM) != 0)
        wanted->iSubItem = column;
    return TRUE;
}

LRESULT CListExCore::OnSetColumn(WPARAM wParam, LPARAM lParam)
{
    const int column = static_cast<int>(wParam);
    const auto* given = reinterpret_cast<const LVCOLUMN*>(lParam);
    if (given == nullptr || !m_columns.IsColumn(column))
        return FALSE;
    CListExColumn& record = m_columns.At(column);
    CListExColumnInfo& info = record.m_column;
    info.mask |= given->mask & kColumnMaskKept;
    if ((given->mask & LVCF_FMT) != 0)
        info.fmt = given->fmt;
    if ((given->mask & LVCF_IMAGE) != 0)
        info.iImage = given->iImage;
    if ((given->mask & LVCF_TEXT) != 0 && given->pszText != nullptr)
    {
        info.hasText = true;
        info.text = given->pszText;
    }
    BOOL result = TRUE;
    if (record.m_bVisible)
    {
        LVCOLUMN native = *given;
        native.mask &= ~(LVCF_ORDER | LVCF_SUBITEM);
        if (native.mask != 0)
            result = static_cast<BOOL>(
                Native(LVM_SETCOLUMNA, static_cast<WPARAM>(m_columns.ColumnToCtrlIndex(column)), Param(&native)));
    }
    else if ((given->mask & LVCF_WIDTH) != 0 && given->cx >= 0)
        record.m_nHiddenWidth = given->cx;
    if ((given->mask & LVCF_ORDER) != 0 && given->iOrder >= 0 && given->iOrder < m_columns.GetCount())
    {
        m_columns.MoveColumn(column, given->iOrder);
        ApplyCtrlOrder();
    }
    return result;
}

LRESULT CListExCore::OnGetColumnWidth(WPARAM wParam)
{
    const int column = static_cast<int>(wParam);
    if (!IsColumnShown(column))
        return 0;
    return Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(m_columns.ColumnToCtrlIndex(column)));
}

LRESULT CListExCore::OnSetColumnWidth(WPARAM wParam, LPARAM lParam)
{
    const int column = static_cast<int>(wParam);
    if (!m_columns.IsColumn(column))
        return FALSE;
    if (m_columns.At(column).m_bVisible)
        return Native(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(m_columns.ColumnToCtrlIndex(column)), lParam);
    const int width = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    if (width >= 0)
        m_columns.At(column).m_nHiddenWidth = width;
    return TRUE;
}

LRESULT CListExCore::OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam)
{
    auto* array = reinterpret_cast<int*>(lParam);
    const int count = static_cast<int>(wParam);
    if (array == nullptr || count <= 0)
        return FALSE;
    const std::vector<int> order = m_columns.GetOrderArray();
    const int copied = std::min(count, static_cast<int>(order.size()));
    std::copy_n(order.begin(), copied, array);
    return TRUE;
}

LRESULT CListExCore::OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam)
{
    const auto* array = reinterpret_cast<const int*>(lParam);
    const int count = static_cast<int>(wParam);
    if (array == nullptr || count <= 0)
        return FALSE;
    if (!m_columns.SetOrderArray(std::vector<int>(array, array + count)))
        return FALSE;
    ApplyCtrlOrder();
    m_pListCtrl->Invalidate();
    return TRUE;
}

BOOL CListExCore::OnCommand(WPARAM wParam, LPARAM)
{
    const int column = LOWORD(static_cast<std::uintptr_t>(wParam));
    if (HIWORD(static_cast<std::uintptr_t>(wParam)) == 0 && m_columns.IsColumn(column))
        ShowColumn(column, !m_columns.At(column).m_bVisible);
    return TRUE;
}

BOOL CListExCore::OnNotify(NMHDR* pNMHDR)
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    if (pNMHDR == nullptr || header == nullptr || pNMHDR->hwndFrom != header->GetSafeHwnd())
        return FALSE;
    const LRESULT result = Native(WM_NOTIFY, static_cast<WPARAM>(pNMHDR->idFrom), Param(pNMHDR));
    if (pNMHDR->code == HDN_ENDDRAG)
    {
        const auto* notify = reinterpret_cast<const NMHEADER*>(pNMHDR);
        if (notify->pitem != nullptr && notify->pitem->iOrder >= 0)
        {
            const int column = m_columns.CtrlToColumnIndex(notify->iItem);
            const int order = m_columns.CtrlOrderToOrder(notify->pitem->iOrder);
            if (column >= 0 && order >= 0)
                m_columns.MoveColumn(column, order);
        }
    }
    return result != 0 || pNMHDR->code == HDN_ITEMCLICKA || pNMHDR->code == HDN_ITEMCLICKW;
}

// ---- Sorting ----

BOOL CListExCore::SetSortColumn(int nSortColumn)
{
    if (!m_columns.SetSortColumn(nSortColumn))
        return FALSE;
    UpdateSortMarks();
    return TRUE;
}

BOOL CListExCore::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* notify = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    const int column = m_columns.CtrlToColumnIndex(notify->iSubItem);
    m_columns.ClickSortColumn(column);
    UpdateSortMarks();
    // The parent sees the caller's column.
    notify->iSubItem = column;
    if (pResult != nullptr)
        *pResult = 0;
    return FALSE;
}

LRESULT CListExCore::OnSortItems(WPARAM wParam, LPARAM lParam)
{
    auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
    if (compare == nullptr)
        return FALSE;
    SortContext context{compare, static_cast<LPARAM>(wParam)};
    return Native(LVM_SORTITEMS, reinterpret_cast<WPARAM>(&context), reinterpret_cast<LPARAM>(&CompareRecords));
}

// ---- Column state ----

bool CListExCore::GetColumnState(BYTE** ppBlock, UINT* pSize)
{
    const int count = m_columns.GetCount();
    if (count < 1 || ppBlock == nullptr)
        return false;
    ListExColumnState state;
    state.sortColumn = m_columns.GetSortColumn();
    for (int i = 0; i < count; ++i)
    {
        const CListExColumn& column = m_columns.At(i);
        ListExColumnEntry entry;
        entry.shown = column.m_bHideable ? column.m_bVisible : true;
        entry.width = column.m_bVisible ? static_cast<int>(OnGetColumnWidth(static_cast<WPARAM>(i)))
                                        : column.m_nHiddenWidth;
        entry.order = column.m_nOrder;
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
    const int count = m_columns.GetCount();
    ListExColumnState state;
    // The whole block is checked first, so a bad one changes nothing.
    switch (DecodeColumnState(pBlock, nSize, count, state))
    {
    case ColumnStateCheck::Ignored: return true;
    case ColumnStateCheck::Rejected: return false;
    case ColumnStateCheck::Valid: break;
    }
    SetSortColumn(state.sortColumn);
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ListExColumnEntry& entry = state.columns[static_cast<std::size_t>(i)];
        if (m_columns.At(i).m_bHideable && entry.shown != m_columns.At(i).m_bVisible)
            ShowColumn(i, entry.shown);
        OnSetColumnWidth(static_cast<WPARAM>(i), MAKELPARAM(static_cast<unsigned>(entry.width) & 0xffffu, 0));
        order[static_cast<std::size_t>(entry.order)] = i;
    }
    OnSetColumnOrderArray(static_cast<WPARAM>(count), Param(order.data()));
    return true;
}

bool CListExCore::SaveColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    BYTE* block = nullptr;
    UINT size = 0;
    if (!GetColumnState(&block, &size))
        return false;
    const std::unique_ptr<BYTE[]> owned(block);
    return WriteProfileBinary(lpszSection, lpszEntry, owned.get(), size) != FALSE;
}

bool CListExCore::LoadColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    if (m_columns.GetCount() < 1)
        return false;
    std::vector<BYTE> block;
    if (!GetProfileBinary(lpszSection, lpszEntry, block))
        return false;
    return SetColumnState(block.data(), static_cast<UINT>(block.size()));
}

// ---- Items ----

LRESULT CListExCore::OnInsertItem(LPARAM lParam)
{
    const auto* given = reinterpret_cast<const LVITEM*>(lParam);
    if (given == nullptr)
        return -1;
    auto record = std::make_unique<CListExItem>();
    record->m_aHiddenText.resize(static_cast<std::size_t>(m_columns.GetCount()));
    if ((given->mask & LVIF_PARAM) != 0)
        record->m_lParam = given->lParam;
    LVITEM native = *given;
    native.mask |= LVIF_PARAM;
    native.lParam = Param(record.get());
    // The label belongs to column 0 of the caller, which the control may not show.
    if ((native.mask & LVIF_TEXT) != 0 && m_columns.GetCount() > 0 && !m_columns.At(0).m_bVisible)
    {
        if (given->pszText != nullptr && given->pszText != LPSTR_TEXTCALLBACK)
            record->m_aHiddenText[0] = given->pszText;
        native.mask &= ~LVIF_TEXT;
    }
    const auto item = static_cast<int>(Native(LVM_INSERTITEMA, 0, Param(&native)));
    if (item >= 0)
    {
        const CListExItem* key = record.get();
        m_items.emplace(key, std::move(record));
    }
    return item;
}

LRESULT CListExCore::OnDeleteItem(WPARAM wParam)
{
    const CListExItem* record = ItemRecord(static_cast<int>(wParam));
    const LRESULT result = Native(LVM_DELETEITEM, wParam);
    if (result != 0 && record != nullptr)
        m_items.erase(record);
    return result;
}

LRESULT CListExCore::OnDeleteAllItems()
{
    const LRESULT result = Native(LVM_DELETEALLITEMS);
    if (result != 0)
        m_items.clear();
    return result;
}

void CListExCore::OnDestroy()
{
    m_pListCtrl->SendMessage(LVM_DELETEALLITEMS);
}

LRESULT CListExCore::GetCell(LVITEM* pItem, int nItem)
{
    const int column = pItem->iSubItem;
    if (!m_columns.IsColumn(column))
        return m_columns.GetCount() == 0 ? Native(LVM_GETITEMA, 0, Param(pItem)) : FALSE;
    const bool shown = m_columns.At(column).m_bVisible;
    LVITEM native = *pItem;
    native.iItem = nItem;
    native.iSubItem = shown ? m_columns.ColumnToCtrlIndex(column) : 0;
    if (!shown)
        native.mask &= ~LVIF_TEXT;
    if (native.mask != 0 && Native(LVM_GETITEMA, 0, Param(&native)) == 0)
        return FALSE;
    CListExItem* record = ItemRecord(nItem);
    if (record == nullptr)
        return FALSE;
    if (!shown && (pItem->mask & LVIF_TEXT) != 0)
        CopyText(record->m_aHiddenText[static_cast<std::size_t>(column)], pItem->pszText, pItem->cchTextMax);
    native.mask = pItem->mask;
    native.iItem = pItem->iItem;
    native.iSubItem = column;
    native.pszText = pItem->pszText;
    native.cchTextMax = pItem->cchTextMax;
    if ((pItem->mask & LVIF_PARAM) != 0)
        native.lParam = record->m_lParam;
    *pItem = native;
    return TRUE;
}

LRESULT CListExCore::SetCell(LVITEM* pItem, int nItem)
{
    const int column = pItem->iSubItem;
    if (!m_columns.IsColumn(column))
        return m_columns.GetCount() == 0 ? Native(LVM_SETITEMA, 0, Param(pItem)) : FALSE;
    CListExItem* record = ItemRecord(nItem);
    if (record == nullptr)
        return FALSE;
    LVITEM native = *pItem;
    native.iItem = nItem;
    if ((native.mask & LVIF_PARAM) != 0)
    {
        record->m_lParam = pItem->lParam;
        native.mask &= ~LVIF_PARAM;
    }
    if (m_columns.At(column).m_bVisible)
        native.iSubItem = m_columns.ColumnToCtrlIndex(column);
    else
    {
        if ((native.mask & LVIF_TEXT) != 0)
        {
            record->m_aHiddenText[static_cast<std::size_t>(column)] =
                pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK ? pItem->pszText : "";
            native.mask &= ~LVIF_TEXT;
        }
        native.iSubItem = 0;
    }
    if (native.mask == 0)
        return TRUE;
    return Native(LVM_SETITEMA, 0, Param(&native));
}

LRESULT CListExCore::OnGetItem(LPARAM lParam)
{
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    return item != nullptr ? GetCell(item, item->iItem) : FALSE;
}

LRESULT CListExCore::OnSetItem(LPARAM lParam)
{
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    return item != nullptr ? SetCell(item, item->iItem) : FALSE;
}

LRESULT CListExCore::OnGetItemText(WPARAM wParam, LPARAM lParam)
{
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    if (item == nullptr || !m_columns.IsColumn(item->iSubItem))
        return 0;
    const int column = item->iSubItem;
    if (m_columns.At(column).m_bVisible)
    {
        LVITEM native = *item;
        native.iSubItem = m_columns.ColumnToCtrlIndex(column);
        return Native(LVM_GETITEMTEXTA, wParam, Param(&native));
    }
    const CListExItem* record = ItemRecord(static_cast<int>(wParam));
    return record != nullptr
               ? CopyText(record->m_aHiddenText[static_cast<std::size_t>(column)], item->pszText, item->cchTextMax)
               : 0;
}

LRESULT CListExCore::OnSetItemText(WPARAM wParam, LPARAM lParam)
{
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    if (item == nullptr)
        return FALSE;
    LVITEM cell = *item;
    cell.mask = LVIF_TEXT;
    return SetCell(&cell, static_cast<int>(wParam));
}

LRESULT CListExCore::OnFindItem(WPARAM wParam, LPARAM lParam)
{
    const auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
    if (find == nullptr || (find->flags & LVFI_PARAM) == 0)
        return Native(LVM_FINDITEMA, wParam, lParam);
    const int count = NativeItemCount();
    const int start = static_cast<int>(static_cast<LPARAM>(wParam)) + 1;
    const int steps = (find->flags & LVFI_WRAP) != 0 ? count : count - std::max(start, 0);
    for (int n = 0; n < steps; ++n)
    {
        const int item = (std::max(start, 0) + n) % std::max(count, 1);
        const CListExItem* record = ItemRecord(item);
        if (record != nullptr && record->m_lParam == find->lParam)
            return item;
    }
    return -1;
}

LRESULT CListExCore::OnSetExtendedStyle(WPARAM wParam, LPARAM lParam)
{
    const DWORD previous = m_dwExStyle;
    const auto mask = static_cast<DWORD>(wParam);
    const auto styles = static_cast<DWORD>(lParam);
    m_dwExStyle = mask != 0 ? (m_dwExStyle & ~mask) | (styles & mask) : styles;
    Native(LVM_SETEXTENDEDLISTVIEWSTYLE, wParam, lParam);
    return static_cast<LRESULT>(previous);
}

// ---- Owner-drawn rows ----

void CListExCore::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    const HDC dc = lpDrawItemStruct->hDC;
    const CRect row(lpDrawItemStruct->rcItem);
    COLORREF background = static_cast<COLORREF>(Native(LVM_GETBKCOLOR));
    if (background == CLR_NONE)
        background = GetSysColor(COLOR_WINDOW);
    const int item = static_cast<int>(lpDrawItemStruct->itemID);
    const HBRUSH empty = CreateSolidBrush(background);
    // A row the list no longer has is painted empty.
    if (item < 0 || item >= NativeItemCount())
    {
        FillRect(dc, &row, empty);
        DeleteObject(empty);
        return;
    }
    DeleteObject(empty);
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const COLORREF fill = selected ? GetSysColor(COLOR_HIGHLIGHT) : background;
    const COLORREF ink = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(Native(LVM_GETTEXTCOLOR));
    const HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &row, brush);
    DeleteObject(brush);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldInk = SetTextColor(dc, ink);
    for (int column = 0; column < m_columns.GetCount(); ++column)
    {
        if (!m_columns.At(column).m_bVisible)
            continue;
        const int ctrl = m_columns.ColumnToCtrlIndex(column);
        CRect cell;
        cell.top = ctrl;
        cell.left = LVIR_LABEL;
        if (Native(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), Param(&cell)) == 0)
            continue;
        cell.top = row.top;
        cell.bottom = row.bottom;
        cell.DeflateRect(2, 0);
        const CString text = NativeText(m_pListCtrl, item, ctrl);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        switch (m_columns.At(column).m_column.fmt & LVCFMT_JUSTIFYMASK)
        {
        case LVCFMT_RIGHT: format |= DT_RIGHT; break;
        case LVCFMT_CENTER: format |= DT_CENTER; break;
        default: format |= DT_LEFT; break;
        }
        DrawText(dc, text, text.GetLength(), &cell, format);
    }
    SetTextColor(dc, oldInk);
    SetBkMode(dc, oldMode);
    if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0)
        DrawFocusRect(dc, &row);
}
