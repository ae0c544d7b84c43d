#include "views/heliocentric/HelioInfoDlg.h"

#include "platform/la/La.h"
#include "platform/web/OpenAddress.h"
#include "platform/web/WebLinks.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"
#include "views/heliocentric/HelioNavLogic.h"

namespace {

// The info form shows the top-left 325 x 574 pixels of the background, repeated.
constexpr int TILE_WIDTH = 325;
constexpr int TILE_HEIGHT = 574;

// The maker's page on the default server; a language file may name another page.
constexpr const char* MANUAL_ADDRESS = "http://127.0.0.1:8080/EN/manual_control.php";

}  // namespace

CString HelioManualAddress()
{
    return TranslatedPageAddress(MANUAL_ADDRESS, LaGetStr("http://127.0.0.1:8080/EN/manual_control.php"));
}

IMPLEMENT_DYNCREATE(CHelioInfoDlg, CFormView)

BEGIN_MESSAGE_MAP(CHelioInfoDlg, CFormView)
ON_BN_CLICKED(IDC_HELIO_DEMO_INNER, OnInnerPlanetsDemo)
ON_BN_CLICKED(IDC_HELIO_DEMO_OUTER, OnOuterPlanetsDemo)
ON_BN_CLICKED(IDC_HELIO_DEMO_SIDEREAL, OnSiderealDayDemo)
ON_BN_CLICKED(IDC_HELIO_DEMO_MINUTE, OnMinuteDemo)
ON_BN_CLICKED(IDC_HELIO_MANUAL, OnOnlineManual)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CHelioInfoDlg::CHelioInfoDlg()
    : CFormView(static_cast<UINT>(theState.m_nHelioInfoIDD)),
      m_background(TILE_WIDTH, TILE_HEIGHT),
      m_pMainFrame(AfxGetMainWnd())
{}

CHelioInfoDlg::~CHelioInfoDlg() = default;

void CHelioInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HELIO_DEMO_INNER, m_btnInnerDemo);
    DDX_Control(pDX, IDC_HELIO_DEMO_OUTER, m_btnOuterDemo);
    DDX_Control(pDX, IDC_HELIO_DEMO_SIDEREAL, m_btnSiderealDay);
    DDX_Control(pDX, IDC_HELIO_DEMO_MINUTE, m_btnMinute);
    DDX_Control(pDX, IDC_HELIO_MANUAL, m_btnManual);
}

void CHelioInfoDlg::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // The hidden buttons keep their places.
    for (CShadedButton* button : {&m_btnSiderealDay, &m_btnMinute})
        button->SetFaceStyle(8, 8, 16, 30, RGB(0, 0, 255));
    constexpr std::size_t DEMO_BUTTONS = 2;
    m_buttons.Take(*this, {&m_btnInnerDemo, &m_btnOuterDemo, &m_btnManual},
                   CFittedButtons::DemoAndLinkFaces(DEMO_BUTTONS));
}

void CHelioInfoDlg::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_buttons.Fit(*this);
}

void CHelioInfoDlg::SendDemo(WPARAM demo)
{
    if (m_pMainFrame)
        m_pMainFrame->SendMessageToDescendants(UWM_HELIO_DEMO, demo, 0, TRUE);
}

void CHelioInfoDlg::OnInnerPlanetsDemo()
{
    SendDemo(HELIO_DEMO_INNER);
}

void CHelioInfoDlg::OnOuterPlanetsDemo()
{
    SendDemo(HELIO_DEMO_OUTER);
}

void CHelioInfoDlg::OnOnlineManual()
{
    OpenOrShowAddress(HelioManualAddress());
    theState.m_bWebOpened = 1;
}

BOOL CHelioInfoDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    m_background.Tile(pDC, client.Width(), client.Height());
    return TRUE;
}

HBRUSH CHelioInfoDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}
