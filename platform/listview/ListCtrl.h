/*
 * Declares the list and header message numbers, notification codes, flag values and record layouts
 * used by both controls, along with the wrapper classes defined in ListCtrl.cpp. Records are plain
 * structs passed by address in a message lParam or behind a notification's NMHDR pointer, so their
 * field order and flag values are what the control procedures and their callers agree on.
 * Character messages and records are the A (char) forms, and the unsuffixed names alias them. The
 * wrappers hold nothing but a window handle; CListView also holds a CListCtrl that borrows its
 * handle.
 */
#pragma once
// The report list view and its header: our own controls painting themselves over Qt, with the
// list-view and header messages (LVM_*, HDM_*) and the notifications (LVN_*, HDN_*, NM_*) of
// the system's controls as far as the program's lists use them: columns with a display order,
// items with sub-items, images and states, text callbacks, sorting, hit testing, cell
// rectangles, owner-drawn rows (WM_DRAWITEM to the parent, reflected to DrawItem) and custom
// draw (NM_CUSTOMDRAW with its stages). Only report view exists.
//
// The control's own procedure is reached through CWnd::DefWindowProc of the list window (an
// unqualified, virtual call), so classes built on CListCtrl see every message first.

#include "platform/frame/ImageList.h"
#include "platform/frame/Menu.h"
#include "platform/ui/View.h"

// ---- Messages ----
#define LVM_FIRST                    0x1000
// Offsets from LVM_FIRST follow the Win32 list-view numbering; for example, LVM_GETHEADER is
// 0x1000 + 31 = 0x101F.
#define LVM_GETBKCOLOR               (LVM_FIRST + 0)
#define LVM_SETBKCOLOR               (LVM_FIRST + 1)
#define LVM_GETIMAGELIST             (LVM_FIRST + 2)
#define LVM_SETIMAGELIST             (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT             (LVM_FIRST + 4)
#define LVM_GETITEMA                 (LVM_FIRST + 5)
#define LVM_SETITEMA                 (LVM_FIRST + 6)
#define LVM_INSERTITEMA              (LVM_FIRST + 7)
#define LVM_DELETEITEM               (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS           (LVM_FIRST + 9)
#define LVM_GETNEXTITEM              (LVM_FIRST + 12)
#define LVM_FINDITEMA                (LVM_FIRST + 13)
#define LVM_GETITEMRECT              (LVM_FIRST + 14)
#define LVM_GETSTRINGWIDTHA          (LVM_FIRST + 17)
#define LVM_HITTEST                  (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE            (LVM_FIRST + 19)
#define LVM_REDRAWITEMS              (LVM_FIRST + 21)
#define LVM_GETCOLUMNA               (LVM_FIRST + 25)
#define LVM_SETCOLUMNA               (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA            (LVM_FIRST + 27)
#define LVM_DELETECOLUMN             (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH           (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH           (LVM_FIRST + 30)
#define LVM_GETHEADER                (LVM_FIRST + 31)
#define LVM_GETTEXTCOLOR             (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR             (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR           (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR           (LVM_FIRST + 38)
#define LVM_GETTOPINDEX              (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE          (LVM_FIRST + 40)
#define LVM_UPDATE                   (LVM_FIRST + 42)
#define LVM_SETITEMSTATE             (LVM_FIRST + 43)
#define LVM_GETITEMSTATE             (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA             (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA             (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT             (LVM_FIRST + 47)
#define LVM_SORTITEMS                (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT         (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT           (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST           (LVM_FIRST + 57)
#define LVM_SETCOLUMNORDERARRAY      (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY      (LVM_FIRST + 59)
#define LVM_SETHOTITEM               (LVM_FIRST + 60)
#define LVM_GETHOTITEM               (LVM_FIRST + 61)
#define LVM_GETSELECTIONMARK         (LVM_FIRST + 66)
// The unsuffixed names alias the A messages, since strings in this program are char.
#define LVM_GETITEM                  LVM_GETITEMA
#define LVM_SETITEM                  LVM_SETITEMA
#define LVM_INSERTITEM               LVM_INSERTITEMA
#define LVM_FINDITEM                 LVM_FINDITEMA
#define LVM_GETSTRINGWIDTH           LVM_GETSTRINGWIDTHA
#define LVM_GETCOLUMN                LVM_GETCOLUMNA
#define LVM_SETCOLUMN                LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN             LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT              LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT              LVM_SETITEMTEXTA

