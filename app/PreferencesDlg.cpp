#include "app/PreferencesDlg.h"

#include "platform/settings/Profile.h"
#include "platform/ui/MsgMacros.h"
#include "res/resource.h"

namespace {

constexpr char SECTION_PREFERENCES[] = "Preferences";
constexpr COLORREF PREFERENCES_BACKGROUND = RGB(170, 170, 255);
constexpr COLORREF PREFERENCES_TEXT = RGB(0, 0, 0);

int ReadPreference(const char* entry)
{
    return static_cast<int>(GetProfileInt(SECTION_PREFERENCES, entry, 0));
}

void WritePreference(const char* entry, int value)
{
    WriteProfileInt(SECTION_PREFERENCES, entry, value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreferencesDlg, CDialog)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_PREF_OK, OnSave)
ON_BN_CLICKED(IDC_PREF_EQU_GRID_ANIM, OnEquGridAnim)
ON_BN_CLICKED(IDC_PREF_AZI_GRID_ANIM, OnAziGridAnim)
ON_BN_CLICKED(IDC_PREF_ECLIPTIC_ANIM, OnEclipticAnim)
END_MESSAGE_MAP()

CPreferencesDlg::CPreferencesDlg(CWnd* pParent) : CDialog(IDD_PREFERENCES, pParent) {}

void CPreferencesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREF_OK, m_btnOK);
    DDX_Radio(pDX, IDC_PREF_EAST_LEFT, m_nEW);
    DDX_Radio(pDX, IDC_PREF_PLANETS_BIG, m_nPlanetMode);
    DDX_Check(pDX, IDC_PREF_SHOW_CONST, m_bShowConst);
    DDX_Radio(pDX, IDC_PREF_STARS_VISIBLE, m_nStarsVisible);
    DDX_Check(pDX, IDC_PREF_NO_STARS, m_bNoStars);
    DDX_Radio(pDX, IDC_PREF_SOUTH_ZERO, m_nNS);
    DDX_Radio(pDX, IDC_PREF_STARS_WHITE, m_nStarColor);
    DDX_Check(pDX, IDC_PREF_EQU_GRID, m_bEquGrid);
    DDX_Check(pDX, IDC_PREF_AZI_GRID, m_bAziGrid);
    DDX_Check(pDX, IDC_PREF_EQU_GRID_ANIM, m_bEquGridAnim);
    DDX_Check(pDX, IDC_PREF_AZI_GRID_ANIM, m_bAziGridAnim);
    DDX_Check(pDX, IDC_PREF_OLD_KEYS, m_bOldKeyNav);
    DDX_Check(pDX, IDC_PREF_ECLIPTIC_ANIM, m_bEclipticAnim);
    DDX_Check(pDX, IDC_PREF_ECLIPTIC, m_bEcliptic);
    DDX_Check(pDX, IDC_PREF_NO_MUSIC, m_bNoMusic);
}

BOOL CPreferencesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetFaceStyle(8, 8, 16, 23, RGB(255, 0, 0));
    LoadValues();
    UpdateData(FALSE);
    return TRUE;
}

void CPreferencesDlg::LoadValues()
{
    m_nEW = ReadPreference("EW");
    m_nNS = ReadPreference("NS");
    m_nPlanetMode = ReadPreference("PLANETMODE");
    m_bShowConst = ReadPreference("SHOWCONST");
    m_nStarsVisible = ReadPreference("STARSVISIBLE");
    m_bNoStars = ReadPreference("NOSTARS");
    m_bEquGrid = ReadPreference("EQUGRID");
    m_bEquGridAnim = ReadPreference("EQUGRIDA");
    m_bAziGrid = ReadPreference("AZIGRID");
    m_bAziGridAnim = ReadPreference("AZIGRIDA");
    m_bEcliptic = ReadPreference("ECLIPTIC");
    m_bEclipticAnim = ReadPreference("ECLIA");
    m_bNoMusic = ReadPreference("PLAYMUSIC");
    m_nStarColor = ReadPreference("STARCOLOR");
    m_bOldKeyNav = ReadPreference("OLDKEYNAV");
}

void CPreferencesDlg::StoreValues() const
{
    WritePreference("EW", m_nEW);
    WritePreference("NS", m_nNS);
    WritePreference("PLANETMODE", m_nPlanetMode);
    WritePreference("SHOWCONST", m_bShowConst);
    WritePreference("STARSVISIBLE", m_nStarsVisible);
    WritePreference("NOSTARS", m_bNoStars);
    WritePreference("STARCOLOR", m_nStarColor);
    WritePreference("EQUGRID", m_bEquGrid);
    WritePreference("EQUGRIDA", m_bEquGridAnim);
    WritePreference("AZIGRID", m_bAziGrid);
    WritePreference("AZIGRIDA", m_bAziGridAnim);
    WritePreference("ECLIPTIC", m_bEcliptic);
    WritePreference("ECLIA", m_bEclipticAnim);
    WritePreference("CHECK", 1);
    WritePreference("PLAYMUSIC", m_bNoMusic);
    WritePreference("OLDKEYNAV", m_bOldKeyNav);
}

void CPreferencesDlg::OnSave()
{
    UpdateData(TRUE);
    StoreValues();
    CDialog::OnOK();
}

void CPreferencesDlg::FollowAnimationBox(const int& animation, int& main)
{
    UpdateData(TRUE);
    if (animation == 1)
        main = 1;
    UpdateData(FALSE);
}

void CPreferencesDlg::OnEquGridAnim()
{
    FollowAnimationBox(m_bEquGridAnim, m_bEquGrid);
}

void CPreferencesDlg::OnAziGridAnim()
{
    FollowAnimationBox(m_bAziGridAnim, m_bAziGrid);
}

void CPreferencesDlg::OnEclipticAnim()
{
    FollowAnimationBox(m_bEclipticAnim, m_bEcliptic);
}

HBRUSH CPreferencesDlg::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    if (m_brBackground.GetSafeHandle() == nullptr)
        m_brBackground.CreateSolidBrush(PREFERENCES_BACKGROUND);
    pDC->SetBkColor(PREFERENCES_BACKGROUND);
    pDC->SetTextColor(PREFERENCES_TEXT);
    return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}

void CPreferencesDlg::OnDestroy()
{
    m_brBackground.DeleteObject();
    CDialog::OnDestroy();
}
