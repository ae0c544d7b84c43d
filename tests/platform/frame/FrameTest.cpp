// A sample single-document application with a menu, tool bar, status bar and view, run headless.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolTip>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FrameRes.h"
#include "platform/frame/ToolTip.h"
#include "platform/frame/WinApp.h"
#include "platform/gdi/GdiQt.h"
#include "platform/ui/KeyLocks.h"
#include "platform/ui/Timers.h"

namespace {
std::vector<std::string> g_log;
int g_newDocuments = 0;

class CSampleDoc : public CDocument
{
    DECLARE_DYNCREATE(CSampleDoc)
public:
    BOOL OnNewDocument() override
    {
        ++g_newDocuments;
        return CDocument::OnNewDocument();
    }
};
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

class CSampleView : public CView
{
    DECLARE_DYNCREATE(CSampleView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        ++m_initialUpdates;
        CView::OnInitialUpdate();
    }
    int m_initialUpdates = 0;

protected:
    afx_msg void OnTwo() { g_log.push_back("view two"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleView, CView)
BEGIN_MESSAGE_MAP(CSampleView, CView)
ON_COMMAND(ID_SAMPLE_TWO, OnTwo)
END_MESSAGE_MAP()

class COtherView : public CView
{
    DECLARE_DYNCREATE(COtherView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(COtherView, CView)

// A view that tells the test of its activation changes.
class CWatchedView : public CView
{
    DECLARE_DYNCREATE(CWatchedView)
public:
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView*, CView*) override
    {
        if (m_pEvents != nullptr)
            m_pEvents->push_back(bActivate ? "activate" : "deactivate");
    }
    std::vector<std::string>* m_pEvents = nullptr;
};
IMPLEMENT_DYNCREATE(CWatchedView, CView)

// A window that runs the test's code when it receives WM_DESTROY.
class CDestroyProbe : public CWnd
{
public:
    explicit CDestroyProbe(std::function<void()> onDestroy) : m_onDestroy(std::move(onDestroy)) {}

protected:
    afx_msg void OnDestroy()
    {
        m_onDestroy();
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    std::function<void()> m_onDestroy;
};
BEGIN_MESSAGE_MAP(CDestroyProbe, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

const char* const kLanguages[] = {"English", "Deutsch", "Français"};

class CSampleFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CSampleFrame)
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CImageList m_imgNormal;
    CImageList m_imgHot;
    CImageList m_imgDisabled;
    BOOL m_bOneEnabled = TRUE;
    UINT m_nMode = ID_MODE_BETA;
    int m_nCurrentLanguage = 1;

    // Three 24 x 24 cells of one colour each (magenta mask border), as the tool bar's lists.
    static void FillList(CImageList& list, const QRgb (&colours)[3])
    {
        QImage strip(72, 24, QImage::Format_RGB32);
        strip.fill(0xffff00ff);
        for (int cell = 0; cell < 3; ++cell)
            for (int y = 2; y < 22; ++y)
                for (int x = 2; x < 22; ++x)
                    strip.setPixel(cell * 24 + x, y, colours[cell]);
        CBitmap bitmap;
        bitmap.Attach(GdiCreateBitmapFromImage(strip, false));
        list.Create(24, 24, ILC_COLOR24 | ILC_MASK, 1, 1);
        list.Add(&bitmap, RGB(255, 0, 255));
    }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!m_wndToolBar.CreateEx(
                this, TBSTYLE_FLAT,
                WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(IDR_SAMPLE))
            return -1;
        FillList(m_imgNormal, {0xffff0000, 0xff00ff00, 0xff0000ff});
        FillList(m_imgHot, {0xff800000, 0xff008000, 0xff000080});
        FillList(m_imgDisabled, {0xffc0c0c0, 0xffc0c0c0, 0xffc0c0c0});
        m_wndToolBar.GetToolBarCtrl().SetHotImageList(&m_imgHot);
        m_wndToolBar.GetToolBarCtrl().SetDisabledImageList(&m_imgDisabled);
        m_wndToolBar.GetToolBarCtrl().SetImageList(&m_imgNormal);
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4))
            return -1;
        return 0;
    }
    afx_msg void OnOne() { g_log.push_back("frame one"); }
    afx_msg void OnUpdateOne(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOneEnabled); }
    afx_msg void OnTwo() { g_log.push_back("frame two"); }
    afx_msg void OnMode(UINT nID) { m_nMode = nID; }
    afx_msg void OnUpdateMode(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == m_nMode); }
    afx_msg void OnLanguage(UINT nID) { m_nCurrentLanguage = static_cast<int>(nID - ID_LANG_FIRST); }
    // Rebuilds the Language pop-up on the update of its first item, as the program does.
    afx_msg void OnUpdateLanguage(CCmdUI* pCmdUI)
    {
        if (pCmdUI->m_nID != ID_LANG_FIRST || pCmdUI->m_pMenu == nullptr)
            return;
        CMenu* menu = pCmdUI->m_pMenu;
        const int count = 3;
        for (int i = count - 1; i >= 1; --i)
            menu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
        pCmdUI->SetText(kLanguages[0]);
        for (int i = 1; i < count; ++i)
            menu->AppendMenu(MF_STRING, ID_LANG_FIRST + static_cast<UINT>(i), kLanguages[i]);
        menu->CheckMenuRadioItem(0, count - 1, static_cast<UINT>(m_nCurrentLanguage), MF_BYPOSITION);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_SAMPLE_ONE, OnOne)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ONE, OnUpdateOne)
