#pragma once
// CGeoNavigation: the navigation form in the middle of the geocentric window's lower row. It
// owns the shown date, time and step (CGeoNavLogic) and makes the chart, data and Moon panes
// repaint through the window's splitters.

#include "views/common/SkyNavForm.h"
#include "views/geocentric/GeoNavLogic.h"

class CGeoNavigation : public CSkyNavFormView<CGeoNavLogic>
{
    DECLARE_DYNCREATE(CGeoNavigation)
public:
    CGeoNavigation();
    ~CGeoNavigation() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    // Works out the pane areas from the splitters; draws nothing.
    void OnDraw(CDC* pDC) override;
    // The print step: the geocentric page of the current sky.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    CRect m_rcChart;
    CRect m_rcData;
    CRect m_rcMoon;

protected:
    void InvalidatePanes() override;

    afx_msg LRESULT OnGeoRepaintMessage(WPARAM wParam, LPARAM lParam);
    // "Print": stops the form and prints the geocentric page, landscape.
    afx_msg void OnPrintButton();
    DECLARE_MESSAGE_MAP()
};
