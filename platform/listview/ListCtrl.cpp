/*
 * Binds the list-view and header window classes to Qt widgets and to their message procedures, and
 * wraps both controls for MFC-style code as CHeaderCtrl, CListCtrl and CListView. Registration
 * runs once, through a namespace-scope initializer that registers both window classes and a
 * COMCTL32.DLL module exporting DllGetVersion. Nearly every wrapper method packs its arguments
 * into a single SendMessage to its own window, so it needs a live m_hWnd and keeps no state of its
 * own. CListView shares its window with a CListCtrl member: it sets that member's handle on
 * creation and on each GetListCtrl call, and clears it on NC destroy and in its destructor.
 * WM_DRAWITEM reflected from the parent is routed to DrawItem.
 */
#include "platform/listview/ListCtrl.h"

#include <cstring>

#include "platform/listview/ListInternal.h"
#include "platform/ui/Module.h"

namespace {
// Factory stored in the SysListView32 class record; it builds the Qt widget for a new list window
// from the window handle and the Qt parent, and ignores its third argument.
QWidget* MakeListWidget(HWND h, QWidget* parent, const CString&)
{
    return new velmo::listview::ListWidget(h, parent, Qt::Widget);
}

// Same factory for SysHeader32 windows, giving a HeaderWidget.
QWidget* MakeHeaderWidget(HWND h, QWidget* parent, const CString&)
{
    return new velmo::listview::HeaderWidget(h, parent, Qt::Widget);
}

// The common controls report version 6.0: the header draws its own sort marks.
HRESULT DllGetVersion(DLLVERSIONINFO* info)
{
    // A null record, or one whose cbSize is smaller than DLLVERSIONINFO, is refused before any
    // field is written, so callers must fill cbSize first.
    if (info == nullptr || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 0;
    info->dwPlatformID = 2;
    return S_OK;
}

// Runs RegisterListViewClasses during static initialisation of this file, so linking the library
// is enough to make both classes and the module present; the stored value is never read.
[[maybe_unused]] const bool g_registered = [] {
    RegisterListViewClasses();
    return true;
}();

// Turns any record pointer, const or not, into a message LPARAM, so the wrappers below need no
// const_cast for input records.
LPARAM Param(const void* record)
{
    return reinterpret_cast<LPARAM>(record);
}
}  // namespace

void RegisterListViewClasses()
{
    // Each record names the widget factory and the message procedure; the third slot is null for
    // both classes.
    velmo::ui::RegisterWindowClass("SysListView32", {&MakeListWidget, &velmo::listview::ListProc, nullptr});
    velmo::ui::RegisterWindowClass("SysHeader32", {&MakeHeaderWidget, &velmo::listview::HeaderProc, nullptr});
    // Publishes DllGetVersion under COMCTL32.DLL, so a lookup by module and function name reaches
    // the function above.
    RegisterModule("COMCTL32.DLL", {{"DllGetVersion", reinterpret_cast<FARPROC>(&DllGetVersion)}});
}

// ---- CHeaderCtrl ----

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // WS_CHILD is always added, so the header is created as a child of pParentWnd whatever dwStyle
    // holds.
    return CWnd::Create("SysHeader32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
int CHeaderCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi)
{
    // The HDITEM goes by address and the header reads the fields named in its mask; the result is
    // the header's answer, cast to int.
    return static_cast<int>(SendMessage(HDM_INSERTITEMA, static_cast<WPARAM>(nPos), Param(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos)
{
    return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos)));
}
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMA, static_cast<WPARAM>(nPos), Param(pHeaderItem)));
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    return static_cast<BOOL>(SendMessage(HDM_SETITEMA, static_cast<WPARAM>(nPos), Param(pHeaderItem)));
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), Param(lpRect)));
}
// A null image list is sent as a null handle; the previous list comes back wrapped by
// CImageList::FromHandle.
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(HDM_SETIMAGELIST, 0, Param(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr))));
}
CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)));
}
int CHeaderCtrl::OrderToIndex(int nOrder) const
{
    return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const
{
    // iCount travels in wParam and the caller's array in lParam, so the array must hold at least
    // iCount ints.
    return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), Param(piArray)));
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), Param(piArray)));
}
int CHeaderCtrl::HitTest(HDHITTESTINFO* pHeaderHitTestInfo) const
{
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, Param(pHeaderHitTestInfo)));
}

