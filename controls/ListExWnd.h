#pragma once
// The window side shared by the extended list control and the extended list view: the
// handlers of the list-view messages whose meaning the core changes, each one call of the
// core, and the overrides that send commands, notifications and owner-drawn rows to it.

#include "controls/ListExCore.h"

template <class TBase>
class CListExWnd : public TBase, public CListExCore
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override { return CListExCore::OnCommand(wParam, lParam); }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        return CListExCore::OnNotify(reinterpret_cast<NMHDR*>(lParam));
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { CListExCore::DrawItem(lpDrawItemStruct); }

protected:
    // clang-format off
    afx_msg void OnDestroy() { CListExCore::OnDestroy(); TBase::OnDestroy(); }
    afx_msg LRESULT OnDeleteAllItems(WPARAM, LPARAM) { return CListExCore::OnDeleteAllItems(); }
    afx_msg LRESULT OnDeleteColumn(WPARAM wParam, LPARAM) { return CListExCore::OnDeleteColumn(wParam); }
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM) { return CListExCore::OnDeleteItem(wParam); }
    afx_msg LRESULT OnFindItem(WPARAM wParam, LPARAM lParam) { return CListExCore::OnFindItem(wParam, lParam); }
    afx_msg LRESULT OnGetColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetColumn(wParam, lParam); }
    afx_msg LRESULT OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetColumnOrderArray(wParam, lParam); }
    afx_msg LRESULT OnGetColumnWidth(WPARAM wParam, LPARAM) { return CListExCore::OnGetColumnWidth(wParam); }
    afx_msg LRESULT OnGetExtendedStyle(WPARAM, LPARAM) { return static_cast<LRESULT>(m_dwExStyle); }
    afx_msg LRESULT OnGetItem(WPARAM, LPARAM lParam) { return CListExCore::OnGetItem(lParam); }
    afx_msg LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetItemText(wParam, lParam); }
    afx_msg LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnInsertColumn(wParam, lParam); }
    afx_msg LRESULT OnInsertItem(WPARAM, LPARAM lParam) { return CListExCore::OnInsertItem(lParam); }
    afx_msg LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumn(wParam, lParam); }
    afx_msg LRESULT OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumnOrderArray(wParam, lParam); }
    afx_msg LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumnWidth(wParam, lParam); }
    afx_msg LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetExtendedStyle(wParam, lParam); }
    afx_msg LRESULT OnSetItem(WPARAM, LPARAM lParam) { return CListExCore::OnSetItem(lParam); }
    afx_msg LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetItemText(wParam, lParam); }
    afx_msg LRESULT OnSortItems(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSortItems(wParam, lParam); }
    afx_msg BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) { return CListExCore::OnColumnClick(pNMHDR, pResult); }
    // clang-format on
};

// The entries of both classes' message maps.
#define LISTEX_MESSAGE_ENTRIES()                                          \
    ON_WM_DESTROY()                                                       \
    ON_MESSAGE(LVM_DELETEALLITEMS, OnDeleteAllItems)                      \
    ON_MESSAGE(LVM_DELETECOLUMN, OnDeleteColumn)                          \
    ON_MESSAGE(LVM_DELETEITEM, OnDeleteItem)                              \
    ON_MESSAGE(LVM_FINDITEMA, OnFindItem)                                 \
    ON_MESSAGE(LVM_GETCOLUMNA, OnGetColumn)                               \
    ON_MESSAGE(LVM_GETCOLUMNORDERARRAY, OnGetColumnOrderArray)            \
    ON_MESSAGE(LVM_GETCOLUMNWIDTH, OnGetColumnWidth)                      \
    ON_MESSAGE(LVM_GETEXTENDEDLISTVIEWSTYLE, OnGetExtendedStyle)          \
    ON_MESSAGE(LVM_GETITEMA, OnGetItem)                                   \
    ON_MESSAGE(LVM_GETITEMTEXTA, OnGetItemText)                           \
    ON_MESSAGE(LVM_INSERTCOLUMNA, OnInsertColumn)                         \
    ON_MESSAGE(LVM_INSERTITEMA, OnInsertItem)                             \
    ON_MESSAGE(LVM_SETCOLUMNA, OnSetColumn)                               \
    ON_MESSAGE(LVM_SETCOLUMNORDERARRAY, OnSetColumnOrderArray)            \
    ON_MESSAGE(LVM_SETCOLUMNWIDTH, OnSetColumnWidth)                      \
    ON_MESSAGE(LVM_SETEXTENDEDLISTVIEWSTYLE, OnSetExtendedStyle)          \
    ON_MESSAGE(LVM_SETITEMA, OnSetItem)                                   \
    ON_MESSAGE(LVM_SETITEMTEXTA, OnSetItemText)                           \
    ON_MESSAGE(LVM_SORTITEMS, OnSortItems)                                \
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
