#pragma once
// The pane areas the navigation forms repaint.

#include "platform/ui/Splitter.h"

// The area of pane (row, col) in the splitter's client coordinates, as the splitter has laid it
// out: the whole pane, so that none of it keeps an old picture. Empty when there is no such pane.
inline CRect PaneArea(const CSplitterWnd& splitter, int row, int col)
{
    CRect area;
    if (const CWnd* pane = splitter.GetPane(row, col))
    {
        pane->GetWindowRect(&area);
        splitter.ScreenToClient(&area);
    }
    return area;
}
