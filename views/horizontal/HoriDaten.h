#pragma once
// CHoriDaten: the horizontal window's data table of the bodies' azimuth, altitude and distance.

#include "platform/ui/View.h"
#include "sky/AstroCalc.h"
#include "views/common/PlanetPainter.h"

class CHoriDaten : public CView
{
    DECLARE_DYNCREATE(CHoriDaten)
public:
    CHoriDaten() = default;
    ~CHoriDaten() override = default;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
    CAstroCalc m_calc;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // The table font, made once for each height the language asks for.
    CFont m_font;
    int m_nFontHeight = 0;
};
