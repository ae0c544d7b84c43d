/*
 * Keeps a list of tools, each a window handle and id covering the whole window or one rectangle of
 * it, with a text, and turns the mouse messages an owner relays into Qt tool tips. RelayEvent
 * hit-tests each move; when the pointer enters a different tool with text, it records the point
 * and starts a window timer, and OnTimer then calls ShowPending, which shows the text through
 * QToolTip. The steps share m_current (the tool under the pointer), m_bPending (the timer runs),
 * m_shown (a tip is up) and m_bSpent (a click happened). A leave filter on the tool's widget
 * resets this state, and Pop cancels the timer and hides the tip.
 */
#include "platform/frame/ToolTip.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kShowTimer = 1;
constexpr int kTipBelowPointer = 20;  // pixels between the pointer and the tip

// Tells its owner when the pointer leaves a watched widget (the owner relays no WM_MOUSELEAVE
// unless it tracks the mouse itself).
class CLeaveWatch : public QObject
{
public:
    explicit CLeaveWatch(std::function<void(const QObject*)> onLeave) : m_onLeave(std::move(onLeave)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Returning false only observes the Leave event; the widget still receives it.
        if (e->type() == QEvent::Leave)
            m_onLeave(watched);
        return false;
    }

private:
    std::function<void(const QObject*)> m_onLeave;
};
}  // namespace

// The filter's callback runs OnPointerLeft on this control. The filter is owned through
// m_pLeaveWatch.
CToolTipCtrl::CToolTipCtrl()
    : m_pLeaveWatch(std::make_unique<CLeaveWatch>([this](const QObject* widget) { OnPointerLeft(widget); }))
{}

CToolTipCtrl::~CToolTipCtrl() = default;

void CToolTipCtrl::OnPointerLeft(const QObject* widget)
{
    CWnd* wnd = CWnd::FromHandle(m_current.hWnd);
    // The filter may sit on several widgets, so only a leave from the current tool's window resets
    // anything.
    if (wnd == nullptr || wnd->GetWidget() != widget)
        return;
    Pop();
    // Clearing the key and the spent flag means that re-entering the same tool arms its tip again,
    // even after a click.
    m_current = ToolKey();
    m_bSpent = false;
}

// Only the low 16 bits of dwStyle are combined with WS_POPUP, and the window has zero size.
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // A hidden pop-up owned by the parent: it only keeps the tools.
    return CreateEx(0, nullptr, nullptr, WS_POPUP | (dwStyle & 0xFFFF), 0, 0, 0, 0,
                    pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return FALSE;
    // Deleting first keeps at most one tool per window and id, which the Find overloads rely on. A
    // re-added tool moves to the end of the list, where HitTool prefers it.
    DelTool(pWnd, nIDTool);
    Tool tool;
    tool.hWnd = pWnd->GetSafeHwnd();
    tool.id = nIDTool;
    tool.wholeWindow = lpRectTool == nullptr;
    if (lpRectTool != nullptr)
        tool.rect = *lpRectTool;
    // A null text or the pointer value -1 gives an empty text, and a tool with empty text never
    // arms a tip.
    tool.text = lpszText != nullptr && lpszText != reinterpret_cast<LPCTSTR>(-1) ? CString(lpszText) : CString();
    m_tools.push_back(tool);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString text;
    text.LoadString(nIDText);
    return AddTool(pWnd, text.GetString(), lpRectTool, nIDTool);
}

CToolTipCtrl::Tool* CToolTipCtrl::Find(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return nullptr;
    for (Tool& tool : m_tools)
        if (tool.hWnd == pWnd->GetSafeHwnd() && tool.id == nIDTool)
            return &tool;
    return nullptr;
}

const CToolTipCtrl::Tool* CToolTipCtrl::Find(CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Reuses the mutable search; the found tool is only handed back as const.
    return const_cast<CToolTipCtrl*>(this)->Find(pWnd, nIDTool);
}

const CToolTipCtrl::Tool* CToolTipCtrl::Find(const ToolKey& key) const
{
    for (const Tool& tool : m_tools)
        if (tool.hWnd == key.hWnd && tool.id == key.id)
            return &tool;
    return nullptr;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return;
    const HWND h = pWnd->GetSafeHwnd();
    // Removes every tool with this window and id; removing none is not an error.
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                 [h, nIDTool](const Tool& tool) { return tool.hWnd == h && tool.id == nIDTool; }),
                  m_tools.end());
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (Tool* tool = Find(pWnd, nIDTool))
        tool->text = lpszText != nullptr ? CString(lpszText) : CString();
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    const Tool* tool = Find(pWnd, nIDTool);
    str = tool != nullptr ? tool->text : CString();
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (Tool* tool = Find(pWnd, nIDTool); tool != nullptr && lpRect != nullptr)
    {
        tool->rect = *lpRect;
        tool->wholeWindow = false;
    }
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    // Only these two kinds set the one delay, and the other kinds are ignored. A negative time is
    // clamped, e.g. -5 gives 0.
    if (dwDuration == TTDT_INITIAL || dwDuration == TTDT_AUTOMATIC)
        m_nDelay = static_cast<UINT>(std::max(0, iTime));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    const int previous = m_nMaxWidth;
    m_nMaxWidth = iWidth;
    return previous;
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_bActive = bActivate;
    if (!bActivate)
        Pop();
}

