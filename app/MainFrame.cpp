// The main frame: creation, bars, view switching, small mode, key forwarding, timers, music,
// broadcasts and the exit sequence.

#include "app/MainFrame.h"

#include <algorithm>

#include "app/AppMessages.h"
#include "app/ConstellationDlg.h"
#include "app/ObjectDetailDlg.h"
#include "app/ObjectSearch.h"
#include "app/PreferencesDlg.h"
#include "app/StarSearchDlg.h"
#include "app/StartUp.h"
#include "app/UsageStats.h"
#include "app/VelmoRazoraridoz.h"
#include "app/Version.h"
#include "app/ViewClasses.h"
#include "online/OnlineServer.h"
#include "platform/audio/WMp3.h"
#include "platform/files/DataFiles.h"
#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "platform/ui/PaintDC.h"
#include "platform/web/OpenAddress.h"
#include "platform/web/WebLinks.h"
#include "res/resource.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "sky/Preferences.h"
#include "sky/SkyState.h"

namespace {
constexpr DWORD MAIN_FRAME_STYLE = WS_MAXIMIZE | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX;  // 0x018A0000
constexpr DWORD TOOL_BAR_STYLE =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;  // 0x50402834
constexpr DWORD STATUS_BAR_STYLE = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;                                // 0x50008200
constexpr COLORREF TOOL_BAR_MASK = 0xFF00FF;
constexpr COLORREF FILTER_BACKGROUND = 0xFFFFFF;
constexpr int TOOL_BAR_IMAGE_SIZE = 24;
constexpr const char* SONG_PAGE_PATH = ONLINE_PAGE_SONG;

// The command of each magnitude step (the ids are not contiguous).
constexpr UINT MAG_LIMIT_COMMANDS[MAG_LIMIT_STEP_COUNT] = {ID_MAGLIMIT_0, ID_MAGLIMIT_1, ID_MAGLIMIT_2, ID_MAGLIMIT_3,
                                                           ID_MAGLIMIT_4, ID_MAGLIMIT_5, ID_MAGLIMIT_6, ID_MAGLIMIT_7};

const UINT STATUS_INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Preorder walk over the descendants of `parent`, as the system's enumeration visits them.
bool EnumDescendants(CWnd* parent, BOOL (*proc)(HWND, LPARAM), LPARAM lParam)
{
    for (CWnd* child = parent->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        if (!proc(child->GetSafeHwnd(), lParam))
            return false;
        if (!EnumDescendants(child, proc, lParam))
            return false;
    }
    return true;
}
}  // namespace

bool IsSmallClientArea(int width, int height)
{
    return width < SMALL_MODE_WIDTH || height < SMALL_MODE_HEIGHT;
}

void BroadcastToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->GetSafeHwnd() != nullptr)
        main->SendMessageToDescendants(message, wParam, lParam, TRUE, FALSE);
}

BOOL FindViewWindowProc(HWND hWnd, LPARAM lParam)
{
    auto* found = reinterpret_cast<CView**>(lParam);
    *found = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hWnd));
    return *found == nullptr;
}

// --- Tool bar ---------------------------------------------------------------------------------

CMainToolBar::CMainToolBar() : m_bmpDisabled(FILTER_BACKGROUND), m_bmpNormal(FILTER_BACKGROUND) {}

CMainToolBar::~CMainToolBar() = default;

void CMainToolBar::SetToolBarImages(UINT nBitmapId, COLORREF crMask)
{
    const UINT flags = ILC_COLOR24 | ILC_MASK;
    m_bmpHot.LoadBitmap(nBitmapId);
    m_imgHot.Create(TOOL_BAR_IMAGE_SIZE, TOOL_BAR_IMAGE_SIZE, flags, 1, 1);
    m_imgHot.Add(&m_bmpHot, crMask);
    GetToolBarCtrl().SetHotImageList(&m_imgHot);

    m_bmpDisabled.LoadBitmap(nBitmapId);
    m_bmpDisabled.MakeDisabledLook(crMask);
    m_imgDisabled.Create(TOOL_BAR_IMAGE_SIZE, TOOL_BAR_IMAGE_SIZE, flags, 1, 1);
    m_imgDisabled.Add(&m_bmpDisabled, crMask);
    GetToolBarCtrl().SetDisabledImageList(&m_imgDisabled);

    m_bmpNormal.LoadBitmap(nBitmapId);
    m_bmpNormal.MakeNormalLook(crMask);
    m_imgNormal.Create(TOOL_BAR_IMAGE_SIZE, TOOL_BAR_IMAGE_SIZE, flags, 1, 1);
    m_imgNormal.Add(&m_bmpNormal, crMask);
    GetToolBarCtrl().SetImageList(&m_imgNormal);
}

