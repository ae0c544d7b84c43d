#pragma once
// CHelioInfoDlg: the info form at the foot of the heliocentric window's left column, or in a
// band under the orbit plan: the inner- and outer-planet demonstrations, which the navigation
// form runs, and the online manual.

#include "controls/ShadedButton.h"
#include "platform/ui/View.h"
#include "views/common/FittedButtons.h"
#include "views/common/FormBackground.h"

// The manual page's address in the current language, on the configured server; the built-in
// one when the translation is no web address.
CString HelioManualAddress();

class CHelioInfoDlg : public CFormView
{
    DECLARE_DYNCREATE(CHelioInfoDlg)
public:
    CHelioInfoDlg();
    ~CHelioInfoDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    CFormBackground m_background;
    CShadedButton m_btnInnerDemo;
    CShadedButton m_btnOuterDemo;
    CShadedButton m_btnSiderealDay;
    CShadedButton m_btnMinute;
    CShadedButton m_btnManual;
    // The main window when the form was made (may be null): the demonstrations go to all its
    // descendants.
    CWnd* m_pMainFrame = nullptr;

protected:
    afx_msg void OnInnerPlanetsDemo();
    afx_msg void OnOuterPlanetsDemo();
    // The hidden buttons have no behaviour.
    afx_msg void OnSiderealDayDemo() {}
    afx_msg void OnMinuteDemo() {}
    afx_msg void OnOnlineManual();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The framework's brush: the form colours nothing.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void SendDemo(WPARAM demo);

    // The visible buttons placed for the form's size.
    CFittedButtons m_buttons;
};