// Header messages start from their own base, 0x1200, so HDM_ values do not overlap the LVM_ values
// defined here.
#define HDM_FIRST         0x1200
#define HDM_GETITEMCOUNT  (HDM_FIRST + 0)
#define HDM_INSERTITEMA   (HDM_FIRST + 1)
#define HDM_DELETEITEM    (HDM_FIRST + 2)
#define HDM_GETITEMA      (HDM_FIRST + 3)
#define HDM_SETITEMA      (HDM_FIRST + 4)
#define HDM_LAYOUT        (HDM_FIRST + 5)
#define HDM_HITTEST       (HDM_FIRST + 6)
#define HDM_GETITEMRECT   (HDM_FIRST + 7)
#define HDM_SETIMAGELIST  (HDM_FIRST + 8)
#define HDM_GETIMAGELIST  (HDM_FIRST + 9)
#define HDM_ORDERTOINDEX  (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_INSERTITEM    HDM_INSERTITEMA
#define HDM_GETITEM       HDM_GETITEMA
#define HDM_SETITEM       HDM_SETITEMA

// ---- Notifications ----
#define LVN_FIRST          (0U - 100U)
// LVN_FIRST wraps as unsigned, so codes count down from it. With a 32-bit UINT, LVN_FIRST is
// 0xFFFFFF9C and LVN_ITEMCHANGED is 0xFFFFFF9B, and each is compared with NMHDR::code as an
// unsigned value.
#define LVN_ITEMCHANGING   (LVN_FIRST - 0)
#define LVN_ITEMCHANGED    (LVN_FIRST - 1)
#define LVN_INSERTITEM     (LVN_FIRST - 2)
#define LVN_DELETEITEM     (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK    (LVN_FIRST - 8)
#define LVN_ODCACHEHINT    (LVN_FIRST - 13)
#define LVN_HOTTRACK       (LVN_FIRST - 21)
#define LVN_GETDISPINFOA   (LVN_FIRST - 50)
#define LVN_SETDISPINFOA   (LVN_FIRST - 51)
#define LVN_KEYDOWN        (LVN_FIRST - 55)
#define LVN_GETDISPINFO    LVN_GETDISPINFOA

// Each W code sits 20 below its A twin (HDN_ITEMCLICKW is HDN_FIRST - 22). Both sets are defined
// so a handler can accept either, while the unsuffixed names mean A.
#define HDN_FIRST            (0U - 300U)
#define HDN_ITEMCHANGINGA    (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA     (HDN_FIRST - 1)
#define HDN_ITEMCLICKA       (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA    (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA      (HDN_FIRST - 6)
#define HDN_ENDTRACKA        (HDN_FIRST - 7)
#define HDN_TRACKA           (HDN_FIRST - 8)
#define HDN_BEGINDRAG        (HDN_FIRST - 10)
#define HDN_ENDDRAG          (HDN_FIRST - 11)
#define HDN_ITEMCHANGINGW    (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW     (HDN_FIRST - 21)
#define HDN_ITEMCLICKW       (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW    (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW      (HDN_FIRST - 26)
#define HDN_ENDTRACKW        (HDN_FIRST - 27)
#define HDN_TRACKW           (HDN_FIRST - 28)
#define HDN_ITEMCHANGING     HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED      HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK        HDN_ITEMCLICKA
#define HDN_DIVIDERDBLCLICK  HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK       HDN_BEGINTRACKA
#define HDN_ENDTRACK         HDN_ENDTRACKA
#define HDN_TRACK            HDN_TRACKA

