// One whole run of the program on the offscreen platform with its real timers: the intro, a key
// press once the prompt shows, the horizontal view, a screenshot, the geocentric and the
// heliocentric view and back through the tool bar, and the exit.

#include "AppTestSupport.h"

#include "app/IntroView.h"
#include "app/MainFrame.h"
#include "app/VelmoRazoraridoz.h"
#include "platform/ui/Afxwin.h"
#include "res/resource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace {

// Runs the event loop until `done` holds or `limitMs` has passed; false on time-out.
bool RunUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done())
    {
        if (clock.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        AfxPumpPendingMessages();
    }
    return true;
}

// Clicks the tool-bar button of command `id` once the idle update has enabled it; false when it
// stays disabled.
bool ClickToolBarButton(CMainFrame* frame, UINT id)
{
    CToolBar& bar = frame->m_wndToolBar;
    if (!RunUntil([&] { return bar.GetToolBarCtrl().IsButtonEnabled(static_cast<int>(id)) != FALSE; }, 5000))
        return false;
    CRect button;
    bar.GetItemRect(bar.CommandToIndex(id), &button);
    const LPARAM at = MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    return true;
}

}  // namespace

using WholeRunTest = AppTest;

TEST_F(WholeRunTest, IntroThenKeyThenHorizontalView)
{
    SetClockForTesting({});
    if (QApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    setenv("VELMO_DATA_DIR", VELMO_BINARY_DIR, 1);
    CVelmoRazoraridozApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);

    auto intro = [frame] { return dynamic_cast<CIntroView*>(frame->m_pCurrentView); };
    ASSERT_TRUE(RunUntil([&] { return intro() != nullptr; }, 10000));
    ASSERT_TRUE(RunUntil([&] { return intro() != nullptr && intro()->m_bReady == 1; }, 20000));
    EXPECT_EQ(theState.m_usage.m_nStartCount, 1);
    EXPECT_EQ(intro()->GetStatusText(), CString("Press any key to continue ..."));

    QWidget* introWidget = intro()->GetWidget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(introWidget, &press);
    ASSERT_TRUE(RunUntil([&] { return frame->m_nCurrentView == VIEW_HORI; }, 5000));
    EXPECT_EQ(frame->m_bIntroDismissed, 1);
    EXPECT_EQ(theState.m_nViewMode, VIEW_HORI);

    RunUntil([] { return false; }, 300);
    const QString shot = QString(VELMO_BINARY_DIR) + "/app-horizontal.png";
    EXPECT_TRUE(frame->GetWidget()->grab().save(shot));

    // The tool bar's buttons switch to the geocentric and the heliocentric view and back.
    const struct
    {
        UINT command;
        int view;
        const char* shot;
    } visits[] = {
        {ID_VIEW_GEOCENTRIC, VIEW_GEO, "/app-geocentric.png"},
        {ID_VIEW_HELIOCENTRIC, VIEW_HELIO, "/app-heliocentric.png"},
        {ID_VIEW_HORIZONTAL, VIEW_HORI, nullptr},
    };
    for (const auto& visit : visits)
    {
        SCOPED_TRACE(visit.view);
        ASSERT_TRUE(ClickToolBarButton(frame, visit.command)) << "the button stays disabled";
        EXPECT_EQ(frame->m_nCurrentView, visit.view);
        EXPECT_EQ(theState.m_nViewMode, visit.view);
        RunUntil([] { return false; }, 300);
        if (visit.shot)
        {
            EXPECT_TRUE(frame->GetWidget()->grab().save(QString(VELMO_BINARY_DIR) + visit.shot));
        }
    }

    frame->DestroyWindow();
    AfxPumpPendingMessages();
    EXPECT_FALSE(GetProfileString("Installed", "Data").IsEmpty());
    unsetenv("VELMO_DATA_DIR");
}
