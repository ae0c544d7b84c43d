// The report list-view control: items with sub-items in columns that its header shows, painted
// by itself, by its parent (owner draw) or with the parent's custom-draw answers.

#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/listview/ListInternal.h"
#include "platform/ui/PaintDC.h"

namespace velmo::listview {
namespace {
// Inset of a cell's text from its left and right edges, used both when drawing and when deciding
// whether text is cut. A 100-pixel label leaves 96 pixels for text.
constexpr int kLabelMargin = 2;   // text inset in a cell, each side
// Padding added on each side of measured text when a column is sized to fit. An 80-pixel text asks
// for 92 pixels.
constexpr int kCellPadding = 6;   // around a cell's text when sizing a column to fit
// Size of the stack buffer handed to the parent in LVN_GETDISPINFOA. The parent may fill it, at
// most this many characters with the terminator, or point pszText at a string of its own.
constexpr int kTextBuffer = 260;  // characters a display-information request may answer

CWnd* Wnd(HWND h)
{
    return CWnd::FromHandle(h);
}
DWORD StyleOf(HWND h)
{
    return Wnd(h)->GetStyle();
}
// The style is read on every call, so switching LVS_OWNERDATA takes effect at once. Items then
// come from ownerDataCount and ownerStates, and s.items is ignored.
bool OwnerData(HWND h)
{
    return (StyleOf(h) & LVS_OWNERDATA) != 0;
}

// In owner-data mode the count is whatever LVM_SETITEMCOUNT last set, even though no items are
// stored.
int ItemCount(HWND h, const ListState& s)
{
    return OwnerData(h) ? s.ownerDataCount : static_cast<int>(s.items.size());
}

// Precondition: s.header names a live header window. ListProc only dispatches to the handlers once
// EnsureHeader has made one, so the state is dereferenced without a check.
HeaderState& Header(const ListState& s)
{
    return *HeaderStateOf(s.header);
}

int ColumnCount(const ListState& s)
{
    return static_cast<int>(Header(s).items.size());
}

// Measures with the list's own font through a temporary client DC, putting the old font back
// before the DC goes away. Both the header's height and the rows' height follow from this one
// value.
int TextHeight(HWND h)
{
    CClientDC dc(Wnd(h));
    CFont* old = dc.SelectObject(ListFont(h));
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return metrics.tmHeight;
}

// A 13-pixel text height gives a 21-pixel header.
constexpr int kHeaderPadding = 8;  // the header's height over its text's

bool ShowsHeader(HWND h)
{
    return (StyleOf(h) & LVS_NOCOLUMNHEADER) == 0;
}

// Under LVS_NOCOLUMNHEADER this is 0, so rows start at the client's top and LayoutHeader hides the
// header window.
int HeaderHeight(HWND h)
{
    return ShowsHeader(h) ? TextHeight(h) + kHeaderPadding : 0;
}

// When ImageList_GetIconSize fails this gives 0 by 0. Callers can then add icon sizes to widths
// without first checking that a list is set.
CSize IconSize(HIMAGELIST list)
{
    int cx = 0;
    int cy = 0;
    if (!ImageList_GetIconSize(list, &cx, &cy))
        return CSize(0, 0);
    return CSize(cx, cy);
}

// The rows' height with text `textHeight` high.
int RowHeight(const ListState& s, int textHeight)
{
    // A missing list contributes 0 + 1, so only real icons can raise the height. Text 13, 16-pixel
    // small icons, no state images: max(16, 17, 1) = 17.
    return std::max(
        {textHeight + 3, static_cast<int>(IconSize(s.small).cy) + 1, static_cast<int>(IconSize(s.stateImages).cy) + 1});
}

int RowHeight(HWND h, const ListState& s)
{
    return RowHeight(s, TextHeight(h));
}

// The whole rows that fit under the header in `height` pixels.
int RowsFitting(int height, int headerHeight, int rowHeight)
{
    // Integer division counts only whole rows. Height 200, header 21, rows 17: 179 / 17 = 10. A
    // header taller than the height gives 0, not a negative count.
    return std::max(0, (height - headerHeight) / rowHeight);
}

// The part of the client area that shows the header and the rows: all of it but the scroll
// bars that show.
CRect ViewRect(HWND h, const ListState& s)
{
    // Follows the shown flags that SyncScrollBars set, not the bars' own visibility. Each side is
    // clamped so that a bar larger than the client leaves an empty rect rather than an inverted
    // one.
    CRect view;
    Wnd(h)->GetClientRect(&view);
    if (s.verticalShown)
        view.right = std::max(view.left, view.right - s.vertical->width());
    if (s.horizontalShown)
        view.bottom = std::max(view.top, view.bottom - s.horizontal->height());
    return view;
}

int CountPerPage(HWND h, const ListState& s)
{
    // Depends on which bars show. A horizontal bar appearing can drop the count by one.
    return RowsFitting(ViewRect(h, s).Height(), HeaderHeight(h), RowHeight(h, s));
}

void LayoutHeader(HWND h, ListState& s, int headerHeight)
{
    // The header is made at least as wide as all columns, and as wide as the view plus the
    // scrolled offset, then shifted left by scrollX so it scrolls with the cells. View 300,
    // scrollX 50, columns 500: width 500 at x = -50.
    const int width = std::max(ViewRect(h, s).Width() + s.scrollX, HeaderTotalWidth(Header(s)));
    Wnd(s.header)->MoveWindow(-s.scrollX, 0, width, headerHeight);
    // A zero height (no-header style) hides the header instead of leaving a zero-height window.
    Wnd(s.header)->ShowWindow(headerHeight > 0 ? SW_SHOW : SW_HIDE);
}

void LayoutHeader(HWND h, ListState& s)
{
    LayoutHeader(h, s, HeaderHeight(h));
}

// The whole row `row` in client coordinates.
CRect RowRect(HWND h, const ListState& s, int row)
{
    // Rows above s.top get negative tops. The row spans the columns' total width starting at
    // -scrollX, not the client width. Header 21, row height 17, top 5, row 7: top = 21 + 2 * 17 =
    // 55.
    const int height = RowHeight(h, s);
    const int top = HeaderHeight(h) + (row - s.top) * height;
    return CRect(-s.scrollX, top, -s.scrollX + HeaderTotalWidth(Header(s)), top + height);
}

// The cell of control column `column` in row `row`.
CRect CellRect(HWND h, const ListState& s, int row, int column)
{
    // The header item's rect, taken with height 0, supplies only the horizontal span in header
    // coordinates. That span is moved into client coordinates by subtracting scrollX.
    const CRect item = HeaderItemRect(Header(s), column, 0);
    const CRect rowRect = RowRect(h, s, row);
    return CRect(item.left - s.scrollX, rowRect.top, item.right - s.scrollX, rowRect.bottom);
}

struct ItemAreas
{
    CRect state;
    CRect icon;
    CRect label;
};

// The state image, icon and label areas of the item in column 0's cell.
ItemAreas AreasOf(HWND h, const ListState& s, int row)
{
    // Column 0's cell is laid out left to right: the indent (in small-icon widths), the state
    // image, the small icon, then the label. Indent is stored only for non-owner-data rows.
    ItemAreas areas;
    const CRect cell = CellRect(h, s, row, 0);
    int x = cell.left;
    const int indent = !OwnerData(h) && row >= 0 && row < static_cast<int>(s.items.size())
                           ? s.items[static_cast<size_t>(row)].indent
                           : 0;
    // cell.left 0, indent 1, 16-pixel small and state icons: state 16..32, icon 32..48, label from
    // 48.
    x += indent * static_cast<int>(IconSize(s.small).cx);
    const int stateWidth = s.stateImages != nullptr ? static_cast<int>(IconSize(s.stateImages).cx) : 0;
    areas.state = CRect(x, cell.top, x + stateWidth, cell.bottom);
    x += stateWidth;
    const int iconWidth = s.small != nullptr ? static_cast<int>(IconSize(s.small).cx) : 0;
    areas.icon = CRect(x, cell.top, x + iconWidth, cell.bottom);
    // The label's left edge is clamped to the cell's right edge, so a column narrower than its
    // icons yields an empty label instead of a negative width.
    areas.label = CRect(std::min(static_cast<int>(areas.icon.right), static_cast<int>(cell.right)), cell.top,
                        cell.right, cell.bottom);
    return areas;
}

// The texts and images of cells, asking the parent for callback values.
struct CellValue
{
    CString text;
    int image = 0;
};

// Stored values come first. A stored cell asks the parent only when marked as callback text or
// I_IMAGECALLBACK, and owner-data rows always ask. A cell past the item's cells gives empty text
// and image 0 without asking. Precondition for stored items: row is valid.
CellValue ValueOf(HWND h, ListState& s, int row, int column, UINT mask)
{
    CellValue value;
    bool askText = OwnerData(h);
    bool askImage = OwnerData(h);
    LPARAM lParam = 0;
    if (!OwnerData(h))
    {
        const ListItem& item = s.items[static_cast<size_t>(row)];
        lParam = item.lParam;
        if (column < static_cast<int>(item.cells.size()))
        {
            const Cell& cell = item.cells[static_cast<size_t>(column)];
            value.text = cell.text;
            value.image = cell.image;
            askText = cell.callbackText;
            askImage = cell.image == I_IMAGECALLBACK;
        }
    }
    // Only the requested bits that actually need the parent are sent. When none remain, no
    // notification goes out at all.
    UINT ask = 0;
    if ((mask & LVIF_TEXT) != 0 && askText)
        ask |= LVIF_TEXT;
    if ((mask & LVIF_IMAGE) != 0 && askImage)
        ask |= LVIF_IMAGE;
    if (ask == 0)
        return value;
    char buffer[kTextBuffer] = {};
    NMLVDISPINFOA info{};
    info.item.mask = ask;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = kTextBuffer;
    info.item.lParam = lParam;
    // The answer is read through pszText whether the parent filled the buffer or redirected the
    // pointer. It is copied into a CString before the buffer leaves scope; a null or callback
    // pointer gives empty text.
    velmo::ui::NotifyParent(h, LVN_GETDISPINFOA, &info.hdr);
    if ((ask & LVIF_TEXT) != 0)
        value.text = info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACK
                         ? CString(info.item.pszText)
                         : CString();
    if ((ask & LVIF_IMAGE) != 0)
        value.image = info.item.iImage;
    return value;
}

// ownerStates grows only through ChangeState or LVM_SETITEMCOUNT, so it may be shorter than the
// count. Rows past its end read as state 0.
UINT StateOf(HWND h, const ListState& s, int row)
{
    if (OwnerData(h))
        return row < static_cast<int>(s.ownerStates.size()) ? s.ownerStates[static_cast<size_t>(row)] : 0;
    return s.items[static_cast<size_t>(row)].state;
}

LPARAM ParamOf(HWND h, const ListState& s, int row)
{
    return OwnerData(h) ? 0 : s.items[static_cast<size_t>(row)].lParam;
}

// ptAction defaults to (-1, -1) when no point applies. The parent's answer is returned so that
// ChangeState can treat a nonzero LVN_ITEMCHANGING answer as a refusal.
LRESULT NotifyList(HWND h, UINT code, int item, int subItem = 0, UINT newState = 0, UINT oldState = 0, UINT changed = 0,
                   LPARAM lParam = 0, CPoint at = CPoint(-1, -1))
{
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.ptAction = at;
    nm.lParam = lParam;
    return velmo::ui::NotifyParent(h, code, &nm.hdr);
}

// Changes the state bits `mask` of `row` to `state`, with LVN_ITEMCHANGING/LVN_ITEMCHANGED.
bool ChangeState(HWND h, ListState& s, int row, UINT state, UINT mask)
{
    // Only the bits in mask are taken from state. Example: old SELECTED|FOCUSED, state 0, mask
    // SELECTED gives fresh FOCUSED.
    const UINT old = StateOf(h, s, row);
    const UINT fresh = (old & ~mask) | (state & mask);
    // No change means success without any notification.
    if (fresh == old)
        return true;
    const LPARAM lParam = ParamOf(h, s, row);
    // A nonzero answer vetoes the change and leaves the stored state untouched.
    if (NotifyList(h, LVN_ITEMCHANGING, row, 0, fresh, old, LVIF_STATE, lParam) != 0)
        return false;
    if (OwnerData(h))
    {
        if (static_cast<int>(s.ownerStates.size()) <= row)
            s.ownerStates.resize(static_cast<size_t>(row) + 1, 0);
        s.ownerStates[static_cast<size_t>(row)] = fresh;
    }
    else
        s.items[static_cast<size_t>(row)].state = fresh;
    // The selection mark follows the row that most recently went from unselected to selected.
    if ((fresh & LVIS_SELECTED) != 0 && (old & LVIS_SELECTED) == 0)
        s.selectionMark = row;
    NotifyList(h, LVN_ITEMCHANGED, row, 0, fresh, old, LVIF_STATE, lParam);
    Wnd(h)->Invalidate();
    return true;
}

// Each row goes through ChangeState, so each change is notified and can be vetoed on its own.
// except lets SelectRow leave the clicked row alone rather than clear it and set it again.
void SetStateOfAll(HWND h, ListState& s, UINT state, UINT mask, int except = -1)
{
    for (int row = 0; row < ItemCount(h, s); ++row)
        if (row != except)
            ChangeState(h, s, row, state, mask);
}

// LPSTR_TEXTCALLBACK stores empty text and marks the cell to ask the parent. A null pointer stores
// empty text without the mark.
CString TextOf(LPCSTR text, bool& callback)
{
    callback = text == LPSTR_TEXTCALLBACK;
    return callback || text == nullptr ? CString() : CString(text);
}

// Truncates to size - 1 and always terminates. "abcdef" into a 4-character buffer becomes "abc". A
// null or callback pointer, or a non-positive size, writes nothing.
void CopyOut(const CString& text, LPSTR buffer, int size)
{
    if (buffer == nullptr || buffer == LPSTR_TEXTCALLBACK || size <= 0)
        return;
    const int copied = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
}

// Grows the item so the column exists. Setting column 3 of an item with one cell adds empty cells
// 1 to 3, each with image 0.
Cell& CellOf(ListItem& item, int column)
{
    if (static_cast<int>(item.cells.size()) <= column)
        item.cells.resize(static_cast<size_t>(column) + 1);
    return item.cells[static_cast<size_t>(column)];
}

// The first row shown (SB_VERT) or the pixels scrolled to the right (SB_HORZ), kept also as
// the window's scroll position and shown by the list's scroll bar.
void SetScrolled(HWND h, ListState& s, int bar, int position)
{
    (bar == SB_VERT ? s.top : s.scrollX) = position;
    // Keeps the window's own scroll position equal to the list's, without a redraw here.
    Wnd(h)->SetScrollPos(bar, position, FALSE);
    if (QScrollBar* shown = bar == SB_VERT ? s.vertical : s.horizontal; shown != nullptr)
    {
        // The bar is moved to match while its signals are blocked, so this change reaches no slot
        // connected to the bar.
        const QSignalBlocker quiet(shown);
        shown->setValue(position);
    }
}

void SetTop(HWND h, ListState& s, int top)
{
    SetScrolled(h, s, SB_VERT, top);
}

bool ValidRow(HWND h, const ListState& s, int row)
{
    return row >= 0 && row < ItemCount(h, s);
}

// State changes apply only to sub-item 0 and come first. If they are vetoed nothing else is set
// and the call fails. Owner-data lists keep only state, so text, image, param and indent are
// ignored there with TRUE.
BOOL SetItem(HWND h, ListState& s, const LVITEMA& from)
{
    if (!ValidRow(h, s, from.iItem) || from.iSubItem < 0)
        return FALSE;
    if ((from.mask & LVIF_STATE) != 0 && from.iSubItem == 0)
        if (!ChangeState(h, s, from.iItem, from.state, from.stateMask))
            return FALSE;
    if (OwnerData(h))
        return TRUE;
    ListItem& item = s.items[static_cast<size_t>(from.iItem)];
    if ((from.mask & LVIF_TEXT) != 0)
    {
        Cell& cell = CellOf(item, from.iSubItem);
        cell.text = TextOf(from.pszText, cell.callbackText);
    }
    if ((from.mask & LVIF_IMAGE) != 0)
        CellOf(item, from.iSubItem).image = from.iImage;
    // lParam and indent belong to the item, so they are taken only from a sub-item 0 request.
    if (from.iSubItem == 0)
    {
        if ((from.mask & LVIF_PARAM) != 0)
            item.lParam = from.lParam;
        if ((from.mask & LVIF_INDENT) != 0)
            item.indent = from.iIndent;
    }
    Wnd(h)->Invalidate();
    return TRUE;
}

// Text and image may involve LVN_GETDISPINFOA. Only the stateMask bits of the state are returned.
// Owner-data rows report lParam and indent as 0.
BOOL GetItem(HWND h, ListState& s, LVITEMA& to)
{
    if (!ValidRow(h, s, to.iItem) || to.iSubItem < 0)
        return FALSE;
    if ((to.mask & (LVIF_TEXT | LVIF_IMAGE)) != 0)
    {
        const CellValue value = ValueOf(h, s, to.iItem, to.iSubItem, to.mask);
        if ((to.mask & LVIF_TEXT) != 0)
            CopyOut(value.text, to.pszText, to.cchTextMax);
        if ((to.mask & LVIF_IMAGE) != 0)
            to.iImage = value.image;
    }
    if ((to.mask & LVIF_STATE) != 0)
        to.state = StateOf(h, s, to.iItem) & to.stateMask;
    if ((to.mask & LVIF_PARAM) != 0)
        to.lParam = ParamOf(h, s, to.iItem);
    if ((to.mask & LVIF_INDENT) != 0)
        to.iIndent = OwnerData(h) ? 0 : s.items[static_cast<size_t>(to.iItem)].indent;
    return TRUE;
}

// Owner-data lists hold no items to insert, and only whole items (sub-item 0) can be inserted.
int InsertItem(HWND h, ListState& s, const LVITEMA& from)
{
    if (OwnerData(h) || from.iSubItem != 0)
        return -1;
    // A position past the end appends: iItem 99 in a 3-item list lands at 3.
    int at = std::clamp(from.iItem, 0, static_cast<int>(s.items.size()));
    ListItem item;
    // Every stored item gets cell 0 here, which the sort scan below relies on when it reads
    // cells[0].
    Cell& label = CellOf(item, 0);
    if ((from.mask & LVIF_TEXT) != 0)
        label.text = TextOf(from.pszText, label.callbackText);
    if ((from.mask & LVIF_IMAGE) != 0)
        label.image = from.iImage;
    if ((from.mask & LVIF_PARAM) != 0)
        item.lParam = from.lParam;
    if ((from.mask & LVIF_INDENT) != 0)
        item.indent = from.iIndent;
    const DWORD style = StyleOf(h);
    // With a sort style the requested position is ignored. A linear scan finds the first label
    // that sorts after the new one, so equal labels keep insertion order. Ascending, labels
    // "a","c", new "b": compare("b","a") > 0 goes on, compare("b","c") < 0 stops at 1.
    if ((style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) != 0)
    {
        const bool ascending = (style & LVS_SORTASCENDING) != 0;
        at = 0;
        while (at < static_cast<int>(s.items.size()))
        {
            // CString::Compare is case-sensitive. Callback labels compare by their stored empty
            // text.
            const int order = label.text.Compare(s.items[static_cast<size_t>(at)].cells[0].text);
            if (ascending ? order < 0 : order > 0)
                break;
            ++at;
        }
    }
    if ((s.exStyle & LVS_EX_CHECKBOXES) != 0)
        item.state = INDEXTOSTATEIMAGEMASK(1);
    s.items.insert(s.items.begin() + at, item);
    // Shifted so the mark keeps naming the same item after the insertion moves it down.
    if (s.selectionMark >= at)
        ++s.selectionMark;
    // The parent hears of the new item before any state change on it is notified.
    NotifyList(h, LVN_INSERTITEM, at);
    if ((from.mask & LVIF_STATE) != 0 && (from.state & from.stateMask) != 0)
        ChangeState(h, s, at, from.state, from.stateMask);
    Wnd(h)->Invalidate();
    return at;
}

BOOL DeleteItem(HWND h, ListState& s, int row)
{
    if (!ValidRow(h, s, row) || OwnerData(h))
        return FALSE;
    // Sent before removal, with the item's lParam, so the parent can release its data. The row is
    // checked again afterwards because the parent's handler may have changed the list.
    NotifyList(h, LVN_DELETEITEM, row, 0, 0, 0, 0, s.items[static_cast<size_t>(row)].lParam);
    if (!ValidRow(h, s, row))
        return FALSE;
    s.items.erase(s.items.begin() + row);
    if (s.selectionMark == row)
        s.selectionMark = -1;
    else if (s.selectionMark > row)
        --s.selectionMark;
    // Keeps the first shown row inside the remaining items. top 9 with 9 items left becomes 8, and
    // an empty list gives 0.
    SetTop(h, s, std::clamp(s.top, 0, std::max(0, static_cast<int>(s.items.size()) - 1)));
    Wnd(h)->Invalidate();
    return TRUE;
}

BOOL DeleteAllItems(HWND h, ListState& s)
{
    // Owner-data lists drop the count and states with no per-item notifications.
    if (OwnerData(h))
    {
        s.ownerDataCount = 0;
        s.ownerStates.clear();
    }
    else if (!s.items.empty())
    {
        // A parent answering TRUE wants no LVN_DELETEITEM per item.
        if (NotifyList(h, LVN_DELETEALLITEMS, -1) == 0)
            for (int row = 0; row < static_cast<int>(s.items.size()); ++row)
                NotifyList(h, LVN_DELETEITEM, row, 0, 0, 0, 0, s.items[static_cast<size_t>(row)].lParam);
        s.items.clear();
    }
    SetTop(h, s, 0);
    s.selectionMark = -1;
    s.hot = -1;
    Wnd(h)->Invalidate();
    return TRUE;
}

// ---- Columns ----

// The header format bits that a column format (LVCFMT_) stands for.
int HeaderFormat(int columnFormat)
{
    // LVCFMT and HDF justification values coincide (left 0, right 1, center 2), so those bits pass
    // through unchanged. The image and bitmap-on-right flags are translated to their header
    // equivalents.
    return (columnFormat & LVCFMT_JUSTIFYMASK) | ((columnFormat & LVCFMT_IMAGE) != 0 ? HDF_IMAGE : 0) |
           ((columnFormat & LVCFMT_BITMAP_ON_RIGHT) != 0 ? HDF_BITMAP_ON_RIGHT : 0);
}

// The heading's text and image as the column description gives them.
void TakeTextAndImage(const LVCOLUMNA& from, HDITEMA& item)
{
    // The header item receives the caller's text pointer, not a copy. It is only read during the
    // header call that follows.
    if ((from.mask & LVCF_TEXT) != 0)
    {
        item.mask |= HDI_TEXT;
        item.pszText = from.pszText;
    }
    if ((from.mask & LVCF_IMAGE) != 0)
    {
        item.mask |= HDI_IMAGE;
        item.iImage = from.iImage;
    }
}

int InsertColumn(HWND h, ListState& s, int column, const LVCOLUMNA& from)
{
    // The position is clamped to 0..count. Width defaults to 0 and display order to the position
    // itself.
    const int at = std::clamp(column, 0, ColumnCount(s));
    HDITEMA item{};
    item.mask = HDI_FORMAT | HDI_WIDTH | HDI_ORDER;
    item.fmt = HDF_STRING;
    if ((from.mask & LVCF_FMT) != 0)
        item.fmt |= HeaderFormat(from.fmt);
    item.cxy = (from.mask & LVCF_WIDTH) != 0 ? from.cx : 0;
    item.iOrder = (from.mask & LVCF_ORDER) != 0 ? from.iOrder : at;
    TakeTextAndImage(from, item);
    LRESULT index = 0;
    HeaderProc(s.header, HDM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item), index);
    // A negative index from the header means the insertion failed, and the rows are left as they
    // were.
    if (index < 0)
        return -1;
    // Cells keep their columns: those at and after the new one move right.
    for (ListItem& row : s.items)
        if (static_cast<int>(row.cells.size()) > at)
            row.cells.insert(row.cells.begin() + at, Cell{});
    LayoutHeader(h, s);
    Wnd(h)->Invalidate();
    return at;
}

// Removing a column removes that cell from every item that has one, so later cells move one column
// left. The header's answer to the delete is not consulted.
BOOL DeleteColumn(HWND h, ListState& s, int column)
{
    if (column < 0 || column >= ColumnCount(s))
        return FALSE;
    LRESULT done = 0;
    HeaderProc(s.header, HDM_DELETEITEM, static_cast<WPARAM>(column), 0, done);
    for (ListItem& row : s.items)
        if (static_cast<int>(row.cells.size()) > column)
            row.cells.erase(row.cells.begin() + column);
    LayoutHeader(h, s);
    Wnd(h)->Invalidate();
    return TRUE;
}

// Reverses HeaderFormat. Columns and sub-items share indices, so LVCF_SUBITEM simply reports the
// column index.
BOOL GetColumn(const ListState& s, int column, LVCOLUMNA& to)
{
    if (column < 0 || column >= ColumnCount(s))
        return FALSE;
    const HeaderState& header = Header(s);
    const HeaderItem& item = header.items[static_cast<size_t>(column)];
    if ((to.mask & LVCF_FMT) != 0)
        to.fmt = (item.fmt & HDF_JUSTIFYMASK) | ((item.fmt & HDF_IMAGE) != 0 ? LVCFMT_IMAGE : 0) |
                 ((item.fmt & HDF_BITMAP_ON_RIGHT) != 0 ? LVCFMT_BITMAP_ON_RIGHT : 0);
    if ((to.mask & LVCF_WIDTH) != 0)
        to.cx = item.cx;
    if ((to.mask & LVCF_TEXT) != 0)
        CopyOut(item.text, to.pszText, to.cchTextMax);
    if ((to.mask & LVCF_SUBITEM) != 0)
        to.iSubItem = column;
    if ((to.mask & LVCF_IMAGE) != 0)
        to.iImage = item.image;
    if ((to.mask & LVCF_ORDER) != 0)
        to.iOrder = OrderOf(header, column);
    return TRUE;
}

// A format change keeps the header's other format bits, such as HDF_STRING, and replaces only
// justification, image and bitmap-on-right. The header's answer becomes the result.
BOOL SetColumn(HWND h, ListState& s, int column, const LVCOLUMNA& from)
{
    if (column < 0 || column >= ColumnCount(s))
        return FALSE;
    const HeaderItem& current = Header(s).items[static_cast<size_t>(column)];
    HDITEMA item{};
    if ((from.mask & LVCF_FMT) != 0)
    {
        item.mask |= HDI_FORMAT;
        item.fmt = (current.fmt & ~(HDF_JUSTIFYMASK | HDF_IMAGE | HDF_BITMAP_ON_RIGHT)) | HeaderFormat(from.fmt);
    }
    if ((from.mask & LVCF_WIDTH) != 0)
    {
        item.mask |= HDI_WIDTH;
        item.cxy = from.cx;
    }
    TakeTextAndImage(from, item);
    if ((from.mask & LVCF_ORDER) != 0)
    {
        item.mask |= HDI_ORDER;
        item.iOrder = from.iOrder;
    }
    LRESULT done = 0;
    HeaderProc(s.header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item), done);
    LayoutHeader(h, s);
    Wnd(h)->Invalidate();
    return static_cast<BOOL>(done);
}