// ---- Values ----
constexpr UINT LVIF_TEXT = 0x0001;
// Bits of LVITEM::mask, naming which fields a message reads or fills.
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;
constexpr UINT LVIF_NORECOMPUTE = 0x0800;
constexpr UINT LVIF_DI_SETITEM = 0x1000;
// State bits for LVITEM::state, each applied only where stateMask has the same bit set.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_CUT = 0x0004;
constexpr UINT LVIS_DROPHILITED = 0x0008;
// Bits 8–11 hold the overlay index and bits 12–15 the state image index, which GetCheck reads.
constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Shifts a state image index into bits 12–15: 1 gives 0x1000 and 2 gives 0x2000. Indices above 15
// shift past LVIS_STATEIMAGEMASK.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i)
{
    return i << 12;
}
// Bits of LVCOLUMN::mask.
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
// The mask covers the two alignment bits, so fmt & LVCFMT_JUSTIFYMASK yields LEFT, RIGHT or CENTER
// while the image flags stay in higher bits.
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
constexpr int LVCFMT_IMAGE = 0x0800;
constexpr int LVCFMT_BITMAP_ON_RIGHT = 0x1000;
constexpr int LVCFMT_COL_HAS_IMAGES = 0x8000;
// Image-list slots chosen through GetImageList and SetImageList.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
// Areas for GetItemRect's nCode and GetSubItemRect's nArea; both travel inside the rectangle
// itself.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// The union of the three on-item bits is 0x000E, so testing against it catches a hit on the icon,
// the label or the state icon.
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
// 0x0008 << 1 gives 0x0010, a bit separate from LVHT_ONITEMSTATEICON.
constexpr UINT LVHT_ABOVE = 0x0008 << 1;
constexpr UINT LVHT_BELOW = 0x0020;
constexpr UINT LVHT_TORIGHT = 0x0040;
constexpr UINT LVHT_TOLEFT = 0x0080;
// Flags for GetNextItem; LVNI_ALL is 0 and adds no condition.
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVNI_ABOVE = 0x0100;
constexpr UINT LVNI_BELOW = 0x0200;
// LVFINDINFO::flags: match by lParam or by string, with LVFI_PARTIAL and LVFI_WRAP modifying a
// string search.
constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;
constexpr UINT LVFI_WRAP = 0x0020;
// Negative widths for SetColumnWidth that ask for a size fitted to the content, or to the content
// and the header.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
// Callback markers: an image of -1, or a text pointer whose value is -1, makes the control ask the
// parent through LVN_GETDISPINFO instead of storing the value.
constexpr int I_IMAGECALLBACK = -1;
#define LPSTR_TEXTCALLBACK  (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))
#define LPSTR_TEXTCALLBACKA LPSTR_TEXTCALLBACK
// Control types found in DRAWITEMSTRUCT::CtlType for owner-drawn lists and headers.
constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT ODT_HEADER = 100;

constexpr UINT HDI_WIDTH = 0x0001;
// Same bit as HDI_WIDTH, because HDITEM::cxy is one size field read as either width or height.
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_ORDER = 0x0080;
// HDITEM::fmt values; HDF_JUSTIFYMASK isolates the alignment bits, as it does for columns.
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
constexpr int HDF_BITMAP = 0x2000;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;
// Sort marks that the header draws itself on a column.
constexpr int HDF_SORTUP = 0x0400;
constexpr int HDF_SORTDOWN = 0x0200;
// Results reported in HDHITTESTINFO::flags.
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;

// Custom draw.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
// Drawing stages in NMCUSTOMDRAW::dwDrawStage. Item stages OR CDDS_ITEM onto the plain stage, so
// CDDS_ITEMPREPAINT is 0x00010001, and sub-item stages add CDDS_SUBITEM as well.
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_PREERASE = 0x00000003;
constexpr DWORD CDDS_POSTERASE = 0x00000004;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr DWORD CDDS_SUBITEM = 0x00020000;
// Values a custom-draw handler returns. CDRF_NOTIFYITEMDRAW and CDRF_NOTIFYSUBITEMDRAW share 0x20,
// so the same answer requests both item and sub-item stages.
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x00000040;
// Bits of NMCUSTOMDRAW::uItemState describing the item being drawn.
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_GRAYED = 0x0002;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_CHECKED = 0x0008;
constexpr UINT CDIS_FOCUS = 0x0010;
constexpr UINT CDIS_DEFAULT = 0x0020;
constexpr UINT CDIS_HOT = 0x0040;

