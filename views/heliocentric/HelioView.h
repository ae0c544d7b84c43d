#pragma once
// CHelioView: the heliocentric orbit pane, the right column of the heliocentric window. It takes
// no input; the navigation form repaints it after each recalculation and zoom change.

#include "platform/ui/View.h"
#include "views/heliocentric/HelioPlan.h"

class CHelioView : public CView, public CHelioPlan
{
    DECLARE_DYNCREATE(CHelioView)
public:
    CHelioView() = default;
    ~CHelioView() override = default;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
