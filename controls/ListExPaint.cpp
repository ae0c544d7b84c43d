// Painting of the extended list: the row painter of owner-drawn lists, the custom-draw answers
// and post-paint of other lists, the background with the sort column's tinted stripe, and the
// three drawing hooks.

#include <algorithm>
#include <cstring>
#include <optional>

#include "controls/ListExCore.h"
#include "controls/ListExGeometry.h"
#include "platform/gdi/Gdi.h"

namespace {
// Single line, vertically centred, cut with an ellipsis, with & drawn as is.
constexpr UINT kSubItemTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
// The states PostPaintCell needs: focus, selection, overlay and state image.
constexpr UINT kCellQueryStates = LVIS_FOCUSED | LVIS_SELECTED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

// Draws image `image` of `list` clipped to `size`, as every image of the list is drawn.
void DrawListImage(CDC* pDC, HIMAGELIST list, int image, CPoint at, CSize size, UINT style)
{
    // The drawn size clips the image from its top-left corner, and CLR_NONE leaves the background
    // undrawn.
    CImageList::FromHandle(list)->DrawIndirect(pDC, image, at, size, CPoint(0, 0), style, SRCCOPY, CLR_NONE,
                                               CLR_DEFAULT);
}

// The size of image `image`, or false when the list has no such image.
bool ImageSize(HIMAGELIST list, int image, CSize& size)
{
    IMAGEINFO info{};
    if (list == nullptr || image < 0 || !ImageList_GetImageInfo(list, image, &info))
        return false;
    size = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    return true;
}
}  // namespace

// ---- Reading an item for painting ----

LVITEM* CListExCore::FetchItem(int nItem, int nSubItem)
{
    // Returns a heap record the caller frees with ListExFreeCellRecord, or null when the control
    // cannot read the item.
    auto* item = new LVITEM{};
    item->mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item->iItem = nItem;
    item->iSubItem = nSubItem;
    item->stateMask = 0xFFFFFFFFu;
    // A 200-byte text fills the first 128-byte buffer (127 bytes and the terminator), so it is
    // read again into 256 bytes and returned. The buffer stops growing at 1 << 24 bytes.
    for (int size = 128;; size *= 2)
    {
        auto* buffer = new char[static_cast<std::size_t>(size)]();
        item->pszText = buffer;
        item->cchTextMax = size;
        if (Native(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)) == 0)
        {
            delete[] buffer;
            delete item;
            return nullptr;
        }
        // The control may answer with a text of its own instead of the buffer.
        if (item->pszText != buffer)
        {
            // A callback marker becomes an empty text.
            ListExCopyText(item->pszText != LPSTR_TEXTCALLBACK ? item->pszText : nullptr, buffer, size);
            item->pszText = buffer;
        }
        // A text that filled the buffer may have been cut: read again with twice the room.
        if (static_cast<int>(std::strlen(buffer)) < size - 1 || size >= (1 << 24))
            return item;
        delete[] buffer;
    }
}

int CListExCore::GetItemTextWidth(CDC* pDC, const LVITEM* pItem, int nMaxWidth)
{
    // Empty text or no room gives 0; otherwise the extent is capped at nMaxWidth.
    if (nMaxWidth < 1 || pItem->pszText == nullptr || pItem->pszText[0] == '\0')
        return 0;
    const int width = pDC->GetTextExtent(pItem->pszText, static_cast<int>(std::strlen(pItem->pszText))).cx;
    return width < nMaxWidth ? width : nMaxWidth;
}

// ---- The row painter of owner-drawn lists ----

