#include "controls/ListCtrlEx.h"

IMPLEMENT_DYNCREATE(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
    ON_WM_DESTROY()
    ON_MESSAGE(LVM_DELETEALLITEMS, OnDeleteAllItems)
    ON_MESSAGE(LVM_DELETECOLUMN, OnDeleteColumn)
    ON_MESSAGE(LVM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(LVM_FINDITEMA, OnFindItem)
    ON_MESSAGE(LVM_GETCOLUMNA, OnGetColumn)
    ON_MESSAGE(LVM_GETCOLUMNORDERARRAY, OnGetColumnOrderArray)
    ON_MESSAGE(LVM_GETCOLUMNWIDTH, OnGetColumnWidth)
    ON_MESSAGE(LVM_GETEXTENDEDLISTVIEWSTYLE, OnGetExtendedStyle)
    ON_MESSAGE(LVM_GETITEMA, OnGetItem)
    ON_MESSAGE(LVM_GETITEMTEXTA, OnGetItemText)
    ON_MESSAGE(LVM_INSERTCOLUMNA, OnInsertColumn)
    ON_MESSAGE(LVM_INSERTITEMA, OnInsertItem)
    ON_MESSAGE(LVM_SETCOLUMNA, OnSetColumn)
    ON_MESSAGE(LVM_SETCOLUMNORDERARRAY, OnSetColumnOrderArray)
    ON_MESSAGE(LVM_SETCOLUMNWIDTH, OnSetColumnWidth)
    ON_MESSAGE(LVM_SETEXTENDEDLISTVIEWSTYLE, OnSetExtendedStyle)
    ON_MESSAGE(LVM_SETITEMA, OnSetItem)
    ON_MESSAGE(LVM_SETITEMTEXTA, OnSetItemText)
    ON_MESSAGE(LVM_SORTITEMS, OnSortItems)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx()
{
    m_pListCtrl = this;
}

BOOL CListCtrlEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CListExCore::OnCommand(wParam, lParam);
}

BOOL CListCtrlEx::OnNotify(WPARAM, LPARAM lParam, LRESULT*)
{
    return CListExCore::OnNotify(reinterpret_cast<NMHDR*>(lParam));
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CListExCore::DrawItem(lpDrawItemStruct);
}

void CListCtrlEx::OnDestroy()
{
    CListExCore::OnDestroy();
    CListCtrl::OnDestroy();
}

// clang-format off
LRESULT CListCtrlEx::OnDeleteAllItems(WPARAM, LPARAM) { return CListExCore::OnDeleteAllItems(); }
LRESULT CListCtrlEx::OnDeleteColumn(WPARAM wParam, LPARAM) { return CListExCore::OnDeleteColumn(wParam); }
LRESULT CListCtrlEx::OnDeleteItem(WPARAM wParam, LPARAM) { return CListExCore::OnDeleteItem(wParam); }
LRESULT CListCtrlEx::OnFindItem(WPARAM wParam, LPARAM lParam) { return CListExCore::OnFindItem(wParam, lParam); }
LRESULT CListCtrlEx::OnGetColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetColumn(wParam, lParam); }
LRESULT CListCtrlEx::OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetColumnOrderArray(wParam, lParam); }
LRESULT CListCtrlEx::OnGetColumnWidth(WPARAM wParam, LPARAM) { return CListExCore::OnGetColumnWidth(wParam); }
LRESULT CListCtrlEx::OnGetExtendedStyle(WPARAM, LPARAM) { return static_cast<LRESULT>(m_dwExStyle); }
LRESULT CListCtrlEx::OnGetItem(WPARAM, LPARAM lParam) { return CListExCore::OnGetItem(lParam); }
LRESULT CListCtrlEx::OnGetItemText(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetItemText(wParam, lParam); }
LRESULT CListCtrlEx::OnInsertColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnInsertColumn(wParam, lParam); }
LRESULT CListCtrlEx::OnInsertItem(WPARAM, LPARAM lParam) { return CListExCore::OnInsertItem(lParam); }
LRESULT CListCtrlEx::OnSetColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumn(wParam, lParam); }
LRESULT CListCtrlEx::OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumnOrderArray(wParam, lParam); }
LRESULT CListCtrlEx::OnSetColumnWidth(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumnWidth(wParam, lParam); }
LRESULT CListCtrlEx::OnSetExtendedStyle(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetExtendedStyle(wParam, lParam); }
LRESULT CListCtrlEx::OnSetItem(WPARAM, LPARAM lParam) { return CListExCore::OnSetItem(lParam); }
LRESULT CListCtrlEx::OnSetItemText(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetItemText(wParam, lParam); }
LRESULT CListCtrlEx::OnSortItems(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSortItems(wParam, lParam); }
BOOL CListCtrlEx::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) { return CListExCore::OnColumnClick(pNMHDR, pResult); }
// clang-format on
