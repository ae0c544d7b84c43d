#pragma once
// A view of the sky-view family that nothing creates: a black background that it never paints,
// and a planet painter it never calls. It exists as a dynamically creatable class.

#include "views/common/PaneView.h"
#include "views/common/PlanetPainter.h"

class CTimeView : public CPaneView
{
    DECLARE_DYNCREATE(CTimeView)
public:
    CTimeView() = default;
    ~CTimeView() override = default;

    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
};
