#pragma once
// Pane areas the navigation forms work out from the layout sizes.

#include <algorithm>

#include "platform/core/Geometry.h"

// `r` with its right and bottom edges moved, where needed, onto its left and top ones: an area
// of a window too small for the layout is empty, never inverted.
inline CRect NotInverted(CRect r)
{
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}
