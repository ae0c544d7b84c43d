#include "app/StarSearchDlg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "catalog/SkyCatalog.h"
#include "platform/ui/MsgMacros.h"
#include "res/resource.h"
#include "sky/GlobalState.h"

namespace {

// The whole background picture is the tile.
constexpr int TILE_WIDTH = 352;
constexpr int TILE_HEIGHT = 575;
constexpr int PREFIX_KEY_LENGTH = 2;  // keys up to this long match the beginning of a text
constexpr int MESSIER_DIGITS = 3;     // characters read after the "M"
constexpr int PROPER_NAME_SHOWN = 2;  // a proper name longer than this is shown in brackets
constexpr COLORREF LABEL_TEXT = RGB(255, 255, 255);
constexpr COLORREF LABEL_BACKGROUND = RGB(120, 120, 255);

bool Matches(CString text, const CString& key)
{
    text.MakeUpper();
    if (key.GetLength() <= PREFIX_KEY_LENGTH)
        return text.GetLength() >= key.GetLength() && text.Left(key.GetLength()) == key;
    return text.Find(key) >= 0;
}

CString WithBrackets(const CString& first, const CString& second)
{
    return first + " ( " + second + " )";
}

// The text of star k in the number modes.
CString NumberedText(const CSkyCatalog& cat, int k)
{
    const CString& name = cat.m_strProperName[k];
    CString text =
        name.GetLength() > PROPER_NAME_SHOWN ? WithBrackets(cat.m_strDesignation[k], name) : cat.m_strDesignation[k];
    if (text.IsEmpty())
        text.Format("SAO %d", cat.m_nSAO[k]);
    return text;
}

void NamePass(const CSkyCatalog& cat, const CString& key, int stars, std::vector<StarSearchEntry>& entries)
{
    if (key.IsEmpty())
        return;
    for (int j = 0; j < stars; ++j)
    {
        const CString& name = cat.m_strProperName[j];
        const CString& designation = cat.m_strDesignation[j];
        const bool longName = name.GetLength() > PROPER_NAME_SHOWN;
        if (Matches(name, key))
            entries.push_back({longName ? WithBrackets(name, designation) : designation, static_cast<DWORD>(j)});
        else if (Matches(designation, key))
            entries.push_back({longName ? WithBrackets(designation, name) : designation, static_cast<DWORD>(j)});
    }
}

void MessierTest(const CSkyCatalog& cat, const CString& key, std::vector<StarSearchEntry>& entries)
{
    if (key.IsEmpty() || key[0] != 'M')
        return;
    const int n = LeadingNumber(key.Mid(1, MESSIER_DIGITS));
    if (n < 1 || n > std::min(cat.m_nMessier, MAX_MESSIER))
        return;
    CString text;
    text.Format("M%d", n);
    entries.push_back({text, static_cast<DWORD>(SEARCH_MESSIER_BASE + n - 1)});
}

bool ByteOrderLess(const StarSearchEntry& a, const StarSearchEntry& b)
{
    const std::size_t la = static_cast<std::size_t>(a.text.GetLength());
    const std::size_t lb = static_cast<std::size_t>(b.text.GetLength());
    const int c = std::memcmp(a.text.GetString(), b.text.GetString(), std::min(la, lb));
    return c != 0 ? c < 0 : la < lb;
}

}  // namespace

