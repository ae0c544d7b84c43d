// The header control: column headings in a display order, resizable by their dividers,
// clickable, and reordered by dragging (HDS_DRAGDROP). Notifies its parent (the list).

#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/listview/ListInternal.h"
#include "platform/ui/PaintDC.h"

namespace velmo::listview {
namespace {
// A press within 4 pixels of a divider's x grabs the divider rather than the item.
constexpr int kDividerSlop = 4;  // pixels either side of a divider that grab it
constexpr int kDragStart = 5;    // pixels a press must move before it drags

int CountOf(const HeaderState& s)
{
    return static_cast<int>(s.items.size());
}

// Packs item, button and record into an NMHEADERA and passes its hdr to NotifyParent, returning
// the parent's reply. Callers treat a nonzero reply as refusal for HDN_ITEMCHANGINGA,
// HDN_BEGINTRACKA, HDN_BEGINDRAG and HDN_ENDDRAG.
LRESULT NotifyHeader(HWND h, UINT code, int item, HDITEMA* record = nullptr, int button = 0)
{
    NMHEADERA nm{};
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = record;
    return velmo::ui::NotifyParent(h, code, &nm.hdr);
}

void CopyText(const CString& text, LPSTR buffer, int size)
{
    // A null buffer, a non-positive size or the callback marker leaves the buffer untouched.
    if (buffer == nullptr || size <= 0 || buffer == LPSTR_TEXTCALLBACK)
        return;
    // Copies at most size − 1 characters and always terminates: "Name" into a buffer of size 3
    // gives "Na".
    const int copied = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
}

// Applies only the fields named in from.mask, with HDI_ORDER last through MoveToOrder. A negative
// width becomes 0, and a null or callback text pointer stores empty text.
bool SetItemFields(HeaderState& s, int index, const HDITEMA& from)
{
    if (index < 0 || index >= CountOf(s))
        return false;
    HeaderItem& item = s.items[static_cast<size_t>(index)];
    if ((from.mask & HDI_WIDTH) != 0)
        item.cx = std::max(0, from.cxy);
    if ((from.mask & HDI_TEXT) != 0)
        item.text = from.pszText != nullptr && from.pszText != LPSTR_TEXTCALLBACK ? CString(from.pszText) : CString();
    if ((from.mask & HDI_FORMAT) != 0)
        item.fmt = from.fmt;
    if ((from.mask & HDI_LPARAM) != 0)
        item.lParam = from.lParam;
    if ((from.mask & HDI_IMAGE) != 0)
        item.image = from.iImage;
    if ((from.mask & HDI_ORDER) != 0)
        MoveToOrder(s, index, from.iOrder);
    return true;
}
}  // namespace

// s.order lists item indices in display order. The index is taken out first, then reinserted at
// order clamped to the shortened list. With {2,0,1}, moving index 2 to order 5 gives {0,1} and
// then {0,1,2}.
void MoveToOrder(HeaderState& s, int index, int order)
{
    auto& o = s.order;
    auto it = std::find(o.begin(), o.end(), index);
    if (it == o.end())
        return;
    o.erase(it);
    const int at = std::clamp(order, 0, static_cast<int>(o.size()));
    o.insert(o.begin() + at, index);
}

// Gives the display position of index, or −1 when s.order does not contain it.
int OrderOf(const HeaderState& s, int index)
{
    auto it = std::find(s.order.begin(), s.order.end(), index);
    return it == s.order.end() ? -1 : static_cast<int>(it - s.order.begin());
}

// Items are laid left to right in display order from x = 0, each cx wide. With widths 50 and 80
// for indices 0 and 1 and order {1,0}, index 0 spans 80 to 130. An index not in the order gives an
// empty rectangle.
CRect HeaderItemRect(const HeaderState& s, int index, int height)
{
    int x = 0;
    for (int i : s.order)
    {
        const int cx = s.items[static_cast<size_t>(i)].cx;
        if (i == index)
            return CRect(x, 0, x + cx, height);
        x += cx;
    }
    return CRect(0, 0, 0, 0);
}

// The sum does not depend on display order, so it runs over s.items directly.
int HeaderTotalWidth(const HeaderState& s)
{
    int total = 0;
    for (const HeaderItem& item : s.items)
        total += item.cx;
    return total;
}

namespace {
HDHITTESTINFO HitTestHeader(const HeaderState& s, CPoint point, int height)
{
    HDHITTESTINFO info{};
    info.pt = point;
    info.flags = HHT_NOWHERE;
    info.iItem = -1;
    // Dividers first: the right edge of each item, in display order.
    for (int i : s.order)
    {
        const CRect rect = HeaderItemRect(s, i, height);
        if (point.y >= 0 && point.y < height && std::abs(point.x - rect.right) <= kDividerSlop)
        {
            info.flags = HHT_ONDIVIDER;
            info.iItem = i;
        }
    }
    // Item bodies are tested only when no divider is near the point.
    if (info.iItem >= 0)
        return info;
    for (int i : s.order)
        if (HeaderItemRect(s, i, height).PtInRect(point))
        {
            info.flags = HHT_ONHEADER;
            info.iItem = i;
        }
    return info;
}

void PaintHeader(HWND h, HeaderState& s)
{
    CWnd* wnd = CWnd::FromHandle(h);
    CPaintDC dc(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    // The whole client area is filled here because WM_ERASEBKGND is answered without erasing.
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CFont* oldFont = dc.SelectObject(ListFont(h));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    for (int i : s.order)
    {
        const HeaderItem& item = s.items[static_cast<size_t>(i)];
        CRect rect = HeaderItemRect(s, i, client.Height());
        // A pressed item is drawn sunken by swapping the highlight and shadow colours. Once a drag
        // has begun, it is drawn raised again.
        if (i == s.pressed && !s.dragging)
            dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        else
            dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        // Content is inset 6 pixels at the sides and 1 at top and bottom. The image and the sort
        // arrow then narrow the text rectangle further.
        rect.DeflateRect(6, 1);
        // The image is drawn only when its index lies within the image list. The text then gives
        // up the icon width plus 2 pixels on that side.
        if ((item.fmt & HDF_IMAGE) != 0 && ImageList_GetImageCount(s.images) > item.image && item.image >= 0)
        {
            int cx = 0;
            int cy = 0;
            ImageList_GetIconSize(s.images, &cx, &cy);
            const int x = (item.fmt & HDF_BITMAP_ON_RIGHT) != 0 ? rect.right - cx : rect.left;
            ImageList_Draw(s.images, item.image, dc.m_hDC, x, rect.top + (rect.Height() - cy) / 2, ILD_TRANSPARENT);
            if ((item.fmt & HDF_BITMAP_ON_RIGHT) != 0)
                rect.right -= cx + 2;
            else
                rect.left += cx + 2;
        }
        if ((item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0)
        {
            // A small triangle at the right: up for ascending, down for descending.
            const bool up = (item.fmt & HDF_SORTUP) != 0;
            const int cx = rect.right - 8;
            const int cy = rect.top + rect.Height() / 2;
            // Draws four rows of 1, 3, 5 and 7 pixels centred on rect.right − 8. Ascending puts
            // the 1-pixel tip at cy − 2 and the base at cy + 1; descending mirrors this with the
            // tip at cy + 1. The text then loses 14 pixels on the right.
            for (int row = 0; row < 4; ++row)
            {
                const int y = up ? cy - 2 + row : cy + 1 - row;
                dc.FillSolidRect(cx - row, y, 2 * row + 1, 1, ::GetSysColor(COLOR_BTNSHADOW));
            }
            rect.right -= 14;
        }
        UINT align = DT_LEFT;
        if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            align = DT_RIGHT;
        else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            align = DT_CENTER;
        dc.DrawText(item.text, &rect, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    dc.SelectObject(oldFont);
}

CPoint PointOf(LPARAM lParam)
{
    // Each 16-bit half is cast through short, so positions left of or above the header, such as
    // during a captured drag, come out negative.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// The display position a dragged item dropped at x takes.
int DropOrder(const HeaderState& s, int x, int height)
{
    // Returns the first display position whose item's midpoint lies right of x. Past every
    // midpoint it gives the last position. With three items 100 wide, x = 160 passes midpoints 50
    // and 150 and returns 2, and x = 400 also returns 2.
    int position = 0;
    for (int i : s.order)
    {
        const CRect rect = HeaderItemRect(s, i, height);
        if (x < rect.left + rect.Width() / 2)
            return position;
        ++position;
    }
    return std::max(0, position - 1);
}
}  // namespace

// Returns true when the message was handled and result set; false leaves the message to the
// caller, as does a window without HeaderState. The client height and wParam as an index are taken
// once for all cases.
bool HeaderProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HeaderState* state = HeaderStateOf(h);
    if (state == nullptr)
        return false;
    HeaderState& s = *state;
    CWnd* wnd = CWnd::FromHandle(h);
    CRect client;
    wnd->GetClientRect(&client);
    const int height = client.Height();
    const int index = static_cast<int>(wParam);
    switch (message)
    {
    case HDM_GETITEMCOUNT: result = CountOf(s); return true;
    case HDM_INSERTITEMA:
    {
        auto* from = reinterpret_cast<HDITEMA*>(lParam);
        if (from == nullptr)
        {
            result = -1;
            return true;
        }
        // The insert position is clamped to 0 through the count. Existing indices at or after it
        // shift up by one. The new index is appended to the display order, then moved by the
        // HDI_ORDER that SetItemFields applies; when the caller gives none, that is its own index.
        const int at = std::clamp(index, 0, CountOf(s));
        s.items.insert(s.items.begin() + at, HeaderItem{});
        for (int& i : s.order)
            if (i >= at)
                ++i;
        s.order.push_back(at);
        HDITEMA fields = *from;
        if ((fields.mask & HDI_ORDER) == 0)
        {
            fields.mask |= HDI_ORDER;
            fields.iOrder = at;
        }
        SetItemFields(s, at, fields);
        wnd->Invalidate();
        result = at;
        return true;
    }
    case HDM_DELETEITEM:
        if (index < 0 || index >= CountOf(s))
        {
            result = FALSE;
            return true;
        }
        // Every higher index moves down by one, so s.order keeps naming valid positions in
        // s.items.
        s.items.erase(s.items.begin() + index);
        s.order.erase(std::find(s.order.begin(), s.order.end(), index));
        for (int& i : s.order)
            if (i > index)
                --i;
        wnd->Invalidate();
        result = TRUE;
        return true;
    case HDM_GETITEMA:
    {
        auto* to = reinterpret_cast<HDITEMA*>(lParam);
        if (to == nullptr || index < 0 || index >= CountOf(s))
        {
            result = FALSE;
            return true;
        }
        const HeaderItem& item = s.items[static_cast<size_t>(index)];
        // Only the fields requested in to->mask are filled; the order is computed from s.order
        // rather than stored.
        if ((to->mask & HDI_WIDTH) != 0)
            to->cxy = item.cx;
        if ((to->mask & HDI_TEXT) != 0)
            CopyText(item.text, to->pszText, to->cchTextMax);
        if ((to->mask & HDI_FORMAT) != 0)
            to->fmt = item.fmt;
        if ((to->mask & HDI_LPARAM) != 0)
            to->lParam = item.lParam;
        if ((to->mask & HDI_IMAGE) != 0)
            to->iImage = item.image;
        if ((to->mask & HDI_ORDER) != 0)
            to->iOrder = OrderOf(s, index);
        result = TRUE;
        return true;
    }
    case HDM_SETITEMA:
    {
        auto* from = reinterpret_cast<HDITEMA*>(lParam);
        if (from == nullptr || index < 0 || index >= CountOf(s))
        {
            result = FALSE;
            return true;
        }
        HDITEMA changing = *from;
        // The parent sees a copy of the request and can refuse it with a nonzero reply, which
        // leaves the item unchanged. HDN_ITEMCHANGEDA is sent only after the change is made.
        if (NotifyHeader(h, HDN_ITEMCHANGINGA, index, &changing) != 0)
        {
            result = FALSE;
            return true;
        }
        SetItemFields(s, index, *from);
        HDITEMA changed = *from;
        NotifyHeader(h, HDN_ITEMCHANGEDA, index, &changed);
        wnd->Invalidate();
        result = TRUE;
        return true;
    }
    case HDM_GETITEMRECT:
        if (lParam == 0 || index < 0 || index >= CountOf(s))
        {
            result = FALSE;
            return true;
        }
        *reinterpret_cast<RECT*>(lParam) = HeaderItemRect(s, index, height);
        result = TRUE;
        return true;
    case HDM_SETIMAGELIST:
        // The previous image list becomes the result, and the new one is used from the next
        // repaint.
        result = reinterpret_cast<LRESULT>(s.images);
        s.images = reinterpret_cast<HIMAGELIST>(lParam);
        wnd->Invalidate();
        return true;
    case HDM_GETIMAGELIST: result = reinterpret_cast<LRESULT>(s.images); return true;
    case HDM_ORDERTOINDEX:
        // A position out of range is returned unchanged instead of an index.
        result = index >= 0 && index < CountOf(s) ? s.order[static_cast<size_t>(index)] : index;
        return true;
    case HDM_GETORDERARRAY:
    {
        auto* to = reinterpret_cast<int*>(lParam);
        // wParam must equal the item count exactly, because that many entries are written to the
        // caller's array.
        if (to == nullptr || index != CountOf(s))
        {
            result = FALSE;
            return true;
        }
        std::copy(s.order.begin(), s.order.end(), to);
        result = TRUE;
        return true;
    }
    case HDM_SETORDERARRAY:
    {
        const auto* from = reinterpret_cast<const int*>(lParam);
        if (from == nullptr || index != CountOf(s))
        {
            result = FALSE;
            return true;
        }
        // The array is accepted only as a permutation of 0 through count − 1, so sorting it must
        // give 0, 1, 2 and so on. {0,2,2} sorts to itself and fails at position 1.
        std::vector<int> order(from, from + index);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < index; ++i)
            if (sorted[static_cast<size_t>(i)] != i)
            {
                result = FALSE;
                return true;
            }
        s.order = order;
        wnd->Invalidate();
        result = TRUE;
        return true;
    }
    case HDM_HITTEST:
    {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (info == nullptr)
        {
            result = -1;
            return true;
        }
        *info = HitTestHeader(s, info->pt, height);
        result = info->iItem;
        return true;
    }
    case WM_PAINT:
        PaintHeader(h, s);
        result = 0;
        return true;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_LBUTTONDOWN:
    {
        const HDHITTESTINFO hit = HitTestHeader(s, PointOf(lParam), height);
        // A press outside every item falls through as unhandled.
        if (hit.iItem < 0)
            break;
        // Capture keeps moves and the release coming to this window outside the header, which
        // tracking and dragging depend on.
        wnd->SetCapture();
        s.pressAt = PointOf(lParam);
        // On a divider, tracking starts only if the parent accepts HDN_BEGINTRACKA. Elsewhere the
        // item becomes pressed and is painted sunken.
        if (hit.flags == HHT_ONDIVIDER)
        {
            HDITEMA item{HDI_WIDTH, s.items[static_cast<size_t>(hit.iItem)].cx, nullptr, nullptr, 0, 0, 0, 0, 0};
            if (NotifyHeader(h, HDN_BEGINTRACKA, hit.iItem, &item) == 0)
                s.tracking = hit.iItem;
        }
        else
            s.pressed = hit.iItem;
        wnd->Invalidate();
        result = 0;
        return true;
    }
    case WM_MOUSEMOVE:
    {
        const CPoint point = PointOf(lParam);
        if (s.tracking >= 0)
        {
            const CRect rect = HeaderItemRect(s, s.tracking, height);
            // The width follows the cursor from the item's left edge and never drops below 0. Each
            // move sends HDN_TRACKA with the new width.
            s.items[static_cast<size_t>(s.tracking)].cx = std::max(0, point.x - rect.left);
            HDITEMA item{HDI_WIDTH, s.items[static_cast<size_t>(s.tracking)].cx, nullptr, nullptr, 0, 0, 0, 0, 0};
            NotifyHeader(h, HDN_TRACKA, s.tracking, &item);
            wnd->Invalidate();
        }
        else if (s.pressed >= 0 && (wnd->GetStyle() & HDS_DRAGDROP) != 0 &&
                 std::abs(point.x - s.pressAt.x) >= kDragStart && !s.dragging)
        {
            // A drag starts only with HDS_DRAGDROP, after a horizontal move of kDragStart pixels
            // from the press, and only if the parent accepts HDN_BEGINDRAG.
            HDITEMA item{HDI_ORDER, 0, nullptr, nullptr, 0, 0, 0, 0, OrderOf(s, s.pressed)};
            s.dragging = NotifyHeader(h, HDN_BEGINDRAG, s.pressed, &item) == 0;
        }
        result = 0;
        return true;
    }
    case WM_LBUTTONUP:
    {
        const CPoint point = PointOf(lParam);
        ReleaseCapture();
        if (s.tracking >= 0)
        {
            // The track ends with HDN_ENDTRACKA and then HDN_ITEMCHANGEDA, both carrying the final
            // width.
            const int tracked = s.tracking;
            s.tracking = -1;
            HDITEMA item{HDI_WIDTH, s.items[static_cast<size_t>(tracked)].cx, nullptr, nullptr, 0, 0, 0, 0, 0};
            NotifyHeader(h, HDN_ENDTRACKA, tracked, &item);
            HDITEMA changed = item;
            NotifyHeader(h, HDN_ITEMCHANGEDA, tracked, &changed);
        }
        else if (s.pressed >= 0)
        {
            // pressed is cleared first. Without a drag, the click is reported only when the
            // release still lies inside the pressed item's rectangle.
            const int pressed = s.pressed;
            s.pressed = -1;
            if (s.dragging)
            {
                s.dragging = false;
                // The drop position goes to the parent in iOrder and is applied with MoveToOrder
                // only on a zero reply.
                HDITEMA item{HDI_ORDER, 0, nullptr, nullptr, 0, 0, 0, 0, DropOrder(s, point.x, height)};
                // The parent answers FALSE to let the header move the item.
                if (NotifyHeader(h, HDN_ENDDRAG, pressed, &item) == 0)
                    MoveToOrder(s, pressed, item.iOrder);
            }
            else if (HeaderItemRect(s, pressed, height).PtInRect(point))
                NotifyHeader(h, HDN_ITEMCLICKA, pressed);
        }
        wnd->Invalidate();
        result = 0;
        return true;
    }
    case WM_LBUTTONDBLCLK:
    {
        // A double click on a divider and one on an item body send different notifications;
        // elsewhere nothing is sent.
        const HDHITTESTINFO hit = HitTestHeader(s, PointOf(lParam), height);
        if (hit.iItem >= 0)
            NotifyHeader(h, hit.flags == HHT_ONDIVIDER ? HDN_DIVIDERDBLCLICKA : HDN_ITEMDBLCLICKA, hit.iItem);
        result = 0;
        return true;
    }
    default: break;
    }
    return false;
}
}  // namespace velmo::listview
