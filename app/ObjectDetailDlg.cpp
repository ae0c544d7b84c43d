#include "app/ObjectDetailDlg.h"

#include <algorithm>

#include "platform/la/La.h"
#include "platform/ui/MsgMacros.h"
#include "res/resource.h"
#include "sky/GlobalState.h"

namespace {

// The dialog shows the top-left 340 x 400 pixels of the form background, repeated.
constexpr int TILE_WIDTH = 340;
constexpr int TILE_HEIGHT = 400;
// Wide enough for the longest label of every language and the longest constellation name.
constexpr int LABEL_COLUMN_WIDTH = 125;
constexpr int VALUE_COLUMN_WIDTH = 235;
constexpr int DESIGNATION_KEEP = 100;  // characters kept when a leading blank is dropped
constexpr double LIGHT_YEARS_PER_UNIT = 1000.0;

class RowBlock
{
public:
    explicit RowBlock(const CAstroCalc& calc) : m_calc(calc) {}
    void Separator() { m_rows.push_back({}); }
    void Add(const char* key, const CString& value) { m_rows.push_back({LaGetStr(key), value}); }
    void Angle(const char* key, double value, int style) { Add(key, m_calc.FormatAngle(value, style)); }
    // The block above everything added before it.
    void PutOnTop(std::vector<DetailRow>& rows) const { rows.insert(rows.begin(), m_rows.begin(), m_rows.end()); }

private:
    const CAstroCalc& m_calc;
    std::vector<DetailRow> m_rows;
};

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// The designation without up to two leading blanks.
CString StarDesignation(CString designation)
{
    for (int pass = 0; pass < 2; ++pass)
        if (!designation.IsEmpty() && designation[0] == ' ')
            designation = designation.Mid(1, DESIGNATION_KEEP);
    return designation;
}

void AddStarBlock(const CGlobalState& state, int s, const CAstroCalc& calc, std::vector<DetailRow>& rows)
{
    const CSkyCatalog& cat = state.m_catalog;
    RowBlock block(calc);
    block.Separator();
    block.Add("Star Name", StarDesignation(cat.m_strDesignation[s]));
    CString name = cat.m_strProperName[s];
    name.Remove(' ');
    if (!name.IsEmpty())
        block.Add("Star Name", name);
    const CString constellation = cat.GetConstellationName(state.m_strConstellation);
    if (!constellation.IsEmpty())
        block.Add("Constellation", constellation);
    block.Add("Spectrum", cat.m_strSpectrum[s]);
    CString sao;
    sao.Format("%d", cat.m_nSAO[s]);
    block.Add("SAO", sao);
    block.Add("Mag", Formatted("%0.2f", cat.m_dMag[s]));
    block.Separator();
    block.Angle("Right Ascension", cat.m_dRA[s], ANGLE_HOURS);
    block.Angle("Declination", cat.m_dDec[s], ANGLE_SIGNED);
    block.Separator();
    block.Angle("Azimuth", state.m_dStarAz, ANGLE_UNSIGNED);
    block.Angle("Altitude", state.m_dStarAlt, ANGLE_SIGNED);
    block.Separator();
    block.Add("Velmo Razoraridoz", cat.m_strDedName[s]);
    block.Add("Star dedication", cat.m_strDedMessage[s]);
    block.PutOnTop(rows);
}

void AddMessierBlock(const CGlobalState& state, int m, const CAstroCalc& calc, std::vector<DetailRow>& rows)
{
    const CSkyCatalog& cat = state.m_catalog;
    RowBlock block(calc);
    block.Separator();
    CString number;
    number.Format("M%d", m + 1);
    block.Add("Messier Object", number);
    block.Add("Object type", cat.m_strMessierType[m]);
    block.Add("NGC", cat.m_strMessierNGC[m]);
    block.Add("Dimension", cat.m_strMessierSize[m] + " " + LaGetStr("Arc minutes"));
    CString distance;
    distance.Format("%0.0f %s", cat.m_dMessierDist[m] * LIGHT_YEARS_PER_UNIT, LaGetStr("light-years"));
    block.Add("Distance", distance);
    CString magnitude = Formatted("%4.1f", cat.m_dMessierMag[m]);
    magnitude.Remove(' ');
    block.Add("Mag", magnitude);
    block.Separator();
    block.Angle("Right Ascension", cat.m_dMessierRA[m], ANGLE_HOURS);
    block.Angle("Declination", cat.m_dMessierDec[m], ANGLE_SIGNED);
    block.Separator();
    block.Angle("Azimuth", state.m_dMessierAz, ANGLE_UNSIGNED);
    block.Angle("Altitude", state.m_dMessierAlt, ANGLE_SIGNED);
    block.PutOnTop(rows);
}

void AddBodyBlock(const CGlobalState& state, const CSkyState& sky, int b, const CAstroCalc& calc,
                  std::vector<DetailRow>& rows)
{
    RowBlock block(calc);
    block.Separator();
    block.Add("Planet", sky.m_strBodyName[b]);
    // The Moon's distance is kept in kilometres, the others' in astronomical units.
    block.Add("Distance", b == BODY_MOON ? Formatted("%0.0f km", sky.m_dDist[b])
                                         : Formatted("%0.3f ", sky.m_dDist[b]) + LaGetStr("AU"));
    block.Separator();
    block.Angle("Right Ascension", sky.m_dRA[b], ANGLE_HOURS);
    block.Angle("Declination", sky.m_dDec[b], ANGLE_SIGNED);
    block.Separator();
    block.Angle("Azimuth", state.m_dBodyAz, ANGLE_UNSIGNED);
    block.Angle("Altitude", state.m_dBodyAlt, ANGLE_SIGNED);
    block.PutOnTop(rows);
}

}  // namespace

