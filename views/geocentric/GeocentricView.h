#pragma once
// CGeocentricView: the geocentric view's window. Two locked static splitters divide it into the
// chart row above and the lower row (data table, navigation form and, in the large layout, the
// Moon pane); it draws nothing itself.

#include "views/common/SplitterView.h"

// Row height, pane widths, form template and lower-row columns of one layout, as the window
// publishes them in theState. `clientWidth` is the main window's client width.
struct CGeoLayout
{
    int rowHeight;
    int pane[3];  // data table, navigation form, Moon pane widths
    int navIDD;
    int columns;
};
CGeoLayout ChooseGeoLayout(int smallMode, int smallDialog, int clientWidth);

// Height of the chart row for a main-window client height; never below 0.
int GeoChartRowHeight(int clientHeight, int rowHeight);

class CGeocentricView : public CSplitterView
{
    DECLARE_DYNCREATE(CGeocentricView)
public:
    CGeocentricView() = default;
    ~CGeocentricView() override = default;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
