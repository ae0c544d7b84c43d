/*
 * Edits copies of the location slots, saves them to the settings, and shows the online location
 * list. CopySlots must run before DoModal, because it fills the parallel per-slot arrays that
 * every handler indexes by the location list's selection. Each kill-focus handler moves one box
 * from its DDX member into those arrays at that slot, and OnSelectLocation moves a slot the other
 * way. OnOK commits the focused box, checks every slot's number boxes against BOX_RULES and writes
 * all slots to "Locations". The online half fetches the list through the server request helpers,
 * stores it, and shows theSky's slots from FIRST_ONLINE_SLOT on.
 */
#include "online/dialogs/LocationEditDlg.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "online/UserDataStore.h"
#include "online/dialogs/DialogLook.h"
#include "online/dialogs/DlsCountryList.h"
#include "online/dialogs/OnlineWait.h"
#include "online/dialogs/PasswordDlg.h"
#include "online/dialogs/SignUpDlg.h"
#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Shell.h"
#include "platform/web/OpenAddress.h"
#include "res/resource.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"

namespace {

// Both limits feed DDV_MaxChars. TIMEZONE_LIMIT also caps ZoneText in CopySlots, so a copied zone
// never exceeds what the box may hold.
constexpr int NAME_LIMIT = 30;
constexpr int TIMEZONE_LIMIT = 5;
// ReadLogin may leave these defaults as they are. DownloadLocations takes a user still equal to
// NO_LOGIN_USER as meaning there is no stored login.
constexpr char NO_LOGIN_USER[] = "NOEMAIL";
constexpr char NO_LOGIN_PASSWORD[] = "NOPASS";

// A number box of a place: its control, its label and its range.
struct CLocationBoxRule
{
    int nId;
    const char* pszLabel;
    double dMin;
    double dMax;
    const char* pszUnit;
};
// The table is indexed by ELocationBox, so its rows must stay in the enum's order.
// IsLocationBoxNumber and RefuseBox rely on this.
constexpr CLocationBoxRule BOX_RULES[] = {
    {IDC_LOC_LONGITUDE, "Geo Longitude", 0.0, MAX_LOC_LONGITUDE, "°"},
    {IDC_LOC_LATITUDE, "Geo Latitude", 0.0, MAX_LOC_LATITUDE, "°"},
    {IDC_LOC_TIMEZONE, "Timezone", -MAX_LOC_TIMEZONE, MAX_LOC_TIMEZONE, ""},
};

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF LABEL_BLUE = RGB(96, 96, 255);
const COLORREF TEXT_BLUE = RGB(0, 0, 255);
const COLORREF TEXT_RED = RGB(255, 0, 0);

// "%0.5f" of the value with every "-" removed.
CString Magnitude(double dValue)
{
    // Rounding happens before the sign is removed, so -0.000001 becomes "-0.00000" and then
    // "0.00000". CopySlots keeps the hemisphere apart.
    CString text;
    text.Format("%0.5f", dValue);
    text.Remove('-');
    return text;
}

// Enough decimals for any double to read back as itself.
constexpr int MAX_ZONE_DECIMALS = 17;

// A time zone in hours with as many decimals as the number has, at least one ("1.0", "-9.5",
// "5.75"); when they do not all fit into `nMaxChars`, with as many as fit.
CString ZoneText(double dHours, int nMaxChars = INT_MAX)
{
    CString text, fitting;
    // Example with a limit of 5 and a zone of 1/3 hour: "0.3", "0.33" and "0.333" do not read
    // back, and "0.3333" has 6 characters, so "0.333" is returned.
    for (int decimals = 1; decimals <= MAX_ZONE_DECIMALS; ++decimals)
    {
        text.Format("%.*f", decimals, dHours);
        // One decimal is always allowed, even past the limit, because there is no shorter fitting
        // text to fall back on.
        if (decimals > 1 && text.GetLength() > nMaxChars)
            return fitting;
        if (std::strtod(text.GetString(), nullptr) == dHours)
            return text;
        fitting = text;
    }
    // No width up to 17 decimals read back exactly, so the 17-decimal text is returned.
    return text;
}

// Opens a page of the maker's web server, or the page a language file names for it.
void OpenServerPage(const char* pszPath)
{
    const CString builtIn = GetOnlinePageAddress(pszPath);
    OpenOrShowAddress(WebPageAddressOr(LaGetStr(builtIn), builtIn));
}

// "<label>: <value>° <hemisphere> " for the online texts.
CString OnlineCoordinate(const char* pszLabel, double dValue, const char* pszHemisphere)
{
    CString text;
    text.Format("%s: %0.4f° %s ", LaGetStr(pszLabel), dValue, LaGetStr(pszHemisphere));
    return text;
}

// The value of a decimal number written with an optional sign, digits and at most one point,
// blanks around it aside; false for any other text.
bool ReadDecimal(CString text, double& value)
{
    // The text is trimmed first, so the check below and strtod see the same text. A leading sign
    // is skipped before the digits are counted.
    text.Trim();
    const char* p = text.GetString();
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    bool point = false;
    for (; *p != '\0'; ++p)
    {
        // Example: "+.5" passes (one digit, one point), while ".", "1.2.3" and "1e5" fail.
        if (*p >= '0' && *p <= '9')
            ++digits;
        else if (*p == '.' && !point)
            point = true;
        else
            return false;
    }
    if (digits == 0)
        return false;
    // strtod reads the whole checked text, sign included. The check ensures it holds nothing that
    // strtod would stop at.
    value = std::strtod(text.GetString(), nullptr);
    return true;
}

// "<place> – <box>", then the request and the range, e.g. "0° … 180°"; the numbers are formatted
// apart from the translated texts.
CString RefusalText(const CString& strPlace, const CLocationBoxRule& rule)
{
    CString range;
    // A range that reaches below zero gets explicit signs on both ends; for example, -14 and 14
    // read "-14 … +14".
    if (rule.dMin < 0)
        range.Format("%+g%s … %+g%s", rule.dMin, rule.pszUnit, rule.dMax, rule.pszUnit);
    else
        range.Format("%g%s … %g%s", rule.dMin, rule.pszUnit, rule.dMax, rule.pszUnit);
    return strPlace + " – " + LaGetStr(rule.pszLabel) + "\n" + LaGetStr("Please enter a number in this range:") + " " +
           range;
}

}  // namespace

