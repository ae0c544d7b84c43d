#pragma once
// CGeoView: the geocentric chart pane, the upper row of the geocentric window.

#include "views/common/PaneView.h"
#include "views/geocentric/GeoChart.h"

class CGeoView : public CPaneView, public CGeoChart
{
    DECLARE_DYNCREATE(CGeoView)
public:
    CGeoView() = default;
    ~CGeoView() override = default;

    void OnDraw(CDC* pDC) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
