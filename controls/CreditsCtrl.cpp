#include "controls/CreditsCtrl.h"

#include "platform/core/Rand.h"
#include "platform/ui/MsgMacros.h"
#include "platform/ui/PaintDC.h"
#include "platform/web/OpenAddress.h"

namespace {
// The web page of the control's author.
constexpr const char* kAuthorPage = "https://www.example.org/";

std::function<int()>& Random()
{
    static std::function<int()> random = MsRand;
    return random;
}
}  // namespace

BEGIN_MESSAGE_MAP(CCreditsCtrl, CStatic)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CCreditsCtrl::SetRandomForTesting(std::function<int()> random)
{
    Random() = random ? std::move(random) : std::function<int()>(MsRand);
}

CCreditsCtrl::~CCreditsCtrl()
{
    if (m_hOldBitmap && m_dcBuffer.GetSafeHdc())
        ::SelectObject(m_dcBuffer.GetSafeHdc(), m_hOldBitmap);
}

void CCreditsCtrl::PreSubclassWindow()
{
    GetClientRect(&m_rcClient);
    m_scene.SeedStars(Random());
    m_scene.m_nTextTop = m_rcClient.Height();
    const DWORD start = GetTickCount();
    RenderFrame();
    const DWORD elapsed = GetTickCount() - start;
    // A fast first frame would otherwise stop the text for good.
    m_scene.m_nScrollSpeed = CCreditsScene::RescaleScrollSpeed(m_scene.m_nScrollSpeed, elapsed);
    SetTimer(TIMER_CREDITS, 50, nullptr);
    CStatic::PreSubclassWindow();
}

void CCreditsCtrl::RenderFrame()
{
    CClientDC client(this);
    if (!m_dcBuffer.GetSafeHdc())
    {
        m_dcBuffer.CreateCompatibleDC(&client);
        m_bmpBuffer.CreateCompatibleBitmap(&client, m_rcClient.Width(), m_rcClient.Height());
        m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_dcBuffer.GetSafeHdc(), m_bmpBuffer.GetSafeHandle()));
    }
    m_dcBuffer.FillSolidRect(&m_rcClient, RGB(0, 0, 0));
    RenderStars();
    RenderText(&client);
    InvalidateRect(&m_rcClient, TRUE);
}

void CCreditsCtrl::RenderStars()
{
    m_scene.RenderStars(&m_dcBuffer, m_rcClient.Width(), m_rcClient.Height());
}

void CCreditsCtrl::RenderText(CDC* pDC)
{
    m_scene.RenderText(&m_dcBuffer, pDC, m_rcClient.Width(), m_rcClient.Height());
}

void CCreditsCtrl::OnPaint()
{
    CPaintDC dc(this);
    dc.BitBlt(0, 0, m_rcClient.Width(), m_rcClient.Height(), &m_dcBuffer, 0, 0, SRCCOPY);
}

void CCreditsCtrl::OnSize(UINT, int, int)
{
    Default();
    GetClientRect(&m_rcClient);
    if (m_hOldBitmap && m_bmpBuffer.GetSafeHandle() && m_dcBuffer.GetSafeHdc())
    {
        ::SelectObject(m_dcBuffer.GetSafeHdc(), m_hOldBitmap);
        m_bmpBuffer.DeleteObject();
        CClientDC client(this);
        m_bmpBuffer.CreateCompatibleBitmap(&client, m_rcClient.Width(), m_rcClient.Height());
        m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_dcBuffer.GetSafeHdc(), m_bmpBuffer.GetSafeHandle()));
    }
}

void CCreditsCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_CREDITS)
        RenderFrame();
    Default();
}

void CCreditsCtrl::OnLButtonDown(UINT, CPoint)
{
    OpenOrShowAddress(kAuthorPage);
    Default();
}
