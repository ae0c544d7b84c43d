#pragma once
// CHoriDaten: the horizontal window's data table of the bodies' azimuth, altitude and distance.

#include "sky/AstroCalc.h"
#include "views/common/PaneView.h"
#include "views/common/PlacedTable.h"
#include "views/common/PlanetPainter.h"
#include "views/horizontal/HoriTable.h"

class CHoriDaten : public CPaneView
{
    DECLARE_DYNCREATE(CHoriDaten)
public:
    CHoriDaten() = default;
    ~CHoriDaten() override = default;

    void OnDraw(CDC* pDC) override;

    CPlanetPainter m_painter;
    CAstroCalc m_calc;

private:
    // The table font for the height the language asks for, and the columns placed for its
    // texts in that layout.
    CPlacedTable<HoriTablePlaces> m_table;
};
