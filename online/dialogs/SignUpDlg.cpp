#include "online/dialogs/SignUpDlg.h"

#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "online/UserDataStore.h"
#include "online/dialogs/DialogLook.h"
#include "online/dialogs/LoginFields.h"
#include "online/dialogs/OnlineWait.h"
#include "platform/ui/TextLength.h"
#include "res/resource.h"

namespace {

constexpr int MIN_PASSWORD_LENGTH = 5;
constexpr int MIN_EMAIL_LENGTH = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CSignUpDlg, CDialog)
ON_BN_CLICKED(IDC_SIGNUP_SUBMIT, OnSubmit)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSignUpDlg::CSignUpDlg(CWnd* pParent) : CDialog(IDD_SIGNUP, pParent), m_strNotice(SIGNUP_NOTICE)
{
    m_brLightBlue.CreateSolidBrush(RGB(176, 192, 255));
}

void CSignUpDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SIGNUP_COUNTRY, m_strCountry);
    DDV_MaxChars(pDX, m_strCountry, 23);
    DDX_Text(pDX, IDC_SIGNUP_EMAIL, m_strEmail);
    DDV_MaxChars(pDX, m_strEmail, 39);
    DDX_Check(pDX, IDC_SIGNUP_INFORM, m_bInformUpdates);
    DDX_Check(pDX, IDC_SIGNUP_NEWSLETTER, m_bNewsLetter);
    DDX_Text(pDX, IDC_SIGNUP_FIRSTNAME, m_strFirstName);
    DDV_MaxChars(pDX, m_strFirstName, 23);
    DDX_Text(pDX, IDC_SIGNUP_LASTNAME, m_strLastName);
    DDV_MaxChars(pDX, m_strLastName, 23);
    DDX_Text(pDX, IDC_SIGNUP_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 12);
    DDX_Text(pDX, IDC_SIGNUP_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, 12);
    DDX_Text(pDX, IDC_SIGNUP_WHERE, m_strWhere);
    DDV_MaxChars(pDX, m_strWhere, 50);
    DDX_Text(pDX, IDC_SIGNUP_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_SIGNUP_CITY, m_strCity);
    DDV_MaxChars(pDX, m_strCity, 24);
    DDX_Text(pDX, IDC_SIGNUP_NOTICE, m_strNotice);
    DDX_Control(pDX, IDC_SIGNUP_SUBMIT, m_btnSubmit);
}

BOOL CSignUpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyOnlineButtonFace(m_btnSubmit, ONLINE_TINT_RED);
    CString password;
    CUserDataStore().ReadSignUpData(m_strFirstName, m_strLastName, m_strEmail, m_strCountry, m_strCity, password);
    m_strPassword = password;
    m_strConfirm = password;
    m_strStatus = SIGNUP_STATUS_FILL;
    UpdateData(FALSE);
    return TRUE;
}

void CSignUpDlg::OnOK()
{
    CDialog::OnOK();
}

void CSignUpDlg::ShowStatus(const CString& strStatus)
{
    m_strStatus = strStatus;
    UpdateData(FALSE);
}

bool CSignUpDlg::CheckForm()
{
    // An address needs an "@" and more than five characters.
    if (m_strEmail.Find('@') < 0 || CharacterCount(m_strEmail) < MIN_EMAIL_LENGTH)
    {
        ShowStatus(SIGNUP_STATUS_EMAIL);
        return false;
    }
    // The server must never register what this machine cannot store whole.
    const ELoginFieldFit fit = CheckLoginFields(m_strEmail, m_strPassword);
    if (fit == LOGIN_EMAIL_TOO_LONG)
    {
        ShowStatus(LoginFieldRefusal(fit, LOGIN_REFUSAL_ENGLISH));
        GotoDlgCtrl(GetDlgItem(IDC_SIGNUP_EMAIL));
        return false;
    }
    CString refusal;
    if (CharacterCount(m_strPassword) < MIN_PASSWORD_LENGTH)
        refusal = SIGNUP_STATUS_SHORT;
    else if (m_strPassword != m_strConfirm)
        refusal = SIGNUP_STATUS_MISMATCH;
    else if (fit == LOGIN_PASSWORD_TOO_LONG)
        refusal = LoginFieldRefusal(fit, LOGIN_REFUSAL_ENGLISH);
    if (refusal.IsEmpty())
        return true;
    m_strPassword.Empty();
    m_strConfirm.Empty();
    ShowStatus(refusal);
    if (fit == LOGIN_PASSWORD_TOO_LONG)
        GotoDlgCtrl(GetDlgItem(IDC_SIGNUP_PASSWORD));
    return false;
}

void CSignUpDlg::OnSubmit()
{
    if (!UpdateData(TRUE) || !CheckForm())
        return;
    CUserDataStore().WriteSignUpData(m_strFirstName, m_strLastName, m_strEmail, m_strCountry, m_strCity, m_strPassword);
    ShowStatus(SIGNUP_STATUS_WAIT);

    m_strEmail = LowerAscii(m_strEmail);
    CSignUpForm form;
    form.m_strEmail = m_strEmail;
    form.m_strFirstName = m_strFirstName;
    form.m_strLastName = m_strLastName;
    form.m_strPassword = m_strPassword;
    form.m_strCity = m_strCity;
    form.m_strCountry = m_strCountry;
    form.m_strWhere = m_strWhere;
    form.m_bInformUpdates = m_bInformUpdates;
    form.m_bNewsLetter = m_bNewsLetter;
    const CString reply =
        SendOnlineRequestWhileWaiting(BuildSignUpRequest(GetOnlineServerHost(), GetOnlineServerPort(), form));

    CString status;
    ShowStatus(SignUpReplyStatus(reply, m_strEmail, status) ? status : CString(SIGNUP_STATUS_NO_ANSWER));
}

HBRUSH CSignUpDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH framework = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (pWnd->GetDlgCtrlID())
    {
    case IDC_SIGNUP_FIRSTNAME:
    case IDC_SIGNUP_LASTNAME:
    case IDC_SIGNUP_EMAIL:
    case IDC_SIGNUP_CITY:
    case IDC_SIGNUP_COUNTRY:
    case IDC_SIGNUP_PASSWORD:
    case IDC_SIGNUP_CONFIRM:
    case IDC_SIGNUP_WHERE:
    case IDC_SIGNUP_NOTICE: return framework;
    default: return PaintControl(pDC, RGB(0, 0, 0), RGB(176, 192, 255), m_brLightBlue);
    }
}
