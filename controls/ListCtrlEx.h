/*
 * Combines the framework list control and CListExCore by multiple inheritance into one window
 * class. Its constructor points the core's m_pListCtrl at the object itself. The handlers declared
 * here are the list-view messages and notifications the class takes over through its message map.
 */
#pragma once
// A report list control with the extended list behaviour (hideable columns, sort column,
// column state, owner-drawn rows) in front of the native list view.

#include "controls/ListExCore.h"

class CListCtrlEx : public CListCtrl, public CListExCore
{
    // Together with IMPLEMENT_DYNCREATE in the source, this lets the framework create the control
    // from its run-time class.
    DECLARE_DYNCREATE(CListCtrlEx)
public:
    CListCtrlEx();
    ~CListCtrlEx() override = default;

    // Overrides of the framework's command, notification and owner-draw entry points.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteColumn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetColumn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetColumnWidth(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetExtendedStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSortItems(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