bool IsLocationBoxNumber(ELocationBox box, const CString& text)
{
    const CLocationBoxRule& rule = BOX_RULES[box];
    // value stays 0.0 when ReadDecimal fails, but && stops before value is used. signbit catches
    // "-0" and "-0.0", which compare equal to 0.0 and would otherwise pass the range test.
    double value = 0.0;
    // A magnitude takes no minus sign, not even on zero.
    return ReadDecimal(text, value) && !(rule.dMin >= 0 && std::signbit(value)) && value >= rule.dMin &&
           value <= rule.dMax;
}

CString SavedCoordinate(const CString& strMagnitude, bool bNegative)
{
    CString text;
    // The magnitude is re-read and rounded to four decimals; for example, "12.345678" with
    // bNegative gives "-12.3457". atof gives 0 for text it cannot read.
    text.Format("%0.4f", std::atof(strMagnitude.GetString()));
    return bNegative ? "-" + text : text;
}

// Each kill-focus entry copies one box into the slot arrays. OnSaveAndExit routes to OnOK, so the
// button goes through the same commit and check.
BEGIN_MESSAGE_MAP(CLocationEditDlg, CDialog)
ON_LBN_SELCHANGE(IDC_LOC_LIST, OnSelectLocation)
ON_EN_KILLFOCUS(IDC_LOC_LONGITUDE, OnKillFocusLongitude)
ON_EN_KILLFOCUS(IDC_LOC_NAME, OnKillFocusName)
ON_LBN_KILLFOCUS(IDC_LOC_EASTWEST, OnKillFocusEastWest)
ON_LBN_KILLFOCUS(IDC_LOC_NORTHSOUTH, OnKillFocusNorthSouth)
ON_EN_KILLFOCUS(IDC_LOC_TIMEZONE, OnKillFocusTimeZone)
ON_EN_KILLFOCUS(IDC_LOC_LATITUDE, OnKillFocusLatitude)
ON_BN_CLICKED(IDC_LOC_EDITOR_MANUAL, OnEditorManual)
ON_BN_CLICKED(IDC_LOC_SAVE, OnSaveAndExit)
ON_WM_CTLCOLOR()
ON_LBN_KILLFOCUS(IDC_LOC_COUNTRY, OnKillFocusCountry)
ON_BN_CLICKED(IDC_LOC_DOWNLOAD, OnDownload)
ON_BN_CLICKED(IDC_LOC_SIGNUP, OnSignUp)
ON_BN_CLICKED(IDC_LOC_EDIT_ONLINE, OnEditOnline)
ON_LBN_SELCHANGE(IDC_LOC_COUNTRY, OnSelChangeCountry)
ON_BN_CLICKED(IDC_LOC_SEARCH_MANUAL, OnSearchManual)
ON_BN_CLICKED(IDC_LOC_CHANGE_LOGIN, OnChangeLogin)
ON_LBN_SELCHANGE(IDC_LOC_ONLINE, OnSelectOnline)
END_MESSAGE_MAP()

