#pragma once
// CMoonView: the Moon pane of the three sky windows; every paint draws the Moon panel afresh
// from theSky.

#include "views/common/PaneView.h"
#include "views/common/PlanetPainter.h"

class CMoonView : public CPaneView
{
    DECLARE_DYNCREATE(CMoonView)
public:
    CMoonView() = default;
    ~CMoonView() override = default;

    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_planetPainter;
};
