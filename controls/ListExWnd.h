#pragma once
// The window side shared by the extended list control and the extended list view: each
// handler of their message maps makes one call of the core and answers its result, and the
// overrides hand commands, notifications and owner-drawn rows to the core.

#include "controls/ListExCore.h"

template <class TBase>
class CListExWnd : public TBase, public CListExCore
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override { return CListExCore::OnCommand(wParam); }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        const BOOL handled = CListExCore::OnNotify(hdr);
        // The control has handled a header notification once already; it is never handed on.
        CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
        return handled || (hdr != nullptr && header != nullptr && hdr->hwndFrom == header->GetSafeHwnd());
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { CListExCore::DrawItem(lpDrawItemStruct); }

protected:
    // clang-format off
    afx_msg void OnSysColorChange() { CListExCore::OnSysColorChange(); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return CListExCore::OnEraseBkgnd(pDC); }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar*) { CListExCore::OnHScroll(); }
    afx_msg void OnKillFocus(CWnd*) { CListExCore::OnKillFocus(); }
    afx_msg void OnSetFocus(CWnd*) { CListExCore::OnSetFocus(); }
    afx_msg void OnLButtonDown(UINT, CPoint point) { CListExCore::OnLButtonDown(point); }
    afx_msg void OnLButtonDblClk(UINT, CPoint point) { CListExCore::OnLButtonDblClk(point); }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { CListExCore::OnKeyDown(nChar); }
    afx_msg void OnKeyUp(UINT nChar, UINT, UINT) { CListExCore::OnKeyUp(nChar); }
    afx_msg void OnMouseMove(UINT, CPoint point) { CListExCore::OnMouseMove(point); }
    afx_msg void OnLButtonUp(UINT, CPoint) { CListExCore::OnLButtonUp(); }
    afx_msg void OnDestroy() { CListExCore::OnDestroy(); TBase::OnDestroy(); }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint) { CListExCore::OnContextMenu(pWnd); }
    afx_msg LRESULT OnDeleteAllItems(WPARAM, LPARAM) { return CListExCore::OnDeleteAllItems(); }
    afx_msg LRESULT OnDeleteColumn(WPARAM wParam, LPARAM) { return CListExCore::OnDeleteColumn(static_cast<int>(wParam)); }
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM) { return CListExCore::OnDeleteItem(static_cast<int>(wParam)); }
    afx_msg LRESULT OnFindItem(WPARAM wParam, LPARAM lParam) { return CListExCore::OnFindItem(static_cast<int>(wParam), reinterpret_cast<const LVFINDINFO*>(lParam)); }
    afx_msg LRESULT OnGetColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMNA*>(lParam)); }
    afx_msg LRESULT OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetColumnOrderArray(static_cast<int>(wParam), reinterpret_cast<int*>(lParam)); }
    afx_msg LRESULT OnGetColumnWidth(WPARAM wParam, LPARAM) { return CListExCore::OnGetColumnWidth(static_cast<int>(wParam)); }
    afx_msg LRESULT OnGetExtendedStyle(WPARAM, LPARAM) { return static_cast<LRESULT>(m_dwExStyle); }
    afx_msg LRESULT OnGetItem(WPARAM, LPARAM lParam) { return CListExCore::OnGetItem(reinterpret_cast<LVITEM*>(lParam)); }
    afx_msg LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam) { return CListExCore::OnGetItemText(static_cast<int>(wParam), reinterpret_cast<LVITEM*>(lParam)); }
    afx_msg LRESULT OnHitTest(WPARAM, LPARAM lParam) { return CListExCore::OnHitTest(reinterpret_cast<LVHITTESTINFO*>(lParam)); }
    afx_msg LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnInsertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam)); }
    afx_msg LRESULT OnInsertItem(WPARAM, LPARAM lParam) { return CListExCore::OnInsertItem(reinterpret_cast<const LVITEM*>(lParam)); }
    afx_msg LRESULT OnSetBkColor(WPARAM, LPARAM) { return CListExCore::OnSetBkColor(); }
    afx_msg LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam)); }
    afx_msg LRESULT OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumnOrderArray(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam)); }
    afx_msg LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetColumnWidth(static_cast<int>(wParam), lParam); }
    afx_msg LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)); }
    afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetImageList(static_cast<int>(wParam), reinterpret_cast<HIMAGELIST>(lParam)); }
    afx_msg LRESULT OnSetItem(WPARAM, LPARAM lParam) { return CListExCore::OnSetItem(reinterpret_cast<const LVITEM*>(lParam)); }
    afx_msg LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSetItemText(static_cast<int>(wParam), reinterpret_cast<const LVITEM*>(lParam)); }
    afx_msg LRESULT OnSortItems(WPARAM wParam, LPARAM lParam) { return CListExCore::OnSortItems(static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam)); }
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) { CListExCore::OnCustomDraw(pNMHDR, pResult); }
    afx_msg BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) { return CListExCore::OnColumnClick(pNMHDR, pResult); }
    afx_msg BOOL OnGetDispInfo(NMHDR* pNMHDR, LRESULT*) { return CListExCore::OnGetDispInfo(pNMHDR); }
    afx_msg BOOL OnODCacheHint(NMHDR* pNMHDR, LRESULT*) { return CListExCore::OnODCacheHint(pNMHDR); }
    // clang-format on
};

