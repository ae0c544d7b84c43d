#pragma once
// Cell geometry of the extended list that does not depend on the control: the label box that
// the row painter fills, the state image's margin, and the item icon moved into the leftmost
// cell when column 0 was dragged away from the leftmost position.

#include "platform/core/Geometry.h"

// LVCFMT_ justification values.
constexpr int kListExAlignLeft = 0;
constexpr int kListExAlignRight = 1;
constexpr int kListExAlignCenter = 2;

// The box around a label text of width `textWidth` (`alignment` 0 left, 1 right, 2 centre, 3
// the whole label), cut to the label's left and right edges.
CRect ListExLabelBox(const CRect& label, int textWidth, int alignment);

// The gap in front of the state image: the free width less the image's, held to 0..4.
int ListExStateIconMargin(int freeWidth, int imageWidth);

// The state image's rectangle in `cell`, ending before the item image `icon`.
CRect ListExStateIconRect(const CRect& cell, const CRect& icon, int margin);

// The item icon moved into the leftmost cell (column 0 dragged elsewhere): `icon` keeps its
// offset in column 0's cell, ending at most one pixel before the leftmost cell's right edge.
CRect ListExLeftmostIconRect(const CRect& leftmostCell, const CRect& column0Cell, const CRect& icon, int leftmostWidth);
