#pragma once
// The frame window: a top-level window with a menu bar from the resource script, control bars
// (tool bar, status bar), accelerators, one active view in its client area, command routing
// (active view and its document, frame, application) and update-command-UI for menus (when a
// pop-up opens) and tool-bar buttons (when the application is idle).

#include "platform/frame/ControlBars.h"
#include "platform/frame/Menu.h"
#include "platform/res/Resources.h"
#include "platform/ui/View.h"

// Frame styles.
#define FWS_ADDTOTITLE  0x00008000L
#define FWS_PREFIXTITLE 0x00040000L
#define FWS_SNAPTOBARS  0x00200000L

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Title (first field of string nIDResource), menu and accelerators nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    // Views.
    CView* GetActiveView() const;
    // Makes `pViewNew` the active view; with bNotify the views hear of it and the new one
    // takes the focus.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // A view of the context's class as child `nID`, visible, at the empty rectangle.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: as it is) and brings it to the top.
    virtual void ActivateFrame(int nCmdShow = -1);

    // Places the control bars along the edges and the pane (AFX_IDW_PANE_FIRST) in the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The client rectangle below the menu bar (the Qt menu bar shares the window's area).
    void GetFrameClientRect(LPRECT lpRect) const;
    // What RecalcLayout leaves the pane: the frame's client rectangle less the visible control
    // bars.
    void GetPaneArea(LPRECT lpRect) const;

    // The message pane of the status bar.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    CWnd* GetMessageBar();
    CControlBar* GetControlBar(UINT nID);

    // Runs `state`'s update through the routing of OnCmdMsg; without an update handler the item
    // is enabled when some target has a command handler for it (and, with bDisableIfNoHndler,
    // disabled when none has).
    void UpdateCmdUI(CCmdUI& state, BOOL bDisableIfNoHndler);
    // Update-command-UI of a menu's items, as when the pop-up opens.
    void UpdateMenuCmdUI(HMENU hMenu);
    BOOL HasCommandHandler(UINT nID);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CFrameWnd* GetFrameWndThis() override { return this; }
    BOOL IsFrameWnd() const override { return TRUE; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    CString m_strTitle;
    UINT m_nIDHelp = 0;
    CRect m_rectBorder;

protected:
    void PostNcDestroy() override;
    HBRUSH GetClassBackground() const override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuSelectMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnViewDestroying(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The frame's client rectangle less the visible control bars, into *lpRest; moves the bars
    // along its edges when `move`.
    void PlaceControlBars(LPRECT lpRest, bool move) const;

    HWND m_hWndViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;  // during creation
    HMENU m_hMenuToShow = nullptr;               // set by Create, shown by OnCreate
    UINT m_nIDLastMessage = 0;
    bool m_bInRouting = false;
};

// Accelerator tables.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);
// Sends WM_COMMAND (high word 1) to `hWnd` when `lpMsg` is a key of the table; TRUE when it was.
// A command whose item in the window's menu is disabled after the menu's update is not sent.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// Ends the message loop of the application.
void PostQuitMessage(int nExitCode);