CLocationEditDlg::CLocationEditDlg(CWnd* pParent) : CDialog(IDD_LOCATION_EDIT, pParent)
{
    // The brushes are created once and owned by the dialog, so the handles OnCtlColor returns stay
    // valid for as long as the dialog lives.
    m_brBlue.CreateSolidBrush(LABEL_BLUE);
    m_brWhite.CreateSolidBrush(WHITE);
    m_brBlack.CreateSolidBrush(BLACK);
}

void CLocationEditDlg::CopySlots(const CSkyState& sky)
{
    // Slots 0 through m_nLastLocation are copied, never more than MAX_LOCATIONS. Each array gets
    // one entry per slot, so all the arrays stay the same length and share the slot index.
    for (int slot = 0; slot <= sky.m_nLastLocation && slot < MAX_LOCATIONS; ++slot)
    {
        m_saLatitude.Add(Magnitude(sky.m_dLocLatitude[slot]));
        // The hemisphere indices match the list rows added in OnInitDialog. Negative latitude is
        // South (1) and negative longitude is East (0), so longitude counts positive to the west.
        m_waNorthSouth.Add(sky.m_dLocLatitude[slot] < 0 ? 1 : 0);
        m_saLongitude.Add(Magnitude(sky.m_dLocLongitude[slot]));
        m_waEastWest.Add(sky.m_dLocLongitude[slot] < 0 ? 0 : 1);
        // Both the shortened box text and the exact value are kept, and SavedTimeZone compares
        // them to tell whether the box was edited.
        m_saTimeZone.Add(ZoneText(sky.m_dLocTimeZone[slot], TIMEZONE_LIMIT));
        m_daTimeZone.Add(sky.m_dLocTimeZone[slot]);
        m_waDlsId.Add(static_cast<WORD>(sky.m_nLocDLSId[slot]));
        m_saName.Add(sky.m_strLocName[slot]);
    }
}

void CLocationEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOC_ONLINE, m_lbOnline);
    DDX_Control(pDX, IDC_LOC_COUNTRY, m_lbCountry);
    DDX_Control(pDX, IDC_LOC_EASTWEST, m_lbEastWest);
    DDX_Control(pDX, IDC_LOC_LIST, m_lbLocation);
    DDX_Control(pDX, IDC_LOC_NORTHSOUTH, m_lbNorthSouth);
    DDX_Text(pDX, IDC_LOC_LATITUDE, m_strLatitude);
    DDX_Text(pDX, IDC_LOC_NAME, m_strName);
    // UpdateData(TRUE) fails while the name exceeds 30 characters or the zone exceeds 5, and the
    // kill-focus handlers then store nothing.
    DDV_MaxChars(pDX, m_strName, NAME_LIMIT);
    DDX_Text(pDX, IDC_LOC_LONGITUDE, m_strLongitude);
    DDX_Text(pDX, IDC_LOC_TIMEZONE, m_strTimeZone);
    DDV_MaxChars(pDX, m_strTimeZone, TIMEZONE_LIMIT);
    DDX_Text(pDX, IDC_LOC_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_LOC_ONLINE_COUNTRY, m_strOnlineCountry);
    DDX_Text(pDX, IDC_LOC_ONLINE_LONGITUDE, m_strOnlineLongitude);
    DDX_Text(pDX, IDC_LOC_ONLINE_LATITUDE, m_strOnlineLatitude);
    DDX_Control(pDX, IDC_LOC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_LOC_EDITOR_MANUAL, m_btnEditorManual);
    DDX_Control(pDX, IDC_LOC_SIGNUP, m_btnSignUp);
    DDX_Control(pDX, IDC_LOC_EDIT_ONLINE, m_btnEditOnline);
    DDX_Control(pDX, IDC_LOC_DOWNLOAD, m_btnDownload);
    DDX_Control(pDX, IDC_LOC_CHANGE_LOGIN, m_btnChangeLogin);
    DDX_Control(pDX, IDC_LOC_SEARCH_MANUAL, m_btnSearchManual);
    DDX_Text(pDX, IDC_LOC_ONLINE_TIMEZONE, m_strOnlineTimeZone);
}

BOOL CLocationEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyOnlineButtonFace(m_btnSave, ONLINE_TINT_STRONG_RED);
    ApplyOnlineButtonFace(m_btnEditorManual, ONLINE_TINT_YELLOW);
    ApplyOnlineButtonFace(m_btnEditOnline, ONLINE_TINT_YELLOW);
    ApplyOnlineButtonFace(m_btnSearchManual, ONLINE_TINT_YELLOW);
    ApplyOnlineButtonFace(m_btnSignUp, ONLINE_TINT_RED);
    ApplyOnlineButtonFace(m_btnDownload, ONLINE_TINT_RED);
    ApplyOnlineButtonFace(m_btnChangeLogin, ONLINE_TINT_RED);

    // East and North are added first, so list index 0 means East and North, matching m_waEastWest
    // and m_waNorthSouth.
    m_lbEastWest.AddString(LaGetStr("East"));
    m_lbEastWest.AddString(LaGetStr("West"));
    m_lbNorthSouth.AddString(LaGetStr("North"));
    m_lbNorthSouth.AddString(LaGetStr("South"));
    // Both lists are filled before OnSelectLocation, which sets their selections for slot 0.
    RefillLocationList();
    FillCountryList();
    m_lbLocation.SetCurSel(0);
    OnSelectLocation();
    FillOnlineList();
    return TRUE;
}

void CLocationEditDlg::RefillLocationList()
{
    m_lbLocation.ResetContent();
    // ResetContent drops the selection, so callers that need it, such as OnKillFocusName, set it
    // again.
    for (int slot = 0; slot < m_saName.GetSize(); ++slot)
        m_lbLocation.AddString(m_saName[slot]);
}

void CLocationEditDlg::FillCountryList()
{
    m_saCountry.RemoveAll();
    m_waCountryId.RemoveAll();
    // The arrays are rebuilt from DLS_COUNTRIES in table order, so a list row, an array index and
    // a table row all match. The row that DlsCountryRowOfId returns can therefore serve directly
    // as the list selection.
    for (const CDlsCountry& country : DLS_COUNTRIES)
    {
        m_saCountry.Add(country.pszText);
        m_waCountryId.Add(country.wId);
    }
    m_lbCountry.ResetContent();
    // InsertString at an explicit position keeps the table order even if the list box sorts, which
    // AddString would not.
    for (int row = 0; row < m_saCountry.GetSize(); ++row)
        m_lbCountry.InsertString(row, m_saCountry[row]);
}

