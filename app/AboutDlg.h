#pragma once
// The About box (template 100): the credits scrolling over a star field and a shaded OK.

#include "controls/CreditsCtrl.h"
#include "controls/ShadedButton.h"
#include "platform/ui/Dialog.h"

// Number of credit lines the box shows.
inline constexpr int ABOUT_LINE_COUNT = 16;

// The credit lines, top to bottom; the first names the version `version`, the web address
// of the pictures is the configured server's.
CString AboutLine(int index, const CString& version);

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override = default;

    CCreditsCtrl m_credits;
    CShadedButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