ON_COMMAND(ID_SAMPLE_TWO, OnTwo)
ON_COMMAND_RANGE(ID_MODE_ALPHA, ID_MODE_GAMMA, OnMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_MODE_ALPHA, ID_MODE_GAMMA, OnUpdateMode)
ON_COMMAND_RANGE(ID_LANG_FIRST, ID_LANG_LAST, OnLanguage)
ON_UPDATE_COMMAND_UI_RANGE(ID_LANG_FIRST, ID_LANG_LAST, OnUpdateLanguage)
END_MESSAGE_MAP()

class CSampleApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        SetRegistryKey("VelmoTests");
        AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleFrame),
                                              RUNTIME_CLASS(CSampleView)));
        CCommandLineInfo info;
        ParseCommandLine(info);
        return ProcessShellCommand(info);
    }
    BOOL OnIdle(LONG lCount) override
    {
        ++m_idleCalls;
        return CWinApp::OnIdle(lCount);
    }
    int m_idleCalls = 0;

protected:
    afx_msg void OnApp() { g_log.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
ON_COMMAND(ID_SAMPLE_APP, OnApp)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QApplication::instance() == nullptr)
        {
            static int argc = 1;
            static char name[] = "frame_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setenv("VELMO_CONFIG", m_dir.filePath("test.conf").toUtf8().constData(), 1);
        g_log.clear();
        g_newDocuments = 0;
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = dynamic_cast<CSampleFrame*>(m_app.m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        AfxPumpPendingMessages();
    }

    void TearDown() override
    {
        if (CWnd* main = m_app.m_pMainWnd)
            main->DestroyWindow();
        AfxPumpPendingMessages();
        unsetenv("VELMO_CONFIG");
    }

    HMENU Popup(int index) const { return ::GetSubMenu(::GetMenu(m_frame->GetSafeHwnd()), index); }
    // The state the pop-up shows after the frame's update (as when it opens).
    UINT StateAfterOpening(int popup, UINT id) const
    {
        m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Popup(popup)), MAKELPARAM(popup, 0));
        return ::GetMenuState(Popup(popup), id, MF_BYCOMMAND);
    }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    QTemporaryDir m_dir;
    CSampleApp m_app;
    CSampleFrame* m_frame = nullptr;
};

