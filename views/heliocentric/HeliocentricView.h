#pragma once
// CHeliocentricView: the heliocentric view's window. Two locked static splitters divide it into
// the left column (navigation form, Moon pane, data table and, in the large layout, the info
// form) and the orbit plan; it draws nothing itself.

#include "views/common/SplitterView.h"

// Column width, pane heights, form templates and left-column rows of one layout, as the window
// publishes them in theState.
struct CHelioLayout
{
    int colWidth;
    int pane[4];  // navigation form, Moon pane, data table, info form heights
    int navIDD;
    int infoIDD;
    int rows;
};
CHelioLayout ChooseHelioLayout(int smallMode, int smallDialog);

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