// ---- CListCtrl ----

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Forcing the class name here means creation through CWnd's generic path builds a
    // SysListView32 window, whatever class the caller asked for.
    cs.lpszClass = "SysListView32";
    return CWnd::PreCreateWindow(cs);
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // As with CHeaderCtrl::Create, the list is always a child window.
    return CWnd::Create("SysListView32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol), Param(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    // Zero-initialised so that fields outside mask are 0; text and format are always sent.
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // A value of -1 in nWidth or nSubItem means omit: the matching LVCF_ bit stays clear and the
    // control keeps its own value. For example, InsertColumn(0, "Name") sends only LVCF_TEXT |
    // LVCF_FMT, while a width of 120 adds LVCF_WIDTH with cx 120.
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(nCol), Param(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNA, static_cast<WPARAM>(nCol), Param(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const
{
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // The width travels in the low word of lParam, with the high word 0.
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(static_cast<UINT>(cx), 0)));
}
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount)
{
    // With the default -1 the count comes from the header's item count; if GetHeaderCtrl returns
    // null, -1 is sent unchanged.
    if (iCount == -1)
        if (CHeaderCtrl* header = GetHeaderCtrl())
            iCount = header->GetItemCount();
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), Param(piArray)));
}
BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), Param(piArray)));
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
    // The handle the list returns is looked up through CWnd::FromHandle and cast without a type
    // check, so treat the result as a header only when that window is a SysHeader32.
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, Param(pItem)));
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // Text-only insert: the mask is LVIF_TEXT, so the zero state, image and lParam arguments are
    // not applied.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    // Adds LVIF_IMAGE so that nImage is applied as well.
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    // The record lives on this stack frame only for the duration of the synchronous SendMessage.
    // iSubItem stays 0, so this always inserts a whole item.
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}
BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, Param(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, Param(pItem)));
}
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam)
{
    // Unlike InsertItem, this fills iSubItem, so nSubItem picks which cell is changed; only the
    // fields named in nMask take effect.
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The buffer is zeroed, so an item the control does not fill comes back as an empty CString.
    // The control is given 1024 as cchTextMax, which caps the text at that buffer.
    char buffer[1024] = {};
    GetItemText(nItem, nSubItem, buffer, static_cast<int>(sizeof buffer));
    return CString(buffer);
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    // Only iSubItem, pszText and cchTextMax are set, and the item index goes in wParam; the
    // control's answer is returned as an int.
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), Param(&item)));
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), Param(&item)));
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // lParam is zero-initialised and GetItem's result is ignored, so the answer is 0 unless the
    // control writes lParam.
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    // Goes through SetItem with the mask LVIF_PARAM, so the zeroed text, image and state are
    // ignored and only lParam changes.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    // nMask travels in lParam and limits which state bits come back.
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    // The item index goes in wParam; iItem in the record stays 0.
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), Param(&item)));
}
int CListCtrl::GetCheck(int nItem) const
{
    // The state image index sits in bits 12–15. A checked item holds index 2, so 0x2000 >> 12 is 2
    // and the answer is 1. Index 1 gives 0, and an item with no state image has 0 there and gives
    // -1.
    const UINT state = GetItemState(nItem, LVIS_STATEIMAGEMASK);
    return static_cast<int>(state >> 12) - 1;
}
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // Writes 0x2000 when checked or 0x1000 when not. The mask limits the write to the state-image
    // bits, so selection and focus are untouched.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The flags, such as LVNI_SELECTED, travel in the low word of lParam.
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(static_cast<UINT>(nFlags), 0)));
}
UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}
int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const
{
    return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(nStart), Param(pFindInfo)));
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // The order follows the system protocol: the caller's dwData goes in wParam and the compare
    // function in lParam.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    // bPartialOK travels as lParam.
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}
BOOL CListCtrl::Update(int nItem)
{
    return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(nItem)));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, Param(pHitTestInfo)));
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // The record is zeroed, and only pt is an input. The flags are copied out whenever pFlags is
    // given, even when the returned index names no item.
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return item;
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, Param(pInfo)));
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // A null output rectangle is refused before any message is sent.
    if (lpRect == nullptr)
        return FALSE;
    // The LVIR_ code is an input carried in left, which the control overwrites with the result.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), Param(lpRect)));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref)
{
    // The inputs ride in the rectangle: left carries the LVIR_ area and top the sub-item index.
    // For example, {LVIR_LABEL, 2, 0, 0} asks for the label of column 2.
    RECT rect{nArea, iSubItem, 0, 0};
    const BOOL done = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), Param(&rect)));
    // ref is written only on success, so on failure it keeps the caller's value.
    if (done)
        ref = rect;
    return done;
}
int CListCtrl::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}
int CListCtrl::GetCountPerPage() const
{
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}
int CListCtrl::GetStringWidth(LPCTSTR lpsz) const
{
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, Param(lpsz)));
}
int CListCtrl::GetHotItem()
{
    return static_cast<int>(SendMessage(LVM_GETHOTITEM));
}