TEST_F(FrameTest, TemplateBuildsFrameDocumentAndViewWithMenuAndBars)
{
    EXPECT_EQ(AfxGetApp(), &m_app);
    EXPECT_EQ(AfxGetMainWnd(), m_frame);
    EXPECT_EQ(g_newDocuments, 1);
    auto* view = dynamic_cast<CSampleView*>(m_frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_initialUpdates, 1);
    EXPECT_EQ(view->GetParentFrame(), m_frame);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    ASSERT_NE(m_frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), CString("SampleDoc"));
    EXPECT_TRUE(m_frame->GetActiveDocument()->IsKindOf(RUNTIME_CLASS(CSampleDoc)));
    EXPECT_EQ(m_frame->m_strTitle, CString("Sample Frame"));
    EXPECT_TRUE(m_frame->IsWindowVisible());

    // The menu bar of the resource: four pop-ups, shown by a Qt menu bar.
    HMENU bar = ::GetMenu(m_frame->GetSafeHwnd());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::GetMenuItemCount(bar), 4);
    EXPECT_EQ(::GetMenuItemID(Popup(1), 0), static_cast<UINT>(ID_SAMPLE_ONE));
    auto* qbar = m_frame->GetWidget()->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    EXPECT_EQ(qbar->actions().size(), 4);
    EXPECT_EQ(qbar->actions()[1]->text(), QString("&View"));

    // Layout: tool bar under the menu bar, status bar at the bottom, the view in between.
    m_frame->MoveWindow(0, 0, 640, 480);
    m_frame->RecalcLayout();
    CRect client;
    m_frame->GetFrameClientRect(&client);
    CRect tool;
    CRect status;
    CRect pane;
    m_frame->m_wndToolBar.GetWindowRect(&tool);
    m_frame->m_wndStatusBar.GetWindowRect(&status);
    view->GetWindowRect(&pane);
    m_frame->ScreenToClient(&tool);
    m_frame->ScreenToClient(&status);
    m_frame->ScreenToClient(&pane);
    EXPECT_EQ(tool.top, client.top);
    EXPECT_EQ(tool.Width(), client.Width());
    EXPECT_EQ(pane.top, tool.bottom);
    EXPECT_EQ(pane.bottom, status.top);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GT(status.Height(), 10);
    EXPECT_EQ(tool.Height(), 30 + 4);  // 24 x 24 images in 31 x 30 buttons, 2 pixels above and below
}

