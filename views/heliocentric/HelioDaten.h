#pragma once
// CHelioDaten: the heliocentric window's data table of the planets' heliocentric longitude,
// latitude and distance from the Sun.

#include "sky/AstroCalc.h"
#include "views/common/PaneView.h"
#include "views/common/PlacedTable.h"
#include "views/common/PlanetPainter.h"
#include "views/heliocentric/HelioTable.h"

class CHelioDaten : public CPaneView
{
    DECLARE_DYNCREATE(CHelioDaten)
public:
    CHelioDaten() = default;
    ~CHelioDaten() override = default;

    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
    CAstroCalc m_calc;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The table font for the height the language asks for, and the columns placed for its
    // texts in that layout.
    CPlacedTable<CHelioTablePlaces> m_table;
};
