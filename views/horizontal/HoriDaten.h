#pragma once
// CHoriDaten: the horizontal window's data table of the bodies' azimuth, altitude and distance.

#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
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
    // The layout of the window that made the pane: the main frame's small-mode flag as it stood
    // then. The flag follows the frame's size; the window keeps its layout until it is made again.
    const int m_nSmallMode = theState.m_bSmallMode;
    // The table font for the height the language asks for, and the columns placed for its
    // texts in that layout.
    CPlacedTable<HoriTablePlaces> m_table;
};
