#include "app/AboutDlg.h"

#include "app/Version.h"
#include "platform/settings/ServerAddress.h"
#include "res/resource.h"

namespace {

constexpr int ABOUT_STAR_SPEED = 25;
constexpr int ABOUT_SCROLL_SPEED = 4;

// Lines 2 to 16; the first is built from the version.
constexpr const char* FIXED_LINES[ABOUT_LINE_COUNT - 1] = {
    "",
    "Concept, Design and Implementation:",
    "The Velmo Software team",
    "French translation: The Velmo Software team, Canada",
    "Spanish translation: The Velmo Software team, Argentina",
    "Russian translation: The Velmo Software team, Russia",
    "Croatian translation: The Velmo Software team, Croatia",
    "Portuguese translation: The Velmo Software team, Brazil",
    "Czech translation: The Velmo Software team, Velmo Software",
    "Italian translation: The Velmo Software team",
    "German translation: The Velmo Software team",
    "Music: 'Twelve Bars in C' by Velmo Software",
    "Pictures Credits: Velmo Software  http://127.0.0.1:8080",
    "Written in C++20 with the Qt 6 toolkit",
    "",
};

}  // namespace

CString AboutLine(int index, const CString& version)
{
    if (index == 0)
        return CString("Velmo Razoraridoz v") + version;
    if (index < 1 || index >= ABOUT_LINE_COUNT)
        return CString();
    return WithOnlineServer(FIXED_LINES[index - 1]);
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr)
{
    m_credits.SetStarSpeed(ABOUT_STAR_SPEED);
    m_credits.SetScrollSpeed(ABOUT_SCROLL_SPEED);
    try
    {
        for (int i = 0; i < ABOUT_LINE_COUNT; ++i)
            m_credits.AddLine(AboutLine(i, APP_VERSION_NAME));
    }
    catch (...)
    {
        // The box shows the lines added so far.
    }
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CREDITS, m_credits);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetFaceStyle(8, 8, 16, 30, RGB(64, 64, 64));
    CString visit;
    GetDlgItemText(IDC_ABOUT_VISIT, visit);
    SetDlgItemText(IDC_ABOUT_VISIT, WithOnlineServer(visit));
    return TRUE;
}
