#pragma once
// CGeocentricView: the geocentric view's window. Two locked static splitters divide it into the
// chart row above and the lower row (data table, navigation form and, in the large layout, the
// Moon pane); it draws nothing itself. It keeps the layout it was made in, but arranges the lower
// row again whenever its size changes.

#include "views/common/SplitterView.h"

// Row height, pane widths, form template and lower-row columns of one layout, as the window
// publishes them in theState. `clientWidth` is the main window's client width.
struct CGeoLayout
{
    int rowHeight;
    int pane[3];  // data table, navigation form, Moon pane widths
    int navIDD;
    int columns;
    int lowerRow;     // the lowest the lower row may be: what its panes' contents need
    int tableHeight;  // what the data table's rows and footer need
    bool stacked;     // the navigation form under the data table: the window is too narrow for both side by side
};
// The layout for the small-mode and SMALLDIALOG flags. The data table is at least as wide as its
// texts in the current language need, the navigation form as its template; the lower row as high
// as the navigation form, the table and the Moon panel need. With the size of the window's client
// area `view`, the large layout leaves the Moon pane out where it would be narrower than the
// Moon picture, and a window too narrow for the table and the form side by side stands the form
// under the table.
CGeoLayout ChooseGeoLayout(int smallMode, int smallDialog, int clientWidth, CSize view = CSize(0, 0));
// The same in two steps: the sizes of the layout's panes, the lower row as the layout has it (its
// columns, as high as the panes need)...
CGeoLayout SizeGeoLayout(int smallMode, int smallDialog, int clientWidth);
// ...and that row arranged for a client area of `view` (none when 0 wide).
void ArrangeGeoLowerRow(CGeoLayout& layout, CSize view);

// Height of the chart row for a main-window client height, never below 0; in a window whose client
// area is `viewHeight` high (0: not known), low enough to leave the lower row `lowerRow` pixels.
int GeoChartRowHeight(int clientHeight, int rowHeight, int viewHeight = 0, int lowerRow = 0);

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

private:
    // Makes the lower row again as `layout` arranges it, keeping the table and the navigation
    // form and the Moon pane where it stays.
    void RearrangeLowerRow(const CGeoLayout& layout);

    // The layout the window was made in, and its lower row as the window's size arranges it.
    CGeoLayout m_sized{};
    CGeoLayout m_arranged{};
};