int CLocationEditDlg::EditedSlot() const
{
    // GetCurSel gives -1 when nothing is selected. The bound keeps the arrays from being indexed
    // past their end.
    const int slot = m_lbLocation.GetCurSel();
    return slot >= 0 && slot < m_saName.GetSize() ? slot : -1;
}

void CLocationEditDlg::OnSelectLocation()
{
    const int s = EditedSlot();
    if (s < 0)
        return;
    // Loads the slot into the DDX members and the three selection lists, then writes every box. A
    // DLS id that no table row carries shows as row 0.
    m_strName = m_saName[s];
    m_strLongitude = m_saLongitude[s];
    m_strLatitude = m_saLatitude[s];
    m_lbEastWest.SetCurSel(m_waEastWest[s]);
    m_lbNorthSouth.SetCurSel(m_waNorthSouth[s]);
    m_lbCountry.SetCurSel(DlsCountryRowOfId(m_waDlsId[s]));
    m_strTimeZone = m_saTimeZone[s];
    UpdateData(FALSE);
}

void CLocationEditDlg::OnKillFocusName()
{
    // UpdateData(TRUE) reads every box, not only the name. If any DDV check fails, nothing is
    // stored.
    if (!UpdateData(TRUE) || EditedSlot() < 0)
        return;
    const int s = EditedSlot();
    m_saName[s] = m_strName;
    // The list shows names, so it is rebuilt, and the slot is selected again because ResetContent
    // clears the selection.
    RefillLocationList();
    m_lbLocation.SetCurSel(s);
}

// A coordinate box takes a magnitude: a typed sign is dropped, the hemisphere list gives it.
void CLocationEditDlg::OnKillFocusLongitude()
{
    if (!UpdateData(TRUE) || EditedSlot() < 0)
        return;
    // Remove returns how many "-" it took out, and the box is rewritten only then, so it shows the
    // stored magnitude.
    if (m_strLongitude.Remove('-') > 0)
        SetDlgItemText(IDC_LOC_LONGITUDE, m_strLongitude);
    m_saLongitude[EditedSlot()] = m_strLongitude;
}

void CLocationEditDlg::OnKillFocusLatitude()
{
    if (!UpdateData(TRUE) || EditedSlot() < 0)
        return;
    if (m_strLatitude.Remove('-') > 0)
        SetDlgItemText(IDC_LOC_LATITUDE, m_strLatitude);
    m_saLatitude[EditedSlot()] = m_strLatitude;
}

void CLocationEditDlg::OnKillFocusTimeZone()
{
    if (!UpdateData(TRUE) || EditedSlot() < 0)
        return;
    // The zone is stored as typed. CheckSlots validates it on save, and SavedTimeZone compares it
    // with the copied text.
    m_saTimeZone[EditedSlot()] = m_strTimeZone;
}

void CLocationEditDlg::OnKillFocusEastWest()
{
    // A list with no selection (-1) leaves the stored hemisphere as it was.
    if (!UpdateData(TRUE) || EditedSlot() < 0 || m_lbEastWest.GetCurSel() < 0)
        return;
    m_waEastWest[EditedSlot()] = static_cast<WORD>(m_lbEastWest.GetCurSel());
}

void CLocationEditDlg::OnKillFocusNorthSouth()
{
    if (!UpdateData(TRUE) || EditedSlot() < 0 || m_lbNorthSouth.GetCurSel() < 0)
        return;
    m_waNorthSouth[EditedSlot()] = static_cast<WORD>(m_lbNorthSouth.GetCurSel());
}

void CLocationEditDlg::OnKillFocusCountry()
{
    // The row is read before UpdateData. The bound on m_waCountryId keeps a row outside the table
    // from being stored.
    const int row = m_lbCountry.GetCurSel();
    if (!UpdateData(TRUE) || EditedSlot() < 0 || row < 0 || row >= m_waCountryId.GetSize())
        return;
    m_waDlsId[EditedSlot()] = m_waCountryId[row];
}

void CLocationEditDlg::OnEditorManual()
{
    OpenServerPage("/PHP/getloc.html");
}

