// The main frame inside the application object: view switching, small mode, key forwarding,
// the broadcasts, the timers' work, the music and the exit sequence. Timers are driven by
// sending their messages; the frame's own timers are stopped first.

#include "MainFrameTest.h"

#include "app/AppMessages.h"
#include "app/IntroView.h"
#include "app/MainFrame.h"
#include "app/StartUp.h"
#include "app/UsageStats.h"
#include "app/VelmoRazoraridoz.h"
#include "app/ViewClasses.h"
#include "platform/audio/WMp3.h"
#include "platform/core/Archive.h"
#include "platform/frame/Menu.h"
#include "platform/ui/Afxwin.h"
#include "res/resource.h"
#include "tests/support/UnopenedAddresses.h"
#include "views/horizontal/HorizontalView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <type_traits>
#include <vector>

namespace {

std::vector<std::string> g_received;

// Stands where a view's navigation pane stands: a child of the view, recording what reaches it.
class CRecordingPane : public CWnd
{
protected:
    LRESULT Note(const char* name, WPARAM wParam, LPARAM lParam)
    {
        g_received.push_back(std::string(name) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 0;
    }
    afx_msg LRESULT OnGeoStop(WPARAM w, LPARAM l) { return Note("geo-stop", w, l); }
    afx_msg LRESULT OnHoriStop(WPARAM w, LPARAM l) { return Note("hori-stop", w, l); }
    afx_msg LRESULT OnHelioStop(WPARAM w, LPARAM l) { return Note("helio-stop", w, l); }
    afx_msg LRESULT OnHoriResync(WPARAM w, LPARAM l) { return Note("hori-resync", w, l); }
    afx_msg LRESULT OnGeoResync(WPARAM w, LPARAM l) { return Note("geo-resync", w, l); }
    afx_msg LRESULT OnNavKey(WPARAM w, LPARAM l) { return Note("nav-key", w, l); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingPane, CWnd)
ON_MESSAGE(UWM_GEO_STOP, OnGeoStop)
ON_MESSAGE(UWM_HORI_STOP, OnHoriStop)
ON_MESSAGE(UWM_HELIO_STOP, OnHelioStop)
ON_MESSAGE(UWM_HORI_RESYNC, OnHoriResync)
ON_MESSAGE(UWM_GEO_RESYNC, OnGeoResync)
ON_MESSAGE(UWM_NAV_KEY, OnNavKey)
END_MESSAGE_MAP()

}  // namespace

class FrameTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        g_received.clear();
        MainFrameTest::SetUp();
    }

    void Timer(UINT id) { m_frame->SendMessage(WM_TIMER, id, 0); }
    // The start-up timer's work without arming its follow-up timers for real.
    void ShowIntro()
    {
        Timer(TIMER_STARTUP);
        m_frame->KillTimer(TIMER_INIT);
        m_frame->KillTimer(TIMER_MUSIC);
    }
    CIntroView* Intro() const { return dynamic_cast<CIntroView*>(m_frame->m_pCurrentView); }
    CRecordingPane* AddPane()
    {
        auto* pane = new CRecordingPane;
        pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_frame->m_pCurrentView, 1);
        m_panes.emplace_back(pane);
        return pane;
    }

    std::vector<std::unique_ptr<CRecordingPane>> m_panes;
};

TEST_F(FrameTest, TheWindowManagerPlacesTheFrameAndMayMaximiseItAgain)
{
    QWidget* frame = m_frame->GetWidget();
    EXPECT_TRUE(m_frame->IsZoomed());
    EXPECT_FALSE(frame->testAttribute(Qt::WA_Moved)) << "the frame asks for no place of its own";
    EXPECT_EQ(frame->normalGeometry().size(), QSize(800, 600));
    EXPECT_NE(frame->minimumSize(), frame->maximumSize());
    frame->showNormal();
    EXPECT_FALSE(m_frame->IsZoomed());
    EXPECT_FALSE(frame->testAttribute(Qt::WA_Moved));
    frame->showMaximized();
    EXPECT_TRUE(m_frame->IsZoomed());
}