COLORREF CListCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}
BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
COLORREF CListCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR));
}
BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr)));
}
COLORREF CListCtrl::GetTextBkColor() const
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR));
}
BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
DWORD CListCtrl::GetExtendedStyle()
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null list becomes a null handle, and nImageListType (an LVSIL_ value) in wParam chooses
    // which list is replaced.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                    Param(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr))));
}

// The default owner draw does nothing, so owner-drawn rows get no painting here unless a derived
// class overrides DrawItem.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

namespace {
// A WM_DRAWITEM reflected to a list goes to its DrawItem.
BOOL ReflectDrawItem(CWnd& list, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // Any message other than WM_DRAWITEM, or one without its DRAWITEMSTRUCT, is left for the base
    // class.
    if (message != WM_DRAWITEM || lParam == 0)
        return FALSE;
    list.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // pResult may be null; when it is given it reports TRUE, meaning the message was handled.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
}  // namespace

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The short-circuit means a handled WM_DRAWITEM never reaches CWnd::OnChildNotify.
    return ReflectDrawItem(*this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CListView ----

IMPLEMENT_DYNCREATE(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

CListView::CListView() = default;

CListView::~CListView()
{
    // Clears the borrowed handle before members are destroyed, so m_listCtrl never carries the
    // view's handle into its own destruction.
    m_listCtrl.m_hWnd = nullptr;
}

BOOL CListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Same routing as in CListCtrl, with DrawItem called on the view object itself.
    return ReflectDrawItem(*this, message, lParam, pResult) || CView::OnChildNotify(message, wParam, lParam, pResult);
}

CListCtrl& CListView::GetListCtrl() const
{
    // Refreshed on every call, which the mutable member allows inside a const method. The returned
    // list therefore carries the view's current handle, which is null before creation and after NC
    // destroy.
    m_listCtrl.m_hWnd = m_hWnd;
    return m_listCtrl;
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The view's window is itself a SysListView32, which is what lets GetListCtrl reuse its
    // handle.
    cs.lpszClass = "SysListView32";
    return CView::PreCreateWindow(cs);
}

int CListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A failing base OnCreate returns -1 and aborts creation before the handle is bound.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_listCtrl.m_hWnd = m_hWnd;
    return 0;
}

void CListView::OnNcDestroy()
{
    // Cleared first, while the view's own m_hWnd is still set, so m_listCtrl keeps no handle to a
    // window being destroyed.
    m_listCtrl.m_hWnd = nullptr;
    CView::OnNcDestroy();
}

// Empty, because painting is done by the list procedure through OnPaint.
void CListView::OnDraw(CDC*) {}

void CListView::OnPaint()
{
    // Default passes WM_PAINT to the window's default processing, which is the list procedure,
    // instead of to CView painting through OnDraw.
    Default();
}