void CToolTipCtrl::Pop()
{
    // KillTimer needs this control's window, so without one only the flag is cleared.
    if (m_bPending && GetSafeHwnd())
        KillTimer(kShowTimer);
    m_bPending = false;
    if (!m_shown.IsEmpty())
        QToolTip::hideText();
    m_shown.Empty();
}

const CToolTipCtrl::Tool* CToolTipCtrl::HitTool(const MSG& msg) const
{
    // The point's x is in the low word and y in the high word. The short cast keeps negative
    // coordinates, e.g. 0xFFF6 gives -10.
    const CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    const Tool* hit = nullptr;
    // With no early exit, the last matching tool wins where tools overlap.
    for (const Tool& tool : m_tools)
        if (tool.hWnd == msg.hwnd && (tool.wholeWindow || tool.rect.PtInRect(point)))
            hit = &tool;
    return hit;
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (lpMsg == nullptr)
        return;
    switch (lpMsg->message)
    {
    case WM_MOUSEMOVE: break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A click ends the tip; it comes back only in another tool.
        Pop();
        m_bSpent = true;
        return;
    case WM_MOUSELEAVE:
    case WM_MOUSEWHEEL:
        Pop();
        // Clearing the key makes the next move re-arm the tip, even inside the same tool.
        m_current = ToolKey();
        return;
    default: return;
    }
    const Tool* hit = HitTool(*lpMsg);
    const ToolKey key = hit != nullptr ? ToolKey{hit->hWnd, hit->id} : ToolKey();
    if (key == m_current && (m_bPending || !m_shown.IsEmpty() || m_bSpent))
        return;  // still in the same tool
    Pop();
    m_current = key;
    m_bSpent = false;
    if (!m_bActive || hit == nullptr || hit->text.IsEmpty() || !GetSafeHwnd())
        return;
    // This point is in the tool window's client coordinates and is read back by ShowPending.
    m_ptPending = CPoint(static_cast<short>(LOWORD(lpMsg->lParam)), static_cast<short>(HIWORD(lpMsg->lParam)));
    m_bPending = true;
    SetTimer(kShowTimer, m_nDelay);
    // Covers owners that relay no WM_MOUSELEAVE: the filter sees the widget's Leave itself.
    if (CWnd* wnd = CWnd::FromHandle(hit->hWnd); wnd != nullptr && wnd->GetWidget() != nullptr)
        wnd->GetWidget()->installEventFilter(m_pLeaveWatch.get());
}

void CToolTipCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kShowTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // The timer is one-shot: it is killed before the tip shows.
    KillTimer(kShowTimer);
    // Skips a timer message that arrives after Pop has already cancelled the pending tip.
    if (m_bPending)
        ShowPending();
}

void CToolTipCtrl::ShowPending()
{
    m_bPending = false;
    // Looks the tool up again by key, because during the delay it may have been deleted, or
    // m_tools may have reallocated. A missing tool shows nothing.
    const Tool* tool = Find(m_current);
    CWnd* wnd = tool != nullptr ? CWnd::FromHandle(tool->hWnd) : nullptr;
    QWidget* widget = wnd != nullptr ? wnd->GetWidget() : nullptr;
    if (widget == nullptr || !m_bActive || tool->text.IsEmpty())
        return;
    // The tip goes by itself when the pointer leaves the tool's rectangle.
    const QRect area = tool->wholeWindow
                           ? widget->rect()
                           : QRect(tool->rect.left, tool->rect.top, tool->rect.Width(), tool->rect.Height());
    // Set before showing, so GetShownText reports the tip and Pop knows to hide it.
    m_shown = tool->text;
    // Places the tip 20 pixels below the resting point, with the CString converted from UTF-8.
    QToolTip::showText(widget->mapToGlobal(QPoint(m_ptPending.x, m_ptPending.y + kTipBelowPointer)),
                       QString::fromUtf8(m_shown.GetString()), widget, area);
}