int StringWidth(HWND h, const CString& text)
{
    CClientDC dc(Wnd(h));
    CFont* old = dc.SelectObject(ListFont(h));
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

// Autosizing measures every row's text, asking the parent for owner-data and callback cells, plus
// 12 pixels of padding. USEHEADER also counts the heading. Column 0 adds icon widths: widest text
// 80 with 16-pixel small icons gives 92 + 16 = 108.
BOOL SetColumnWidth(HWND h, ListState& s, int column, int cx)
{
    if (column < 0 || column >= ColumnCount(s))
        return FALSE;
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER)
    {
        int widest = cx == LVSCW_AUTOSIZE_USEHEADER
                         ? StringWidth(h, Header(s).items[static_cast<size_t>(column)].text) + 2 * kCellPadding
                         : 0;
        for (int row = 0; row < ItemCount(h, s); ++row)
            widest = std::max(widest, StringWidth(h, ValueOf(h, s, row, column, LVIF_TEXT).text) + 2 * kCellPadding);
        if (column == 0)
            widest += static_cast<int>(IconSize(s.small).cx + IconSize(s.stateImages).cx);
        cx = widest;
    }
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    // Negative widths other than the two autosize values are clamped to 0.
    item.cxy = std::max(0, cx);
    LRESULT done = 0;
    HeaderProc(s.header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item), done);
    LayoutHeader(h, s);
    Wnd(h)->Invalidate();
    return TRUE;
}

