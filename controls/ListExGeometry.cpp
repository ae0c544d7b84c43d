// Cell geometry of the extended list: the control knows nothing of the label kept in the
// leftmost displayed column and reports the whole row for column 0, so the core computes the
// cells' areas itself.

#include "controls/ListExGeometry.h"

#include <algorithm>

#include "controls/ListExCore.h"

// Left alignment boxes the text plus 8 pixels from the label's left edge, and right alignment does
// the same from its right edge. Centre alignment centres the text plus 12. For example, a label
// 100..200 with a text width of 40 gives a box of 124..176. Any other alignment keeps the whole
// label, and the box is then cut to the label's edges.
CRect ListExLabelBox(const CRect& label, int textWidth, int alignment)
{
    CRect box = label;
    switch (alignment)
    {
    case kListExAlignLeft: box.right = box.left + textWidth + 8; break;
    case kListExAlignRight: box.left = box.right - textWidth - 8; break;
    case kListExAlignCenter:
        box.left = label.left + (label.Width() - (textWidth + 12)) / 2;
        box.right = box.left + textWidth + 12;
        break;
    default: break;
    }
    box.left = std::max(box.left, label.left);
    box.right = std::min(box.right, label.right);
    return box;
}

int ListExStateIconMargin(int freeWidth, int imageWidth)
{
    // The margin is what remains after the image, capped at 4. With a free width of 20 and a
    // 16-pixel image the result is 4; with 18 it is 2; with 10 it is 0.
    const int d = freeWidth - imageWidth;
    return d < 0 ? 0 : std::min(d, 4);
}

CRect ListExStateIconRect(const CRect& cell, const CRect& icon, int margin)
{
    CRect result = cell;
    // With a non-empty icon the state image stops one pixel short of it; with an empty one it runs
    // up to icon.left.
    result.right = icon.Width() > 0 ? icon.left - 1 : icon.left;
    result.left += margin;
    if (result.right >= cell.right)
        result.right = cell.right - 1;
    return result;
}

CRect ListExLeftmostIconRect(const CRect& leftmostCell, const CRect& column0Cell, const CRect& icon, int leftmostWidth)
{
    CRect result = leftmostCell;
    // dx is the icon's offset inside column 0's cell, and the icon keeps that offset in the
    // leftmost cell.
    const int dx = icon.left - column0Cell.left;
    result.left += dx;
    result.right = result.left + icon.Width();
    // When the icon plus its offset reaches the column width, it is cut to end one pixel before
    // the leftmost cell's edge. For example, with width 18 and an icon 102..118 in a cell starting
    // at 100, dx is 2 and the result is 2..17.
    if (result.Width() + dx >= leftmostWidth)
        result.right = result.left - dx + leftmostWidth - 1;
    return result;
}

BOOL CListExCore::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect* pRect)
{
    if (pRect == nullptr)
        return FALSE;
    // Column 0 counts as moved when the native column 0 is not displayed first; nSubItem is a
    // control index throughout.
    const int position = CtrlIndexToCtrlOrder(0);
    const bool moved = position >= 1;
    switch (nArea)
    {
    case LVIR_BOUNDS:
    {
        if (!m_pListCtrl->GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, *pRect))
            return FALSE;
        if (nSubItem != 0)
            return TRUE;
        // The control answers the whole row for column 0: cut it to the cell.
        CRect label;
        if (!m_pListCtrl->GetSubItemRect(nItem, 0, LVIR_LABEL, label))
            return FALSE;
        pRect->right = label.right;
        if (moved)
        {
            CRect previous;
            if (!m_pListCtrl->GetSubItemRect(nItem, CtrlOrderToCtrlIndex(position - 1), LVIR_BOUNDS, previous))
                return FALSE;
            // A moved column 0 starts where the column displayed just before it ends.
            pRect->left = previous.right;
        }
        return TRUE;
    }
    case LVIR_ICON:
    {
        CRect icon;
        CRect cell;
        if (!m_pListCtrl->GetSubItemRect(nItem, nSubItem, LVIR_ICON, icon) ||
            !GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, &cell))
            return FALSE;
        // With the label kept leftmost and column 0 moved, the item icon is drawn in the leftmost
        // displayed cell instead of column 0's own cell.
        if (m_bLeftmostLabel && nSubItem == 0 && moved)
        {
            const int first = CtrlOrderToCtrlIndex(0);
            CRect leftmost;
            if (!GetSubItemRect(nItem, first, LVIR_BOUNDS, &leftmost))
                return FALSE;
            const int width = static_cast<int>(Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(first)));
            *pRect = ListExLeftmostIconRect(leftmost, cell, icon, width);
            return TRUE;
        }
        // Without the leftmost label, every non-negative column answers the native icon rectangle,
        // clipped to the cell. With it, only column 0 does, and the other columns fail.
        if ((m_bLeftmostLabel && nSubItem == 0) || (!m_bLeftmostLabel && nSubItem >= 0))
        {
            *pRect = icon;
            pRect->right = std::min(pRect->right, cell.right);
            return TRUE;
        }
        return FALSE;
    }
    case LVIR_LABEL:
    {
        // The label is always column 0's, whatever nSubItem asks for.
        CRect label;
        CRect cell0;
        if (!m_pListCtrl->GetSubItemRect(nItem, 0, LVIR_LABEL, label) || !GetSubItemRect(nItem, 0, LVIR_BOUNDS, &cell0))
            return FALSE;
        if (moved && m_bLeftmostLabel)
        {
            if (!GetSubItemRect(nItem, CtrlOrderToCtrlIndex(0), LVIR_BOUNDS, pRect))
                return FALSE;
            // Keeps the label's inset from column 0's cell edge, applied to the leftmost cell.
            pRect->left += label.left - cell0.left;
            return TRUE;
        }
        *pRect = label;
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CListExCore::GetStateIconRect(int nItem, CRect* pRect)
{
    if (pRect == nullptr)
        return FALSE;
    CRect cell;
    CRect icon;
    // The state image sits in the cell that carries the label, and it ends before the item icon as
    // GetSubItemRect places it.
    const int labelColumn = m_bLeftmostLabel ? CtrlOrderToCtrlIndex(0) : 0;
    if (!GetSubItemRect(nItem, labelColumn, LVIR_BOUNDS, &cell) || !GetSubItemRect(nItem, 0, LVIR_ICON, &icon))
        return FALSE;
    // The flag is not cleared in these files, so later calls reuse the first measured margin. A
    // missing state image list or image leaves the margin at 4.
    if (!m_bStateIconMarginSet)
    {
        // Measured once, from the first state image, on the first call.
        const int freeWidth = (icon.Width() > 0 ? icon.left - 1 : icon.left) - cell.left;
        m_nStateIconMargin = 4;
        IMAGEINFO info{};
        if (CImageList* states = m_pListCtrl->GetImageList(LVSIL_STATE);
            states != nullptr && states->GetImageInfo(0, &info))
            m_nStateIconMargin = ListExStateIconMargin(freeWidth, info.rcImage.right - info.rcImage.left);
        m_bStateIconMarginSet = true;
    }
    *pRect = ListExStateIconRect(cell, icon, m_nStateIconMargin);
    return TRUE;
}