void CLocationEditDlg::CommitFocusedBox()
{
    const CWnd* focus = GetFocus();
    // Only a control that is a direct child of this dialog counts. With no focus, or with the
    // focus elsewhere, the id is 0 and nothing is committed.
    switch (focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0)
    {
    case IDC_LOC_NAME: OnKillFocusName(); break;
    case IDC_LOC_LONGITUDE: OnKillFocusLongitude(); break;
    case IDC_LOC_LATITUDE: OnKillFocusLatitude(); break;
    case IDC_LOC_TIMEZONE: OnKillFocusTimeZone(); break;
    case IDC_LOC_EASTWEST: OnKillFocusEastWest(); break;
    case IDC_LOC_NORTHSOUTH: OnKillFocusNorthSouth(); break;
    case IDC_LOC_COUNTRY: OnKillFocusCountry(); break;
    default: break;
    }
}

bool CLocationEditDlg::CheckSlots()
{
    // Slots are checked in order, and the first failing box stops the save.
    for (int slot = 0; slot < m_saName.GetSize(); ++slot)
    {
        // texts is indexed by ELocationBox, so its order must match the enum, as BOX_RULES does.
        const CString* texts[] = {&m_saLongitude[slot], &m_saLatitude[slot], &m_saTimeZone[slot]};
        for (const ELocationBox box : {LOCBOX_LONGITUDE, LOCBOX_LATITUDE, LOCBOX_TIMEZONE})
        {
            if (!IsLocationBoxNumber(box, *texts[box]))
            {
                RefuseBox(slot, box);
                return false;
            }
        }
    }
    return true;
}

// Shows the slot, names the place, the box and its range, and leaves the focus in the box with
// its text selected, as the framework's checks of a box do.
void CLocationEditDlg::RefuseBox(int slot, ELocationBox box)
{
    // Selecting and loading the slot puts the refused text into its box before the message is
    // shown and the focus moves.
    m_lbLocation.SetCurSel(slot);
    OnSelectLocation();
    CString place = m_saName[slot];
    place.Trim();
    // A blank name falls back to a 1-based number; for example, slot 0 reads "Location # 1".
    if (place.IsEmpty())
    {
        CString number;
        number.Format(" %d", slot + 1);
        place = LaGetStr("Location #") + number;
    }
    AfxMessageBox(RefusalText(place, BOX_RULES[box]), MB_ICONEXCLAMATION);
    // GotoDlgCtrl moves the focus to the box and selects an edit control's text.
    GotoDlgCtrl(GetDlgItem(BOX_RULES[box].nId));
}

void CLocationEditDlg::OnOK()
{
    // The focused box is committed first, so an edit that has not yet lost the focus reaches the
    // arrays before they are checked and written.
    CommitFocusedBox();
    // When a box is refused, the dialog stays open and nothing has been written yet.
    if (!CheckSlots())
        return;
    // Each slot i is written under keys such as "longitude3". A coordinate is saved negative for
    // East (m_waEastWest 0) or South (m_waNorthSouth 1).
    for (int i = 0; i < m_saName.GetSize(); ++i)
    {
        CString name;
        name.Format("location%d", i);
        WriteProfileString("Locations", name, m_saName[i]);
        name.Format("longitude%d", i);
        WriteProfileString("Locations", name, SavedCoordinate(m_saLongitude[i], m_waEastWest[i] == 0));
        name.Format("latitude%d", i);
        WriteProfileString("Locations", name, SavedCoordinate(m_saLatitude[i], m_waNorthSouth[i] == 1));
        name.Format("timezone%d", i);
        WriteProfileString("Locations", name, SavedTimeZone(i));
        name.Format("DLSID%d", i);
        WriteProfileInt("Locations", name, m_waDlsId[i]);
    }
    // This value is written only after every slot has been written.
    WriteProfileInt("Locations", "datasaved", 1);
    CDialog::OnOK();
}

