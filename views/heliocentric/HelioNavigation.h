#pragma once
// CHelioNavigation: the navigation form at the top of the heliocentric window's left column. It
// owns the shown date, time, step and the orbit plan's zoom (CHelioNavLogic) and makes the
// orbit, Moon and data panes repaint through the window's splitters.

#include "views/common/SkyNavForm.h"
#include "views/heliocentric/HelioNavLogic.h"

class CHelioNavigation : public CSkyNavFormView<CHelioNavLogic>
{
    DECLARE_DYNCREATE(CHelioNavigation)
public:
    CHelioNavigation();
    ~CHelioNavigation() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    // Works out the pane areas from the splitters; draws nothing.
    void OnDraw(CDC* pDC) override;
    // The print step: the heliocentric page of the current sky at the orbit pane's zoom.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    CRect m_rcOrbit;
    CRect m_rcMoon;
    CRect m_rcData;
    CShadedButton m_btnCloser;
    CShadedButton m_btnFarther;

protected:
    void InvalidatePanes() override;

    afx_msg LRESULT OnHelioDemoMessage(WPARAM wParam, LPARAM lParam);
    // "Print": stops the form and prints the heliocentric page, portrait.
    afx_msg void OnPrintButton();
    DECLARE_MESSAGE_MAP()
};
