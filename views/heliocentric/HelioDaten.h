#pragma once
// CHelioDaten: the heliocentric window's data table of the planets' heliocentric longitude,
// latitude and distance from the Sun.

#include "platform/ui/View.h"
#include "sky/AstroCalc.h"
#include "views/common/PlanetPainter.h"

class CHelioDaten : public CView
{
    DECLARE_DYNCREATE(CHelioDaten)
public:
    CHelioDaten() = default;
    ~CHelioDaten() override = default;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
    CAstroCalc m_calc;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The table font, made once for each height the language asks for.
    CFont m_font;
    int m_nFontHeight = 0;
};