void CListExCore::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int itemID = static_cast<int>(lpDrawItemStruct->itemID);
    // The column-0 record serves as that column's cell and supplies the state for every cell; it
    // is freed only after the loop.
    LVITEM* item = FetchItem(itemID, 0);
    if (item == nullptr)
    {
        // An item the control no longer holds paints as an empty row.
        dc->FillSolidRect(&lpDrawItemStruct->rcItem, BackColor());
        return;
    }
    const DWORD style = ListStyle();
    const bool selected = (item->state & LVIS_SELECTED) != 0;
    const bool listFocused = ListHasFocus();
    // Selection shows in the highlight colour only while the list has focus. Without focus,
    // LVS_SHOWSELALWAYS shows it in the button face colour.
    const bool highlighted = selected && listFocused;
    const bool shownSelected = selected && (style & LVS_SHOWSELALWAYS) != 0;
    const bool focusDrawn = (item->state & LVIS_FOCUSED) != 0 && listFocused;
    const bool fullRow = (m_dwExStyle & LVS_EX_FULLROWSELECT) != 0;
    const bool hot = itemID == m_nHotItem;
    // Text is underlined with two-click activation on a selected item, or with one-click
    // activation plus LVS_EX_UNDERLINEHOT on the hot item.
    const bool underlined = ((m_dwExStyle & LVS_EX_TWOCLICKACTIVATE) != 0 && selected) ||
                            ((m_dwExStyle & (LVS_EX_ONECLICKACTIVATE | LVS_EX_UNDERLINEHOT)) ==
                                 (LVS_EX_ONECLICKACTIVATE | LVS_EX_UNDERLINEHOT) &&
                             hot);
    const COLORREF textOnCell = underlined ? m_crHot : ::GetSysColor(COLOR_WINDOWTEXT);

    CRect bounds;
    m_pListCtrl->GetItemRect(itemID, &bounds, LVIR_BOUNDS);
    CRect label;
    GetSubItemRect(itemID, 0, LVIR_LABEL, &label);

    CRect focusRect = label;
    // With full-row selection, a row starting at 0, a leftmost column 100 wide and the label at
    // 20, the frame starts at 20. With the label at 150, it starts at 100.
    if (fullRow)
    {
        focusRect = bounds;
        if (CtrlIndexToCtrlOrder(0) == 0 || m_bLeftmostLabel)
        {
            // Held within the leftmost displayed column, measured from the row's left edge.
            const int leftmostWidth =
                static_cast<int>(Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(CtrlOrderToCtrlIndex(0))));
            focusRect.left = std::min(static_cast<int>(label.left), static_cast<int>(bounds.left) + leftmostWidth);
        }
    }

    COLORREF highlight = 0;
    CBrush highlightBrush;
    if (highlighted)
        highlight = hot ? m_crHot : ::GetSysColor(COLOR_HIGHLIGHT);
    else if (shownSelected)
        highlight = ::GetSysColor(COLOR_BTNFACE);
    if (highlighted || shownSelected)
        highlightBrush.CreateSolidBrush(highlight);

    CFont underlineFont;
    std::optional<CSelectGuard> underline;  // handed back before the focus frame
    if (underlined)
        if (CFont* font = m_pListCtrl->GetFont())
        {
            LOGFONT logFont{};
            font->GetLogFont(&logFont);
            logFont.lfUnderline = TRUE;
            if (underlineFont.CreateFontIndirect(&logFont))
                underline.emplace(*dc, underlineFont);
        }

    const int tinted = TintedCtrlColumn();
    const COLORREF background = BackColor();
    // Cells are laid side by side from the row's left edge in display order: widths 80 and 120
    // give [0, 80) and [80, 200).
    CRect cell(bounds.left, bounds.top, bounds.left, bounds.bottom);
    for (int position = 0;; ++position)
    {
        const int nSub = CtrlOrderToCtrlIndex(position);
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH;
        if (nSub < 0 || Native(LVM_GETCOLUMNA, static_cast<WPARAM>(nSub), reinterpret_cast<LPARAM>(&column)) == 0)
            break;
        // Column 0 reuses item. Other cells are fetched here and freed at the end of each pass,
        // and an unreadable one draws as empty text.
        LVITEM* sub = nSub == 0 ? item : FetchItem(itemID, nSub);
        LVITEM unreadable{};
        char empty[1] = {};
        if (sub == nullptr)
        {
            unreadable.iSubItem = nSub;
            unreadable.pszText = empty;
            sub = &unreadable;
        }
        const COLORREF cellColour = tinted >= 0 && tinted == nSub ? m_crSortColumn : background;
        CBrush cellBrush(cellColour);
        cell.left = cell.right;
        cell.right = cell.left + column.cx;
        // With m_bLeftmostLabel, the first displayed column carries the label whatever its control
        // index.
        const bool labelCell = m_bLeftmostLabel ? position == 0 : nSub == 0;

        CRect text = cell;
        // The label cell draws its text in the label rectangle, inset 2 on the left and 2 or 6 on
        // the right. Other cells are inset 6 on each side.
        if (labelCell)
        {
            text = label;
            text.left += 2;
            text.right -= nSub == 0 ? 2 : 6;
        }
        else
            text.DeflateRect(6, 0);
        if (!labelCell && !m_bLeftmostLabel && nSub >= 1 && (m_dwExStyle & LVS_EX_SUBITEMIMAGES) != 0 &&
            sub->iImage != 0)
        {
            CRect room;
            if (m_pListCtrl->GetSubItemRect(itemID, nSub, LVIR_ICON, room))
                text.left += room.Width();
        }
        const int textWidth = GetItemTextWidth(dc, sub, text.Width());

        bool painted = false;
        // Label-box painting covers a highlighted label cell, or a focused one without full-row
        // select. Under full-row select, a label in control column 0 that is not leftmost goes to
        // the whole-cell branch instead.
        if ((highlighted || shownSelected || (focusDrawn && !fullRow)) && labelCell &&
            !(fullRow && nSub == 0 && position != 0))
        {
            const int justify = (nSub == 0 ? m_nFirstColumnFormat : column.fmt) & LVCFMT_JUSTIFYMASK;
            const CRect box = ListExLabelBox(label, textWidth, fullRow ? LVCFMT_JUSTIFYMASK : justify);
            // Without full-row select, the focus frame shrinks to the label box.
            if (!fullRow)
                focusRect = box;
            if (highlighted || shownSelected)
            {
                // Only the box takes the highlight; the cell on either side of it keeps the cell
                // colour.
                dc->FillRect(&box, &highlightBrush);
                if (box.left > cell.left)
                    dc->FillRect(CRect(cell.left, cell.top, box.left, cell.bottom), &cellBrush);
                if (box.right < cell.right)
                    dc->FillRect(CRect(box.right, cell.top, cell.right, cell.bottom), &cellBrush);
                dc->SetBkColor(highlight);
                dc->SetTextColor(highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : textOnCell);
                painted = true;
            }
        }
        else if ((highlighted || shownSelected) && fullRow)
        {
            // With full-row select, a selected row's cells outside the label-box branch are
            // highlighted whole.
            dc->FillRect(&cell, &highlightBrush);
            dc->SetBkColor(highlight);
            dc->SetTextColor(highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : textOnCell);
            painted = true;
        }
        if (!painted)
        {
            // Unhighlighted cells take the background, or the tint for the sort column.
            dc->FillRect(&cell, &cellBrush);
            dc->SetBkColor(cellColour);
            dc->SetTextColor(textOnCell);
        }

        CRect area;
        // The state image is drawn in the label cell from the column-0 state.
        if (labelCell && GetStateIconRect(itemID, &area))
            DrawStateImage(dc, item, &area);
        // Icons go in the label cell. Other cells get one only when sub-item images are on, the
        // label is not forced leftmost, and the image is above 0.
        if ((labelCell || (!m_bLeftmostLabel && (m_dwExStyle & LVS_EX_SUBITEMIMAGES) != 0 && sub->iImage > 0)) &&
            GetSubItemRect(itemID, labelCell ? 0 : nSub, LVIR_ICON, &area))
        {
            NMLVDISPINFOA request{};
            LVITEM* description = sub;
            // An owner-data list keeps no rows, so its image is asked through OnGetDispInfo with a
            // request built here, which reaches the parent because no stored text answers it.
            if (labelCell && (style & LVS_OWNERDATA) != 0)
            {
                request.hdr.hwndFrom = m_pListCtrl->GetSafeHwnd();
                request.hdr.idFrom = static_cast<UINT_PTR>(m_pListCtrl->GetDlgCtrlID());
                request.hdr.code = LVN_GETDISPINFOA;
                request.item.mask = LVIF_IMAGE;
                request.item.iItem = itemID;
                OnGetDispInfo(&request.hdr);
                description = &request.item;
            }
            else if (labelCell)
            {
                // Otherwise the image comes from the row's stored column-0 cell, found through the
                // row address in item->lParam; no row means no icon.
                const auto found = m_rows.find(reinterpret_cast<const CListExItem*>(item->lParam));
                description = found != m_rows.end() && found->second->m_arrSubItems.GetSize() > 0
                                  ? found->second->m_arrSubItems[0]
                                  : nullptr;
            }
            if (description != nullptr)
            {
                // The row's state is lent for the draw, giving the overlay and blend, then zeroed,
                // so the description holds no state afterwards.
                description->state = item->state;
                description->stateMask = item->stateMask;
                DrawItemImage(dc, description, &area);
                description->state = 0;
                description->stateMask = 0;
            }
        }

        // The text hook sees the caller's column number on both the cell and the column.
        const int callerColumn = CtrlToColumnIndex(sub->iSubItem);
        sub->iSubItem = callerColumn;
        column.iSubItem = callerColumn;
        DrawSubItemText(dc, sub, &column, &text);
        if (nSub >= 1 && sub != &unreadable)
            ListExFreeCellRecord(sub);
    }

    underline.reset();
    ListExFreeCellRecord(item);
    // The focus frame is drawn last, so no cell paints over it.
    if (focusDrawn)
    {
        dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc->DrawFocusRect(&focusRect);
    }
}