// --- Frame ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_COMMAND(ID_VIEW_HORIZONTAL, OnViewHorizontal)
ON_UPDATE_COMMAND_UI(ID_VIEW_HORIZONTAL, OnUpdateViewHorizontal)
ON_COMMAND(ID_VIEW_GEOCENTRIC, OnViewGeocentric)
ON_UPDATE_COMMAND_UI(ID_VIEW_GEOCENTRIC, OnUpdateViewGeocentric)
ON_COMMAND(ID_VIEW_HELIOCENTRIC, OnViewHeliocentric)
ON_UPDATE_COMMAND_UI(ID_VIEW_HELIOCENTRIC, OnUpdateViewHeliocentric)
ON_COMMAND(ID_VIEW_INTRO, OnViewIntro)
ON_UPDATE_COMMAND_UI(ID_VIEW_INTRO, OnUpdateViewIntro)
ON_COMMAND(ID_SOUND_START, OnStartMusic)
ON_UPDATE_COMMAND_UI(ID_SOUND_START, OnUpdateStartMusic)
ON_COMMAND(ID_SOUND_STOP, OnStopMusic)
ON_UPDATE_COMMAND_UI(ID_SOUND_STOP, OnUpdateStopMusic)
ON_COMMAND(ID_SOUND_SONG, OnSongPage)
ON_UPDATE_COMMAND_UI(ID_SOUND_SONG, OnUpdateSongPage)
ON_COMMAND(ID_CONFIG_PREFERENCES, OnPreferences)
// The web-page commands are not one run of ids: a range of one id each.
ON_COMMAND_RANGE(ID_SEARCH_ONLINE, ID_SEARCH_ONLINE, OnOpenWebPage)
ON_COMMAND_RANGE(ID_WEB_HOME, ID_WEB_HOME, OnOpenWebPage)
ON_COMMAND(ID_WEB_INVITE, OnInviteFriend)
ON_COMMAND_RANGE(ID_WEB_MANUAL, ID_WEB_MANUAL, OnOpenWebPage)
ON_COMMAND_RANGE(ID_WEB_DONATE, ID_WEB_DONATE, OnOpenWebPage)
ON_COMMAND_RANGE(ID_WEB_DEDICATE, ID_WEB_DEDICATE, OnOpenWebPage)
ON_COMMAND(IDC_INFO_INVITE, OnInfoInvite)
ON_COMMAND(ID_SEARCH_CONSTELLATION, OnSearchConstellation)
ON_COMMAND(ID_SEARCH_STAR, OnSearchStar)
ON_UPDATE_COMMAND_UI(ID_SEARCH_STAR, OnUpdateSearchStar)
// After the commands of the ids inside the range (ID_WEB_DEDICATE, ID_SEARCH_STAR).
ON_COMMAND_RANGE(ID_MAGLIMIT_0, ID_MAGLIMIT_7, OnMagLimit)
ON_UPDATE_COMMAND_UI_RANGE(ID_MAGLIMIT_0, ID_MAGLIMIT_7, OnUpdateMagLimit)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    theState.m_nHelioZoom = 50;
    theState.m_nBuildNumber = APP_BUILD_NUMBER;
    theState.m_strVersion = APP_VERSION_CODE;
}