// ---- Geometry ----

LVHITTESTINFO HitTest(HWND h, ListState& s, CPoint point, bool subItems)
{
    // A point on the header hits nothing. Otherwise the row comes from the y offset: header 21,
    // rows 17, top 0, y 60 gives row 0 + 39 / 17 = 2.
    LVHITTESTINFO info{};
    info.pt = point;
    info.flags = LVHT_NOWHERE;
    info.iItem = -1;
    info.iSubItem = 0;
    if (point.y < HeaderHeight(h))
        return info;
    const int row = s.top + (point.y - HeaderHeight(h)) / RowHeight(h, s);
    // A point below the last row reports LVHT_BELOW with no item.
    if (!ValidRow(h, s, row))
    {
        info.flags = LVHT_BELOW;
        return info;
    }
    // The sub-item is the column whose cell holds the point, staying 0 when none does.
    if (subItems)
        for (int column = 0; column < ColumnCount(s); ++column)
            if (CellRect(h, s, row, column).PtInRect(point))
                info.iSubItem = column;
    // The control does not know how an owner draws a row: anywhere on it is on the item.
    if ((StyleOf(h) & LVS_OWNERDRAWFIXED) != 0)
    {
        if (RowRect(h, s, row).PtInRect(point))
        {
            info.flags = LVHT_ONITEM;
            info.iItem = row;
        }
        return info;
    }
    // Outside the state icon, icon and label, the rest of the row counts as the label only with
    // full-row select or a sub-item test. Otherwise the point hits no item.
    const ItemAreas areas = AreasOf(h, s, row);
    if (areas.state.PtInRect(point))
        info.flags = LVHT_ONITEMSTATEICON;
    else if (areas.icon.PtInRect(point))
        info.flags = LVHT_ONITEMICON;
    else if (areas.label.PtInRect(point))
        info.flags = LVHT_ONITEMLABEL;
    else if ((s.exStyle & LVS_EX_FULLROWSELECT) != 0 && RowRect(h, s, row).PtInRect(point))
        info.flags = LVHT_ONITEMLABEL;
    else if (subItems && RowRect(h, s, row).PtInRect(point))
        info.flags = LVHT_ONITEMLABEL;
    else
        return info;
    info.iItem = row;
    return info;
}