TEST_F(FrameTest, FrameIsCreatedWithItsStyleCaptionBarsAndTheTemplateView)
{
    EXPECT_EQ(AfxGetMainWnd(), m_frame);
    EXPECT_EQ(m_frame->GetStyle() & 0x018A0000u, 0x018A0000u);
    EXPECT_EQ(m_frame->GetStyle() & static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    CString caption;
    m_frame->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Velmo Razoraridoz V 2.20 E - 7/14/07"));
    EXPECT_EQ(m_frame->m_wndToolBar.GetCount(), 11);
    EXPECT_EQ(m_frame->m_wndToolBar.GetItemID(0), static_cast<UINT>(ID_VIEW_HORIZONTAL));
    EXPECT_EQ(m_frame->m_wndToolBar.GetItemID(10), static_cast<UINT>(ID_APP_ABOUT));
    EXPECT_EQ(m_frame->m_wndToolBar.m_imgHot.GetImageCount(), 9);
    EXPECT_EQ(m_frame->m_wndToolBar.m_imgNormal.GetImageCount(), 9);
    EXPECT_EQ(m_frame->m_wndToolBar.m_imgDisabled.GetImageCount(), 9);
    EXPECT_EQ(m_frame->m_wndStatusBar.GetCount(), 4);
    EXPECT_TRUE(dynamic_cast<CVelmoRazoraridozView*>(m_frame->GetActiveView()) != nullptr);
    EXPECT_EQ(theState.m_strVersion, CString("0220"));
    EXPECT_EQ(theState.m_nBuildNumber, 283);
    EXPECT_EQ(theState.m_nHelioZoom, 50);
    EXPECT_EQ(m_frame->m_nCurrentView, 0);
}

TEST_F(FrameTest, TheTemplatesDocumentKeepsNothingInAnArchive)
{
    static_assert(
        std::is_same_v<decltype(&CVelmoRazoraridozDoc::Serialize), void (CVelmoRazoraridozDoc::*)(CArchive&)>);
    CDocument* doc = m_frame->GetActiveView()->GetDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CVelmoRazoraridozDoc)));
    for (UINT mode : {CArchive::store, CArchive::load})
    {
        CArchive archive(mode);
        static_cast<CObject*>(doc)->Serialize(archive);
    }
    EXPECT_TRUE(doc->GetViews().size() == 1u);
}

