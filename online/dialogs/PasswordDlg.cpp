#include "online/dialogs/PasswordDlg.h"

#include "online/dialogs/DialogLook.h"
#include "online/dialogs/LoginFields.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CPasswordDlg, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPasswordDlg::CPasswordDlg(CWnd* pParent) : CDialog(IDD_PASSWORD, pParent)
{
    m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
    m_brBlack.CreateSolidBrush(RGB(0, 0, 0));
}

void CPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PWD_USER, m_strUser);
    DDX_Text(pDX, IDC_PWD_PASSWORD, m_strPassword);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyOnlineButtonFace(m_btnOK, ONLINE_TINT_RED);
    return TRUE;
}

void CPasswordDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const ELoginFieldFit fit = CheckLoginFields(m_strUser, m_strPassword);
    if (fit != LOGIN_FIELDS_FIT)
    {
        AfxMessageBox(LoginFieldRefusal(fit, LOGIN_REFUSAL_TRANSLATED), MB_OK | MB_ICONEXCLAMATION);
        // The refused text selected, so that typing replaces it.
        GotoDlgCtrl(GetDlgItem(fit == LOGIN_EMAIL_TOO_LONG ? IDC_PWD_USER : IDC_PWD_PASSWORD));
        return;
    }
    EndDialog(IDOK);
}

HBRUSH CPasswordDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd->GetDlgCtrlID();
    if (id == IDC_PWD_USER || id == IDC_PWD_PASSWORD)
        return PaintControl(pDC, RGB(0, 0, 0), RGB(255, 255, 255), m_brWhite);
    return PaintControl(pDC, RGB(255, 255, 255), RGB(0, 0, 0), m_brBlack);
}
