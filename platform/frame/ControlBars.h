#pragma once
// Control bars of a frame: the flat tool bar with its normal, hot and disabled image lists and
// tool tips, and the status bar with its message pane and key indicators. Both are our own
// windows that paint themselves; the frame places them in RecalcLayout.

#include <vector>

#include "platform/frame/ImageList.h"
#include "platform/frame/ToolTip.h"
#include "platform/ui/Wnd.h"

class CFrameWnd;

// Tool-bar messages.
#define TB_ENABLEBUTTON         (WM_USER + 1)
#define TB_CHECKBUTTON          (WM_USER + 2)
#define TB_PRESSBUTTON          (WM_USER + 3)
#define TB_HIDEBUTTON           (WM_USER + 4)
#define TB_ISBUTTONENABLED      (WM_USER + 9)
#define TB_ISBUTTONCHECKED      (WM_USER + 10)
#define TB_ISBUTTONPRESSED      (WM_USER + 11)
#define TB_SETSTATE             (WM_USER + 17)
#define TB_GETSTATE             (WM_USER + 18)
#define TB_BUTTONCOUNT          (WM_USER + 24)
#define TB_COMMANDTOINDEX       (WM_USER + 25)
#define TB_GETITEMRECT          (WM_USER + 29)
#define TB_SETBUTTONSIZE        (WM_USER + 31)
#define TB_SETBITMAPSIZE        (WM_USER + 32)
#define TB_SETIMAGELIST         (WM_USER + 48)
#define TB_GETIMAGELIST         (WM_USER + 49)
#define TB_SETHOTIMAGELIST      (WM_USER + 52)
#define TB_GETHOTIMAGELIST      (WM_USER + 53)
#define TB_SETDISABLEDIMAGELIST (WM_USER + 54)
#define TB_GETDISABLEDIMAGELIST (WM_USER + 55)
#define TB_HITTEST              (WM_USER + 69)
#define TB_GETHOTITEM           (WM_USER + 71)

// Tool-bar button states.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;

// The control-bar style bits among a bar's creation style (CBRS_ values).
#define CBRS_ALL_STYLES 0x0040FFFFL

// Framework messages of the frame's message pane.
#define WM_SETMESSAGESTRING 0x0362
#define WM_POPMESSAGESTRING 0x0375

// Status-bar pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // Bars here are never docked or floated.
    void EnableDocking(DWORD) {}
    // The bar's size when the frame lays it out (full width for horizontal bars).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    // Brings the bar's items up to date through `pTarget`'s update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    DWORD m_dwStyle = 0;  // CBRS_ values
    CRect m_rectBorders;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    HBRUSH GetClassBackground() const override;
    // The frame the bar sends its commands to.
    CFrameWnd* GetTargetFrame() const;
    DECLARE_MESSAGE_MAP()
};

// The tool-bar control's messages, as member functions. A CToolBar answers them itself.
class CToolBarCtrl : public CWnd
{
public:
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    CImageList* SetHotImageList(CImageList* pImageList);
    CImageList* GetHotImageList() const;
    CImageList* SetDisabledImageList(CImageList* pImageList);
    CImageList* GetDisabledImageList() const;
    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL PressButton(int nID, BOOL bPress = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    int GetState(int nID) const;
    BOOL SetState(int nID, UINT nState);
    int GetButtonCount() const;
    int CommandToIndex(UINT nID) const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetButtonSize(CSize size);
    BOOL SetBitmapSize(CSize size);
    int HitTest(LPPOINT ppt) const;
    int GetHotItem() const;
};

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of tool-bar resource `nIDResource` and its bitmap size; the images come from
    // the bitmap of the same id when there is one (24-bit with a magenta mask, the resource's
    // convention), or from the image lists the caller sets.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    CToolBarCtrl& GetToolBarCtrl() const { return m_ctrl; }
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    // The button under the mouse, -1 none.
    int GetHotIndex() const { return m_hot; }
    // The bar's tip control (CBRS_TOOLTIPS), null without one.
    CToolTipCtrl* GetToolTips() { return m_tips.GetSafeHwnd() ? &m_tips : nullptr; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Button
    {
        UINT id = 0;
        UINT style = TBSTYLE_BUTTON;  // TBSTYLE_SEP for a separator
        BYTE state = TBSTATE_ENABLED;
        int image = -1;
    };
    CRect ButtonRect(int index) const;
    int HitButton(CPoint point) const;
    int IndexOfCommand(UINT id) const;
    void Paint();
    void SetHot(int index);
    void ShowFlyBy(int index);
    // One tip tool per button, placed where the button is.
    void SyncTips();
    void RelayToTips(UINT message, WPARAM wParam, LPARAM lParam);
    CImageList* WrapList(HIMAGELIST list) const;
    LRESULT SetList(HIMAGELIST& slot, LPARAM lParam);

    mutable CToolBarCtrl m_ctrl;  // the same window, seen as the control
    std::vector<Button> m_buttons;
    CSize m_sizeButton{31, 30};
    CSize m_sizeImage{24, 24};
    HIMAGELIST m_normal = nullptr;
    HIMAGELIST m_hotList = nullptr;
    HIMAGELIST m_disabled = nullptr;
    CImageList m_resourceImages;  // from the bitmap of LoadToolBar, when there is one
    int m_hot = -1;
    int m_pressed = -1;
    CToolTipCtrl m_tips;  // with CBRS_TOOLTIPS
};

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; ID_SEPARATOR (0) is a text pane, the first one stretches. Every other id
    // must have a string-table text (its width), or the call fails.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane
    {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int cx = 0;
        CString text;      // what the pane shows
        CString fullText;  // an indicator's text while its key is on
    };
    std::vector<CRect> PaneRects() const;
    void Paint();
    std::vector<Pane> m_panes;
};
