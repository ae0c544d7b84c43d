#pragma once
// CGeoDaten: the geocentric window's data table of the bodies' right ascension, declination,
// distance and zodiac sign.

#include "platform/ui/View.h"
#include "sky/AstroCalc.h"
#include "views/common/PlanetPainter.h"

class CGeoDaten : public CView
{
    DECLARE_DYNCREATE(CGeoDaten)
public:
    CGeoDaten() = default;
    ~CGeoDaten() override = default;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
    CAstroCalc m_calc;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // The table font, made once for each height the language and layout ask for.
    CFont m_font;
    int m_nFontHeight = 0;
};
