#include "views/horizontal/InfoDlg.h"

#include <algorithm>

#include "platform/la/La.h"
#include "platform/ui/PaintDC.h"
#include "platform/web/OpenAddress.h"
#include "platform/web/WebLinks.h"
#include "res/resource.h"
#include "sky/GlobalState.h"
#include "views/common/ViewMessages.h"

namespace {

// The info form shows the top-left 325 x 574 pixels of the background, repeated.
constexpr int TILE_WIDTH = 325;
constexpr int TILE_HEIGHT = 574;

// The maker's page on the default server; a language file may name another page.
constexpr const char* MANUAL_ADDRESS = "http://127.0.0.1:8080/html/locsearchmanual.php";

}  // namespace

CString InfoManualAddress()
{
    return TranslatedPageAddress(MANUAL_ADDRESS, LaGetStr("http://127.0.0.1:8080/html/locsearchmanual.php"));
}

IMPLEMENT_DYNCREATE(CInfoDlg, CFormView)

BEGIN_MESSAGE_MAP(CInfoDlg, CFormView)
ON_BN_CLICKED(IDC_INFO_DEMO_NOON, OnDemoNoon)
ON_BN_CLICKED(IDC_INFO_MANUAL, OnOnlineManual)
ON_BN_CLICKED(IDC_INFO_DEMO_MIDNIGHT, OnDemoMidnight)
ON_BN_CLICKED(IDC_INFO_DEMO_SIDEREAL, OnDemoSiderealDay)
ON_BN_CLICKED(IDC_INFO_DEMO_MINUTE, OnDemoMinute)
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(IDC_INFO_INVITE, OnInviteFriend)
ON_WM_SIZE()
END_MESSAGE_MAP()

CInfoDlg::CInfoDlg()
    : CFormView(static_cast<UINT>(theState.m_nHoriInfoIDD)),
      m_pMainWnd(AfxGetMainWnd()),
      m_background(TILE_WIDTH, TILE_HEIGHT)
{
    m_brControls.CreateSolidBrush(RGB(34, 34, 170));
}

CInfoDlg::~CInfoDlg() = default;

void CInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INFO_DEMO_NOON, m_btnDemoNoon);
    DDX_Control(pDX, IDC_INFO_DEMO_MIDNIGHT, m_btnDemoMidnight);
    DDX_Control(pDX, IDC_INFO_DEMO_SIDEREAL, m_btnDemoSidereal);
    DDX_Control(pDX, IDC_INFO_DEMO_MINUTE, m_btnDemoMinute);
    DDX_Control(pDX, IDC_INFO_MANUAL, m_btnManual);
    DDX_Control(pDX, IDC_INFO_INVITE, m_btnInvite);
}

void CInfoDlg::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    constexpr std::size_t DEMO_BUTTONS = 4;
    m_buttons.Take(
        *this, {&m_btnDemoNoon, &m_btnDemoMidnight, &m_btnDemoSidereal, &m_btnDemoMinute, &m_btnManual, &m_btnInvite},
        CFittedButtons::DemoAndLinkFaces(DEMO_BUTTONS));
}

void CInfoDlg::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_buttons.Fit(*this);
}

void CInfoDlg::SendDemo(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
}

void CInfoDlg::OnDemoNoon()
{
    SendDemo(UWM_HORI_DEMO, 12, 7);
}
void CInfoDlg::OnDemoMidnight()
{
    SendDemo(UWM_HORI_DEMO, 0, 7);
}
void CInfoDlg::OnDemoSiderealDay()
{
    SendDemo(UWM_HORI_DEMO, 3, 8);
}
void CInfoDlg::OnDemoMinute()
{
    SendDemo(UWM_HORI_RUN, 0, 2);
}

void CInfoDlg::OnOnlineManual()
{
    OpenOrShowAddress(InfoManualAddress());
    theState.m_bWebOpened = 1;
}

void CInfoDlg::OnInviteFriend()
{
    OpenOrShowAddress(InviteMailLink());
    theState.m_bWebOpened = 1;
}

HBRUSH CInfoDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    return static_cast<HBRUSH>(m_brControls.GetSafeHandle());
}

BOOL CInfoDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    m_background.Tile(pDC, client.Width(), client.Height());
    return TRUE;
}