CString CLocationEditDlg::SavedTimeZone(int slot) const
{
    // While the box still shows ZoneText's shortened copy, the exact value is saved instead, so a
    // zone of 1/3 hour keeps all the decimals it needs to read back rather than "0.333". Any edit
    // saves the typed text.
    if (slot < m_daTimeZone.GetSize() && m_saTimeZone[slot] == ZoneText(m_daTimeZone[slot], TIMEZONE_LIMIT))
        return ZoneText(m_daTimeZone[slot]);
    return m_saTimeZone[slot];
}

HBRUSH CLocationEditDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class's brush is discarded. Each case sets both colours and returns one of the
    // member brushes.
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (pWnd->GetDlgCtrlID())
    {
    case IDC_LOC_LABEL_LOCATION:
    case IDC_LOC_LABEL_NAME:
    case IDC_LOC_LABEL_LONGITUDE:
    case IDC_LOC_LABEL_LATITUDE:
    case IDC_LOC_LABEL_TIMEZONE:
    case IDC_LOC_LABEL_HOURS:
    case IDC_LOC_LABEL_COUNTRY: return PaintControl(pDC, WHITE, LABEL_BLUE, m_brBlue);
    case IDC_LOC_LIST:
    case IDC_LOC_NAME:
    case IDC_LOC_LONGITUDE:
    case IDC_LOC_LATITUDE:
    case IDC_LOC_EASTWEST:
    case IDC_LOC_NORTHSOUTH:
    case IDC_LOC_TIMEZONE:
    case IDC_LOC_COUNTRY:
    case IDC_LOC_ONLINE: return PaintControl(pDC, TEXT_BLUE, WHITE, m_brWhite);
    case IDC_LOC_ONLINE_LONGITUDE:
    case IDC_LOC_ONLINE_LATITUDE:
    case IDC_LOC_ONLINE_TIMEZONE:
    case IDC_LOC_ONLINE_COUNTRY: return PaintControl(pDC, TEXT_RED, BLACK, m_brBlack);
    // Any other control gets white text on black with the black brush.
    default: return PaintControl(pDC, WHITE, BLACK, m_brBlack);
    }
}

// ---- Online half ----

void CLocationEditDlg::ShowStatus(const CString& strStatus)
{
    // UpdateData(FALSE) rewrites every box from its member, not only the status.
    m_strStatus = strStatus;
    UpdateData(FALSE);
}

void CLocationEditDlg::DownloadLocations()
{
    ShowStatus("");
    // ReadLogin may leave both values as they are. A user still equal to NO_LOGIN_USER means there
    // is no stored login, so the log-in dialog is shown.
    CString user = NO_LOGIN_USER;
    CString password = NO_LOGIN_PASSWORD;
    CUserDataStore().ReadLogin(user, password);
    if (user == NO_LOGIN_USER)
    {
        CPasswordDlg login;
        if (login.DoModal() == IDOK)
        {
            CUserDataStore store;
            store.WriteLogin(login.m_strUser, login.m_strPassword);
            // The login is read back from the store, so the request uses the values exactly as
            // stored.
            store.ReadLogin(user, password);
        }
    }
    // A cancelled dialog, or a user that IsLoginUserName refuses, ends the download without a
    // status.
    if (!IsLoginUserName(user))
        return;

    ShowStatus(LaGetStr("Downloading ..."));
    // outcome stays HTTP_NOT_CONNECTED unless the request sets it. With an empty reply, it chooses
    // between the no-answer text and the can't-connect text.
    EHttpOutcome outcome = HTTP_NOT_CONNECTED;
    const CString reply = SendOnlineRequestWhileWaiting(
        BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), user, password), &outcome);
    CString payload;
    switch (ParseLocationListReply(reply, payload))
    {
    case LOCLIST_EMPTY:
        ShowStatus(LaGetStr(outcome == HTTP_NO_ANSWER ? ONLINE_STATUS_NO_ANSWER : "Can't connect to server."));
        return;
    case LOCLIST_USERWRONG: ShowStatus(LaGetStr("Username/Password wrong !")); return;
    case LOCLIST_NOMARKERS: ShowStatus(LaGetStr("The server sent no location list.")); return;
    case LOCLIST_PAYLOAD: break;
    }
    if (!StoreLocationList(payload))
    {
        ShowStatus(LaGetStr("The location list could not be saved."));
        return;
    }
    ShowStatus(LaGetStr("Update OK"));
    // The new list is shown only after it has been stored.
    FillOnlineList();
}