// ---- The drawing hooks ----

void CListExCore::DrawHookImage(CDC* pDC, int nImageList, int nImage, const LVITEM* pItem, const CRect* pRect,
                                UINT nOverlay)
{
    CImageList* images = m_pListCtrl->GetImageList(nImageList);
    CSize size;
    if (nImage < 0 || images == nullptr || !ImageSize(images->GetSafeHandle(), nImage, size))
        return;
    // Selected images are blended at 50% only while the list has focus. A rectangle 16 wide with a
    // 20-pixel image draws 17 pixels of it.
    const UINT blend = (pItem->state & LVIS_SELECTED) != 0 && ListHasFocus() ? ILD_BLEND50 : ILD_NORMAL;
    // One pixel more than the rectangle's width and height.
    DrawListImage(pDC, images->GetSafeHandle(), nImage, pRect->TopLeft(),
                  CSize(std::min(static_cast<int>(pRect->right - pRect->left + 1), static_cast<int>(size.cx)),
                        std::min(static_cast<int>(pRect->bottom - pRect->top + 1), static_cast<int>(size.cy))),
                  blend | nOverlay);
}

void CListExCore::DrawItemImage(CDC* pDC, LVITEM* pItem, CRect* pRect)
{
    // Image 0 and negative indexes are never drawn.
    if (pItem->iImage >= 1)
        DrawHookImage(pDC, LVSIL_SMALL, pItem->iImage, pItem, pRect, pItem->state & LVIS_OVERLAYMASK);
}

