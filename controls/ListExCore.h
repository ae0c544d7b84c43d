#pragma once
// The engine of the extended report lists (CListCtrlEx, CListViewEx): columns that the user
// hides and shows again from a header menu, a sort column with header marks and a tinted
// background, the caller's item data and cells kept in per-item records, owner-drawn rows with
// emulated hot tracking, custom draw for other lists, and the column state kept in the profile.
//
// The owner routes the list-view messages here. The core reaches the native control in three
// ways: Default() (the control's handling of the message being handled), Native() (the list's
// DefWindowProc with a message of the core's choosing, past every message map) and SendMessage
// (through the owner's map, so back into the core).
//
// Column numberings: column index = the caller's, hidden columns included; control index = the
// column's index in the native control (shown columns only); order = display position among all
// columns (m_nOrder); control order = display position among the shown columns.

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Array.h"
#include "platform/listview/ListCtrl.h"

// One column as the caller numbers it, hidden or shown.
class CListExColumn
{
public:
    CListExColumn() = default;
    ~CListExColumn();
    CListExColumn(const CListExColumn&) = delete;
    CListExColumn& operator=(const CListExColumn&) = delete;

    bool m_bHideable = false;
    bool m_bVisible = true;
    int m_nHiddenWidth = 0;          // width kept while hidden
    int m_nOrder = 0;                // display position among all columns
    LVCOLUMNA* m_pColumn = nullptr;  // stored description, owned, with its own text
};

// The record behind every item of a list that is not owner-data: the native item's lParam is
// its address.
class CListExItem
{
public:
    CListExItem() = default;
    ~CListExItem();
    CListExItem(const CListExItem&) = delete;
    CListExItem& operator=(const CListExItem&) = delete;

    LPARAM m_lParam = 0;                     // the caller's item data
    CArray<LVITEM*, LVITEM*> m_arrSubItems;  // by column index; null or an owned cell record
};

// The activation styles whose hot tracking the core emulates in owner-drawn lists.
constexpr DWORD kListExHotTrackingStyles = LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT;

// A heap copy of `text` with its terminator, freed with delete[].
LPSTR ListExCopyString(LPCSTR text);
// Frees a cell record and its text (a heap copy, not LPSTR_TEXTCALLBACK).
void ListExFreeCellRecord(LVITEM* record);
// Copies `text` (null: empty) into a buffer of `size` bytes (size > 0), cut so that no UTF-8
// sequence is split and terminated; the number of bytes copied.
int ListExCopyText(LPCSTR text, LPSTR buffer, int size);

class CListExCore
{
public:
    CListExCore();
    // Not virtual: the core is always destroyed as part of its owner.
    ~CListExCore();
    CListExCore(const CListExCore&) = delete;
    CListExCore& operator=(const CListExCore&) = delete;

    // 0 not probed, 1 common controls before version 6 (image arrows), 2 version 6 or later
    // (the header draws its own sort marks). Set by the first construction.
    static int s_nComCtlVersion;

