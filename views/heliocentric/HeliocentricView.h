#pragma once
// CHeliocentricView: the heliocentric view's window. Two locked static splitters divide it into
// the left column (navigation form, Moon pane, data table and, where it has room, the info form)
// and the orbit plan, with the info form in a band under the plan when the column has no room
// for it; it draws nothing itself.

#include "views/common/SplitterView.h"

// Column width, pane heights, form templates and left-column rows of one layout, as the window
// publishes them in theState.
struct CHelioLayout
{
    int colWidth;
    int pane[4];  // navigation form, Moon pane, data table, info form heights
    int navIDD;
    int infoIDD;
    int rows;        // of the left column: 4 with the info form in it, else 3
    int bandHeight;  // of the info form in a band under the orbit plan; 0 without one
};
// The layout for the small-mode and SMALLDIALOG flags. The left column is at least as wide as
// the data table's texts in the current language and the navigation form's template need, and
// the navigation form as high as its template. With the size of the window's client area
// `view`, the info form (in the small layout from its small template) stands in the left column
// where that has room for it, else in a band under the orbit plan; without one (0 x 0) only the
// large layout has it, in the column.
CHelioLayout ChooseHelioLayout(int smallMode, int smallDialog, CSize view = CSize(0, 0));

class CHeliocentricView : public CSplitterView
{
    DECLARE_DYNCREATE(CHeliocentricView)
public:
    CHeliocentricView() = default;
    ~CHeliocentricView() override = default;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
