#pragma once
// CHorizontalView: the horizontal view's window. Two locked static splitters divide it into the
// left column (navigation form, Moon pane, data table and, in the large layout, the info form)
// and the sky pane; it draws nothing itself. CInfoView is a plain three-line pane that can take
// the info form's place.

#include "platform/ui/View.h"
#include "views/common/PaneView.h"
#include "views/common/SplitterView.h"

// The id of the timer that would put CInfoView in the info form's place (nothing arms it).
inline constexpr UINT TIMER_INFO_VIEW = 1312;

// Pane sizes and templates of one layout, as the window publishes them in theState.
struct CHoriLayout
{
    int pane[5];  // left column width; navigation form, Moon pane, data table, info form heights
    int navIDD;
    int infoIDD;
    int rows;        // of the left column: 4 with the info form in it, else 3
    int bandHeight;  // of the info form in a band under the sky pane; 0 without one
};
// The layout for the small-mode and SMALLDIALOG flags. The left column is at least as wide as
// the data table's texts in the current language and the navigation form's template need, and
// the navigation form as high as its template. With the size of the window's client area
// `view`, the info form (in the small layout from its small template) stands in the left column
// where that has room for it, else in a band under the sky pane; without one (0 x 0) only the
// large layout has it, in the column.
CHoriLayout ChooseHoriLayout(int smallMode, int smallDialog, CSize view = CSize(0, 0));

class CHorizontalView : public CSplitterView
{
    DECLARE_DYNCREATE(CHorizontalView)
public:
    CHorizontalView() = default;
    ~CHorizontalView() override = default;

    void ShowInfoView();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnFilePrint() {}
    afx_msg void OnFilePrintPreview() {}
    DECLARE_MESSAGE_MAP()
};

class CInfoView : public CPaneView
{
    DECLARE_DYNCREATE(CInfoView)
public:
    CInfoView() : CPaneView(RGB(255, 255, 255)) {}
    void OnDraw(CDC* pDC) override;
};