    // ---- Public operations (caller's column numbering) ----
    void ShowColumn(int nColumn, bool bShow);
    void SetColumnHideable(int nColumn, bool bHideable);
    void SetSortColumn(int nSortColumn);
    void SetSortArrows(BOOL bShow, int nSortColumn = 0);
    void SetSortTint(BOOL bTint, int nSortColumn = 0);
    BOOL SetLeftmostLabel(bool bLeftmost);
    bool GetColumnState(BYTE** ppBlock, UINT* pSize);
    bool SetColumnState(const BYTE* pBlock, UINT nSize);
    bool SaveColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry);
    bool LoadColumnState(LPCTSTR lpszSection, LPCTSTR lpszEntry);
    int GetFirstCheckedItemPosition();
    int GetNextCheckedItem(int& nPos);

    // ---- Index mappings ----
    int ColumnToCtrlIndex(int nColumn) const;
    int CtrlToColumnIndex(int nCtrlIndex) const;
    int OrderToCtrlOrder(int nOrder) const;
    int CtrlOrderToOrder(int nCtrlOrder) const;
    int CtrlIndexToCtrlOrder(int nCtrlIndex) const;
    int CtrlOrderToCtrlIndex(int nCtrlOrder) const;

    // ---- Cell geometry ----
    BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect* pRect);
    BOOL GetStateIconRect(int nItem, CRect* pRect);

    // ---- Message operations, called by the owner's handlers ----
    void OnDestroy();
    LRESULT OnSetBkColor();
    LRESULT OnSetExtendedStyle(DWORD dwMask, DWORD dwExStyle);
    LRESULT OnSetImageList(int nImageListType, HIMAGELIST hImageList);
    void OnSysColorChange();

    LRESULT OnInsertColumn(int nColumn, const LVCOLUMNA* pColumn);
    LRESULT OnDeleteColumn(int nColumn);
    LRESULT OnGetColumn(int nColumn, LVCOLUMNA* pColumn);
    LRESULT OnSetColumn(int nColumn, const LVCOLUMNA* pColumn);
    LRESULT OnGetColumnWidth(int nColumn);
    LRESULT OnSetColumnWidth(int nColumn, LPARAM lParam);
    LRESULT OnGetColumnOrderArray(int nCount, int* pArray);
    LRESULT OnSetColumnOrderArray(int nCount, const int* pArray);
    BOOL OnCommand(WPARAM wParam);

    void OnContextMenu(CWnd* pWnd);
    BOOL OnNotify(NMHDR* pNMHDR);
    void OnHScroll();

    LRESULT OnHitTest(LVHITTESTINFO* pInfo);
    void OnKeyDown(UINT nChar);
    void OnKeyUp(UINT nChar);
    void OnSetFocus();
    void OnKillFocus();
    void OnLButtonDown(CPoint point);
    void OnLButtonDblClk(CPoint point);
    void OnLButtonUp();
    void OnMouseMove(CPoint point);

    LRESULT OnInsertItem(const LVITEM* pItem);
    LRESULT OnDeleteItem(int nItem);
    LRESULT OnDeleteAllItems();
    LRESULT OnGetItem(LVITEM* pItem);
    LRESULT OnSetItem(const LVITEM* pItem);
    LRESULT OnGetItemText(int nItem, LVITEM* pItem);
    LRESULT OnSetItemText(int nItem, const LVITEM* pItem);
    LRESULT OnFindItem(int nStart, const LVFINDINFO* pFindInfo);
    BOOL OnGetDispInfo(NMHDR* pNMHDR);
    BOOL OnODCacheHint(NMHDR* pNMHDR);

    BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnSortItems(LPARAM lParamSort, PFNLVCOMPARE pfnCompare);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnEraseBkgnd(CDC* pDC);

    // ---- Drawing hooks a derived class may replace ----
    virtual void DrawItemImage(CDC* pDC, LVITEM* pItem, CRect* pRect);
    virtual void DrawStateImage(CDC* pDC, LVITEM* pItem, CRect* pRect);
    virtual void DrawSubItemText(CDC* pDC, LVITEM* pItem, LVCOLUMN* pColumn, CRect* pRect);

    // ---- State (declaration order of the design) ----
    int m_nStateIconMargin = 4;
    CListCtrl* m_pListCtrl = nullptr;
    CArray<CListExColumn*, CListExColumn*> m_aColumns;
    int m_nHideableCount = 0;
    BOOL m_bSortArrows = FALSE;
    BOOL m_bTintSortColumn = FALSE;
    CImageList m_ilSortArrows;
    CBitmap m_bmpSortUp;
    CBitmap m_bmpSortDown;
    int m_nSortUpImage = 0;
    int m_nSortDownImage = 1;
    COLORREF m_crSortColumn = 0;
    int m_nSortColumn = 0;
    int m_nFirstColumnFormat = 0;
    bool m_bLeftmostLabel = false;
    bool m_bCtrlDown = false;
    bool m_bStateIconMarginSet = false;
    DWORD m_dwExStyle = 0;
    int m_nHotItem = -1;
    COLORREF m_crHot = 0;
    HCURSOR m_hCursor = nullptr;
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hHandCursor = nullptr;
    PFNLVCOMPARE m_pfnCompare = nullptr;
    LPARAM m_lParamSort = 0;
    int m_nCacheFrom = INT_MAX;
    int m_nCacheTo = 0;
    bool m_bInGetDispInfo = false;

