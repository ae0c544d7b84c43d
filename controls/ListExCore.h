#pragma once
// The extended list behaviour put in front of a report list view: columns that can be hidden
// and shown again (their cells kept meanwhile), a sort column with its header mark, the
// column state kept in the profile, the caller's item data wrapped in per-item records, and
// owner-drawn rows. The owner (CListCtrlEx) routes the list-view messages here; the core
// talks to the native control through the list's DefWindowProc.

#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/ListExColumns.h"
#include "platform/listview/ListCtrl.h"

// The record behind every item: the caller's data and the cells of hidden columns.
struct CListExItem
{
    LPARAM m_lParam = 0;
    std::vector<CString> m_aHiddenText;  // by column index; meaningful for hidden columns
};

class CListExCore
{
public:
    CListExCore() = default;
    virtual ~CListExCore() = default;
    CListExCore(const CListExCore&) = delete;
    CListExCore& operator=(const CListExCore&) = delete;

    CListCtrl* m_pListCtrl = nullptr;
    DWORD m_dwExStyle = 0;

    // Public operations (caller's column numbering).
    BOOL ShowColumn(int nColumn, bool bShow);
    BOOL SetColumnHideable(int nColumn, bool bHideable);
    bool IsColumnShown(int nColumn) const;
    // Column index + 1, negative descending, 0 none; the header shows the mark.
    BOOL SetSortColumn(int nSortColumn);
    int GetSortColumn() const { return m_columns.GetSortColumn(); }
    int ColumnToCtrlIndex(int nColumn) const { return m_columns.ColumnToCtrlIndex(nColumn); }
    int CtrlToColumnIndex(int nCtrlIndex) const { return m_columns.CtrlToColumnIndex(nCtrlIndex); }

    bool GetColumnState(BYTE** ppBlock, UINT* pSize);
    bool SetColumnState(const BYTE* pBlock, UINT nSize);
    bool SaveColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry);
    bool LoadColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry);

    // Message operations, called by the owner's handlers.
    LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteColumn(WPARAM wParam);
    LRESULT OnGetColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColumnWidth(WPARAM wParam);
    LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam);
    LRESULT OnDeleteAllItems();
    LRESULT OnGetItem(LPARAM lParam);
    LRESULT OnSetItem(LPARAM lParam);
    LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam);
    BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(NMHDR* pNMHDR);
    void OnDestroy();
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    LRESULT Native(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    int NativeItemCount() const;
    CListExItem* ItemRecord(int nItem) const;
    // Gives the control the display order of the shown columns.
    void ApplyCtrlOrder();
    void UpdateSortMarks();
    // Fills an LVITEM of the caller's column from the records (hidden cell) or the control.
    LRESULT GetCell(LVITEM* pItem, int nItem);
    LRESULT SetCell(LVITEM* pItem, int nItem);

    CListExColumns m_columns;
    std::unordered_map<const CListExItem*, std::unique_ptr<CListExItem>> m_items;
};