// The entries of both classes' message maps.
#define LISTEX_MESSAGE_ENTRIES()                                 \
    ON_WM_SYSCOLORCHANGE()                                       \
    ON_WM_ERASEBKGND()                                           \
    ON_WM_HSCROLL()                                              \
    ON_WM_KILLFOCUS()                                            \
    ON_WM_SETFOCUS()                                             \
    ON_WM_LBUTTONDOWN()                                          \
    ON_WM_LBUTTONDBLCLK()                                        \
    ON_WM_KEYDOWN()                                              \
    ON_WM_KEYUP()                                                \
    ON_WM_MOUSEMOVE()                                            \
    ON_WM_LBUTTONUP()                                            \
    ON_WM_DESTROY()                                              \
    ON_WM_CONTEXTMENU()                                          \
    ON_MESSAGE(LVM_DELETEALLITEMS, OnDeleteAllItems)             \
    ON_MESSAGE(LVM_DELETECOLUMN, OnDeleteColumn)                 \
    ON_MESSAGE(LVM_DELETEITEM, OnDeleteItem)                     \
    ON_MESSAGE(LVM_FINDITEMA, OnFindItem)                        \
    ON_MESSAGE(LVM_GETCOLUMNA, OnGetColumn)                      \
    ON_MESSAGE(LVM_GETCOLUMNORDERARRAY, OnGetColumnOrderArray)   \
    ON_MESSAGE(LVM_GETCOLUMNWIDTH, OnGetColumnWidth)             \
    ON_MESSAGE(LVM_GETEXTENDEDLISTVIEWSTYLE, OnGetExtendedStyle) \
    ON_MESSAGE(LVM_GETITEMA, OnGetItem)                          \
    ON_MESSAGE(LVM_GETITEMTEXTA, OnGetItemText)                  \
    ON_MESSAGE(LVM_HITTEST, OnHitTest)                           \
    ON_MESSAGE(LVM_INSERTCOLUMNA, OnInsertColumn)                \
    ON_MESSAGE(LVM_INSERTITEMA, OnInsertItem)                    \
    ON_MESSAGE(LVM_SETBKCOLOR, OnSetBkColor)                     \
    ON_MESSAGE(LVM_SETCOLUMNA, OnSetColumn)                      \
    ON_MESSAGE(LVM_SETCOLUMNORDERARRAY, OnSetColumnOrderArray)   \
    ON_MESSAGE(LVM_SETCOLUMNWIDTH, OnSetColumnWidth)             \
    ON_MESSAGE(LVM_SETEXTENDEDLISTVIEWSTYLE, OnSetExtendedStyle) \
    ON_MESSAGE(LVM_SETIMAGELIST, OnSetImageList)                 \
    ON_MESSAGE(LVM_SETITEMA, OnSetItem)                          \
    ON_MESSAGE(LVM_SETITEMTEXTA, OnSetItemText)                  \
    ON_MESSAGE(LVM_SORTITEMS, OnSortItems)                       \
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)               \
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)         \
    ON_NOTIFY_REFLECT_EX(LVN_GETDISPINFOA, OnGetDispInfo)        \
    ON_NOTIFY_REFLECT_EX(LVN_ODCACHEHINT, OnODCacheHint)
