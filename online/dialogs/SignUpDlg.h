#pragma once
// The sign-up form of the online location search: checked, stored on this machine through the
// protected store and posted to the maker's web server; the answer shows in the status line.
// Its texts are English in every language. A refused e-mail address or password that could not
// be stored whole gets the focus, to be typed again.

#include "controls/ShadedButton.h"
#include "online/dialogs/OnlineWait.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

inline constexpr char SIGNUP_NOTICE[] =
    "After you submit the registration form, you may receive an e-mail asking you to confirm that you want to be "
    "added to our database. The e-mail addresses and personal information you provide will not be disclosed or "
    "distributed in any way.";
inline constexpr char SIGNUP_STATUS_FILL[] = "Please fill out form then click 'Submit Registration' !";
inline constexpr char SIGNUP_STATUS_EMAIL[] = "E-mail probably wrong.";
inline constexpr char SIGNUP_STATUS_SHORT[] = "Password must be a minimum of 5 letters.";
inline constexpr char SIGNUP_STATUS_MISMATCH[] = "Passwords do not match.";
inline constexpr char SIGNUP_STATUS_WAIT[] = "Please wait ...";
// An answer with neither known token, the empty answer of an unreachable server included.
inline constexpr const char* SIGNUP_STATUS_NO_ANSWER = ONLINE_STATUS_NO_ANSWER;

class CSignUpDlg : public CDialog
{
public:
    explicit CSignUpDlg(CWnd* pParent = nullptr);

    CString m_strCountry;
    CString m_strEmail;
    BOOL m_bInformUpdates = TRUE;
    BOOL m_bNewsLetter = FALSE;
    CString m_strFirstName;
    CString m_strLastName;
    CString m_strPassword;
    CString m_strConfirm;
    CString m_strWhere;
    CString m_strStatus;
    CString m_strCity;
    CString m_strNotice;
    CShadedButton m_btnSubmit;

    afx_msg void OnSubmit();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // The status line shown at once.
    void ShowStatus(const CString& strStatus);
    // Checks the e-mail and the password; on refusal shows why and answers false.
    bool CheckForm();

    CBrush m_brLightBlue;
};