void CListExCore::DrawStateImage(CDC* pDC, LVITEM* pItem, CRect* pRect)
{
    // The state image index sits in bits 12 to 15 and counts from 1, so state 0x2000 gives image
    // 1. A value of 0 gives -1, which draws nothing.
    const int image = static_cast<int>((pItem->state & LVIS_STATEIMAGEMASK) >> 12) - 1;
    DrawHookImage(pDC, LVSIL_STATE, image, pItem, pRect, 0);
}

void CListExCore::DrawSubItemText(CDC* pDC, LVITEM* pItem, LVCOLUMN* pColumn, CRect* pRect)
{
    // Empty text or a rectangle with no width draws nothing, and centre wins over right when both
    // flags are set.
    if (pItem->pszText == nullptr || pItem->pszText[0] == '\0' || pRect->right - pRect->left <= 0)
        return;
    UINT align = DT_LEFT;
    if ((pColumn->fmt & LVCFMT_CENTER) != 0)
        align = DT_CENTER;
    else if ((pColumn->fmt & LVCFMT_RIGHT) != 0)
        align = DT_RIGHT;
    pDC->DrawText(pItem->pszText, -1, pRect, align | kSubItemTextFormat);
}

// ---- Custom draw of lists the control paints ----

void CListExCore::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    LRESULT answer = CDRF_DODEFAULT;
    // Prepaint asks for item notices, and item prepaint asks for sub-item notices. Each sub-item
    // sets its own background, and post-paint is asked for the tinted column, column 0 and, with
    // sub-item images, every column.
    switch (draw->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT: answer = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT: answer = CDRF_NOTIFYSUBITEMDRAW; break;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
    {
        const int tinted = TintedCtrlColumn();
        // draw->iSubItem is the control's sub-item index here.
        if (tinted >= 0 && tinted == draw->iSubItem)
        {
            draw->clrTextBk = m_crSortColumn;
            // CDRF_NEWFONT makes the control use the changed background colour.
            answer = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        else
            draw->clrTextBk = m_pListCtrl->GetBkColor();
        if (draw->iSubItem == 0 || (m_dwExStyle & LVS_EX_SUBITEMIMAGES) != 0)
            answer |= CDRF_NOTIFYPOSTPAINT;
        break;
    }
    case CDDS_SUBITEM | CDDS_ITEMPOSTPAINT: PostPaintCell(*draw); break;
    default: break;
    }
    if (pResult != nullptr)
        *pResult = answer;
}

