#pragma once
// A static splitter whose bars can be locked: while locked the user can neither drag a bar nor
// see the sizing cursor over one. The program still sizes the panes itself.

#include "platform/ui/Splitter.h"

class CLockSplitterWnd : public CSplitterWnd
{
public:
    CLockSplitterWnd() = default;
    ~CLockSplitterWnd() override = default;

    void SetLock(BOOL bLock) { m_bLocked = bLock; }
    BOOL IsLocked() const { return m_bLocked; }

    // Replaces the view of pane (row, col) by a new view of pViewClass showing the same
    // document; FALSE (nothing changed) when the pane already shows that class or a class
    // derived from it, or when the new view cannot be made (the pane is then left empty). The
    // new view becomes the parent frame's active view when the old one was, or when the frame
    // had none.
    BOOL ReplaceView(int row, int col, CRuntimeClass* pViewClass, SIZE size);

protected:
    int m_bLocked = 0;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