// LVIR_SELECTBOUNDS spans icon to label unless full-row select makes it the whole row. Unknown
// codes fail.
BOOL ItemRect(HWND h, ListState& s, int row, int code, RECT& rect)
{
    if (!ValidRow(h, s, row))
        return FALSE;
    const ItemAreas areas = AreasOf(h, s, row);
    switch (code)
    {
    case LVIR_BOUNDS: rect = RowRect(h, s, row); return TRUE;
    case LVIR_ICON: rect = areas.icon; return TRUE;
    case LVIR_LABEL: rect = areas.label; return TRUE;
    case LVIR_SELECTBOUNDS:
        rect = (s.exStyle & LVS_EX_FULLROWSELECT) != 0
                   ? RowRect(h, s, row)
                   : CRect(areas.icon.left, areas.icon.top, areas.label.right, areas.label.bottom);
        return TRUE;
    default: return FALSE;
    }
}

// Sub-item icons take room only with LVS_EX_SUBITEMIMAGES and a small list; otherwise the icon
// rect is empty at the cell's left edge. Codes other than bounds, icon and label fail for
// sub-items.
BOOL SubItemRect(HWND h, ListState& s, int row, int column, int code, RECT& rect)
{
    if (column == 0)
        return ItemRect(h, s, row, code, rect);
    if (!ValidRow(h, s, row) || column < 0 || column >= ColumnCount(s))
        return FALSE;
    const CRect cell = CellRect(h, s, row, column);
    const int iconWidth =
        (s.exStyle & LVS_EX_SUBITEMIMAGES) != 0 && s.small != nullptr ? static_cast<int>(IconSize(s.small).cx) : 0;
    switch (code)
    {
    case LVIR_BOUNDS: rect = cell; return TRUE;
    case LVIR_ICON: rect = CRect(cell.left, cell.top, cell.left + iconWidth, cell.bottom); return TRUE;
    case LVIR_LABEL: rect = CRect(cell.left + iconWidth, cell.top, cell.right, cell.bottom); return TRUE;
    default: return FALSE;
    }
}

// The page is at least 1 so a list with no room still moves. A row below the page becomes the
// bottom row: page 10, row 25 gives top 16.
void EnsureVisible(HWND h, ListState& s, int row)
{
    if (!ValidRow(h, s, row))
        return;
    const int page = std::max(1, CountPerPage(h, s));
    if (row < s.top)
        SetTop(h, s, row);
    else if (row >= s.top + page)
        SetTop(h, s, row - page + 1);
    Wnd(h)->Invalidate();
}

void ScrollRows(HWND h, ListState& s, int rows)
{
    // The last valid top leaves a full page below it. 30 items, page 10: top stays within 0..20.
    const int last = std::max(0, ItemCount(h, s) - std::max(1, CountPerPage(h, s)));
    const int top = std::clamp(s.top + rows, 0, last);
    if (top != s.top)
    {
        SetTop(h, s, top);
        Wnd(h)->Invalidate();
    }
}

void ScrollColumns(HWND h, ListState& s, int pixels)
{
    // The furthest offset shows the columns' right end at the view's right edge. Columns narrower
    // than the view cannot scroll.
    const int last = std::max(0, HeaderTotalWidth(Header(s)) - ViewRect(h, s).Width());
    const int x = std::clamp(s.scrollX + pixels, 0, last);
    if (x != s.scrollX)
    {
        SetScrolled(h, s, SB_HORZ, x);
        // The header is moved along with the cells it labels.
        LayoutHeader(h, s);
        Wnd(h)->Invalidate();
    }
}

// The scroll-bar command of a slider action.
int ScrollCode(int action, Qt::Orientation orientation)
{
    // Slider actions without a scroll-bar command, such as dragging, become SB_THUMBTRACK, which
    // carries the slider position.
    const bool vertical = orientation == Qt::Vertical;
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepAdd: return vertical ? SB_LINEDOWN : SB_LINERIGHT;
    case QAbstractSlider::SliderSingleStepSub: return vertical ? SB_LINEUP : SB_LINELEFT;
    case QAbstractSlider::SliderPageStepAdd: return vertical ? SB_PAGEDOWN : SB_PAGERIGHT;
    case QAbstractSlider::SliderPageStepSub: return vertical ? SB_PAGEUP : SB_PAGELEFT;
    case QAbstractSlider::SliderToMinimum: return vertical ? SB_TOP : SB_LEFT;
    case QAbstractSlider::SliderToMaximum: return vertical ? SB_BOTTOM : SB_RIGHT;
    default: return SB_THUMBTRACK;
    }
}

// The list's scroll bars, made hidden with the list's first message. Their actions reach the
// list as WM_VSCROLL and WM_HSCROLL, so that a class over the list sees them as it would the
// system's scroll bars.
void EnsureScrollBars(HWND h, ListState& s)
{
    // Both bars are made together, so a non-null vertical bar also means the horizontal one
    // exists.
    if (s.vertical != nullptr)
        return;
    QWidget* list = velmo::ui::LiveHandle(h)->widget;
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal})
    {
        auto* bar = new QScrollBar(orientation, list);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        const UINT message = orientation == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        // The bar is the connection's context, so the connection ends with the bar. sliderPosition
        // already holds the position the action leads to. The message is sent only while the
        // handle still maps to a window.
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [h, bar, message, orientation](int action) {
            const int position = bar->sliderPosition();
            if (CWnd* wnd = CWnd::FromHandle(h))
                wnd->SendMessage(message, MAKEWPARAM(ScrollCode(action, orientation), position), 0);
        });
        (orientation == Qt::Vertical ? s.vertical : s.horizontal) = bar;
    }
}

// Puts the bars above the list's other child windows (the header, windows made later in the
// list), unless they are there already.
void RaiseScrollBars(const ListState& s)
{
    // The two child widgets on top of the stack, the topmost first.
    const QWidget* top[2] = {};
    int found = 0;
    // Children are listed in stacking order with the topmost last, so the scan from the end finds
    // the two topmost widgets.
    const QObjectList& children = s.vertical->parentWidget()->children();
    for (auto child = children.crbegin(); child != children.crend() && found < 2; ++child)
        if ((*child)->isWidgetType())
            top[found++] = static_cast<const QWidget*>(*child);
    // Already in place: the horizontal bar on top with the vertical bar under it. This skips
    // raising on every paint.
    if (top[0] == s.horizontal && top[1] == s.vertical)
        return;
    // Raising vertical then horizontal leaves the horizontal bar topmost, matching the check
    // above.
    s.vertical->raise();
    s.horizontal->raise();
}

// What the scroll bars and the header's place follow from, as they are now.
ScrollInputs ScrollInputsOf(HWND h, ListState& s)
{
    // Makes the bars first so their size hints can be read. Hidden bars still give their hint
    // sizes.
    EnsureScrollBars(h, s);
    CRect client;
    Wnd(h)->GetClientRect(&client);
    // The text is measured once, and both the header and row heights are derived from it, exactly
    // as HeaderHeight and RowHeight would compute them.
    const int textHeight = TextHeight(h);
    ScrollInputs in;
    in.clientWidth = client.Width();
    in.clientHeight = client.Height();
    in.rows = ItemCount(h, s);
    in.columnsWidth = HeaderTotalWidth(Header(s));
    in.headerHeight = ShowsHeader(h) ? textHeight + kHeaderPadding : 0;
    in.rowHeight = RowHeight(s, textHeight);
    in.barWidth = s.vertical->sizeHint().width();
    in.barHeight = s.horizontal->sizeHint().height();
    in.style = StyleOf(h) & (LVS_NOSCROLL | LVS_NOCOLUMNHEADER);
    in.top = s.top;
    in.scrollX = s.scrollX;
    return in;
}

