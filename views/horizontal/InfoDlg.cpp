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

// Room above and below a caption inside a button, pixels.
constexpr int BUTTON_TEXT_MARGIN = 4;

}  // namespace

std::vector<CRect> FitButtonColumn(const std::vector<CRect>& templateRects, int height, int minHeight)
{
    if (templateRects.empty())
        return {};
    // The template's own margin above the first button is kept below the last one as well.
    const int needed = templateRects.back().bottom + templateRects.front().top;
    if (height >= needed)
        return templateRects;
    const int count = static_cast<int>(templateRects.size());
    const int tallest =
        std::max_element(templateRects.begin(), templateRects.end(), [](const CRect& a, const CRect& b) {
            return a.Height() < b.Height();
        })->Height();
    const int buttonHeight = std::clamp(tallest * height / needed, std::min(minHeight, tallest), tallest);
    const int gap = std::max(0, (height - count * buttonHeight) / (count + 1));
    std::vector<CRect> fitted;
    for (int i = 0; i < count; ++i)
    {
        const int top = gap + i * (buttonHeight + gap);
        const CRect& rc = templateRects[static_cast<std::size_t>(i)];
        fitted.emplace_back(rc.left, top, rc.right, top + buttonHeight);
    }
    return fitted;
}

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
    m_rcTemplate.clear();
    for (CShadedButton* button : Buttons())
    {
        CRect rc;
        button->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_rcTemplate.push_back(rc);
    }
    FitButtons();
}

std::vector<CShadedButton*> CInfoDlg::Buttons()
{
    return {&m_btnDemoNoon, &m_btnDemoMidnight, &m_btnDemoSidereal, &m_btnDemoMinute, &m_btnManual, &m_btnInvite};
}

void CInfoDlg::FitButtons()
{
    if (m_rcTemplate.empty())
        return;
    CRect client;
    GetClientRect(&client);
    int lineHeight = 0;
    {
        CClientDC dc(this);
        CSaveDC saved(dc);
        dc.SelectObject(GetFont());
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        lineHeight = metrics.tmHeight;
    }
    const std::vector<CRect> fitted = FitButtonColumn(m_rcTemplate, client.Height(), lineHeight + BUTTON_TEXT_MARGIN);
    const std::vector<CShadedButton*> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        CRect now;
        buttons[i]->GetClientRect(&now);
        buttons[i]->MoveWindow(&fitted[i]);
        // The faces are rendered at the button's size: again whenever it changes.
        if (m_bFacesMade && now.Size() == fitted[i].Size())
            continue;
        constexpr std::size_t DEMO_BUTTONS = 4;
        if (i < DEMO_BUTTONS)
            buttons[i]->SetFaceStyle(8, 8, 16, 30, RGB(0, 0, 255));
        else
            buttons[i]->SetFaceStyle(8, 8, 16, 20, RGB(255, 0, 0));
    }
    m_bFacesMade = true;
}

void CInfoDlg::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    FitButtons();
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
