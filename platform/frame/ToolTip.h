#pragma once
// Tool tips: texts for rectangles of windows, shown as Qt tool tips when the owner relays its
// mouse messages (RelayEvent). A tip shows once the pointer has rested in its tool for the
// initial delay (a window timer of the tip control), and goes at a click or when the pointer
// leaves the tool.

#include <memory>
#include <vector>

#include "platform/ui/Wnd.h"

class QObject;

#define TTM_ACTIVATE   (WM_USER + 1)
#define TTF_IDISHWND   0x0001
#define TTF_SUBCLASS   0x0010
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW    1
#define TTDT_AUTOPOP   2
#define TTDT_INITIAL   3

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool: the whole window (lpRectTool null) or a rectangle of it, told apart by nIDTool.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    // An inactive control shows no tips (and takes down the one that is up).
    void Activate(BOOL bActivate);
    void SetDelayTime(UINT nDelay) { m_nDelay = nDelay; }
    void SetDelayTime(DWORD dwDuration, int iTime);
    int SetMaxTipWidth(int iWidth);
    void SetTipBkColor(COLORREF clr) { m_crBack = clr; }
    void SetTipTextColor(COLORREF clr) { m_crText = clr; }
    void Pop();
    // Arms, shows or hides the tip for a mouse message of a tool's window.
    void RelayEvent(LPMSG lpMsg);
    // The text of the tip that is up ("" when none is).
    const CString& GetShownText() const { return m_shown; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    struct Tool
    {
        HWND hWnd = nullptr;
        UINT_PTR id = 0;
        CRect rect;
        bool wholeWindow = true;
        CString text;
    };
    // A tool named by its window and id.
    struct ToolKey
    {
        HWND hWnd = nullptr;
        UINT_PTR id = 0;
        bool operator==(const ToolKey&) const = default;
    };
    Tool* Find(CWnd* pWnd, UINT_PTR nIDTool);
    const Tool* Find(CWnd* pWnd, UINT_PTR nIDTool) const;
    const Tool* Find(const ToolKey& key) const;
    // The tool under a mouse message's point, or null.
    const Tool* HitTool(const MSG& msg) const;
    void ShowPending();
    // The pointer left a window: its tools start anew.
    void OnPointerLeft(const QObject* widget);

    std::vector<Tool> m_tools;
    BOOL m_bActive = TRUE;
    UINT m_nDelay = 500;
    int m_nMaxWidth = -1;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    CString m_shown;
    ToolKey m_current;                       // the tool the pointer is in (pending or shown)
    bool m_bPending = false;                 // its tip waits for the delay
    bool m_bSpent = false;                   // clicked: no tip until the pointer moves to another tool
    CPoint m_ptPending;                      // where the pointer rests, in the tool window's client area
    std::unique_ptr<QObject> m_pLeaveWatch;  // sees the pointer leave the tools' windows
};