CMainFrame::~CMainFrame()
{
    // A player that was prepared but never started is released too.
    if (m_bPlayerStarted == 1)
        m_pPlayer->Stop();
    delete m_pPlayer;
    m_pPlayer = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = static_cast<LONG>(MAIN_FRAME_STYLE);
    m_strCaption = LaGetStr("Velmo Razoraridoz");
    m_strCaption += " V ";
    m_strCaption += APP_VERSION_NAME;
    m_strCaption += " ";
    m_strCaption += APP_VERSION_EDITION;
    cs.lpszName = m_strCaption.GetString();
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, TOOL_BAR_STYLE, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.SetToolBarImages(IDB_TOOLBAR, TOOL_BAR_MASK);
    if (!m_wndStatusBar.Create(this, STATUS_BAR_STYLE, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(STATUS_INDICATORS, static_cast<int>(std::size(STATUS_INDICATORS))))
        return -1;
    LaUpdateWndMenu(m_hWnd);
    SetTimer(TIMER_STARTUP, STARTUP_MS, nullptr);
    SetTimer(TIMER_USAGE, USAGE_MS, nullptr);
    SetTimer(TIMER_SAVE_STATS, SAVE_STATS_MS, nullptr);
    return 0;
}

void CMainFrame::ActivateFrame(int)
{
    CFrameWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    theState.m_bSmallMode = 0;
    CRect client;
    GetFrameClientRect(&client);
    if (IsSmallClientArea(client.Width(), client.Height()))
        theState.m_bSmallMode = 1;
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::OnPaint()
{
    CPaintDC dc(this);
}

int CMainFrame::GetClientWidth() const
{
    CRect client;
    GetFrameClientRect(&client);
    return client.Width();
}

int CMainFrame::GetClientHeight() const
{
    CRect client;
    GetFrameClientRect(&client);
    return client.Height();
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && theState.m_nOldKeyNav == 1)
    {
        const int mode = theState.m_nViewMode;
        if (mode == VIEW_HORI || mode == VIEW_GEO || mode == VIEW_HELIO)
            BroadcastToMainWindow(UWM_NAV_KEY, pMsg->wParam, mode);
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::SwitchView(int nViewId)
{
    if (nViewId == m_nCurrentView)
        return;

    CView* found = nullptr;
    EnumDescendants(this, &FindViewWindowProc, reinterpret_cast<LPARAM>(&found));
    if (found == nullptr)
        return;
    CWnd* oldView = found;
    while (oldView->GetParent() != nullptr && !oldView->GetParent()->IsKindOf(RUNTIME_CLASS(CMainFrame)))
        oldView = oldView->GetParent();

    CRuntimeClass* viewClass = GetViewClass(nViewId);
    if (viewClass == nullptr)
        return;
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    auto* newView = dynamic_cast<CView*>(CreateView(&context, AFX_IDW_PANE_FIRST));
    if (newView == nullptr)
        return;

    // The flags follow the view only once it exists.
    m_pCurrentView = newView;
    m_bHelioCurrent = nViewId == VIEW_HELIO;
    m_bGeoCurrent = nViewId == VIEW_GEO;
    m_bHoriCurrent = nViewId == VIEW_HORI;
    m_bIntroCurrent = nViewId == VIEW_INTRO;
    theState.m_nViewMode = nViewId;
    m_nCurrentView = nViewId;

    // The frame lets go of the old view before its window (and with it the object) goes.
    if (GetActiveView() == oldView)
        SetActiveView(nullptr, FALSE);
    oldView->DestroyWindow();
    newView->OnInitialUpdate();
    newView->ShowWindow(SW_SHOW);
    SetActiveView(newView, TRUE);
    RecalcLayout(TRUE);
    if (nViewId != VIEW_INTRO)
        ShowHeldSettingsNotices();
}

void CMainFrame::UpdateViewItem(CCmdUI* pCmdUI, int nViewId, BYTE bCurrent)
{
    pCmdUI->Enable(bCurrent == 0 && GetViewClass(nViewId) != nullptr);
}

void CMainFrame::OnViewHorizontal()
{
    SwitchView(VIEW_HORI);
}
void CMainFrame::OnViewGeocentric()
{
    SwitchView(VIEW_GEO);
}
void CMainFrame::OnViewHeliocentric()
{
    SwitchView(VIEW_HELIO);
}
void CMainFrame::OnViewIntro()
{
    SwitchView(VIEW_INTRO);
}
void CMainFrame::OnUpdateViewHorizontal(CCmdUI* pCmdUI)
{
    UpdateViewItem(pCmdUI, VIEW_HORI, m_bHoriCurrent);
}
void CMainFrame::OnUpdateViewGeocentric(CCmdUI* pCmdUI)
{
    UpdateViewItem(pCmdUI, VIEW_GEO, m_bGeoCurrent);
}
void CMainFrame::OnUpdateViewHeliocentric(CCmdUI* pCmdUI)
{
    UpdateViewItem(pCmdUI, VIEW_HELIO, m_bHelioCurrent);
}
void CMainFrame::OnUpdateViewIntro(CCmdUI* pCmdUI)
{
    UpdateViewItem(pCmdUI, VIEW_INTRO, m_bIntroCurrent);
}

// --- Broadcasts -------------------------------------------------------------------------------

void CMainFrame::StopAnimations()
{
    BroadcastToMainWindow(UWM_GEO_STOP);
    BroadcastToMainWindow(UWM_HORI_STOP);
    BroadcastToMainWindow(UWM_HELIO_STOP);
}

void CMainFrame::ResyncViews()
{
    BroadcastToMainWindow(UWM_HORI_RESYNC);
    BroadcastToMainWindow(UWM_GEO_RESYNC);
}

// --- Timers -----------------------------------------------------------------------------------

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_MUSIC)
    {
        KillTimer(TIMER_MUSIC);
        StartMusic();
    }
    else if (nIDEvent == TIMER_STARTUP)
    {
        KillTimer(TIMER_STARTUP);
        // No place is chosen yet (universal time, then); the start-up sets the date again once it is.
        theState.m_dtCurrent = CAstroCalc().PlaceNow(theSky.m_dTimeZone, theSky.m_nDLSId);
        SwitchView(VIEW_INTRO);
        // The intro view shows its loading text before the start-up work blocks the thread.
        if (m_pCurrentView != nullptr)
            m_pCurrentView->UpdateWindow();
        SetTimer(TIMER_MUSIC, MUSIC_MS, nullptr);
        SetTimer(TIMER_INIT, INIT_MS, nullptr);
    }
    else if (nIDEvent == TIMER_INIT)
    {
        KillTimer(TIMER_INIT);
        CStartUp startUp;
        startUp.Run();
    }
    else if (nIDEvent == TIMER_SAVE_STATS)
    {
        SaveUsageRecord();
    }
    else if (nIDEvent == TIMER_USAGE)
    {
        CountViewSecond(theState.m_usage, theState.m_nViewMode);
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnDestroy()
{
    StopAnimations();
    RunExitSequence();
    CFrameWnd::OnDestroy();
}

// --- Music ------------------------------------------------------------------------------------

void CMainFrame::StartMusic()
{
    m_pPlayer = PrepareMusicPlayer(FindAssetFile("dsh.dat", "there is no music"));
    m_bPlayerStarted = 0;
    if (m_pPlayer != nullptr && theState.m_bNoMusic == 0)
    {
        m_pPlayer->Play();
        m_bPlayerStarted = 1;
    }
}

void CMainFrame::FollowPlayer()
{
    if (!IsMusicPlaying(m_pPlayer))
        theState.m_bMusicOn = 0;
}

void CMainFrame::OnStartMusic()
{
    theState.m_bMusicOn = 1;
    if (m_bPlayerStarted == 1)
        m_pPlayer->Play();
}

void CMainFrame::OnStopMusic()
{
    theState.m_bMusicOn = 0;
    if (m_bPlayerStarted == 1)
        m_pPlayer->Stop();
}

void CMainFrame::OnUpdateStartMusic(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    FollowPlayer();
    pCmdUI->SetCheck(theState.m_bMusicOn == 1);
}

void CMainFrame::OnUpdateStopMusic(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    FollowPlayer();
    pCmdUI->SetCheck(theState.m_bMusicOn == 0);
}

void CMainFrame::OnSongPage()
{
    OpenOrShowAddress(GetHomePageAddress() + SONG_PAGE_PATH);
}

void CMainFrame::OnUpdateSongPage(CCmdUI*) {}

// --- Settings and web pages -------------------------------------------------------------------

int MagLimitStepOfCommand(UINT nID)
{
    for (int step = 0; step < MAG_LIMIT_STEP_COUNT; ++step)
        if (MAG_LIMIT_COMMANDS[step] == nID)
            return step;
    return -1;
}

void ApplyMagLimitStep(int step)
{
    theState.m_nMagLimit = ValidMagLimitStep(step);
    WriteProfileInt("Preferences", "MAGLIMIT", theState.m_nMagLimit);
    theState.m_nVisibleStars = theState.m_catalog.SetMagnitudeLimit(MAG_LIMIT_STEPS[theState.m_nMagLimit]);
}

void CMainFrame::OnPreferences()
{
    StopAnimations();
    CPreferencesDlg dlg;
    dlg.DoModal();
    CPreferences().Load();
    ResyncViews();
}

void CMainFrame::OnMagLimit(UINT nID)
{
    const int step = MagLimitStepOfCommand(nID);
    if (step < 0)
        return;
    ApplyMagLimitStep(step);
    ResyncViews();
}

void CMainFrame::OnUpdateMagLimit(CCmdUI* pCmdUI)
{
    const int step = MagLimitStepOfCommand(pCmdUI->m_nID);
    pCmdUI->Enable(TRUE);
    if (step >= 0)
        pCmdUI->SetCheck(theState.m_nMagLimit == step);
}

void CMainFrame::OpenMakerPage(const CString& address)
{
    StopAnimations();
    OpenOrShowAddress(address);
    theState.m_bWebOpened = 1;
}

void CMainFrame::OnOpenWebPage(UINT nID)
{
    switch (nID)
    {
    case ID_SEARCH_ONLINE: OnSearchOnline(); break;
    case ID_WEB_HOME: OnWebHome(); break;
    case ID_WEB_DONATE: OnWebDonate(); break;
    case ID_WEB_MANUAL: OnWebManual(); break;
    case ID_WEB_DEDICATE: OnWebDedicate(); break;
    default: break;
    }
}

void CMainFrame::OnSearchOnline()
{
    OpenMakerPage(TranslatedPageAddress("http://127.0.0.1:8080/html/editlocation.php",
                                        LaGetStr("http://127.0.0.1:8080/html/editlocation.php")));
}

void CMainFrame::OnWebHome()
{
    OpenMakerPage(GetHomePageAddress());
}

void CMainFrame::OnWebDonate()
{
    OpenMakerPage(GetOnlinePageAddress(ONLINE_PAGE_DONATE));
}

void CMainFrame::OnWebManual()
{
    OpenMakerPage(
        TranslatedPageAddress("http://127.0.0.1:8080/EN/manual.php", LaGetStr("http://127.0.0.1:8080/EN/manual.php")));
}

void CMainFrame::OnWebDedicate()
{
    OpenMakerPage(GetOnlinePageAddress(ONLINE_PAGE_DEDICATED));
}

void CMainFrame::OnInviteFriend()
{
    OpenOrShowAddress(InviteMailLink());
}

void CMainFrame::OnInfoInvite() {}

// --- Object searches --------------------------------------------------------------------------

void CMainFrame::OnSearchConstellation()
{
    StopAnimations();
    CConstellationDlg dlg;
    theState.m_nSelStar = 0;
    if (dlg.DoModal() != IDOK || dlg.m_nSelection < 0)
        return;
    CSkyCatalog& cat = theState.m_catalog;
    theState.m_nSelStar = ChooseConstellationStar(cat, dlg.m_nSelection, theState.m_nSelStar);
    if (theState.m_nSelStar == 0)
        return;
    if (theState.m_nViewMode == VIEW_HORI)
    {
        const int star = theState.m_nSelStar;
        ApplyVisibleTime(m_calc, FindVisibleTimeBusy(m_calc, cat.m_dRA[star], cat.m_dDec[star]));
        BroadcastToMainWindow(UWM_HORI_RESYNC);
    }
    else
    {
        BroadcastToMainWindow(UWM_GEO_RESYNC);
    }
}

void CMainFrame::OnSearchStar()
{
    if (theState.m_nViewMode != VIEW_HORI)
        return;
    theState.m_strConstellation = "";
    CStarSearchDlg dlg;
    if (dlg.DoModal() != IDOK || dlg.m_nResult < 0)
        return;
    const CSkyCatalog& cat = theState.m_catalog;
    const int result = dlg.m_nResult;
    double ra = 0.0, dec = 0.0;
    if (result >= SEARCH_MESSIER_BASE)
    {
        const int row = result - SEARCH_MESSIER_BASE;
        if (row >= std::min(cat.m_nMessier, MAX_MESSIER))
            return;
        theState.m_nSelMessier = row;
        theState.m_nSelStar = -1;
        ra = cat.m_dMessierRA[row];
        dec = cat.m_dMessierDec[row];
    }
    else
    {
        if (result >= std::min(cat.m_nStars, MAX_STARS))
            return;
        theState.m_nSelStar = result;
        theState.m_nSelMessier = -1;
        ra = cat.m_dRA[result];
        dec = cat.m_dDec[result];
    }
    theState.m_nSelBody = -1;
    if (!ApplyVisibleTime(m_calc, FindVisibleTimeBusy(m_calc, ra, dec)))
        return;
    BroadcastToMainWindow(UWM_HORI_RESYNC);
    if (theState.m_nSelStar >= 0)
        ObjectPosition(m_calc, ra, dec, theState.m_dStarAz, theState.m_dStarAlt);
    if (theState.m_nSelMessier >= 0)
        ObjectPosition(m_calc, ra, dec, theState.m_dMessierAz, theState.m_dMessierAlt);
    RunObjectDetailDialog();
}

void CMainFrame::OnUpdateSearchStar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(theState.m_nViewMode == VIEW_HORI);
}