TEST_F(FrameTest, StartupTimerReplacesTheTemplateViewByTheIntro)
{
    ShowIntro();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_EQ(m_frame->GetActiveView(), Intro());
    EXPECT_EQ(theState.m_nViewMode, VIEW_INTRO);
    EXPECT_EQ(m_frame->m_bIntroCurrent, 1);
    EXPECT_EQ(theState.m_dtCurrent, COleDateTime(2026, 3, 20, 21, 30, 15));
    // Only one view is left in the pane.
    int views = 0;
    for (CWnd* child = m_frame->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        views += dynamic_cast<CView*>(child) != nullptr;
    EXPECT_EQ(views, 1);
}

TEST_F(FrameTest, SwitchViewSetsTheFlagsOfTheViewThatExists)
{
    ShowIntro();
    CWnd* intro = m_frame->m_pCurrentView;
    m_frame->SwitchView(VIEW_INTRO);
    EXPECT_EQ(m_frame->m_pCurrentView, intro);

    const struct
    {
        int id;
        bool exists;
    } cases[] = {
        {VIEW_HORI, true},  {VIEW_GEO, GetViewClass(VIEW_GEO) != nullptr},
        {VIEW_INTRO, true}, {VIEW_HELIO, GetViewClass(VIEW_HELIO) != nullptr},
        {VIEW_HORI, true},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.id);
        const int before = m_frame->m_nCurrentView;
        m_frame->SwitchView(row.id);
        const int now = row.exists ? row.id : before;
        EXPECT_EQ(m_frame->m_nCurrentView, now);
        EXPECT_EQ(theState.m_nViewMode, now);
        EXPECT_EQ(m_frame->m_bHoriCurrent, now == VIEW_HORI);
        EXPECT_EQ(m_frame->m_bGeoCurrent, now == VIEW_GEO);
        EXPECT_EQ(m_frame->m_bHelioCurrent, now == VIEW_HELIO);
        EXPECT_EQ(m_frame->m_bIntroCurrent, now == VIEW_INTRO);
        EXPECT_EQ(m_frame->GetActiveView(), m_frame->m_pCurrentView);
        EXPECT_EQ(m_frame->m_pCurrentView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
        EXPECT_EQ(m_frame->m_pCurrentView->GetRuntimeClass(), GetViewClass(now));
    }
}

TEST_F(FrameTest, ViewItemOfTheCurrentViewIsGreyed)
{
    ShowIntro();
    EXPECT_EQ(MenuState(ID_VIEW_INTRO) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(MenuState(ID_VIEW_HORIZONTAL) & MF_GRAYED, 0u);
    Command(ID_VIEW_HORIZONTAL);
    EXPECT_EQ(m_frame->m_nCurrentView, VIEW_HORI);
    EXPECT_EQ(MenuState(ID_VIEW_HORIZONTAL) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(MenuState(ID_VIEW_INTRO) & MF_GRAYED, 0u);
    // The dialog commands are enabled; the star search only in the horizontal view.
    for (UINT id : {ID_CONFIG_PREFERENCES, ID_SEARCH_STAR, ID_SEARCH_CONSTELLATION, ID_APP_ABOUT})
        EXPECT_EQ(MenuState(id) & MF_GRAYED, 0u) << id;
    Command(ID_VIEW_INTRO);
    EXPECT_EQ(MenuState(ID_SEARCH_STAR) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
}

TEST_F(FrameTest, SmallModeFollowsTheClientArea)
{
    const struct
    {
        int width;
        int height;
        BYTE small;
    } cases[] = {
        {899, 700, 1}, {1200, 609, 1}, {900, 610, 0}, {1280, 900, 0}, {0, 0, 1},
    };
    for (const auto& row : cases)
        EXPECT_EQ(IsSmallClientArea(row.width, row.height), row.small == 1) << row.width << "x" << row.height;

    // The frame keeps the width its menu bar needs, so the real window is tried at sizes above it.
    const struct
    {
        int width;
        int height;
        BYTE small;
    } frameCases[] = {
        {1200, 609, 1},
        {1200, 610, 0},
        {1280, 900, 0},
        {1000, 500, 1},
    };
    for (const auto& row : frameCases)
    {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        SizeFrameClient(*m_frame, row.width, row.height);
        ASSERT_EQ(m_frame->GetClientWidth(), row.width);
        ASSERT_EQ(m_frame->GetClientHeight(), row.height);
        EXPECT_EQ(theState.m_bSmallMode, row.small);
    }
}

TEST_F(FrameTest, BroadcastsReachTheNavigationPaneOfTheViewOnScreen)
{
    ShowIntro();
    m_frame->SwitchView(VIEW_HORI);
    AddPane();
    m_frame->StopAnimations();
    m_frame->ResyncViews();
    const std::vector<std::string> want = {"geo-stop 0 0", "hori-stop 0 0", "helio-stop 0 0", "hori-resync 0 0",
                                           "geo-resync 0 0"};
    EXPECT_EQ(g_received, want);
}

// The horizontal window's info pane replaced by the info view: the new view is the frame's
// active view when the info form was; the window itself stays active when it was.
TEST_F(FrameTest, ReplacingAPaneViewKeepsTheFramesActiveView)
{
    SizeFrameClient(*m_frame, 1280, 900);
    for (const bool infoFormActive : {true, false})
    {
        SCOPED_TRACE(infoFormActive ? "info form active" : "window active");
        ShowIntro();
        m_frame->SwitchView(VIEW_HORI);
        auto* hori = dynamic_cast<CHorizontalView*>(m_frame->m_pCurrentView);
        ASSERT_NE(hori, nullptr);
        ASSERT_EQ(hori->m_wndInnerSplitter.GetRowCount(), 4) << "the large layout";
        auto* form = dynamic_cast<CView*>(hori->m_wndInnerSplitter.GetPane(3, 0));
        ASSERT_NE(form, nullptr);
        if (infoFormActive)
            m_frame->SetActiveView(form, FALSE);
        ASSERT_EQ(m_frame->GetActiveView(), infoFormActive ? form : hori);
        hori->SendMessage(WM_TIMER, TIMER_INFO_VIEW);
        auto* info = dynamic_cast<CInfoView*>(hori->m_wndInnerSplitter.GetPane(3, 0));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(m_frame->GetActiveView(), infoFormActive ? static_cast<CView*>(info) : hori);
    }
}

TEST_F(FrameTest, KeysAreForwardedToTheNavigationPaneWithTheOldKeyNavigation)
{
    ShowIntro();
    MSG key{};
    key.hwnd = m_frame->m_pCurrentView->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = VK_LEFT;

    theState.m_nOldKeyNav = 1;
    AddPane();
    m_frame->PreTranslateMessage(&key);  // intro: nothing
    m_frame->SwitchView(VIEW_HORI);
    AddPane();
    m_frame->PreTranslateMessage(&key);
    m_frame->PreTranslateMessage(&key);  // each key-down once
    theState.m_nOldKeyNav = 0;
    m_frame->PreTranslateMessage(&key);

    const std::string hori = "nav-key " + std::to_string(VK_LEFT) + " 3";
    EXPECT_EQ(g_received, (std::vector<std::string>{hori, hori}));
}

TEST_F(FrameTest, UsageTimerCountsSecondsOfTheSkyViewsOnly)
{
    ShowIntro();
    Timer(TIMER_USAGE);
    m_frame->SwitchView(VIEW_HORI);
    for (int i = 0; i < 10; ++i)
        Timer(TIMER_USAGE);
    EXPECT_EQ(theState.m_usage.m_nHoriSeconds, 10);
    EXPECT_EQ(theState.m_usage.m_nGeoSeconds + theState.m_usage.m_nHelioSeconds, 0);

    CUsageData usage;
    const struct
    {
        int mode;
        int helio, geo, hori;
    } cases[] = {
        {VIEW_HELIO, 1, 0, 0}, {VIEW_GEO, 1, 1, 0}, {VIEW_HORI, 1, 1, 1}, {VIEW_INTRO, 1, 1, 1}, {0, 1, 1, 1},
    };
    for (const auto& row : cases)
    {
        CountViewSecond(usage, row.mode);
        EXPECT_EQ(usage.m_nHelioSeconds, row.helio);
        EXPECT_EQ(usage.m_nGeoSeconds, row.geo);
        EXPECT_EQ(usage.m_nHoriSeconds, row.hori);
    }
}

TEST_F(FrameTest, SaveTimerStoresTheEncodedRecord)
{
    theState.m_usage.m_strInstallId = theState.m_usageCodec.NewInstallId();
    theState.m_usage.m_nStartCount = 3;
    theState.m_usage.m_nGeoSeconds = 250;
    Timer(TIMER_SAVE_STATS);
    CUsageData stored;
    theState.m_usageCodec.Decode(GetProfileString("Installed", "Data"), stored);
    EXPECT_EQ(stored.m_bValid, 1);
    EXPECT_EQ(stored.m_nStartCount, 3);
    EXPECT_EQ(stored.m_nGeoSeconds, 250);
}

TEST_F(FrameTest, InitTimerRunsTheStartUpAndTheIntroBecomesReady)
{
    ShowIntro();
    Timer(TIMER_INIT);
    EXPECT_EQ(theState.m_usage.m_nStartCount, 1);
    EXPECT_EQ(GetProfileInt("Locations", "datasaved", 0), 1u);
    EXPECT_EQ(theSky.m_strLocation, CString("Thousand Oaks, California, USA"));

    CIntroView* intro = Intro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetStatusText(), CString("Loading ..."));
    intro->SendMessage(WM_KEYDOWN, 'A', 0);  // before the ready tick: ignored
    intro->SendMessage(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(m_frame->m_nCurrentView, VIEW_INTRO);
    intro->SendMessage(WM_TIMER, TIMER_INTRO_READY, 0);
    EXPECT_EQ(intro->m_bReady, 1);
    EXPECT_EQ(intro->GetStatusText(), CString("Press any key to continue ..."));
    intro->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    EXPECT_EQ(m_frame->m_nCurrentView, VIEW_HORI);
    EXPECT_EQ(m_frame->m_bIntroDismissed, 1);

    // A later intro shows no text and still needs its ready tick.
    Command(ID_VIEW_INTRO);
    ASSERT_NE(Intro(), nullptr);
    EXPECT_EQ(Intro()->GetStatusText(), CString(""));
    Intro()->SendMessage(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(m_frame->m_nCurrentView, VIEW_INTRO);
}

TEST_F(FrameTest, InputQueuedWhileTheStartUpBlocksDoesNotDismissTheIntro)
{
    ShowIntro();
    CIntroView* intro = Intro();
    ASSERT_NE(intro, nullptr);
    QWidget* view = intro->GetWidget();
    // A key and a click arrive while the start-up keeps the thread busy past the ready time:
    // they wait in the queue, and the overdue ready tick comes first.
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    const QPointF at(40, 40);
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, at, view->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    Timer(TIMER_INIT);
    intro->SendMessage(WM_TIMER, TIMER_INTRO_READY, 0);
    AfxPumpPendingMessages();
    ASSERT_EQ(m_frame->m_nCurrentView, VIEW_INTRO) << "input from before the ready tick is dropped";
    EXPECT_EQ(intro->m_bReady, 1);
    EXPECT_EQ(intro->GetStatusText(), CString("Press any key to continue ..."));

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(view, &press);
    EXPECT_EQ(m_frame->m_nCurrentView, VIEW_HORI);

    // A command that waited as well may leave the intro before its tick is over.
    Command(ID_VIEW_INTRO);
    ASSERT_NE(Intro(), nullptr);
    m_frame->PostMessage(WM_COMMAND, ID_VIEW_GEOCENTRIC, 0);
    Intro()->SendMessage(WM_TIMER, TIMER_INTRO_READY, 0);
    EXPECT_EQ(m_frame->m_nCurrentView, VIEW_GEO);
}

// A settings notice over the intro would be closed unread by the key the intro asks for: it
// waits until the intro is left, each time the intro is shown, and is shown once.
TEST_F(FrameTest, SettingsNoticesWaitUntilTheIntroIsLeft)
{
    const auto texts = [this] {
        std::vector<std::string> shown;
        for (const std::string& box : m_boxes)
            shown.push_back(box.substr(0, box.find('|')));
        return shown;
    };
    const std::string failed = "The settings could not be saved.\n\n/home/u/.config/V/V.conf\nPermission denied";
    const std::string damaged =
        "The settings file was damaged. A copy of it is kept:\n\n/home/u/.config/V/V.conf.damaged-20260320-213015";
    const auto tellDamaged = [] {
        ShowSettingsDamaged("/home/u/.config/V/V.conf", "/home/u/.config/V/V.conf.damaged-20260320-213015");
    };

    ShowIntro();
    ASSERT_NE(Intro(), nullptr);
    ShowSettingsSaveFailure("/home/u/.config/V/V.conf", "Permission denied");
    tellDamaged();
    AfxPumpPendingMessages();
    EXPECT_TRUE(m_boxes.empty());

    Intro()->SendMessage(WM_TIMER, TIMER_INTRO_READY, 0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(Intro()->GetWidget(), &press);
    ASSERT_EQ(m_frame->m_nCurrentView, VIEW_HORI);
    AfxPumpPendingMessages();
    EXPECT_EQ(texts(), (std::vector<std::string>{failed, damaged})) << "both, in the order they came";

    // Away from the intro a notice shows at once.
    tellDamaged();
    AfxPumpPendingMessages();
    EXPECT_EQ(m_boxes.size(), 3u);

    // The intro shown again holds a notice again, until it is left again.
    Command(ID_VIEW_INTRO);
    tellDamaged();
    AfxPumpPendingMessages();
    EXPECT_EQ(m_boxes.size(), 3u);
    Command(ID_VIEW_GEOCENTRIC);
    AfxPumpPendingMessages();
    EXPECT_EQ(texts(), (std::vector<std::string>{failed, damaged, damaged, damaged}));
}

TEST_F(FrameTest, IntroLeftByAViewCommandShowsItsTextsAgain)
{
    ShowIntro();
    Command(ID_VIEW_HORIZONTAL);
    Command(ID_VIEW_INTRO);
    EXPECT_EQ(m_frame->m_bIntroDismissed, 0);
    EXPECT_EQ(Intro()->GetStatusText(), CString("Loading ..."));
}

TEST_F(FrameTest, IntroPictureOrigin)
{
    const struct
    {
        int width, height, x, y;
    } cases[] = {
        {900, 600, 0, 5}, {899, 600, 0, 5}, {897, 600, -1, 5}, {800, 500, -50, -45}, {1280, 900, 190, 155},
    };
    for (const auto& row : cases)
    {
        const CPoint origin = IntroPictureOrigin(row.width, row.height);
        EXPECT_EQ(origin.x, row.x) << row.width;
        EXPECT_EQ(origin.y, row.y) << row.height;
    }
}

TEST_F(FrameTest, MusicStartsAndStopsThroughTheKit)
{
    theState.m_bNoMusic = 0;
    Timer(TIMER_MUSIC);
    ASSERT_NE(m_frame->m_pPlayer, nullptr);
    EXPECT_EQ(m_frame->m_bPlayerStarted, 1);
    EXPECT_TRUE(IsMusicPlaying(m_frame->m_pPlayer));
    theState.m_bMusicOn = 1;
    EXPECT_EQ(MenuState(ID_SOUND_START) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(MenuState(ID_SOUND_STOP) & MF_CHECKED, 0u);

    Command(ID_SOUND_STOP);
    EXPECT_FALSE(IsMusicPlaying(m_frame->m_pPlayer));
    EXPECT_EQ(theState.m_bMusicOn, 0);
    EXPECT_EQ(MenuState(ID_SOUND_STOP) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    Command(ID_SOUND_START);
    EXPECT_TRUE(IsMusicPlaying(m_frame->m_pPlayer));
    EXPECT_EQ(MenuState(ID_SOUND_START) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(MenuState(ID_SOUND_SONG) & MF_GRAYED, 0u);
}

TEST_F(FrameTest, MusicSwitchedOffIsPreparedButNotStarted)
{
    theState.m_bNoMusic = 1;
    theState.m_bMusicOn = 0;
    Timer(TIMER_MUSIC);
    ASSERT_NE(m_frame->m_pPlayer, nullptr);
    EXPECT_EQ(m_frame->m_bPlayerStarted, 0);
    Command(ID_SOUND_START);
    EXPECT_FALSE(IsMusicPlaying(m_frame->m_pPlayer));
    EXPECT_EQ(MenuState(ID_SOUND_STOP) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
}

TEST_F(FrameTest, NoMusicFileMeansNoPlayerAndNoFailure)
{
    EXPECT_EQ(PrepareMusicPlayer((m_dir / "missing.dat").c_str()), nullptr);
    EXPECT_FALSE(IsMusicPlaying(nullptr));
    // Before the music timer: both items enabled, "Stop Music" checked.
    theState.m_bMusicOn = 1;
    EXPECT_EQ(MenuState(ID_SOUND_START) & (MF_GRAYED | MF_CHECKED), 0u);
    EXPECT_EQ(MenuState(ID_SOUND_STOP) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_CHECKED));
    Command(ID_SOUND_START);
    Command(ID_SOUND_STOP);
}

TEST_F(FrameTest, ExitOfAFirstStartSavesTheRecordChecksTheVersionAndOpensTheHomePage)
{
    LoopbackReplyServer server("<html>Version:0220 Country=*US</html>");
    PointServerAt(server.Port());
    theState.m_usage.m_strInstallId = theState.m_usageCodec.NewInstallId();
    theState.m_usage.m_nStartCount = 1;
    theState.m_usage.m_nHoriSeconds = 42;

    m_frame->DestroyWindow();
    AfxPumpPendingMessages();

    CUsageData stored;
    theState.m_usageCodec.Decode(GetProfileString("Installed", "Data"), stored);
    EXPECT_EQ(stored.m_nStartCount, 1);
    EXPECT_EQ(stored.m_nHoriSeconds, 40);  // stored in tens of seconds
    EXPECT_NE(server.Request().find("GET /versioncheck/versioncheck.php"), std::string::npos);
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{GetHomePageAddress().Str()}));
}

// The exit's home page is not asked for either: nothing to open it raises no box.
TEST_F(FrameTest, ExitHomePageThatNothingOpensRaisesNoBox)
{
    velmo::test::UnopenedAddresses unopened;
    theState.m_usage.m_nStartCount = 1;
    theState.m_bWebOpened = 0;
    m_frame->DestroyWindow();
    AfxPumpPendingMessages();
    QCoreApplication::processEvents();
    EXPECT_TRUE(unopened.m_boxes.empty()) << unopened.m_boxes.front();
}

TEST_F(FrameTest, ExitChecksAndOpensOnlyOnTheirStarts)
{
    const struct
    {
        int start;
        int webOpened;
        bool check;
        bool home;
    } cases[] = {
        {1, 0, true, true},   {1, 1, true, false}, {2, 0, false, false},
        {3, 0, false, false}, {4, 0, true, false}, {5, 0, false, false},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(IsExitVersionCheckStart(row.start), row.check) << row.start;
        EXPECT_EQ(IsExitHomePageStart(row.start, row.webOpened), row.home) << row.start;
    }
    theState.m_usage.m_nStartCount = 2;
    m_frame->DestroyWindow();
    AfxPumpPendingMessages();
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_EQ(GetProfileString("Installed", "Version", "<none>"), CString("<none>"));
}