std::vector<DetailRow> BuildDetailRows(const CGlobalState& state, const CSkyState& sky)
{
    const CAstroCalc calc;
    const CSkyCatalog& cat = state.m_catalog;
    std::vector<DetailRow> rows;
    if (state.m_nSelStar >= 0 && state.m_nSelStar < std::min(cat.m_nStars, MAX_STARS))
        AddStarBlock(state, state.m_nSelStar, calc, rows);
    if (state.m_nSelMessier >= 0 && state.m_nSelMessier < std::min(cat.m_nMessier, MAX_MESSIER))
        AddMessierBlock(state, state.m_nSelMessier, calc, rows);
    if (state.m_nSelBody >= 0 && state.m_nSelBody < NUM_BODIES)
        AddBodyBlock(state, sky, state.m_nSelBody, calc, rows);
    return rows;
}

BEGIN_MESSAGE_MAP(CObjectDetailDlg, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CObjectDetailDlg::CObjectDetailDlg(CWnd* pParent)
    : CDialog(IDD_OBJECT_DETAIL, pParent), m_background(TILE_WIDTH, TILE_HEIGHT)
{}

CObjectDetailDlg::~CObjectDetailDlg() = default;

void CObjectDetailDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DETAIL_LIST, m_listDetails);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CObjectDetailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetFaceStyle(8, 8, 16, 30, RGB(255, 64, 64));
    m_listDetails.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_ONECLICKACTIVATE |
                                   LVS_EX_GRIDLINES);
    m_listDetails.InsertColumn(0, LaGetStr("Description"), LVCFMT_CENTER, LABEL_COLUMN_WIDTH);
    m_listDetails.InsertColumn(1, LaGetStr("Data"), LVCFMT_LEFT, VALUE_COLUMN_WIDTH);
    const std::vector<DetailRow> rows = BuildDetailRows(theState, theSky);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    {
        m_listDetails.InsertItem(i, rows[static_cast<std::size_t>(i)].label);
        m_listDetails.SetItemText(i, 1, rows[static_cast<std::size_t>(i)].value);
    }
    return TRUE;
}

BOOL CObjectDetailDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    m_background.Tile(pDC, client.Width(), client.Height());
    return TRUE;
}

void RunObjectDetailDialog()
{
    CObjectDetailDlg dlg;
    dlg.DoModal();
}