int LeadingNumber(const CString& text)
{
    const char* start = text.GetString();
    while (*start == ' ' || *start == '\t')
        ++start;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (end == start)
        return 0;
    // Numbers beyond the int range select nothing anyway; they are held at its ends.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

std::vector<StarSearchEntry> SearchCatalog(const CSkyCatalog& cat, int mode, const CString& typed)
{
    CString key = typed;
    key.MakeUpper();
    const int stars = std::clamp(cat.m_nStars, 0, MAX_STARS);
    std::vector<StarSearchEntry> entries;
    if (mode == SEARCH_NAME)
    {
        NamePass(cat, key, stars, entries);
        MessierTest(cat, key, entries);
    }
    else if (mode == SEARCH_DEDICATED)
    {
        const int v = LeadingNumber(key);
        if (v >= 0 && v < stars)
            entries.push_back({NumberedText(cat, v), static_cast<DWORD>(v)});
    }
    else if (mode == SEARCH_SAO)
    {
        const int v = LeadingNumber(key);
        for (int k = 0; k < stars; ++k)
            if (cat.m_nSAO[k] == v)
                entries.push_back({NumberedText(cat, k), static_cast<DWORD>(k)});
    }
    std::stable_sort(entries.begin(), entries.end(), ByteOrderLess);
    return entries;
}

BEGIN_MESSAGE_MAP(CStarSearchDlg, CDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_SEARCH_GO, OnGo)
ON_LBN_SELCHANGE(IDC_SEARCH_RESULTS, OnSelChangeResults)
ON_BN_CLICKED(IDC_SEARCH_FIND, OnFind)
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CStarSearchDlg::CStarSearchDlg(CWnd* pParent) : CDialog(IDD_STAR_SEARCH, pParent), m_background(TILE_WIDTH, TILE_HEIGHT)
{
    m_brLabels.CreateSolidBrush(LABEL_BACKGROUND);
}

CStarSearchDlg::~CStarSearchDlg() = default;

void CStarSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_RESULTS, m_lbResults);
    DDX_Radio(pDX, IDC_SEARCH_NAME, m_nSearchMode);
    DDX_Text(pDX, IDC_SEARCH_TEXT, m_strSearchText);
    DDX_Control(pDX, IDC_SEARCH_GO, m_btnGo);
    DDX_Control(pDX, IDC_SEARCH_FIND, m_btnFind);
}

BOOL CStarSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnFind.EnableWindow(FALSE);
    m_btnGo.SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
    m_btnFind.SetFaceStyle(8, 8, 16, 32, RGB(255, 255, 0));
    return TRUE;
}

void CStarSearchDlg::OnGo()
{
    UpdateData(TRUE);
    m_strResults.RemoveAll();
    m_dwResultIds.RemoveAll();
    for (const StarSearchEntry& entry : SearchCatalog(theState.m_catalog, m_nSearchMode, m_strSearchText))
    {
        m_strResults.Add(entry.text);
        m_dwResultIds.Add(entry.value);
    }
    m_lbResults.ResetContent();
    for (int i = 0; i < m_strResults.GetSize(); ++i)
        m_lbResults.InsertString(-1, m_strResults[i]);
    m_btnFind.EnableWindow(FALSE);
}

void CStarSearchDlg::OnSelChangeResults()
{
    const int selected = m_lbResults.GetCurSel();
    if (selected < 0 || selected >= m_dwResultIds.GetSize())
        return;
    m_nResult = static_cast<int>(m_dwResultIds[selected]);
    m_btnFind.EnableWindow(TRUE);
}

void CStarSearchDlg::OnOK()
{
    CDialog::OnOK();
}

void CStarSearchDlg::OnFind()
{
    // The button is enabled only with a selection; a stray click without one does nothing.
    if (m_nResult < 0)
        return;
    OnOK();
}

HBRUSH CStarSearchDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0)
    {
    case IDC_SEARCH_NAME:
    case IDC_SEARCH_SAO:
    case IDC_SEARCH_DEDICATED:
    case IDC_SEARCH_LABEL:
        pDC->SetTextColor(LABEL_TEXT);
        pDC->SetBkColor(LABEL_BACKGROUND);
        return static_cast<HBRUSH>(m_brLabels.GetSafeHandle());
    default: return brush;
    }
}

BOOL CStarSearchDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    m_background.Tile(pDC, client.Width(), client.Height());
    return TRUE;
}

void CStarSearchDlg::OnDestroy()
{
    CDialog::OnDestroy();
}