// ---- Records ----
struct LVITEMA
{
    // mask says which fields count. iSubItem 0 addresses the item itself and higher values its
    // cells. For reads, pszText is a caller buffer of cchTextMax chars. lParam is the per-item
    // value behind GetItemData and the compare function of SortItems.
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LVITEM = LVITEMA;
using LPLVITEM = LVITEMA*;

// Column record for the column messages: mask uses LVCF_ bits, cx is the width, iOrder the display
// position and iSubItem the sub-item shown in the column.
struct LVCOLUMNA
{
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LVCOLUMN = LVCOLUMNA;
using LPLVCOLUMN = LVCOLUMNA*;

// Search record for FindItem; flags choose whether psz or lParam is compared.
struct LVFINDINFOA
{
    UINT flags;
    LPCSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
using LVFINDINFO = LVFINDINFOA;

// pt is the input; flags (LVHT_ bits), iItem and, for SubItemHitTest, iSubItem are the outputs.
struct LVHITTESTINFO
{
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// Payload of the item notifications: uChanged names the LVIF_ fields that changed, and uOldState
// and uNewState go with LVIF_STATE.
struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// Begins with the same fields, in the same order, as NMLISTVIEW and adds uKeyFlags, so the shared
// prefix reads the same through either type.
struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

// LVN_GETDISPINFO payload: the parent fills the fields named in item.mask, copying text into
// item.pszText within item.cchTextMax.
struct NMLVDISPINFOA
{
    NMHDR hdr;
    LVITEMA item;
};
using NMLVDISPINFO = NMLVDISPINFOA;
using LV_DISPINFO = NMLVDISPINFOA;

// LVN_ODCACHEHINT payload carrying the row range iFrom to iTo.
struct NMLVCACHEHINT
{
    NMHDR hdr;
    int iFrom;
    int iTo;
};

// LVN_KEYDOWN payload, with wVKey holding the virtual key.
struct NMLVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// Shared custom-draw record: dwItemSpec is the row in item stages, uItemState carries CDIS_ bits
// and lItemlParam the item's lParam.
struct NMCUSTOMDRAW
{
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// Begins with NMCUSTOMDRAW, so the NMHDR pointer of NM_CUSTOMDRAW can be read as either type;
// clrText and clrTextBk hold the row's text colours.
struct NMLVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

// Header item record: mask uses HDI_ bits, cxy is the size and fmt holds HDF_ bits.
struct HDITEMA
{
    UINT mask;
    int cxy;
    LPSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};
using HDITEM = HDITEMA;
using LPHDITEM = HDITEMA*;

// pt is the input; flags (HHT_ bits) and the hit column's index are the outputs.
struct HDHITTESTINFO
{
    POINT pt;
    UINT flags;
    int iItem;
};

// HDN_ payload: iItem is the column, iButton the mouse button and pitem the item record where one
// is attached.
struct NMHEADERA
{
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMA* pitem;
};
using NMHEADER = NMHEADERA;
using LPNMHEADER = NMHEADERA*;
using HD_NOTIFY = NMHEADERA;

using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// ---- Classes ----
class CHeaderCtrl : public CWnd
{
    // Each method sends one HDM_ message to this window and returns the header's answer, cast to
    // its return type.
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const;
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    // Maps a display position to a column index; together with GetOrderArray it translates between
    // the order on screen and the insertion order.
    int OrderToIndex(int nOrder) const;
    BOOL GetOrderArray(LPINT piArray, int iCount) const;
    BOOL SetOrderArray(int iCount, LPINT piArray);
    int HitTest(HDHITTESTINFO* pHeaderHitTestInfo) const;
};

// Most methods send one LVM_ message, and the helpers build a record first. No method checks
// m_hWnd, so the window must exist before any call.
class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Columns.
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    // A value of -1 for nWidth or nSubItem leaves that field out of the column record.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    // With the default -1, the count is taken from the header.
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetColumnOrderArray(int iCount, LPINT piArray);
    // Returns the list's header window cast to CHeaderCtrl.
    CHeaderCtrl* GetHeaderCtrl();

    // Items.
    int GetItemCount() const;
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    // The full form that the shorter InsertItem overloads call; nMask decides which of the other
    // arguments are applied.
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    // Reads through a 1024-char stack buffer.
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // Item data is stored in the item's lParam.
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Check boxes (LVS_EX_CHECKBOXES): state image 1 unchecked, 2 checked; GetCheck answers
    // 0 or 1, and -1 for an item without a state image.
    int GetCheck(int nItem) const;
    // Any nonzero fCheck counts as checked.
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    // nStart is sent as wParam.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);

    // Geometry.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo);
    // nCode is an LVIR_ area; a null lpRect returns FALSE.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // nArea is an LVIR_ area, and ref changes only on success.
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int GetStringWidth(LPCTSTR lpsz) const;
    int GetHotItem();

    // Looks.
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF cr);
    DWORD GetExtendedStyle();
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // Owner draw: rows of an LVS_OWNERDRAWFIXED list reach here through the parent.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Sends a reflected WM_DRAWITEM to DrawItem and anything else to CWnd.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    // Forces the class name SysListView32.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};

// A view that is a report list. GetListCtrl() is the view's own window seen as a list.
class CListView : public CView
{
    // Binds m_listCtrl to the view's handle on WM_CREATE and on each GetListCtrl call, and clears
    // it on WM_NCDESTROY and in the destructor.
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    ~CListView() override;
    // A const method that still returns a modifiable list, because the handle is copied into the
    // mutable member.
    CListCtrl& GetListCtrl() const;
    void OnDraw(CDC* pDC) override;
    // Owner draw: rows of an LVS_OWNERDRAWFIXED view come back from the parent to DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcDestroy();
    // The list paints itself, not through OnDraw.
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    mutable CListCtrl m_listCtrl;  // the same window, not bound to it
};

// Registers the list-view and header window classes ("SysListView32", "SysHeader32"); done
// when this library is linked, calling again does no harm.
void RegisterListViewClasses();
