#pragma once
// CInfoDlg: the info form under the data table, or in a band under the sky pane: four demo
// buttons that start prepared fast runs of the navigation form, the online manual and an
// invitation mail.

#include "controls/ShadedButton.h"
#include "platform/ui/View.h"
#include "views/common/FittedButtons.h"
#include "views/common/FormBackground.h"

// The manual page's address in the current language, on the configured server; the built-in
// one when the translation is no web address.
CString InfoManualAddress();

class CInfoDlg : public CFormView
{
    DECLARE_DYNCREATE(CInfoDlg)
public:
    CInfoDlg();
    ~CInfoDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    CWnd* m_pMainWnd = nullptr;
    CFormBackground m_background;
    CShadedButton m_btnDemoNoon;
    CShadedButton m_btnDemoMidnight;
    CShadedButton m_btnDemoSidereal;
    CShadedButton m_btnDemoMinute;
    CShadedButton m_btnManual;
    CShadedButton m_btnInvite;

protected:
    afx_msg void OnDemoNoon();
    afx_msg void OnDemoMidnight();
    afx_msg void OnDemoSiderealDay();
    afx_msg void OnDemoMinute();
    afx_msg void OnOnlineManual();
    afx_msg void OnInviteFriend();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void SendDemo(UINT message, WPARAM wParam, LPARAM lParam);

    // The buttons placed for the form's size.
    CFittedButtons m_buttons;

    // The one brush of every control-colour request.
    CBrush m_brControls;
};
