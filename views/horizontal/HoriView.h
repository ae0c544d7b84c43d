#pragma once
// CHoriView: the horizontal sky pane, the whole sky above the place as a disc.

#include "views/common/PaneView.h"
#include "views/horizontal/HoriSkyDrawing.h"

class CHoriView : public CPaneView, public CHoriSkyDrawing
{
    DECLARE_DYNCREATE(CHoriView)
public:
    CHoriView() = default;
    ~CHoriView() override = default;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    COleDateTime m_dtLastMove{0.0};

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
