#pragma once
// CGeoDaten: the geocentric window's data table of the bodies' right ascension, declination,
// distance and zodiac sign.

#include "sky/AstroCalc.h"
#include "views/common/PaneView.h"
#include "views/common/PlacedTable.h"
#include "views/common/PlanetPainter.h"
#include "views/geocentric/GeoTable.h"

class CGeoDaten : public CPaneView
{
    DECLARE_DYNCREATE(CGeoDaten)
public:
    CGeoDaten() : CPaneView(RGB(0, 0, 0), EraseAnswer::Erased) {}
    ~CGeoDaten() override = default;

    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
    CAstroCalc m_calc;

private:
    // The table font for the height the language and layout ask for, and the columns placed
    // for its texts in that layout.
    CPlacedTable<CGeoTablePlaces> m_table;
};
