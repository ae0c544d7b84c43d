#pragma once
// The click selection of the sky panes: every star, then every Messier object, then every body
// whose hit rectangle holds the point is selected in theState in turn, with its horizontal
// position; nothing hit clears the selection.

#include <functional>

#include "platform/core/Geometry.h"
#include "sky/AstroCalc.h"

struct CSkySelectionHooks
{
    // Whether a star stands in a constellation figure (its constellation is then recorded).
    std::function<bool(int star)> isFigureStar;
    // Before each hit is written (the geocentric pane stops the animation here) and after it
    // (repaint, detail dialog); either may be empty.
    std::function<void()> beforeHit;
    std::function<void()> afterHit;
    // The hit rectangles of the bodies by body index (NUM_BODIES of them, empty for a body not
    // drawn), or null when the pane does not offer its bodies.
    const CRect* bodyRects = nullptr;
};

// Answers whether anything was hit.
bool SelectSkyObjectAt(CPoint point, const CAstroCalc& calc, const CSkySelectionHooks& hooks);
