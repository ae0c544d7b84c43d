// Sorting of the extended list: the recorded sort column and direction, the header's marks,
// and LVM_SORTITEMS comparing the caller's item data rather than the core's rows.

#include <cstdlib>

#include "controls/ListExCore.h"

BOOL CListExCore::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* notify = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (notify != nullptr)
    {
        // The parent, which sees the click after the core, gets the caller's column.
        const int column = CtrlToColumnIndex(notify->iSubItem);
        notify->iSubItem = column;
        if (m_nSortColumn != 0 && column == std::abs(m_nSortColumn) - 1)
            m_nSortColumn = -m_nSortColumn;
        else
            m_nSortColumn = column + 1;
        UpdateSortArrows();
    }
    if (pResult != nullptr)
        *pResult = 0;
    return FALSE;
}

void CListExCore::SetSortColumn(int nSortColumn)
{
    // A column outside the columns is refused.
    if (nSortColumn == m_nSortColumn || std::abs(nSortColumn) > ColumnCount())
        return;
    const int previous = m_nSortColumn;
    m_nSortColumn = nSortColumn;
    UpdateSortArrows();
    if (std::abs(previous) != std::abs(nSortColumn))
        m_pListCtrl->Invalidate(TRUE);
}

void CListExCore::SetSortArrows(BOOL bShow, int nSortColumn)
{
    m_bSortArrows = bShow;
    if (nSortColumn != 0 && std::abs(nSortColumn) <= ColumnCount())
        m_nSortColumn = nSortColumn;
    if (bShow && s_nComCtlVersion == 1)
    {
        CreateSortArrows();
        if (CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl())
            header->SetImageList(&m_ilSortArrows);
    }
    UpdateSortArrows();
}

void CListExCore::UpdateSortArrows()
{
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    if (header == nullptr)
        return;
    for (int column = ColumnCount() - 1; column >= 0; --column)
    {
        if (!Column(column)->m_bVisible)
            continue;
        const int ctrlIndex = ColumnToCtrlIndex(column);
        const bool ascending = m_bSortArrows && m_nSortColumn == column + 1;
        const bool descending = m_bSortArrows && m_nSortColumn == -(column + 1);
        HDITEM item{};
        item.mask = s_nComCtlVersion == 2 ? HDI_FORMAT : HDI_FORMAT | HDI_IMAGE;
        if (!header->GetItem(ctrlIndex, &item))
            continue;
        const int justify = item.fmt & HDF_JUSTIFYMASK;
        if (s_nComCtlVersion == 2)
            item.fmt = justify | HDF_STRING | (ascending ? HDF_SORTUP : 0) | (descending ? HDF_SORTDOWN : 0);
        else if (ascending || descending)
        {
            item.iImage = ascending ? m_nSortUpImage : m_nSortDownImage;
            item.fmt = justify | HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
        }
        else
            item.fmt = justify | HDF_STRING;
        header->SetItem(ctrlIndex, &item);
    }
}

LRESULT CListExCore::OnSortItems(LPARAM lParamSort, PFNLVCOMPARE pfnCompare)
{
    if (pfnCompare == nullptr)
        return FALSE;
    m_pfnCompare = pfnCompare;
    m_lParamSort = lParamSort;
    return Native(LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CListExCore::CompareItems));
}

int CListExCore::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const auto* core = reinterpret_cast<const CListExCore*>(lParamSort);
    auto dataOf = [core](LPARAM row) {
        const auto found = core->m_rows.find(reinterpret_cast<const CListExItem*>(row));
        return found != core->m_rows.end() ? found->second->m_lParam : 0;
    };
    return core->m_pfnCompare(dataOf(lParam1), dataOf(lParam2), core->m_lParamSort);
}
