#pragma once
// The login dialog: the user name (the e-mail address of the sign-up) and the password, taken as
// typed. It neither reads nor writes stored data; its callers decide what to keep. OK refuses, in
// a message box, a value too long to be stored whole, and the dialog stays open with that value
// selected in its field.

#include "controls/ShadedButton.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

class CPasswordDlg : public CDialog
{
public:
    explicit CPasswordDlg(CWnd* pParent = nullptr);

    CString m_strUser;
    CString m_strPassword;
    CShadedButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brWhite;
    CBrush m_brBlack;
};
