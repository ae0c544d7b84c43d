// One whole run of the program on the offscreen platform with its real timers: the intro, a key
// press once the prompt shows, the horizontal view, a screenshot, the geocentric view and back,
// and the exit.

#include "AppTestSupport.h"

#include "app/IntroView.h"
#include "app/MainFrame.h"
#include "app/VelmoRazoraridoz.h"
#include "platform/ui/Afxwin.h"
#include "res/resource.h"
#include "tests/platform/ui/RestTesting.h"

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

// The window with control id `id` among the descendants of `parent`, or null.
CWnd* FindDescendant(CWnd* parent, int id)
{
    for (CWnd* child = parent->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        if (child->GetDlgCtrlID() == id)
            return child;
        if (CWnd* found = FindDescendant(child, id))
            return found;
    }
    return nullptr;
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
    // At rest the program paints a few panes a second at most (the real-time run), not a paint
    // after every paint.
    const auto paintsInAnIdleSecond = [] {
        RunUntil([] { return false; }, 200);
        CPaintCounter counter;
        RunUntil([] { return false; }, 1000);
        return counter.m_nPaints;
    };
    // After a click on an owner-drawn button ("Stop").
    CWnd* stop = FindDescendant(frame, IDC_HORI_STOP);
    ASSERT_NE(stop, nullptr);
    ClickWidget(stop->GetWidget());
    EXPECT_LE(paintsInAnIdleSecond(), 10);

    const QString shot = QString(VELMO_BINARY_DIR) + "/app-horizontal.png";
    EXPECT_TRUE(frame->GetWidget()->grab().save(shot));

    // The View menu's command switches to the geocentric view and back.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_GEOCENTRIC, 0), 0);
    EXPECT_EQ(frame->m_nCurrentView, VIEW_GEO);
    EXPECT_EQ(theState.m_nViewMode, VIEW_GEO);
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(frame->GetWidget()->grab().save(QString(VELMO_BINARY_DIR) + "/app-geocentric.png"));
    EXPECT_LE(paintsInAnIdleSecond(), 10);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_HORIZONTAL, 0), 0);
    EXPECT_EQ(frame->m_nCurrentView, VIEW_HORI);

    frame->DestroyWindow();
    AfxPumpPendingMessages();
    EXPECT_FALSE(GetProfileString("Installed", "Data").IsEmpty());
    unsetenv("VELMO_DATA_DIR");
}
