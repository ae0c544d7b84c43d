#pragma once
// The Preferences dialog (template 141): the display preferences of section Preferences, read
// when it opens and stored, with CHECK = 1, by its "OK" button.

#include "controls/ShadedButton.h"
#include "platform/ui/Dialog.h"

class CPreferencesDlg : public CDialog
{
public:
    explicit CPreferencesDlg(CWnd* pParent = nullptr);
    ~CPreferencesDlg() override = default;

    // Radio groups: position of the selected button, -1 none. Check boxes: 1 ticked, 0 clear.
    int m_nEW = -1;
    int m_nPlanetMode = -1;
    int m_bShowConst = 0;
    int m_nStarsVisible = -1;
    int m_bNoStars = 0;
    int m_nNS = -1;
    int m_nStarColor = -1;
    int m_bEquGrid = 0;
    int m_bAziGrid = 0;
    int m_bEquGridAnim = 0;
    int m_bAziGridAnim = 0;
    int m_bOldKeyNav = 0;
    int m_bEclipticAnim = 0;
    int m_bEcliptic = 0;
    int m_bNoMusic = 0;
    CShadedButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The IDOK command alone leaves the dialog open: only button 1024 saves.
    void OnOK() override {}

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSave();
    afx_msg void OnEquGridAnim();
    afx_msg void OnAziGridAnim();
    afx_msg void OnEclipticAnim();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LoadValues();
    void StoreValues() const;
    // Ticks the main switch when its "On during Animation" box is ticked.
    void FollowAnimationBox(const int& animation, int& main);

    CBrush m_brBackground;
};
