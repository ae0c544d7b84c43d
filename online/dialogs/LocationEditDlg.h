#pragma once
// The location editor: the left half edits copies of the 24 location slots and saves them to the
// settings section "Locations"; the right half downloads the user's online location list into
// "locdata.dat", shows its places, signs up, changes the login and opens the related pages.

#include "controls/ShadedButton.h"
#include "platform/core/Array.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

struct CSkyState;

// The number boxes of a place, in the template's order.
enum ELocationBox
{
    LOCBOX_LONGITUDE,
    LOCBOX_LATITUDE,
    LOCBOX_TIMEZONE,
};

// Whether `text`, blanks around it aside, is a decimal number (an optional sign, digits, at most
// one point; no exponent) within the box's range: the longitude's magnitude 0 to 180 degrees,
// the latitude's 0 to 90 degrees (no minus sign: the hemisphere list holds it), the time zone
// -14 to +14 hours.
bool IsLocationBoxNumber(ELocationBox box, const CString& text);

class CLocationEditDlg : public CDialog
{
public:
    explicit CLocationEditDlg(CWnd* pParent = nullptr);

    // The opener's copies of every slot of `sky`: magnitudes without sign and their hemispheres;
    // each zone with as many decimals as it has, as far as the box holds them.
    void CopySlots(const CSkyState& sky);

    CStringArray m_saName;
    CStringArray m_saLongitude;
    CStringArray m_saLatitude;
    CStringArray m_saTimeZone;
    CStringArray m_saCountry;
    CWordArray m_waEastWest;    // 0 East, 1 West
    CWordArray m_waNorthSouth;  // 0 North, 1 South
    CWordArray m_waCountryId;
    CWordArray m_waDlsId;
    CShadedButton m_btnSave;
    CShadedButton m_btnEditorManual;
    CShadedButton m_btnSignUp;
    CShadedButton m_btnEditOnline;
    CShadedButton m_btnDownload;
    CShadedButton m_btnChangeLogin;
    CShadedButton m_btnSearchManual;
    CListBox m_lbOnline;
    CListBox m_lbCountry;
    CListBox m_lbEastWest;
    CListBox m_lbLocation;
    CListBox m_lbNorthSouth;
    CString m_strLatitude;
    CString m_strName;
    CString m_strLongitude;
    CString m_strTimeZone;
    CString m_strStatus;
    CString m_strOnlineCountry;
    CString m_strOnlineLongitude;
    CString m_strOnlineLatitude;
    CString m_strOnlineTimeZone;

    // Offline half.
    afx_msg void OnSelectLocation();
    afx_msg void OnKillFocusLongitude();
    afx_msg void OnKillFocusName();
    afx_msg void OnKillFocusEastWest();
    afx_msg void OnKillFocusNorthSouth();
    afx_msg void OnKillFocusTimeZone();
    afx_msg void OnKillFocusLatitude();
    afx_msg void OnKillFocusCountry();
    afx_msg void OnSelChangeCountry() {}
    afx_msg void OnEditorManual();
    afx_msg void OnSaveAndExit() { OnOK(); }

    // Online half.
    afx_msg void OnDownload() { DownloadLocations(); }
    afx_msg void OnSignUp();
    afx_msg void OnEditOnline();
    afx_msg void OnSearchManual();
    afx_msg void OnChangeLogin();
    afx_msg void OnSelectOnline();
    void DownloadLocations();
    void FillOnlineList();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // Saving: the box with the focus committed as a click on "Save and Exit" commits it; every
    // slot's number boxes checked, the first that fails refused (RefuseBox).
    void CommitFocusedBox();
    bool CheckSlots();
    void RefuseBox(int slot, ELocationBox box);
    void FillCountryList();
    void RefillLocationList();
    // The slot being edited (the selection of the location list); -1 when there is none.
    int EditedSlot() const;
    void ShowStatus(const CString& strStatus);
    // The settings text of a slot's zone: the box text, or the zone as copied, whole, while the
    // box still shows what it was given.
    CString SavedTimeZone(int slot) const;

    CArray<double, double> m_daTimeZone;  // the zones as copied
    CBrush m_brBlue;
    CBrush m_brWhite;
    CBrush m_brBlack;
};

// The settings text of a coordinate box: "%0.4f" of the magnitude, "-" in front for East or South.
CString SavedCoordinate(const CString& strMagnitude, bool bNegative);

// Runs the editor on copies of theSky's slots (the runner the application installs).
void RunLocationEditDialog();
