#pragma once
// The constellation dialog (template 142): the 88 constellation names in catalogue order;
// "Show Constellation" ends it with the picked row.

#include "controls/ShadedButton.h"
#include "platform/ui/Dialog.h"

// Rows the dialog lists: the catalogue's 88 constellations.
inline constexpr int CONSTELLATION_ROWS = 88;

class CConstellationDlg : public CDialog
{
public:
    explicit CConstellationDlg(CWnd* pParent = nullptr);
    ~CConstellationDlg() override = default;

    CListBox m_listConstellations;
    // The picked row (the catalogue's constellation index); -1 until "Show Constellation".
    int m_nSelection = -1;
    CShadedButton m_btnShow;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter alone leaves the dialog open.
    void OnOK() override {}

    afx_msg void OnShowConstellation();
    DECLARE_MESSAGE_MAP()
};
