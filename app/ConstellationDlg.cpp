#include "app/ConstellationDlg.h"

#include "platform/ui/MsgMacros.h"
#include "res/resource.h"
#include "sky/GlobalState.h"

namespace {
// A catalogue row is the abbreviation, a blank and the full name.
constexpr int NAME_START = 4;
}  // namespace

BEGIN_MESSAGE_MAP(CConstellationDlg, CDialog)
ON_BN_CLICKED(IDC_CONST_SHOW, OnShowConstellation)
END_MESSAGE_MAP()

CConstellationDlg::CConstellationDlg(CWnd* pParent) : CDialog(IDD_CONSTELLATIONS, pParent) {}

void CConstellationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONST_LIST, m_listConstellations);
    DDX_Control(pDX, IDC_CONST_SHOW, m_btnShow);
}

BOOL CConstellationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnShow.SetFaceStyle(8, 8, 16, 30, RGB(128, 128, 128));
    const CSkyCatalog& cat = theState.m_catalog;
    for (int row = 0; row < CONSTELLATION_ROWS; ++row)
        m_listConstellations.InsertString(row, cat.m_strConstellation[row].Mid(NAME_START));
    m_listConstellations.SetCurSel(0);
    return TRUE;
}

void CConstellationDlg::OnShowConstellation()
{
    const int row = m_listConstellations.GetCurSel();
    // A list without a selection (nothing filled) gives no row.
    if (row < 0 || row >= CONSTELLATION_ROWS)
        return;
    m_nSelection = row;
    CDialog::OnOK();
}
