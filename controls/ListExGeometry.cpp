#include "controls/ListExGeometry.h"

#include <algorithm>

CRect ListExLabelBox(const CRect& label, int textWidth, int alignment)
{
    CRect box = label;
    switch (alignment)
    {
    case kListExAlignLeft:
        box.right = box.left + textWidth + 8;
        break;
    case kListExAlignRight:
        box.left = box.right - textWidth - 8;
        break;
    case kListExAlignCenter:
        box.left = label.left + (label.Width() - (textWidth + 12)) / 2;
        box.right = box.left + textWidth + 12;
        break;
    default:
        break;
    }
    box.left = std::max(box.left, label.left);
    box.right = std::min(box.right, label.right);
    return box;
}

int ListExStateIconMargin(int freeWidth, int imageWidth)
{
    const int d = freeWidth - imageWidth;
    return d < 0 ? 0 : std::min(d, 4);
}

CRect ListExStateIconRect(const CRect& cell, const CRect& icon, int margin)
{
    CRect result = cell;
    result.right = icon.Width() > 0 ? icon.left - 1 : icon.left;
    result.left += margin;
    if (result.right >= cell.right)
        result.right = cell.right - 1;
    return result;
}

CRect ListExColumn0Bounds(const CRect& rowBounds, int labelRight, const int* previousCellRight)
{
    CRect result = rowBounds;
    result.right = labelRight;
    if (previousCellRight)
        result.left = *previousCellRight;
    return result;
}

CRect ListExLeftmostIconRect(const CRect& leftmostCell, const CRect& column0Cell, const CRect& icon,
                             int leftmostWidth)
{
    CRect result = leftmostCell;
    const int dx = icon.left - column0Cell.left;
    result.left += dx;
    result.right = result.left + icon.Width();
    if (result.Width() + dx >= leftmostWidth)
        result.right = result.left - dx + leftmostWidth - 1;
    return result;
}