TEST_F(FrameTest, CommandsRouteThroughViewFrameAndApplication)
{
    struct Case
    {
        UINT id;
        const char* handler;
    };
    const Case cases[] = {
        {ID_SAMPLE_TWO, "view two"},  // the view comes before the frame
        {ID_SAMPLE_ONE, "frame one"},
        {ID_SAMPLE_APP, "app"},
    };
    for (const Case& c : cases)
    {
        g_log.clear();
        Command(c.id);
        ASSERT_EQ(g_log.size(), 1u) << c.handler;
        EXPECT_EQ(g_log[0], c.handler);
    }
    g_log.clear();
    Command(ID_SAMPLE_THREE);  // nobody's
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FrameTest, MenuUpdateRunsWhenAPopupOpens)
{
    // Update handler, command handler only, no handler at all.
    m_frame->m_bOneEnabled = FALSE;
    EXPECT_EQ(StateAfterOpening(1, ID_SAMPLE_ONE) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(::GetMenuState(Popup(1), ID_SAMPLE_TWO, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(::GetMenuState(Popup(1), ID_SAMPLE_THREE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(::GetMenuState(Popup(1), ID_SAMPLE_APP, MF_BYCOMMAND) & MF_GRAYED, 0u);
    m_frame->m_bOneEnabled = TRUE;
    EXPECT_EQ(StateAfterOpening(1, ID_SAMPLE_ONE) & MF_GRAYED, 0u);

    // Radio bullets follow the update handlers.
    EXPECT_EQ(StateAfterOpening(2, ID_MODE_BETA) & (MF_CHECKED | MFT_RADIOCHECK), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(::GetMenuState(Popup(2), ID_MODE_ALPHA, MF_BYCOMMAND) & MF_CHECKED, 0u);
    Command(ID_MODE_GAMMA);
    EXPECT_EQ(StateAfterOpening(2, ID_MODE_GAMMA) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(::GetMenuState(Popup(2), ID_MODE_BETA, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(FrameTest, PopupRebuiltByItsUpdateHandlerKeepsItsItemsOnEveryOpening)
{
    for (int opening = 0; opening < 3; ++opening)
    {
        SCOPED_TRACE(opening);
        StateAfterOpening(3, ID_LANG_FIRST);
        HMENU languages = Popup(3);
        ASSERT_EQ(::GetMenuItemCount(languages), 3);
        for (int i = 0; i < 3; ++i)
        {
            char text[32] = {};
            ::GetMenuString(languages, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            EXPECT_STREQ(text, kLanguages[i]);
            EXPECT_EQ(::GetMenuItemID(languages, i), ID_LANG_FIRST + static_cast<UINT>(i));
            const bool bullet = (::GetMenuState(languages, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
            EXPECT_EQ(bullet, i == m_frame->m_nCurrentLanguage);
        }
        Command(ID_LANG_FIRST + 2);
    }
}

TEST_F(FrameTest, AcceleratorsSendCommandsOfEnabledItemsOnly)
{
    const auto press = [this](UINT key) {
        MSG msg{m_frame->GetActiveView()->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        return CWnd::WalkPreTranslateTree(nullptr, &msg);
    };
    EXPECT_TRUE(press(VK_F2));
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "frame one");

    // The item's update disables it: the key is taken, no command goes out.
    g_log.clear();
    m_frame->m_bOneEnabled = FALSE;
    EXPECT_TRUE(press(VK_F2));
    EXPECT_TRUE(g_log.empty());

    // "T" wants Ctrl; F3's item has no handler and stays disabled.
    EXPECT_FALSE(press('T'));
    EXPECT_TRUE(press(VK_F3));
    EXPECT_FALSE(press(VK_F4));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FrameTest, ToolBarFollowsUpdateHandlersOnIdleAndDrawsItsImageLists)
{
    CToolBar& bar = m_frame->m_wndToolBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(2), static_cast<UINT>(ID_SEPARATOR));
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    EXPECT_EQ(ctrl.GetImageList(), &m_frame->m_imgNormal);
    EXPECT_EQ(ctrl.GetHotImageList(), &m_frame->m_imgHot);
    EXPECT_EQ(ctrl.GetDisabledImageList(), &m_frame->m_imgDisabled);

    m_frame->m_bOneEnabled = FALSE;
    m_app.OnIdle(0);
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_SAMPLE_ONE));
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_SAMPLE_TWO));     // the view's command handler
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_SAMPLE_THREE));  // no handler

    // Button 0 disabled (grey list), button 1 normal (green), button 3 disabled.
    CRect one;
    CRect two;
    bar.GetItemRect(0, &one);
    bar.GetItemRect(1, &two);
    QImage shot = bar.GetWidget()->grab().toImage();
    EXPECT_EQ(shot.pixel(one.CenterPoint().x, one.CenterPoint().y), 0xffc0c0c0u);
    EXPECT_EQ(shot.pixel(two.CenterPoint().x, two.CenterPoint().y), 0xff00ff00u);
    // The mask colour is never drawn.
    EXPECT_NE(shot.pixel(two.left + 4, two.top + 4), 0xffff00ffu);

    // Hovering button 1 draws its hot image and shows its status text (fly-by).
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(two.CenterPoint().x, two.CenterPoint().y));
    EXPECT_EQ(bar.GetHotIndex(), 1);
    shot = bar.GetWidget()->grab().toImage();
    EXPECT_EQ(shot.pixel(two.CenterPoint().x, two.CenterPoint().y), 0xff008000u);
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), CString("Shows view two"));
    bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), CString("Ready"));

    // A click on an enabled button is its command; on a disabled one nothing.
    const auto click = [&bar](const CRect& rect) {
        const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    };
    g_log.clear();
    click(two);
    click(one);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "view two");
}

