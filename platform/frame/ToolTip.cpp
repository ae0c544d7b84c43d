#include "platform/frame/ToolTip.h"

#include <QPoint>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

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
    DelTool(pWnd, nIDTool);
    Tool tool;
    tool.hWnd = pWnd->GetSafeHwnd();
    tool.id = nIDTool;
    tool.wholeWindow = lpRectTool == nullptr;
    if (lpRectTool != nullptr)
        tool.rect = *lpRectTool;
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
    return const_cast<CToolTipCtrl*>(this)->Find(pWnd, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return;
    const HWND h = pWnd->GetSafeHwnd();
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
    if (dwDuration == TTDT_INITIAL || dwDuration == TTDT_AUTOMATIC)
        m_nDelay = static_cast<UINT>(std::max(0, iTime));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    const int previous = m_nMaxWidth;
    m_nMaxWidth = iWidth;
    return previous;
}

void CToolTipCtrl::Pop()
{
    if (!m_shown.IsEmpty())
        QToolTip::hideText();
    m_shown.Empty();
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (lpMsg == nullptr)
        return;
    if (lpMsg->message != WM_MOUSEMOVE)
    {
        if (lpMsg->message == WM_LBUTTONDOWN || lpMsg->message == WM_RBUTTONDOWN || lpMsg->message == WM_MOUSELEAVE)
            Pop();
        return;
    }
    const CPoint point(static_cast<short>(LOWORD(lpMsg->lParam)), static_cast<short>(HIWORD(lpMsg->lParam)));
    const Tool* hit = nullptr;
    for (const Tool& tool : m_tools)
        if (tool.hWnd == lpMsg->hwnd && (tool.wholeWindow || tool.rect.PtInRect(point)))
            hit = &tool;
    if (!m_bActive || hit == nullptr || hit->text.IsEmpty())
    {
        Pop();
        return;
    }
    if (hit->text == m_shown)
        return;
    m_shown = hit->text;
    CWnd* wnd = CWnd::FromHandle(hit->hWnd);
    if (QWidget* widget = wnd != nullptr ? wnd->GetWidget() : nullptr)
        QToolTip::showText(widget->mapToGlobal(QPoint(point.x, point.y + 20)), QString::fromUtf8(m_shown.GetString()),
                           widget);
}