void CListExCore::PostPaintCell(const NMLVCUSTOMDRAW& draw)
{
    const int item = static_cast<int>(draw.nmcd.dwItemSpec);
    const int ctrlColumn = draw.iSubItem;
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    CRect heading;
    if (header == nullptr || !header->GetItemRect(ctrlColumn, &heading))
        return;
    const int width = heading.Width();
    const int scroll = m_pListCtrl->GetScrollPos(SB_HORZ);
    // Header rectangles are in header coordinates, and subtracting the horizontal scroll gives
    // list client x. A column at 300 scrolled by 120 starts at 180.
    const int left = heading.left - scroll;
    const int right = heading.right - scroll;
    // Only the column at header x 0 counts as leftmost, and selection colours are not painted
    // there.
    const bool leftmost = heading.left == 0;
    const bool focused = ListHasFocus();
    CDC* dc = CDC::FromHandle(draw.nmcd.hdc);

    CRect icon;
    if (!m_pListCtrl->GetSubItemRect(item, ctrlColumn, LVIR_ICON, icon))
        return;
    // Sub-item icon areas are widened by the margin, but never past the column's right edge.
    if (ctrlColumn > 0)
        icon.right += m_nStateIconMargin;
    icon.right = std::min(static_cast<int>(icon.right), right);

    // The cell's own state and image, asked in the caller's numbering.
    LVITEM query{};
    query.mask = LVIF_IMAGE | LVIF_STATE;
    query.iItem = item;
    query.iSubItem = CtrlToColumnIndex(ctrlColumn);
    query.stateMask = kCellQueryStates;
    if (!m_pListCtrl->SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query)))
        return;
    const bool selected = (query.state & LVIS_SELECTED) != 0;
    const bool fullRow = (m_dwExStyle & LVS_EX_FULLROWSELECT) != 0;
    const int tinted = TintedCtrlColumn();

    // Fill order: focused full-row selection (the hot colour for the hot item when hot tracking is
    // on), then unfocused selection under LVS_SHOWSELALWAYS, then the sort tint, else the
    // background.
    COLORREF fill = BackColor();
    if (!leftmost && fullRow && selected && focused)
        fill = (m_dwExStyle & kListExHotTrackingStyles) != 0 && m_pListCtrl->GetHotItem() == item
                   ? m_crHot
                   : ::GetSysColor(COLOR_HIGHLIGHT);
    else if (!leftmost && fullRow && selected && (ListStyle() & LVS_SHOWSELALWAYS) != 0)
        fill = ::GetSysColor(COLOR_BTNFACE);
    else if (tinted >= 0 && tinted == ctrlColumn)
        fill = m_crSortColumn;
    CBrush brush(fill);
    CSelectGuard fillBrush(*dc, brush);

    // For column 0 or a cell with an image, repaints the band from the column's left edge to the
    // icon's far edge before the images go on top.
    if (ctrlColumn == 0 || ((m_dwExStyle & LVS_EX_SUBITEMIMAGES) != 0 && query.iImage > 0))
        dc->PatBlt(left, icon.top, std::max(icon.left, icon.right) - left, icon.Height(), PATCOPY);

    const UINT blend = selected && focused ? ILD_BLEND50 : ILD_NORMAL;
    CRect stateRect;
    CSize size;
    const int stateImage = static_cast<int>((query.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
    CImageList* states = m_pListCtrl->GetImageList(LVSIL_STATE);
    // The state image is drawn only in control column 0, and only when the column is wider than
    // the margin.
    if (ctrlColumn == 0 && width > m_nStateIconMargin && states != nullptr && stateImage >= 0 &&
        ImageSize(states->GetSafeHandle(), stateImage, size) && GetStateIconRect(item, &stateRect))
        DrawListImage(dc, states->GetSafeHandle(), stateImage, stateRect.TopLeft(),
                      CSize(std::min(static_cast<int>(stateRect.Width()), static_cast<int>(size.cx)),
                            std::min(static_cast<int>(stateRect.Height()), static_cast<int>(size.cy))),
                      blend);

    CImageList* images = m_pListCtrl->GetImageList(LVSIL_SMALL);
    CRect imageRect;
    if (((ctrlColumn == 0 && width > m_nStateIconMargin) ||
         ((m_dwExStyle & LVS_EX_SUBITEMIMAGES) != 0 && ctrlColumn > 0 && width > 0)) &&
        images != nullptr && query.iImage > 0 && ImageSize(images->GetSafeHandle(), query.iImage, size) &&
        m_pListCtrl->GetSubItemRect(item, ctrlColumn, LVIR_ICON, imageRect))
    {
        // A column 50 wide with the image 40 from its left edge draws at most 10 pixels of the
        // image; at 50 or more, nothing is drawn.
        const int offset = imageRect.left - left;
        if (width > offset)
            DrawListImage(dc, images->GetSafeHandle(), query.iImage, imageRect.TopLeft(),
                          CSize(std::min(width - offset, static_cast<int>(size.cx)),
                                std::min(static_cast<int>(imageRect.Height()), static_cast<int>(size.cy))),
                          blend | (query.state & LVIS_OVERLAYMASK));
    }
}

// ---- The background ----

BOOL CListExCore::OnEraseBkgnd(CDC* pDC)
{
    const int tinted = TintedCtrlColumn();
    CHeaderCtrl* header = m_pListCtrl->GetHeaderCtrl();
    CRect heading;
    // Without a tinted column or its header rectangle, erasing is left to Default().
    if (pDC == nullptr || tinted < 0 || header == nullptr || !header->GetItemRect(tinted, &heading))
        return Default() != 0;
    const int scroll = m_pListCtrl->GetScrollPos(SB_HORZ);
    const int left = heading.left - scroll;
    const int right = heading.right - scroll;
    CRect clip;
    pDC->GetClipBox(&clip);
    // A stripe wholly outside the clip box needs no special erase.
    if (left >= clip.right || right <= clip.left)
        return Default() != 0;
    CBrush background(BackColor());
    CBrush tint(m_crSortColumn);
    CSaveDC keep(*pDC);
    pDC->SelectObject(&background);
    // With clip [0, 500) and stripe [180, 260), the background fills [0, 180) and [260, 500), and
    // the tint fills [180, 260).
    if (left > clip.left)
        pDC->PatBlt(clip.left, clip.top, left - clip.left, clip.Height(), PATCOPY);
    if (right < clip.right)
        pDC->PatBlt(right, clip.top, clip.right - right, clip.Height(), PATCOPY);
    pDC->SelectObject(&tint);
    const int from = std::max(left, static_cast<int>(clip.left));
    const int to = std::min(right, static_cast<int>(clip.right));
    pDC->PatBlt(from, clip.top, to - from, clip.Height(), PATCOPY);
    // TRUE tells the system the background is erased.
    return TRUE;
}