TEST_F(FrameTest, ToolBarTipsShowAfterTheUsualDelayAndTheFlyByEndsWhenThePointerLeaves)
{
    CManualTimerSource timers;
    AfxSetTimerSource(&timers);
    CToolBar& bar = m_frame->m_wndToolBar;
    QWidget* widget = bar.GetWidget();
    struct Case
    {
        const char* name;
        int index;
        const char* tip;
        const char* status;
    };
    const Case cases[] = {
        {"text with a tip part", 0, "One", "Shows view one"},
        {"text without one: its status line", 1, "Shows view two", "Shows view two"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRect rect;
        bar.GetItemRect(c.index, &rect);
        const QPointF at(rect.CenterPoint().x, rect.CenterPoint().y);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), CString(c.status));
        timers.Advance(499);
        EXPECT_EQ(bar.GetToolTips()->GetShownText(), CString(""));
        timers.Advance(1);
        EXPECT_EQ(bar.GetToolTips()->GetShownText(), CString(c.tip));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), c.tip);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        EXPECT_EQ(bar.GetToolTips()->GetShownText(), CString(""));
        EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), CString("Ready"));
    }
    AfxSetTimerSource(nullptr);
}

TEST_F(FrameTest, StatusBarShowsMenuHelpAndTheIdleText)
{
    CStatusBar& bar = m_frame->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
    EXPECT_EQ(bar.GetPaneText(0), CString("Ready"));  // from the start
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_SAMPLE_ONE, MF_HILITE), reinterpret_cast<LPARAM>(Popup(1)));
    EXPECT_EQ(bar.GetPaneText(0), CString("Shows view one"));  // the first line only
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_SAMPLE_THREE, MF_HILITE), reinterpret_cast<LPARAM>(Popup(1)));
    EXPECT_EQ(bar.GetPaneText(0), CString(""));
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(bar.GetPaneText(0), CString("Ready"));

    // Every indicator needs a text.
    CStatusBar other;
    ASSERT_TRUE(other.Create(m_frame, WS_CHILD | CBRS_BOTTOM, 0xE8F0));
    const UINT missing[] = {ID_SEPARATOR, ID_INDICATOR_OVR};
    EXPECT_FALSE(other.SetIndicators(missing, 2));
    other.DestroyWindow();
}

