#pragma once
// CHelioView: the heliocentric orbit pane, the right column of the heliocentric window. It takes
// no input; the navigation form repaints it after each recalculation and zoom change.

#include "views/common/PaneView.h"
#include "views/heliocentric/HelioPlan.h"

class CHelioView : public CPaneView, public CHelioPlan
{
    DECLARE_DYNCREATE(CHelioView)
public:
    CHelioView() = default;
    ~CHelioView() override = default;

    void OnDraw(CDC* pDC) override;
};
