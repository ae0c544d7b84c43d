#pragma once
// A view of the sky-view family that nothing creates: a black background that it never paints,
// and a planet painter it never calls. It exists as a dynamically creatable class.

#include "platform/ui/View.h"
#include "views/common/PlanetPainter.h"

class CTimeView : public CView
{
    DECLARE_DYNCREATE(CTimeView)
public:
    CTimeView() = default;
    ~CTimeView() override = default;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