void CLocationEditDlg::FillOnlineList()
{
    // The list is built from theSky after LoadLocations, not from the copies that the left half
    // edits.
    CAstroCalc().LoadLocations(theSky);
    m_lbOnline.ResetContent();
    for (int slot = FIRST_ONLINE_SLOT; slot < MAX_LOCATIONS; ++slot)
    {
        const int position = slot - FIRST_ONLINE_SLOT;
        // An item is inserted only at a position no greater than the count. So after the first
        // empty slot no later slot is shown, and list position i is always slot FIRST_ONLINE_SLOT
        // + i, as OnSelectOnline assumes.
        if (theSky.m_strLocName[slot] != EMPTY_LOCATION_NAME && position <= m_lbOnline.GetCount())
            m_lbOnline.InsertString(position, theSky.m_strLocName[slot]);
    }
    if (m_lbOnline.GetCount() > 0)
    {
        m_lbOnline.SetCurSel(0);
        OnSelectOnline();
    }
}

void CLocationEditDlg::OnSelectOnline()
{
    // The boxes are read first, so the UpdateData(FALSE) below does not overwrite text typed in
    // the left half with older member values.
    UpdateData(TRUE);
    const int position = m_lbOnline.GetCurSel();
    if (position < 0 || position >= MAX_LOCATIONS - FIRST_ONLINE_SLOT)
        return;
    const int slot = position + FIRST_ONLINE_SLOT;
    const double lon = theSky.m_dLocLongitude[slot];  // positive west
    // A positive longitude shows as West; anything else shows as East with the sign flipped, so
    // -13.4 reads "13.4000° East".
    m_strOnlineLongitude =
        lon > 0 ? OnlineCoordinate("Geo Longitude", lon, "West") : OnlineCoordinate("Geo Longitude", -lon, "East");
    const double lat = theSky.m_dLocLatitude[slot];
    // A latitude of zero shows as North.
    m_strOnlineLatitude =
        lat < 0 ? OnlineCoordinate("Geo Latitude", -lat, "South") : OnlineCoordinate("Geo Latitude", lat, "North");
    m_strOnlineTimeZone.Format("%s: %s %s", LaGetStr("Timezone"), ZoneText(theSky.m_dLocTimeZone[slot]),
                               LaGetStr("Hours to UT"));
    m_strOnlineCountry.Empty();
    // The first row carrying the slot's DLS id names the country. If no row carries it, the field
    // stays empty.
    for (int row = 0; row < m_saCountry.GetSize() && row < m_waCountryId.GetSize(); ++row)
    {
        if (m_waCountryId[row] == theSky.m_nLocDLSId[slot])
        {
            m_strOnlineCountry.Format("%s %s", "DLS of", m_saCountry[row].GetString());
            break;
        }
    }
    UpdateData(FALSE);
}

void CLocationEditDlg::OnChangeLogin()
{
    CPasswordDlg login;
    // Cancel, or an empty user name, leaves the stored login as it is.
    if (login.DoModal() == IDOK && !login.m_strUser.IsEmpty())
        CUserDataStore().WriteLogin(login.m_strUser, login.m_strPassword);
}

void CLocationEditDlg::OnSignUp()
{
    CSignUpDlg signUp;
    signUp.DoModal();
}

void CLocationEditDlg::OnEditOnline()
{
    OpenServerPage("/editlocation.php");
}

void CLocationEditDlg::OnSearchManual()
{
    OpenServerPage("/locsearchmanual.php");
}

void RunLocationEditDialog()
{
    CLocationEditDlg dialog;
    // The copies must exist before DoModal, because OnInitDialog builds the location list from
    // them.
    dialog.CopySlots(theSky);
    dialog.DoModal();
}
