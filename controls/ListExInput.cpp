// Input to the extended list: the hit test refined for owner-drawn rows, check boxes that
// toggle together for the selected items, Ctrl with the keypad plus sizing every column while
// the label stays leftmost, the focus state of the first selected item, and hot tracking.

#include <algorithm>

#include "controls/ListExCore.h"

// When Default() answers other than -1, an owner-drawn row whose flags are exactly LVHT_ONITEM is
// narrowed to label, icon or state icon, tried in that order, or else to nowhere. The returned
// index is whatever iItem holds, even when the flags end as LVHT_NOWHERE.
LRESULT CListExCore::OnHitTest(LVHITTESTINFO* pInfo)
{
    if (pInfo == nullptr)
        return -1;
    if (Default() == -1)
        return -1;
    if ((ListStyle() & LVS_OWNERDRAWFIXED) != 0 && pInfo->iItem >= 0 && pInfo->flags == LVHT_ONITEM)
    {
        const int item = pInfo->iItem;
        const CPoint point(pInfo->pt);
        CRect area;
        if (GetSubItemRect(item, 0, LVIR_LABEL, &area) && area.PtInRect(point))
            pInfo->flags = LVHT_ONITEMLABEL;
        else if (GetSubItemRect(item, 0, LVIR_ICON, &area) && area.PtInRect(point))
            pInfo->flags = LVHT_ONITEMICON;
        else if (GetStateIconRect(item, &area) && area.PtInRect(point))
            pInfo->flags = LVHT_ONITEMSTATEICON;
        else if (m_pListCtrl->GetItemRect(item, &area, LVIR_BOUNDS))
        {
            // The left margin in front of the state image belongs to no part of the row.
            const int margin = m_nStateIconMargin;
            // With a margin of 4, a row whose left edge is 0 gives min(4, 4) = 4, so x from 0 to 3
            // is nowhere. Scrolled to a left edge of -2, it gives min(2, 4) = 2. At -4 or further
            // left, the margin test is skipped.
            if (!area.PtInRect(point) ||
                (area.left > -margin && point.x < std::min(static_cast<int>(area.left) + margin, margin)))
                pInfo->flags = LVHT_NOWHERE;
        }
    }
    return pInfo->iItem;
}

// ---- Check boxes ----

bool CListExCore::CheckBoxHit(CPoint point, int& nItem)
{
    // nItem is written only when check boxes are on. The hit must be exactly the state icon, so a
    // combined flag set does not count.
    if ((m_dwExStyle & LVS_EX_CHECKBOXES) == 0)
        return false;
    UINT flags = 0;
    nItem = m_pListCtrl->HitTest(point, &flags);
    return nItem >= 0 && flags == LVHT_ONITEMSTATEICON;
}