// Shows a scroll bar in each direction where the rows or the columns do not fit, unless the
// style says no scroll; a bar that shows can leave too little room in the other direction.
// Keeps the first row and the columns' offset within what there is to scroll.
void SyncScrollBars(HWND h, ListState& s, const ScrollInputs& in)
{
    const bool scrolls = (in.style & LVS_NOSCROLL) == 0;
    bool vertical = false;
    bool horizontal = false;
    // The first pass decides with no bars. The second subtracts the room of each bar the first
    // pass chose, so one bar can bring on the other. Client 300x200, columns 290, 16-pixel bars,
    // 11 rows with room for 10: pass one gives vertical only, pass two (width 284) adds
    // horizontal.
    for (int pass = 0; pass < 2; ++pass)
    {
        const int width = in.clientWidth - (vertical ? in.barWidth : 0);
        const int height = in.clientHeight - (horizontal ? in.barHeight : 0);
        horizontal = scrolls && in.columnsWidth > width;
        vertical = scrolls && in.rows > RowsFitting(height, in.headerHeight, in.rowHeight);
    }
    s.verticalShown = vertical;
    s.horizontalShown = horizontal;
    // The vertical bar runs down the right edge and stops above a horizontal bar. The horizontal
    // bar leaves the corner free when both show.
    s.vertical->setGeometry(in.clientWidth - in.barWidth, 0, in.barWidth,
                            in.clientHeight - (horizontal ? in.barHeight : 0));
    s.horizontal->setGeometry(0, in.clientHeight - in.barHeight, in.clientWidth - (vertical ? in.barWidth : 0),
                              in.barHeight);
    s.vertical->setVisible(vertical);
    s.horizontal->setVisible(horizontal);
    RaiseScrollBars(s);

    // Measured after the shown flags are set, so the page and ranges reflect the room the bars
    // leave.
    const CRect view = ViewRect(h, s);
    const int page = std::max(1, RowsFitting(view.Height(), in.headerHeight, in.rowHeight));
    // Vertical values are first-row indexes and horizontal values are pixels. 30 rows, page 10:
    // range 0..20, page step 10.
    const int lastTop = std::max(0, in.rows - page);
    const int lastX = std::max(0, in.columnsWidth - view.Width());
    {
        const QSignalBlocker quiet(s.vertical);
        s.vertical->setRange(0, lastTop);
        s.vertical->setPageStep(page);
        s.vertical->setSingleStep(1);
    }
    {
        const QSignalBlocker quiet(s.horizontal);
        s.horizontal->setRange(0, lastX);
        s.horizontal->setPageStep(std::max(1, view.Width()));
        s.horizontal->setSingleStep(16);
    }
    // The current position is clamped into the new ranges. The window is repainted only when that
    // moved something.
    const int top = std::clamp(s.top, 0, lastTop);
    const int x = std::clamp(s.scrollX, 0, lastX);
    if (top != s.top || x != s.scrollX)
        Wnd(h)->Invalidate();
    // Always set, so the bars' values match the list even when setRange has moved them.
    SetTop(h, s, top);
    SetScrolled(h, s, SB_HORZ, x);
    LayoutHeader(h, s, in.headerHeight);
    // The recorded inputs hold the clamped positions, so PaintList's comparison does not trigger
    // another sync right after this one.
    s.synced = in;
    s.synced->top = s.top;
    s.synced->scrollX = s.scrollX;
}

void SyncScrollBars(HWND h, ListState& s)
{
    SyncScrollBars(h, s, ScrollInputsOf(h, s));
}

