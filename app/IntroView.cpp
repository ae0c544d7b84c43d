#include "app/IntroView.h"

#include "app/AppMessages.h"
#include "app/MainFrame.h"
#include "platform/gdi/Gdi.h"
#include "platform/la/La.h"
#include "platform/ui/Afxwin.h"
#include "sky/GlobalState.h"

namespace {
// The layout box around the picture and where the status text starts.
constexpr int LAYOUT_WIDTH = 900;
constexpr int LAYOUT_HEIGHT = 600;
constexpr int LAYOUT_DROP = 5;
constexpr int TEXT_FROM_RIGHT = 350;
constexpr int TEXT_TOP = 20;
constexpr int TEXT_HEIGHT = 17;

HBITMAP LoadResourceBitmap(UINT id)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return nullptr;
    return static_cast<HBITMAP>(bitmap.Detach());
}
}  // namespace

IMPLEMENT_DYNCREATE(CIntroView, CPaneView)

BEGIN_MESSAGE_MAP(CIntroView, CPaneView)
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(UWM_INTRO_REPAINT, OnIntroRepaint)
END_MESSAGE_MAP()

CIntroView::CIntroView() : m_pMainFrame(dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {}

CIntroView::~CIntroView() = default;

CPoint IntroPictureOrigin(int viewWidth, int viewHeight)
{
    return CPoint((viewWidth - LAYOUT_WIDTH) / 2, (viewHeight - LAYOUT_HEIGHT) / 2 + LAYOUT_DROP);
}

void CIntroView::OnInitialUpdate()
{
    CPaneView::OnInitialUpdate();
    SetTimer(TIMER_INTRO_READY, INTRO_READY_MS, nullptr);
}

CString CIntroView::GetStatusText() const
{
    if (m_pMainFrame != nullptr && m_pMainFrame->m_bIntroDismissed != 0)
        return CString();
    return LaGetStr(m_bReady == 1 ? "Press any key to continue ..." : "Loading ...");
}

void CIntroView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(0, 0, 0));

    const CPoint origin = IntroPictureOrigin(client.Width(), client.Height());
    CBitmapOverlay overlay(IDB_INTRO_PICTURE, IDB_INTRO_PICTURE, pDC, &origin);

    CFont font;
    font.CreateFont(TEXT_HEIGHT, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CSelectGuard keep(*pDC, font);
    pDC->SetTextColor(RGB(255, 255, 255));
    const CString text = GetStatusText();
    if (!text.IsEmpty())
        pDC->TextOut(client.Width() - TEXT_FROM_RIGHT, TEXT_TOP, text);
}

void CIntroView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_INTRO_READY)
    {
        KillTimer(TIMER_INTRO_READY);
        // Keys and clicks that waited while the start-up kept the thread busy come before the
        // prompt, so they are ignored. One of them may have left the intro (a View command).
        const HWND self = m_hWnd;
        AfxHandleWaitingEvents();
        if (!::IsWindow(self))
            return;
        m_bReady = 1;
        Invalidate(TRUE);
    }
    CPaneView::OnTimer(nIDEvent);
}

void CIntroView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CPaneView::OnKeyDown(nChar, nRepCnt, nFlags);
    Dismiss();
}

void CIntroView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CPaneView::OnLButtonDown(nFlags, point);
    Dismiss();
}

LRESULT CIntroView::OnIntroRepaint(WPARAM, LPARAM)
{
    Invalidate(TRUE);
    return 0;
}

void CIntroView::Dismiss()
{
    if (m_bReady != 1 || m_pMainFrame == nullptr)
        return;
    CMainFrame* frame = m_pMainFrame;
    frame->m_bIntroDismissed = 1;
    frame->SwitchView(VIEW_HORI);  // destroys this view
}

CBitmapOverlay::CBitmapOverlay(UINT sizeBitmapId, UINT imageBitmapId, CDC* pDC, const CPoint* topLeft)
{
    Draw(LoadResourceBitmap(sizeBitmapId), LoadResourceBitmap(imageBitmapId), pDC->GetSafeHdc(), topLeft);
}

CBitmapOverlay::CBitmapOverlay(HBITMAP sizeBitmap, HBITMAP imageBitmap, HDC hdc, const CPoint* topLeft)
{
    Draw(sizeBitmap, imageBitmap, hdc, topLeft);
}

void CBitmapOverlay::Draw(HBITMAP sizeBitmap, HBITMAP imageBitmap, HDC hdc, const CPoint* topLeft)
{
    if (sizeBitmap != nullptr && imageBitmap != nullptr && hdc != nullptr)
    {
        HDC memory = ::CreateCompatibleDC(hdc);
        {
            CSelectGuard keep(memory, imageBitmap);
            BITMAP size{};
            ::GetObject(sizeBitmap, sizeof size, &size);
            ::BitBlt(hdc, topLeft->x, topLeft->y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCPAINT);
        }
        ::DeleteDC(memory);
    }
    if (imageBitmap != nullptr && imageBitmap != sizeBitmap)
        ::DeleteObject(imageBitmap);
    if (sizeBitmap != nullptr)
        ::DeleteObject(sizeBitmap);
}