void CListExCore::ToggleChecks(int nItem)
{
    // Every changed item gets the state opposite to the clicked one. When the clicked item is
    // selected, all selected items take that one state instead of each flipping: clicking a
    // checked, selected item unchecks every selected item.
    const BOOL check = m_pListCtrl->GetCheck(nItem) == 0;
    if ((m_pListCtrl->GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) == 0)
    {
        m_pListCtrl->SetCheck(nItem, check);
        return;
    }
    const int count = ItemCount();
    for (int item = 0; item < count; ++item)
        if ((m_pListCtrl->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0)
            m_pListCtrl->SetCheck(item, check);
}

void CListExCore::OnLButtonDown(CPoint point)
{
    if (m_hCursor != nullptr)
        ::SetCursor(m_hCursor);
    int item = -1;
    // A check box click is handled here in place of Default(), so the control does not also act on
    // it; the hot item is updated on both paths.
    if (CheckBoxHit(point, item))
        ToggleChecks(item);
    else
        Default();
    UpdateHotItem(point);
}

void CListExCore::OnLButtonDblClk(CPoint point)
{
    int item = -1;
    if (CheckBoxHit(point, item))
        ToggleChecks(item);
    else
        Default();
}

void CListExCore::OnLButtonUp()
{
    if ((ListStyle() & LVS_OWNERDRAWFIXED) != 0 && m_hCursor != nullptr)
        ::SetCursor(m_hCursor);
    Default();
}

void CListExCore::OnMouseMove(CPoint point)
{
    Default();
    UpdateHotItem(point);
}

// ---- Hot tracking ----

void CListExCore::UpdateHotItem(CPoint point)
{
    if ((m_dwExStyle & kListExHotTrackingStyles) == 0)
        return;
    UINT flags = 0;
    const int item = m_pListCtrl->HitTest(point, &flags);
    int hot = -1;
    // Only icon or label hits can be hot. With LVS_EX_TWOCLICKACTIVATE the item must also be
    // selected; with LVS_EX_ONECLICKACTIVATE any such item qualifies.
    if (item >= 0 && (flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0)
    {
        const bool selected = m_pListCtrl->GetItemState(item, LVIS_SELECTED) == LVIS_SELECTED;
        if (((m_dwExStyle & LVS_EX_TWOCLICKACTIVATE) != 0 && selected) || (m_dwExStyle & LVS_EX_ONECLICKACTIVATE) != 0)
            hot = item;
    }
    const int previous = m_nHotItem;
    m_nHotItem = hot;
    // m_nHotItem is kept for every list, but the cursor and repainting belong only to owner-drawn
    // lists, whose painter reads m_nHotItem.
    if ((ListStyle() & LVS_OWNERDRAWFIXED) == 0)
        return;
    m_hCursor = hot >= 0 ? m_hHandCursor : m_hArrowCursor;
    // The row that stops being hot and the new one are both invalidated without erasing, so
    // DrawItem repaints their underline and colours.
    if (hot != previous)
    {
        CRect bounds;
        if (previous >= 0 && m_pListCtrl->GetItemRect(previous, &bounds, LVIR_BOUNDS))
            m_pListCtrl->InvalidateRect(&bounds, FALSE);
        if (hot >= 0 && m_pListCtrl->GetItemRect(hot, &bounds, LVIR_BOUNDS))
            m_pListCtrl->InvalidateRect(&bounds, FALSE);
    }
    ::SetCursor(m_hCursor);
}

// ---- Keyboard ----

bool CListExCore::ColumnZeroMoved() const
{
    return CtrlIndexToCtrlOrder(0) > 0;
}

void CListExCore::OnKeyDown(UINT nChar)
{
    // Ctrl is swallowed and remembered only when the label is leftmost and column 0 has moved.
    // Otherwise it reaches Default(), and Ctrl with keypad plus stays with the control.
    if (nChar == VK_CONTROL && m_bLeftmostLabel && ColumnZeroMoved())
    {
        m_bCtrlDown = true;
        return;
    }
    if (nChar == VK_ADD && m_bCtrlDown && m_bLeftmostLabel && ColumnZeroMoved())
    {
        AutoSizeAllColumns();
        return;
    }
    Default();
}

void CListExCore::OnKeyUp(UINT nChar)
{
    if (nChar == VK_CONTROL)
        m_bCtrlDown = false;
    Default();
}

void CListExCore::AutoSizeAllColumns()
{
    // Walks display positions until no column is found; the probe only tests that the column
    // exists. With column 0 shown third, position 0 (say ctrlIndex 3) is measured with true as the
    // last argument, position 2 (ctrlIndex 0) with false, and every other column gets
    // LVSCW_AUTOSIZE.
    for (int position = 0;; ++position)
    {
        const int ctrlIndex = CtrlOrderToCtrlIndex(position);
        LVCOLUMNA probe{};
        probe.mask = LVCF_FMT;
        if (ctrlIndex < 0 || !Native(LVM_GETCOLUMNA, static_cast<WPARAM>(ctrlIndex), reinterpret_cast<LPARAM>(&probe)))
            break;
        const int column = CtrlToColumnIndex(ctrlIndex);
        int width = LVSCW_AUTOSIZE;
        if (ctrlIndex == 0 || position == 0)
            width = MeasureColumn(ctrlIndex, column, 0, ItemCount() - 1, ctrlIndex > 0);
        m_pListCtrl->SetColumnWidth(column, width);
    }
}

// ---- Focus ----

void CListExCore::OnSetFocus()
{
    Default();
    // The first selected item, if any, takes the focus state after Default() has handled the focus
    // change.
    const int item = m_pListCtrl->GetNextItem(-1, LVNI_SELECTED);
    if (item >= 0)
        m_pListCtrl->SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
}

void CListExCore::OnKillFocus()
{
    Default();
    const int item = m_pListCtrl->GetNextItem(-1, LVNI_SELECTED);
    if (item >= 0)
        m_pListCtrl->SetItemState(item, 0, LVIS_FOCUSED);
}