protected:
    // Helpers the painting, input and item code share.
    void CreateSortArrows();
    void LoadCursors();
    void UpdateSortArrows();
    void SetFirstColumnFormat(int nFormat);
    void InvalidateEmptyArea();
    void UpdateHotItem(CPoint point);
    static LPLVCOLUMN CopyColumnInfo(const LVCOLUMNA* pColumn);
    static LVITEM* CopyItemInfo(const LVITEM* pItem);
    static int CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    int GetItemTextWidth(CDC* pDC, const LVITEM* pItem, int nMaxWidth);
    LVITEM* FetchItem(int nItem, int nSubItem);

    // Reaching the control.
    LRESULT Native(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT Default() const;
    DWORD ListStyle() const;
    int ItemCount() const;
    // The item's row record, or null (owner-data lists, items the core did not insert).
    CListExItem* RowOf(int nItem) const;
    // The sort column's column index, or -1 when there is none.
    int SortedColumn() const;
    // The sorted column is tinted and present in the control: its control index, else -1.
    int TintedCtrlColumn() const;
    CListExColumn* Column(int nColumn) const { return m_aColumns[nColumn]; }
    int ColumnCount() const { return static_cast<int>(m_aColumns.GetSize()); }
    bool IsColumnIndex(int nColumn) const { return nColumn >= 0 && nColumn < ColumnCount(); }
    // Moves column n to display position p, the columns between shifting by one.
    void MoveColumnToOrder(int nColumn, int nOrder);
    // The width that fits the widest text of control column h (caller's column n) over the
    // rows given, with the label's margins; the header's double click and Ctrl+Add share it.
    int MeasureColumn(int nCtrlIndex, int nColumn, int nFirstRow, int nLastRow, bool bLabelOffset);
    void ToggleChecks(int nItem);
    bool CheckBoxHit(CPoint point, int& nItem);
    void AutoSizeAllColumns();
    bool ColumnZeroMoved() const;
    COLORREF BackColor() const;
    bool ListHasFocus() const;
    void PostPaintCell(const NMLVCUSTOMDRAW& draw);
    // After the control took (or refused, result 0) a cell set: the row keeps what `given`
    // brought, into the existing cell record or as `record`; frees what is not kept.
    LRESULT KeepCell(int nItem, int nColumn, LVITEM* record, LPSTR kept, const LVITEM& given, LRESULT result);
    // Draws image nImage of the list's image list nImageList at the rectangle, as the drawing
    // hooks do; nothing for a missing list or image.
    void DrawHookImage(CDC* pDC, int nImageList, int nImage, const LVITEM* pItem, const CRect* pRect, UINT nOverlay);

private:
    // Rows the core made, by address: a native lParam is used only when it is one of them.
    std::unordered_map<const CListExItem*, std::unique_ptr<CListExItem>> m_rows;
    CListExItem* AdoptRow(std::unique_ptr<CListExItem> row);
    void FreeRow(const CListExItem* row);
};

// ---- Pure pieces, testable apart from a window ----

// Tint of the sorted column from the list's background colour.
COLORREF SortColumnTint(COLORREF background);

// The column-state block: N, sort column, then per column shown byte, width, order
// (little-endian, packed: 8 + 9 N bytes).
struct ListExColumnEntry
{
    bool shown = true;
    int width = 0;
    int order = 0;
};

struct ListExColumnState
{
    int sortColumn = 0;
    std::vector<ListExColumnEntry> columns;
};

std::vector<BYTE> EncodeColumnState(const ListExColumnState& state);

enum class ColumnStateCheck
{
    Valid,     // fits these columns and may be applied
    Ignored,   // another size or column count: ignored, answered TRUE
    Rejected,  // a value out of range: nothing applied, answered FALSE
};

// Checks the whole block before anything of it is applied: size and count against
// `columnCount`, the sort column, and the positions (each in range, together a permutation).
ColumnStateCheck DecodeColumnState(const BYTE* block, UINT size, int columnCount, ListExColumnState& state);
