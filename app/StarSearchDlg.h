#pragma once
// The star search dialog (template 160): stars by name, SAO number or catalogue index and
// Messier objects by "M" and their number, listed in byte order; the pick is handed back as
// one value.

#include <vector>

#include "controls/ShadedButton.h"
#include "platform/core/Array.h"
#include "platform/ui/Dialog.h"
#include "views/common/FormBackground.h"

class CSkyCatalog;

// Search modes: the position of the selected radio button.
inline constexpr int SEARCH_NAME = 0;
inline constexpr int SEARCH_SAO = 1;
inline constexpr int SEARCH_DEDICATED = 2;
// A result at or above it is Messier row (result - SEARCH_MESSIER_BASE); below it a star index.
inline constexpr int SEARCH_MESSIER_BASE = 50000;

struct StarSearchEntry
{
    CString text;
    DWORD value = 0;
};

// The entries a search of `key` (as typed) in `mode` finds in `cat`, sorted by text in byte
// order; entries with equal texts keep catalogue order.
std::vector<StarSearchEntry> SearchCatalog(const CSkyCatalog& cat, int mode, const CString& key);

// The leading decimal integer of `text` (blanks skipped, optional sign); 0 without digits.
int LeadingNumber(const CString& text);

class CStarSearchDlg : public CDialog
{
public:
    explicit CStarSearchDlg(CWnd* pParent = nullptr);
    ~CStarSearchDlg() override;

    CFormBackground m_background;
    // The value of the entry selected last; -1 before the first selection.
    int m_nResult = -1;
    CStringArray m_strResults;
    CDWordArray m_dwResultIds;
    CShadedButton m_btnGo;
    CShadedButton m_btnFind;
    CListBox m_lbResults;
    int m_nSearchMode = SEARCH_NAME;
    CString m_strSearchText;

    virtual BOOL OnEraseBkgnd(CDC* pDC);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the data from the controls and ends the dialog with IDOK (Enter and "Find").
    void OnOK() override;

    afx_msg void OnGo();
    afx_msg void OnSelChangeResults();
    afx_msg void OnFind();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brLabels;
};