// The text of the cell at `point` when the cell shows it cut, else nothing.
std::optional<CString> CutCellText(HWND h, ListState& s, CPoint point)
{
    // Only points inside the view and below the header can show a tip.
    const CRect view = ViewRect(h, s);
    if (point.y < HeaderHeight(h) || !view.PtInRect(point))
        return std::nullopt;
    const int row = s.top + (point.y - HeaderHeight(h)) / RowHeight(h, s);
    if (!ValidRow(h, s, row))
        return std::nullopt;
    for (int column = 0; column < ColumnCount(s); ++column)
    {
        // Only the first column whose cell holds the point is considered.
        if (!CellRect(h, s, row, column).PtInRect(point))
            continue;
        RECT label{};
        SubItemRect(h, s, row, column, LVIR_LABEL, label);
        // The label is narrowed by the text margin and clipped to the view, so a cell partly
        // scrolled away or under a bar counts as cut when its text no longer fits.
        CRect shown(label);
        shown.DeflateRect(kLabelMargin, 0);
        shown.IntersectRect(&shown, &view);
        const CString text = ValueOf(h, s, row, column, LVIF_TEXT).text;
        if (StringWidth(h, text) > shown.Width())
            return text;
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- Painting ----

COLORREF Resolve(COLORREF colour, COLORREF fallback)
{
    // CLR_DEFAULT and CLR_NONE both mean the fallback colour, since cells are always filled
    // solidly.
    return colour == CLR_DEFAULT || colour == CLR_NONE ? fallback : colour;
}

LRESULT CustomDraw(HWND h, NMLVCUSTOMDRAW& cd)
{
    return velmo::ui::NotifyParent(h, NM_CUSTOMDRAW, &cd.nmcd.hdr);
}

void DrawCell(HWND h, ListState& s, CDC& dc, int row, int column, const NMLVCUSTOMDRAW& cd, bool focused)
{
    const UINT state = StateOf(h, s, row);
    // Selection is painted only while the list has focus, or always under LVS_SHOWSELALWAYS.
    const bool selected = (state & LVIS_SELECTED) != 0 && (focused || (StyleOf(h) & LVS_SHOWSELALWAYS) != 0);
    const bool fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
    const CellValue value = ValueOf(h, s, row, column, LVIF_TEXT | LVIF_IMAGE);
    CRect cell = CellRect(h, s, row, column);
    CRect label = cell;
    if (column == 0)
    {
        const ItemAreas areas = AreasOf(h, s, row);
        label = areas.label;
        // The cell background comes from the custom-draw text background, so a parent's change to
        // clrTextBk colours the whole cell.
        dc.FillSolidRect(&cell, Resolve(cd.clrTextBk, s.back));
        // State image indexes sit in bits 12 and up, and 0 means none. Index 2 (checked) draws
        // image 1 of the list.
        const UINT stateImage = (state & LVIS_STATEIMAGEMASK) >> 12;
        if (s.stateImages != nullptr && stateImage > 0)
            ImageList_Draw(s.stateImages, static_cast<int>(stateImage) - 1, dc.m_hDC, areas.state.left, areas.state.top,
                           ILD_TRANSPARENT);
        // The overlay bits are passed to ImageList_Draw as they are, and a selected item's icon is
        // blended.
        if (s.small != nullptr && value.image >= 0)
            ImageList_Draw(s.small, value.image, dc.m_hDC, areas.icon.left, areas.icon.top,
                           (selected ? ILD_BLEND50 : ILD_NORMAL) | (state & LVIS_OVERLAYMASK));
    }
    else
    {
        dc.FillSolidRect(&cell, Resolve(cd.clrTextBk, s.back));
        // Sub-item icons need LVS_EX_SUBITEMIMAGES and an image above 0. Column 0 draws image 0 as
        // well.
        if ((s.exStyle & LVS_EX_SUBITEMIMAGES) != 0 && s.small != nullptr && value.image > 0)
        {
            RECT icon{};
            SubItemRect(h, s, row, column, LVIR_ICON, icon);
            ImageList_Draw(s.small, value.image, dc.m_hDC, icon.left, icon.top, ILD_TRANSPARENT);
            label.left = icon.right;
        }
    }
    COLORREF text = Resolve(cd.clrText, s.text);
    // Column 0 highlights its label only, while full-row select highlights each cell's label area.
    if (selected && (column == 0 || fullRow))
    {
        dc.FillSolidRect(&label, ::GetSysColor(COLOR_HIGHLIGHT));
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    label.DeflateRect(kLabelMargin, 0);
    // Column 0 is always left-aligned. Other columns follow their heading's justification.
    const int justify = column == 0 ? HDF_LEFT : (Header(s).items[static_cast<size_t>(column)].fmt & HDF_JUSTIFYMASK);
    const UINT align = justify == HDF_RIGHT ? DT_RIGHT : justify == HDF_CENTER ? DT_CENTER : DT_LEFT;
    dc.DrawText(value.text, &label, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void PaintList(HWND h, ListState& s)
{
    // A new font or style changes the rows' or the header's height after the list last looked
    // at its bars; a window made in the list since, or its header raised, would cover them.
    if (const ScrollInputs in = ScrollInputsOf(h, s); s.synced != in)
        SyncScrollBars(h, s, in);
    else
        RaiseScrollBars(s);
    CWnd* wnd = Wnd(h);
    CPaintDC dc(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    CFont* oldFont = dc.SelectObject(ListFont(h));
    const bool focused = ::GetFocus() == h;
    const int count = ItemCount(h, s);
    // CountPerPage counts whole rows, so up to one partly shown row more is painted. top 5, page
    // 10, 100 items: rows 5 to 15.
    const int last = std::min(count - 1, s.top + CountPerPage(h, s));
    // Owner-data parents are told which rows are about to be asked for, before any
    // display-information request.
    if (OwnerData(h) && count > 0)
    {
        NMLVCACHEHINT hint{};
        hint.iFrom = s.top;
        hint.iTo = std::max(s.top, last);
        velmo::ui::NotifyParent(h, LVN_ODCACHEHINT, &hint.hdr);
    }
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc.m_hDC;
    cd.nmcd.rc = client;
    const bool ownerDraw = (StyleOf(h) & LVS_OWNERDRAWFIXED) != 0;
    // Owner-draw lists skip custom draw entirely. Each row goes to the parent as WM_DRAWITEM with
    // the item's lParam as itemData.
    const LRESULT paint = ownerDraw ? CDRF_DODEFAULT : CustomDraw(h, cd);
    const auto& order = Header(s).order;
    for (int row = s.top; row <= last; ++row)
    {
        const UINT state = StateOf(h, s, row);
        const CRect rowRect = RowRect(h, s, row);
        if (ownerDraw)
        {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTVIEW;
            dis.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
            dis.itemID = static_cast<UINT>(row);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = ((state & LVIS_SELECTED) != 0 ? ODS_SELECTED : 0) |
                            ((state & LVIS_FOCUSED) != 0 && focused ? ODS_FOCUS : 0) |
                            (!wnd->IsWindowEnabled() ? ODS_DISABLED : 0);
            dis.hwndItem = h;
            dis.hDC = dc.m_hDC;
            dis.rcItem = rowRect;
            dis.itemData = static_cast<ULONG_PTR>(ParamOf(h, s, row));
            if (CWnd* parent = wnd->GetParent())
                parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            // Nothing more is drawn for an owner-drawn row: no cells, focus rectangle or per-item
            // notifications.
            continue;
        }
        NMLVCUSTOMDRAW item{};
        item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        item.nmcd.hdc = dc.m_hDC;
        item.nmcd.rc = rowRect;
        item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        item.nmcd.uItemState = ((state & LVIS_SELECTED) != 0 ? CDIS_SELECTED : 0) |
                               ((state & LVIS_FOCUSED) != 0 && focused ? CDIS_FOCUS : 0) |
                               (row == s.hot ? CDIS_HOT : 0);
        item.nmcd.lItemlParam = ParamOf(h, s, row);
        // The parent may change clrText and clrTextBk in its item-stage answer. Those become the
        // starting colours for every cell of the row.
        item.clrText = s.text;
        item.clrTextBk = Resolve(s.textBack, s.back);
        LRESULT itemAnswer = CDRF_DODEFAULT;
        // Item-stage notifications go out only when the prepaint answer asked for them.
        if ((paint & CDRF_NOTIFYITEMDRAW) != 0)
            itemAnswer = CustomDraw(h, item);
        if ((itemAnswer & CDRF_SKIPDEFAULT) == 0)
        {
            const COLORREF itemText = item.clrText;
            const COLORREF itemBack = item.clrTextBk;
            // Cells are visited in the header's left-to-right order. Each cell starts again from
            // the item's colours, so one sub-item's changes do not reach the next.
            for (int column : order)
            {
                NMLVCUSTOMDRAW sub = item;
                sub.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
                sub.iSubItem = column;
                sub.clrText = itemText;
                sub.clrTextBk = itemBack;
                sub.nmcd.rc = CellRect(h, s, row, column);
                LRESULT subAnswer = CDRF_DODEFAULT;
                if ((itemAnswer & CDRF_NOTIFYSUBITEMDRAW) != 0)
                    subAnswer = CustomDraw(h, sub);
                if ((subAnswer & CDRF_SKIPDEFAULT) == 0)
                    DrawCell(h, s, dc, row, column, sub, focused);
                if ((subAnswer & CDRF_NOTIFYPOSTPAINT) != 0)
                {
                    sub.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
                    CustomDraw(h, sub);
                }
            }
            // The focus rectangle is drawn after the cells so it sits on top of them.
            if ((state & LVIS_FOCUSED) != 0 && focused)
            {
                RECT bounds{};
                ItemRect(h, s, row, LVIR_SELECTBOUNDS, bounds);
                dc.DrawFocusRect(&bounds);
            }
        }
        if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) != 0)
        {
            item.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
            CustomDraw(h, item);
        }
    }
    if ((s.exStyle & LVS_EX_GRIDLINES) != 0)
    {
        const COLORREF grid = ::GetSysColor(COLOR_BTNFACE);
        // Vertical grid lines stop at the last painted row, or run to the client's bottom when the
        // list is empty.
        const int bottom = count > 0 ? static_cast<int>(RowRect(h, s, last).bottom) : static_cast<int>(client.bottom);
        for (int row = s.top; row <= last; ++row)
        {
            const CRect rowRect = RowRect(h, s, row);
            dc.FillSolidRect(rowRect.left, rowRect.bottom - 1, rowRect.Width(), 1, grid);
        }
        for (int column : order)
        {
            const CRect item = HeaderItemRect(Header(s), column, 0);
            // One line at each column's right edge, shifted by the scroll offset, from the header
            // down.
            dc.FillSolidRect(item.right - s.scrollX - 1, HeaderHeight(h), 1, bottom - HeaderHeight(h), grid);
        }
    }
    // The post-paint stage follows the grid lines, so the parent's drawing there goes on top.
    if ((paint & CDRF_NOTIFYPOSTPAINT) != 0)
    {
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        CustomDraw(h, cd);
    }
    dc.SelectObject(oldFont);
}

// ---- Input ----

CPoint PointOf(LPARAM lParam)
{
    // Coordinates are read as signed shorts so points left of or above the client stay negative:
    // 0xFFFF gives -1.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

void Activate(HWND h, UINT code, int row, int column, CPoint at)
{
    NMITEMACTIVATE nm{};
    nm.iItem = row;
    nm.iSubItem = column;
    nm.ptAction = at;
    velmo::ui::NotifyParent(h, code, &nm.hdr);
}

void SelectRow(HWND h, ListState& s, int row, bool toggle)
{
    // A plain click clears the selection of every other row, and so does a Ctrl-click in a
    // single-selection list. Focus always leaves every other row.
    const bool single = (StyleOf(h) & LVS_SINGLESEL) != 0;
    if (!toggle || single)
        SetStateOfAll(h, s, 0, LVIS_SELECTED, row);
    SetStateOfAll(h, s, 0, LVIS_FOCUSED, row);
    // A click on no item (-1) only clears, leaving nothing selected or focused.
    if (row < 0)
        return;
    const bool selected = (StateOf(h, s, row) & LVIS_SELECTED) != 0;
    // A Ctrl-click in a multi-selection list flips the row's selection but always gives it the
    // focus.
    ChangeState(h, s, row, (toggle && !single && selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED,
                LVIS_SELECTED | LVIS_FOCUSED);
}

// Check boxes: the two state images (unchecked, checked), made when the style comes on
// unless the list has state images already; every item without a state image gets image 1.
void StartCheckBoxes(ListState& s)
{
    // A state image list already set (for example through LVM_SETIMAGELIST) is kept and nothing is
    // drawn.
    if (s.stateImages == nullptr)
    {
        constexpr int kSize = 16;
        constexpr COLORREF kMask = RGB(255, 0, 255);
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap strip;
        strip.CreateCompatibleBitmap(&screen, 2 * kSize, kSize);
        CBitmap* old = dc.SelectObject(&strip);
        dc.FillSolidRect(0, 0, 2 * kSize, kSize, kMask);
        for (int image = 0; image < 2; ++image)
        {
            // Each image is 16x16 on a magenta key colour, with a 13-pixel box whose one-pixel
            // frame is in the window text colour.
            const CRect box(image * kSize + 2, 2, image * kSize + 15, 15);
            dc.FillSolidRect(&box, ::GetSysColor(COLOR_WINDOWTEXT));
            dc.FillSolidRect(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2, ::GetSysColor(COLOR_WINDOW));
            if (image == 1)
                for (int i = 0; i < 7; ++i)
                {
                    // The check mark is seven columns, each 3 pixels tall, stepping down from
                    // box.top + 5 to box.top + 8 and back up to box.top + 5.
                    const int y = i < 3 ? box.top + 5 + i : box.top + 9 - (i - 2);
                    dc.FillSolidRect(box.left + 3 + i, y, 1, 3, ::GetSysColor(COLOR_WINDOWTEXT));
                }
        }
        dc.SelectObject(old);
        s.stateImages = ImageList_Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, 2, 0);
        // checkImages marks the list as made here, so the destructor frees this one and leaves any
        // list passed in to its owner.
        s.checkImages = s.stateImages;
        CImageList::FromHandle(s.stateImages)->Add(&strip, kMask);
    }
    // Items that already have a state image keep it. The rest start unchecked.
    for (ListItem& item : s.items)
        if ((item.state & LVIS_STATEIMAGEMASK) == 0)
            item.state |= INDEXTOSTATEIMAGEMASK(1);
}

void ToggleCheck(HWND h, ListState& s, int row)
{
    const UINT image = (StateOf(h, s, row) & LVIS_STATEIMAGEMASK) >> 12;
    // Image 2 (checked) becomes 1, and anything else, including no image, becomes 2. The change
    // goes through ChangeState and can be vetoed.
    ChangeState(h, s, row, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

int FocusedRow(HWND h, const ListState& s)
{
    // Takes the first focused row, or -1 when no row has focus.
    for (int row = 0; row < ItemCount(h, s); ++row)
        if ((StateOf(h, s, row) & LVIS_FOCUSED) != 0)
            return row;
    return -1;
}
}  // namespace

ListWidget::~ListWidget()
{
    if (state.checkImages != nullptr)
        ImageList_Destroy(state.checkImages);
}

HeaderState* HeaderStateOf(HWND h)
{
    // Gives null when the handle is no longer live or its widget is not a header. EnsureHeader
    // relies on this to tell whether its header still exists.
    HWND live = velmo::ui::LiveHandle(h);
    auto* widget = live != nullptr ? dynamic_cast<HeaderWidget*>(live->widget.data()) : nullptr;
    return widget != nullptr ? &widget->state : nullptr;
}

ListState* ListStateOf(HWND h)
{
    HWND live = velmo::ui::LiveHandle(h);
    auto* widget = live != nullptr ? dynamic_cast<ListWidget*>(live->widget.data()) : nullptr;
    return widget != nullptr ? &widget->state : nullptr;
}

CFont* ListFont(HWND h)
{
    CWnd* wnd = CWnd::FromHandle(h);
    if (wnd != nullptr)
    {
        // A font object without a GDI handle is passed over in favour of the fallback.
        if (CFont* own = wnd->GetFont(); own != nullptr && own->m_hObject != nullptr)
            return own;
    }
    // The default GUI font is created on first use and kept for the rest of the process.
    static CFont* fallback = [] {
        auto* font = new CFont;
        const LOGFONT logFont = GdiDefaultGuiLogFont();
        font->CreateFontIndirect(&logFont);
        return font;
    }();
    return fallback;
}

namespace {
// The header is made with the list, as its first child.
void EnsureHeader(HWND h, ListState& s)
{
    // Runs on every list message but builds only while there is no live header.
    if (s.header != nullptr && HeaderStateOf(s.header) != nullptr)
        return;
    // The default colours are taken from the system each time a header is built.
    s.back = ::GetSysColor(COLOR_WINDOW);
    s.text = ::GetSysColor(COLOR_WINDOWTEXT);
    auto* header = new CHeaderCtrl;
    DWORD style = WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_HORZ;
    // Without HDS_BUTTONS the headings are not clickable, which is what LVS_NOSORTHEADER asks for.
    if ((StyleOf(h) & LVS_NOSORTHEADER) != 0)
        style &= ~static_cast<DWORD>(HDS_BUTTONS);
    // On failure s.header stays as it was, and ListProc leaves the message unhandled.
    if (!header->Create(style, CRect(0, 0, 0, 0), Wnd(h), 0))
    {
        delete header;
        return;
    }
    // The list's windows own the header's object: it goes with the window.
    header->m_hWnd->ownsObject = true;
    // The header's place and size follow at once, so it exists at the right height before anything
    // is drawn.
    s.header = header->GetSafeHwnd();
    LayoutHeader(h, s);
}

bool HandleHeaderNotify(HWND h, ListState& s, const NMHEADERA& nm, LRESULT& result)
{
    switch (nm.hdr.code)
    {
    // A click on a heading is passed on as LVN_COLUMNCLICK, with the column in iSubItem and no
    // item.
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
        // A click on a heading is the list's column click.
        NotifyList(h, LVN_COLUMNCLICK, -1, nm.iItem);
        result = 0;
        return true;
    // Width changes during and after tracking move and repaint the header and the cells under it.
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
    case HDN_TRACKA:
    case HDN_TRACKW:
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
        LayoutHeader(h, s);
        Wnd(h)->Invalidate();
        result = 0;
        return true;
    // Double-clicking a divider fits the column to its cells' text.
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        SetColumnWidth(h, s, nm.iItem, LVSCW_AUTOSIZE);
        result = 0;
        return true;
    case HDN_ENDDRAG:
        // Let the header move the item; repaint the cells in their new places.
        Wnd(h)->Invalidate();
        result = 0;
        return true;
    // Codes not listed are left for the window's default handling.
    default: return false;
    }
}
}  // namespace

namespace {
// Whether a message can change what the list has to show or the room it has.
bool ChangesExtent(UINT message)
{
    // After these messages ListProc re-syncs the scroll bars. Changes of font or style are caught
    // at paint time by comparing the recorded inputs.
    switch (message)
    {
    case LVM_INSERTITEMA:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_SETITEMCOUNT:
    case LVM_INSERTCOLUMNA:
    case LVM_DELETECOLUMN:
    case LVM_SETCOLUMNA:
    case LVM_SETCOLUMNWIDTH:
    case LVM_SETIMAGELIST:
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
    case WM_NOTIFY:
    case WM_SIZE: return true;
    default: return false;
    }
}

bool HandleListMessage(HWND h, ListState& s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // wParam is read as an item or column index, or as a list kind, depending on the message.
    const int index = static_cast<int>(wParam);
    switch (message)
    {
    case LVM_GETBKCOLOR: result = static_cast<LRESULT>(s.back); return true;
    case LVM_SETBKCOLOR:
        // CLR_NONE is replaced with the window colour, because the background is always filled
        // solidly.
        s.back =
            static_cast<COLORREF>(lParam) == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
        Wnd(h)->Invalidate();
        result = TRUE;
        return true;
    case LVM_GETTEXTCOLOR: result = static_cast<LRESULT>(s.text); return true;
    case LVM_SETTEXTCOLOR:
        s.text = static_cast<COLORREF>(lParam);
        Wnd(h)->Invalidate();
        result = TRUE;
        return true;
    case LVM_GETTEXTBKCOLOR: result = static_cast<LRESULT>(s.textBack); return true;
    case LVM_SETTEXTBKCOLOR:
        s.textBack = static_cast<COLORREF>(lParam);
        Wnd(h)->Invalidate();
        result = TRUE;
        return true;
    case LVM_GETIMAGELIST:
        result = reinterpret_cast<LRESULT>(index == LVSIL_SMALL   ? s.small
                                           : index == LVSIL_STATE ? s.stateImages
                                                                  : s.normal);
        return true;
    case LVM_SETIMAGELIST:
    {
        // Kinds other than LVSIL_SMALL and LVSIL_STATE address the normal list. The previous list
        // is returned and not destroyed.
        HIMAGELIST& slot = index == LVSIL_SMALL ? s.small : index == LVSIL_STATE ? s.stateImages : s.normal;
        result = reinterpret_cast<LRESULT>(slot);
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Wnd(h)->Invalidate();
        return true;
    }
    case LVM_GETITEMCOUNT: result = ItemCount(h, s); return true;
    case LVM_SETITEMCOUNT:
        // Only owner-data lists take a count. A negative count becomes 0, existing states are
        // kept, and new rows start at state 0.
        if (OwnerData(h))
        {
            s.ownerDataCount = std::max(0, index);
            s.ownerStates.resize(static_cast<size_t>(s.ownerDataCount), 0);
        }
        Wnd(h)->Invalidate();
        result = TRUE;
        return true;
    case LVM_GETITEMA: result = lParam != 0 ? GetItem(h, s, *reinterpret_cast<LVITEMA*>(lParam)) : FALSE; return true;
    case LVM_SETITEMA:
        result = lParam != 0 ? SetItem(h, s, *reinterpret_cast<const LVITEMA*>(lParam)) : FALSE;
        return true;
    case LVM_INSERTITEMA:
        result = lParam != 0 ? InsertItem(h, s, *reinterpret_cast<const LVITEMA*>(lParam)) : -1;
        return true;
    case LVM_DELETEITEM: result = DeleteItem(h, s, index); return true;
    case LVM_DELETEALLITEMS: result = DeleteAllItems(h, s); return true;
    case LVM_GETITEMTEXTA:
    {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        if (item == nullptr || !ValidRow(h, s, index))
        {
            result = 0;
            return true;
        }
        const CString text = ValueOf(h, s, index, item->iSubItem, LVIF_TEXT).text;
        CopyOut(text, item->pszText, item->cchTextMax);
        // The result is the number of characters copied: 10 characters into a 5-character buffer
        // gives 4.
        result = std::min(text.GetLength(), std::max(0, item->cchTextMax - 1));
        return true;
    }
    case LVM_SETITEMTEXTA:
    {
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (item == nullptr)
        {
            result = FALSE;
            return true;
        }
        // The caller's item is copied, with the mask forced to text and the row taken from wParam.
        LVITEMA text = *item;
        text.mask = LVIF_TEXT;
        text.iItem = index;
        result = SetItem(h, s, text);
        return true;
    }
    case LVM_SETITEMSTATE:
    {
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (item == nullptr)
        {
            result = FALSE;
            return true;
        }
        // -1 applies the state to every row and reports success even when some rows veto their
        // change.
        if (index == -1)
            SetStateOfAll(h, s, item->state, item->stateMask);
        else if (!ValidRow(h, s, index) || !ChangeState(h, s, index, item->state, item->stateMask))
        {
            result = FALSE;
            return true;
        }
        result = TRUE;
        return true;
    }
    case LVM_GETITEMSTATE:
        result = ValidRow(h, s, index) ? static_cast<LRESULT>(StateOf(h, s, index) & static_cast<UINT>(lParam)) : 0;
        return true;
    case LVM_GETNEXTITEM:
    {
        const UINT flags = static_cast<UINT>(lParam);
        // The search starts next to the given row, moving up only with LVNI_ABOVE. From -1 it
        // starts at row 0. Every requested state bit must be set, so no state flags match the next
        // row.
        const int step = (flags & LVNI_ABOVE) != 0 ? -1 : 1;
        const UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
        result = -1;
        for (int row = index + step; ValidRow(h, s, row); row += step)
            if ((StateOf(h, s, row) & want) == want)
            {
                result = row;
                break;
            }
        return true;
    }
    case LVM_GETSELECTEDCOUNT:
    {
        int selected = 0;
        for (int row = 0; row < ItemCount(h, s); ++row)
            if ((StateOf(h, s, row) & LVIS_SELECTED) != 0)
                ++selected;
        result = selected;
        return true;
    }
    case LVM_GETSELECTIONMARK: result = s.selectionMark; return true;
    case LVM_FINDITEMA:
    {
        const auto* find = reinterpret_cast<const LVFINDINFOA*>(lParam);
        result = -1;
        const int count = ItemCount(h, s);
        if (find == nullptr || count == 0)
            return true;
        // The scan starts after the given row. With LVFI_WRAP it covers count rows modulo count: 5
        // items from index 3 visit rows 4, 0, 1, 2, 3. Without it the scan stops at the end.
        const int first = index + 1;
        const int last = (find->flags & LVFI_WRAP) != 0 ? first + count : count;
        for (int i = first; i < last; ++i)
        {
            const int row = ((i % count) + count) % count;
            if (!ValidRow(h, s, row) || (i >= count && (find->flags & LVFI_WRAP) == 0))
                break;
            // With no parameter or string criterion, or a null string, the first row scanned
            // matches.
            bool match = true;
            if ((find->flags & LVFI_PARAM) != 0)
                match = ParamOf(h, s, row) == find->lParam;
            else if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) != 0 && find->psz != nullptr)
            {
                const CString text = ValueOf(h, s, row, 0, LVIF_TEXT).text;
                const CString wanted(find->psz);
                // Only the label (column 0) is compared, ignoring case. LVFI_PARTIAL matches a
                // prefix.
                match = (find->flags & LVFI_PARTIAL) != 0 ? text.Left(wanted.GetLength()).CompareNoCase(wanted) == 0
                                                          : text.CompareNoCase(wanted) == 0;
            }
            if (match)
            {
                result = row;
                break;
            }
        }
        return true;
    }
    case LVM_SORTITEMS:
    {
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (compare == nullptr || OwnerData(h))
        {
            result = FALSE;
            return true;
        }
        // Sort positions, then move the items: the compare function may look at the list.
        std::vector<size_t> order(s.items.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::vector<LPARAM> params;
        for (const ListItem& item : s.items)
            params.push_back(item.lParam);
        const LPARAM sortData = static_cast<LPARAM>(wParam);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return compare(params[a], params[b], sortData) < 0; });
        std::vector<ListItem> sorted;
        sorted.reserve(s.items.size());
        for (size_t i : order)
            sorted.push_back(std::move(s.items[i]));
        s.items = std::move(sorted);
        Wnd(h)->Invalidate();
        result = TRUE;
        return true;
    }
    case LVM_GETITEMRECT:
    {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // The caller puts the LVIR code in rect.left, and the same RECT receives the result.
        result = rect != nullptr ? ItemRect(h, s, index, rect->left, *rect) : FALSE;
        return true;
    }
    case LVM_GETSUBITEMRECT:
    {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // For sub-items the column comes in rect.top and the LVIR code in rect.left.
        result = rect != nullptr ? SubItemRect(h, s, index, rect->top, rect->left, *rect) : FALSE;
        return true;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
    {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (info == nullptr)
        {
            result = -1;
            return true;
        }
        // The hit item (or -1) is also the message's result.
        const LVHITTESTINFO hit = HitTest(h, s, info->pt, message == LVM_SUBITEMHITTEST);
        info->flags = hit.flags;
        info->iItem = hit.iItem;
        if (message == LVM_SUBITEMHITTEST)
            info->iSubItem = hit.iSubItem;
        result = hit.iItem;
        return true;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(h, s, index);
        result = TRUE;
        return true;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        Wnd(h)->Invalidate();
        result = TRUE;
        return true;
    case LVM_GETTOPINDEX: result = s.top; return true;
    case LVM_GETCOUNTPERPAGE: result = CountPerPage(h, s); return true;
    case LVM_GETSTRINGWIDTHA:
        result = lParam != 0 ? StringWidth(h, CString(reinterpret_cast<LPCSTR>(lParam))) : 0;
        return true;
    case LVM_GETHOTITEM: result = s.hot; return true;
    case LVM_SETHOTITEM:
    {
        // Returns the previous hot item. No repaint is requested.
        result = s.hot;
        s.hot = index;
        return true;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
    {
        // A zero mask changes every bit. The previous extended style is returned.
        const DWORD mask = wParam == 0 ? 0xFFFFFFFFu : static_cast<DWORD>(wParam);
        result = static_cast<LRESULT>(s.exStyle);
        s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Check boxes are set up only when the style turns on, not on every set that keeps it on.
        if ((s.exStyle & LVS_EX_CHECKBOXES) != 0 && (static_cast<DWORD>(result) & LVS_EX_CHECKBOXES) == 0)
            StartCheckBoxes(s);
        Wnd(h)->Invalidate();
        return true;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: result = static_cast<LRESULT>(s.exStyle); return true;
    case LVM_GETHEADER: result = reinterpret_cast<LRESULT>(s.header); return true;
    case LVM_INSERTCOLUMNA:
        result = lParam != 0 ? InsertColumn(h, s, index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) : -1;
        return true;
    case LVM_DELETECOLUMN: result = DeleteColumn(h, s, index); return true;
    case LVM_GETCOLUMNA:
        result = lParam != 0 ? GetColumn(s, index, *reinterpret_cast<LVCOLUMNA*>(lParam)) : FALSE;
        return true;
    case LVM_SETCOLUMNA:
        result = lParam != 0 ? SetColumn(h, s, index, *reinterpret_cast<const LVCOLUMNA*>(lParam)) : FALSE;
        return true;
    case LVM_GETCOLUMNWIDTH:
        result = index >= 0 && index < ColumnCount(s) ? Header(s).items[static_cast<size_t>(index)].cx : 0;
        return true;
    case LVM_SETCOLUMNWIDTH:
        // The width is read as a signed short so the negative autosize values survive.
        result = SetColumnWidth(h, s, index, static_cast<short>(LOWORD(static_cast<DWORD>(lParam))));
        return true;
    case LVM_GETCOLUMNORDERARRAY:
    case LVM_SETCOLUMNORDERARRAY:
    {
        LRESULT answer = 0;
        // Order arrays pass straight to the header. Setting one repaints the list, since cells are
        // painted in the header's order.
        HeaderProc(s.header, message == LVM_GETCOLUMNORDERARRAY ? HDM_GETORDERARRAY : HDM_SETORDERARRAY, wParam, lParam,
                   answer);
        if (message == LVM_SETCOLUMNORDERARRAY)
            Wnd(h)->Invalidate();
        result = answer;
        return true;
    }
    case WM_NOTIFY:
    {
        const auto* nm = reinterpret_cast<const NMHEADERA*>(lParam);
        // Only notifications from this list's own header are taken; others go to the default
        // handling.
        if (nm != nullptr && nm->hdr.hwndFrom == s.header && HandleHeaderNotify(h, s, *nm, result))
            return true;
        return false;
    }
    case WM_ERASEBKGND:
    {
        CRect client;
        Wnd(h)->GetClientRect(&client);
        // The client area is filled with the background colour, and 1 reports it as erased.
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (dc != nullptr)
            dc->FillSolidRect(&client, s.back);
        result = 1;
        return true;
    }
    case WM_PAINT:
        PaintList(h, s);
        result = 0;
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        // Focus comes first so the row's focus state is painted as focused.
        Wnd(h)->SetFocus();
        const CPoint at = PointOf(lParam);
        const LVHITTESTINFO hit = HitTest(h, s, at, true);
        // A left click or double-click on a check box toggles it only, without changing the
        // selection or sending a click notification.
        if (message != WM_RBUTTONDOWN && (s.exStyle & LVS_EX_CHECKBOXES) != 0 && hit.iItem >= 0 &&
            hit.flags == LVHT_ONITEMSTATEICON)
        {
            ToggleCheck(h, s, hit.iItem);
            result = 0;
            return true;
        }
        // The high bit of GetKeyState means Ctrl is down. Only a left click toggles selection, and
        // a right click always selects plainly.
        const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        // A double-click keeps the selection its first click made.
        if (message != WM_LBUTTONDBLCLK)
            SelectRow(h, s, hit.iItem, control && message == WM_LBUTTONDOWN);
        const UINT code = message == WM_RBUTTONDOWN ? NM_RCLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK;
        Activate(h, code, hit.iItem, hit.iSubItem, at);
        result = 0;
        return true;
    }
    case WM_MOUSEMOVE:
    {
        // The hot item follows the mouse, and the list repaints only when a hot-tracking style
        // uses it.
        const int hot = HitTest(h, s, PointOf(lParam), false).iItem;
        if (hot != s.hot)
        {
            s.hot = hot;
            if ((s.exStyle & (LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT | LVS_EX_ONECLICKACTIVATE)) != 0)
                Wnd(h)->Invalidate();
        }
        result = 0;
        return true;
    }
    case WM_MOUSEWHEEL:
        // One notch of 120 scrolls 3 rows down. Turning away from the user scrolls up, and deltas
        // under 40 scroll nothing.
        ScrollRows(h, s, -static_cast<short>(HIWORD(static_cast<DWORD>(wParam))) / 40);
        result = 0;
        return true;
    case WM_VSCROLL:
    {
        // SB_TOP and SB_BOTTOM rely on ScrollRows clamping a whole-count step to the ends. Thumb
        // messages carry an absolute row that is turned into a step from the current top.
        const int page = std::max(1, CountPerPage(h, s));
        switch (LOWORD(static_cast<DWORD>(wParam)))
        {
        case SB_LINEUP: ScrollRows(h, s, -1); break;
        case SB_LINEDOWN: ScrollRows(h, s, 1); break;
        case SB_PAGEUP: ScrollRows(h, s, -page); break;
        case SB_PAGEDOWN: ScrollRows(h, s, page); break;
        case SB_TOP: ScrollRows(h, s, -ItemCount(h, s)); break;
        case SB_BOTTOM: ScrollRows(h, s, ItemCount(h, s)); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: ScrollRows(h, s, static_cast<int>(HIWORD(static_cast<DWORD>(wParam))) - s.top); break;
        default: break;
        }
        result = 0;
        return true;
    }
    case WM_HSCROLL:
    {
        // A page is the view's width, and a line is 16 pixels, the horizontal bar's single step.
        const int page = ViewRect(h, s).Width();
        switch (LOWORD(static_cast<DWORD>(wParam)))
        {
        case SB_LINELEFT: ScrollColumns(h, s, -16); break;
        case SB_LINERIGHT: ScrollColumns(h, s, 16); break;
        case SB_PAGELEFT: ScrollColumns(h, s, -page); break;
        case SB_PAGERIGHT: ScrollColumns(h, s, page); break;
        case SB_LEFT: ScrollColumns(h, s, -s.scrollX); break;
        case SB_RIGHT: ScrollColumns(h, s, HeaderTotalWidth(Header(s))); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            ScrollColumns(h, s, static_cast<int>(HIWORD(static_cast<DWORD>(wParam))) - s.scrollX);
            break;
        default: break;
        }
        result = 0;
        return true;
    }
    case WM_KEYDOWN:
    {
        NMLVKEYDOWN key{};
        key.wVKey = static_cast<WORD>(wParam);
        // The parent hears of every key before any navigation happens.
        velmo::ui::NotifyParent(h, LVN_KEYDOWN, &key.hdr);
        const int count = ItemCount(h, s);
        const int focused = FocusedRow(h, s);
        const int page = std::max(1, CountPerPage(h, s));
        // -2 marks a key that does not navigate. With no focused row (-1), both up and down arrows
        // go to row 0.
        int target = -2;
        switch (wParam)
        {
        case VK_UP: target = std::max(0, focused - 1); break;
        case VK_DOWN: target = std::min(count - 1, focused + 1); break;
        case VK_PRIOR: target = std::max(0, focused - page); break;
        case VK_NEXT: target = std::min(count - 1, focused + page); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        default: break;
        }
        // An empty list, where count - 1 is -1, moves nothing.
        if (target >= 0 && count > 0)
        {
            SelectRow(h, s, target, false);
            EnsureVisible(h, s, target);
        }
        result = 0;
        return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The list repaints because selection colours depend on focus. False lets the default
        // handling also run.
        velmo::ui::NotifyParent(h, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        Wnd(h)->Invalidate();
        return false;
    // Asks a dialog to pass the arrow keys to the list instead of using them to move between
    // controls.
    case WM_GETDLGCODE: result = DLGC_WANTARROWS; return true;
    default: break;
    }
    return false;
}
}  // namespace

bool ListProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Handles without list state go to the window's default handling.
    ListState* state = ListStateOf(h);
    if (state == nullptr)
        return false;
    ListState& s = *state;
    EnsureHeader(h, s);
    // A header that could not be made leaves the message unhandled.
    if (s.header == nullptr)
        return false;
    const bool handled = HandleListMessage(h, s, message, wParam, lParam, result);
    // The scroll bars are re-synced only if the handle still maps to the same state, since a
    // notification sent while handling may have destroyed the list.
    if (ChangesExtent(message) && ListStateOf(h) == state)
        SyncScrollBars(h, s);
    return handled;
}

bool ListWidget::event(QEvent* e)
{
    // Tips are handled only while the window's handle is still live.
    if (e->type() == QEvent::ToolTip && velmo::ui::LiveHandle(m_hWnd) != nullptr)
    {
        const auto* help = static_cast<QHelpEvent*>(e);
        const std::optional<CString> text = CutCellText(m_hWnd, state, CPoint(help->pos().x(), help->pos().y()));
        // A tip appears only for cut text. Any tip showing is hidden otherwise, and the event
        // counts as handled either way.
        if (text)
            QToolTip::showText(help->globalPos(), QString::fromUtf8(text->GetString()), this);
        else
            QToolTip::hideText();
        return true;
    }
    return CWndWidget::event(e);
}
}  // namespace velmo::listview
