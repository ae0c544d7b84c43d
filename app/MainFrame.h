#pragma once
// The program's only top-level window: maximised, menu, tool bar, status bar, one view at a
// time; its timers start the program, count the usage seconds and start the music; its
// destruction runs the exit sequence.

#include "controls/PixelFilter.h"
#include "platform/frame/ControlBars.h"
#include "platform/frame/FrameWnd.h"
#include "platform/frame/ImageList.h"
#include "sky/AstroCalc.h"

class WMp3;

// Timers of the main frame.
inline constexpr UINT TIMER_SAVE_STATS = 6;
inline constexpr UINT TIMER_USAGE = 10;
inline constexpr UINT TIMER_STARTUP = 1703;
inline constexpr UINT TIMER_INIT = 1905;
inline constexpr UINT TIMER_MUSIC = 1967;
inline constexpr UINT SAVE_STATS_MS = 180025;
inline constexpr UINT USAGE_MS = 1000;
inline constexpr UINT STARTUP_MS = 10;
inline constexpr UINT INIT_MS = 10;
inline constexpr UINT MUSIC_MS = 1000;

// The client area below which the frame is in small mode, pixels.
inline constexpr int SMALL_MODE_WIDTH = 900;
inline constexpr int SMALL_MODE_HEIGHT = 610;

// Whether a client area of this size is small.
bool IsSmallClientArea(int width, int height);

// The tool bar with its three image lists (hot: the pictures as drawn; normal: lightened;
// disabled: grey and lighter).
class CMainToolBar : public CToolBar
{
public:
    CMainToolBar();
    ~CMainToolBar() override;

    // Builds the three image lists of 24 x 24 cells from bitmap `nBitmapId`, with `crMask` as the
    // transparent colour, and gives them to the tool bar.
    void SetToolBarImages(UINT nBitmapId, COLORREF crMask);

    CImageList m_imgHot;
    CImageList m_imgDisabled;
    CImageList m_imgNormal;
    CBitmap m_bmpHot;
    CFilterBitmap m_bmpDisabled;
    CFilterBitmap m_bmpNormal;
};

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ActivateFrame(int nCmdShow = -1) override;

    // Replaces the view on screen by a new view of `nViewId` (VIEW_HELIO, VIEW_GEO, VIEW_HORI,
    // VIEW_INTRO); nothing for the current id or when the new view cannot be made.
    void SwitchView(int nViewId);

    // The whole client area (tool bar and status bar included), pixels.
    int GetClientWidth() const;
    int GetClientHeight() const;

    // Stops the animations of the view on screen.
    void StopAnimations();
    // Makes the horizontal and geocentric views reload their settings and redraw.
    void ResyncViews();

    WMp3* m_pPlayer = nullptr;
    BYTE m_bPlayerStarted = 0;
    CAstroCalc m_calc;
    int m_nCurrentView = 0;
    CWnd* m_pCurrentView = nullptr;
    BYTE m_bIntroCurrent = 0;
    BYTE m_bHoriCurrent = 0;
    BYTE m_bGeoCurrent = 0;
    BYTE m_bHelioCurrent = 0;
    BYTE m_bIntroDismissed = 0;
    CStatusBar m_wndStatusBar;
    CMainToolBar m_wndToolBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnViewHorizontal();
    afx_msg void OnViewGeocentric();
    afx_msg void OnViewHeliocentric();
    afx_msg void OnViewIntro();
    afx_msg void OnUpdateViewHorizontal(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewGeocentric(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewHeliocentric(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewIntro(CCmdUI* pCmdUI);
    afx_msg void OnStartMusic();
    afx_msg void OnStopMusic();
    afx_msg void OnUpdateStartMusic(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopMusic(CCmdUI* pCmdUI);
    afx_msg void OnSongPage();
    afx_msg void OnUpdateSongPage(CCmdUI* pCmdUI);
    afx_msg void OnPreferences();
    afx_msg void OnMagLimit(UINT nID);
    afx_msg void OnUpdateMagLimit(CCmdUI* pCmdUI);
    // The web-page commands ID_SEARCH_ONLINE, ID_WEB_HOME, ID_WEB_DONATE, ID_WEB_MANUAL and
    // ID_WEB_DEDICATE: each opens its page of the maker's site.
    afx_msg void OnOpenWebPage(UINT nID);
    afx_msg void OnInviteFriend();
    afx_msg void OnInfoInvite();
    afx_msg void OnSearchConstellation();
    afx_msg void OnSearchStar();
    afx_msg void OnUpdateSearchStar(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void StartMusic();
    // Clears the music flag when no player plays.
    void FollowPlayer();
    void UpdateViewItem(CCmdUI* pCmdUI, int nViewId, BYTE bCurrent);
    // Stops the animations, opens a page of the maker's site and marks a page as opened.
    void OpenMakerPage(const CString& address);
    // The pages of OnOpenWebPage, one per command.
    void OnSearchOnline();
    void OnWebHome();
    void OnWebDonate();
    void OnWebManual();
    void OnWebDedicate();
    CString m_strCaption;  // the window name, kept until the window exists
};

// The magnitude step of a "Mag Limit" command id, -1 for any other id.
int MagLimitStepOfCommand(UINT nID);

// Sets the magnitude limit of step `step` (held within the steps): theState, Preferences/MAGLIMIT
// and the catalogue's shown stars.
void ApplyMagLimitStep(int step);

// Hands the descendant `hWnd` to the search of SwitchView: stops (FALSE) at the first window
// whose object is a view and reports it in *(CView**)lParam, else resets the report.
BOOL FindViewWindowProc(HWND hWnd, LPARAM lParam);