TEST_F(FrameTest, IndicatorPanesShowTheLocksThatAreOn)
{
    CStatusBar& bar = m_frame->m_wndStatusBar;
    const auto panes = [&bar] {
        std::vector<std::string> texts;
        for (int i = 1; i < bar.GetCount(); ++i)
            texts.emplace_back(bar.GetPaneText(i).GetString());
        return texts;
    };
    struct Case
    {
        const char* name;
        unsigned locks;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"none", 0, {"", "", ""}},
        {"caps and scroll", velmo::ui::KEY_LOCK_CAPS | velmo::ui::KEY_LOCK_SCROLL, {"CAPS", "", "SCRL"}},
        {"num", velmo::ui::KEY_LOCK_NUM, {"", "NUM", ""}},
        {"all",
         velmo::ui::KEY_LOCK_CAPS | velmo::ui::KEY_LOCK_NUM | velmo::ui::KEY_LOCK_SCROLL,
         {"CAPS", "NUM", "SCRL"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        velmo::ui::SetKeyLockSource([&c] { return c.locks; });
        m_app.OnIdle(0);
        EXPECT_EQ(panes(), c.want);
    }
    // Offscreen there is no keyboard to read: the panes stay empty.
    velmo::ui::SetKeyLockSource({});
    m_app.OnIdle(0);
    EXPECT_EQ(panes(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(FrameTest, TheFrameLetsGoOfItsActiveViewWhenTheViewIsDestroyed)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CWatchedView);
    auto* view = dynamic_cast<CWatchedView*>(m_frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(view, nullptr);
    std::vector<std::string> events;
    view->m_pEvents = &events;
    m_frame->SetActiveView(view);
    ASSERT_EQ(m_frame->GetActiveView(), view);
    // A child of the view looks at the frame after the view's own WM_DESTROY.
    CView* activeWhileGoing = view;
    CDestroyProbe probe([&] { activeWhileGoing = m_frame->GetActiveView(); });
    ASSERT_TRUE(probe.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), view, 1));

    view->DestroyWindow();  // the view's object goes with it
    EXPECT_EQ(activeWhileGoing, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate"}));
    EXPECT_EQ(m_frame->GetActiveView(), nullptr);
    g_log.clear();
    Command(ID_SAMPLE_TWO);
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame two"}));

    // A view created afterwards is active only once it is set.
    context.m_pNewViewClass = RUNTIME_CLASS(COtherView);
    CWnd* fresh = m_frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(m_frame->GetActiveView(), nullptr);
    fresh->DestroyWindow();
}

TEST_F(FrameTest, ReplacingTheViewKeepsOneViewInThePane)
{
    CWnd* old = m_frame->GetActiveView();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(COtherView);
    auto* fresh = dynamic_cast<CView*>(m_frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_NE(fresh, nullptr);
    old->DestroyWindow();
    fresh->OnInitialUpdate();
    fresh->ShowWindow(SW_SHOW);
    m_frame->SetActiveView(fresh);
    m_frame->RecalcLayout();
    EXPECT_EQ(m_frame->GetActiveView(), fresh);
    EXPECT_EQ(m_frame->GetDlgItem(AFX_IDW_PANE_FIRST), fresh);
    EXPECT_EQ(fresh->GetDocument(), nullptr);
    CRect pane;
    fresh->GetClientRect(&pane);
    EXPECT_GT(pane.Height(), 0);
    // With the new view active, its commands come first: it has none, so the frame's runs.
    g_log.clear();
    Command(ID_SAMPLE_TWO);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "frame two");
}

TEST_F(FrameTest, PopupMenusAnswerOrPostTheChosenCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | MF_CHECKED, ID_MODE_ALPHA, "Alpha");
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_SAMPLE_ONE, "One");
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(ID_SAMPLE_ONE));
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    UINT seenFlags = 0;
    CPoint seenAt;
    AfxSetPopupMenuChooser([&](HMENU, UINT flags, CPoint at) {
        seenFlags = flags;
        seenAt = at;
        return static_cast<UINT>(ID_MODE_ALPHA);
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 20, m_frame), ID_MODE_ALPHA);
    EXPECT_EQ(seenFlags, TPM_RETURNCMD | TPM_RIGHTBUTTON);
    EXPECT_EQ(seenAt, CPoint(10, 20));
    EXPECT_EQ(m_frame->m_nMode, static_cast<UINT>(ID_MODE_BETA));  // answered, not sent

    EXPECT_TRUE(menu.TrackPopupMenu(0, 1, 1, m_frame));
    AfxPumpPendingMessages();  // the chosen command arrives after the menu has closed
    EXPECT_EQ(m_frame->m_nMode, static_cast<UINT>(ID_MODE_ALPHA));
    AfxSetPopupMenuChooser({});

    // Deleting by position, appending, and the menu going with its object.
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_FALSE(menu.DeleteMenu(5, MF_BYPOSITION));
    HMENU handle = menu.Detach();
    EXPECT_TRUE(::IsMenu(handle));
    EXPECT_TRUE(::DestroyMenu(handle));
    EXPECT_FALSE(::IsMenu(handle));
}

