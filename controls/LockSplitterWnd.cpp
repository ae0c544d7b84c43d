#include "controls/LockSplitterWnd.h"

#include "platform/frame/FrameWnd.h"
#include "platform/ui/MsgMacros.h"

BEGIN_MESSAGE_MAP(CLockSplitterWnd, CSplitterWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CLockSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Locked: swallowed, not even default processing.
    if (!m_bLocked)
        CSplitterWnd::OnLButtonDown(nFlags, point);
}

void CLockSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bLocked)
        Default();
    else
        CSplitterWnd::OnMouseMove(nFlags, point);
}

BOOL CLockSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The directions run the other way from the mouse handlers.
    if (m_bLocked)
        return CSplitterWnd::OnSetCursor(pWnd, nHitTest, message);
    return static_cast<BOOL>(Default());
}

BOOL CLockSplitterWnd::ReplaceView(int row, int col, CRuntimeClass* pViewClass, SIZE size)
{
    CWnd* pane = GetPane(row, col);
    if (!pane || !pViewClass || pane->IsKindOf(pViewClass))
        return FALSE;
    auto* oldView = dynamic_cast<CView*>(pane);
    CDocument* document = oldView ? oldView->m_pDocument : nullptr;
    // Active when the frame has no active view or this one is it.
    CFrameWnd* frame = GetParentFrame();
    CView* active = frame ? frame->GetActiveView() : nullptr;
    const bool wasActive = !active || active == oldView;
    pane->DestroyWindow();

    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = document;
    CreateView(row, col, pViewClass, size, &context);
    CWnd* newPane = GetPane(row, col);
    auto* newView = dynamic_cast<CView*>(newPane);
    if (!newView)
        return FALSE;
    if (wasActive && frame)
        frame->SetActiveView(newView, TRUE);
    RecalcLayout();
    newView->SendMessage(WM_PAINT, 0, 0);
    return TRUE;
}
