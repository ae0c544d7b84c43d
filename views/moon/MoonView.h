#pragma once
// CMoonView: the Moon pane of the three sky windows; every paint draws the Moon panel afresh
// from theSky.

#include "platform/ui/View.h"
#include "views/common/PlanetPainter.h"

class CMoonView : public CView
{
    DECLARE_DYNCREATE(CMoonView)
public:
    CMoonView() = default;
    ~CMoonView() override = default;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_planetPainter;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