TEST_F(FrameTest, ToolTipsFollowTheRelayedMouse)
{
    CManualTimerSource timers;
    AfxSetTimerSource(&timers);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(m_frame));
    CWnd* view = m_frame->GetActiveView();
    ASSERT_TRUE(tips.AddTool(view, "Whole view"));
    const CRect corner(0, 0, 10, 10);
    ASSERT_TRUE(tips.AddTool(m_frame, "Corner", &corner, 7));
    EXPECT_EQ(tips.GetToolCount(), 2);
    // The tip shown once the pointer has rested in the tool for the initial delay (500 ms).
    const auto relay = [&tips, &timers](CWnd* wnd, int x, int y, UINT message = WM_MOUSEMOVE) {
        MSG msg{wnd->GetSafeHwnd(), message, 0, MAKELPARAM(x, y), 0, {0, 0}};
        tips.RelayEvent(&msg);
        timers.Advance(500);
        return tips.GetShownText();
    };
    EXPECT_EQ(relay(view, 30, 30), CString("Whole view"));
    // Out of the window and back in: the tip comes again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->GetWidget(), &leave);
    EXPECT_EQ(tips.GetShownText(), CString(""));
    EXPECT_EQ(relay(view, 30, 30), CString("Whole view"));
    EXPECT_EQ(relay(m_frame, 50, 50), CString(""));
    EXPECT_EQ(relay(m_frame, 5, 5), CString("Corner"));
    // A click ends it; moving on in the same tool does not bring it back, another tool does.
    EXPECT_EQ(relay(m_frame, 5, 5, WM_LBUTTONDOWN), CString(""));
    EXPECT_EQ(relay(m_frame, 6, 6), CString(""));
    EXPECT_EQ(relay(view, 30, 30), CString("Whole view"));
    // Moving within the tool before the delay is over keeps the tip waiting, not restarted.
    MSG early{m_frame->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4), 0, {0, 0}};
    tips.RelayEvent(&early);
    timers.Advance(300);
    EXPECT_EQ(tips.GetShownText(), CString(""));
    EXPECT_EQ(relay(m_frame, 5, 5), CString("Corner"));
    tips.UpdateTipText("Renamed", m_frame, 7);
    CString text;
    tips.GetText(text, m_frame, 7);
    EXPECT_EQ(text, CString("Renamed"));
    tips.Activate(FALSE);
    EXPECT_EQ(tips.GetShownText(), CString(""));
    EXPECT_EQ(relay(m_frame, 5, 5), CString(""));
    tips.Activate(TRUE);
    tips.DelTool(m_frame, 7);
    EXPECT_EQ(tips.GetToolCount(), 1);
    EXPECT_EQ(relay(m_frame, 5, 5), CString(""));
    tips.DestroyWindow();
    AfxSetTimerSource(nullptr);
}

TEST_F(FrameTest, ProfileFunctionsReachTheSettingsFile)
{
    EXPECT_TRUE(m_app.WriteProfileInt("Config", "Language", 1031));
    EXPECT_EQ(m_app.GetProfileInt("Config", "Language", 0), 1031u);
    EXPECT_EQ(m_app.GetProfileString("Config", "Missing", "none"), CString("none"));
    EXPECT_STREQ(m_app.m_pszRegistryKey, "VelmoTests");
    EXPECT_TRUE(m_app.Enable3dControls());
}

TEST_F(FrameTest, ResourceCursorsAndStandardOnes)
{
    EXPECT_NE(m_app.LoadCursor(IDC_SAMPLE_POINTER), nullptr);
    EXPECT_EQ(m_app.LoadCursor(IDC_SAMPLE_POINTER), m_app.LoadCursor(IDC_SAMPLE_POINTER));
    EXPECT_EQ(m_app.LoadCursor(9999), nullptr);
    EXPECT_NE(m_app.LoadStandardCursor(IDC_ARROW), nullptr);
}

TEST_F(FrameTest, MessageLoopRunsIdleWorkAndEndsWithTheMainWindow)
{
    m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    EXPECT_EQ(m_app.Run(), 0);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_GT(m_app.m_idleCalls, 0);
}
}  // namespace
