// One whole run of the program on the offscreen platform with its real timers: the intro, a key
// press once the prompt shows, the horizontal view, a screenshot, the geocentric and the
// heliocentric view and back through the tool bar, and the exit.

#include "AppTestSupport.h"
#include "DialogDriver.h"

#include "app/IntroView.h"
#include "app/ObjectDetailDlg.h"
#include "app/PreferencesDlg.h"
#include "app/MainFrame.h"
#include "app/VelmoRazoraridoz.h"
#include "platform/ui/Afxwin.h"
#include "res/resource.h"
#include "tests/platform/ui/RestTesting.h"
#include "views/horizontal/HoriView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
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

// The brightest star drawn in the last picture, -1 for none.
int BrightestDrawnStar()
{
    const CSkyCatalog& cat = theState.m_catalog;
    int best = -1;
    for (int i = 1; i < cat.m_nStars; ++i)
        if (!cat.m_rcStar[i].IsRectEmpty() && (best < 0 || cat.m_dMag[i] < cat.m_dMag[best]))
            best = i;
    return best;
}

}  // namespace

using WholeRunTest = AppTest;

TEST_F(WholeRunTest, IntroThenKeyThenHorizontalView)
{
    SetClockForTesting({});
    EnsureTestApplication();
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
            EXPECT_LE(paintsInAnIdleSecond(), 10);
        }
    }

    // Preferences from the menu: stars shown whatever the hour.
    bool preferencesShown = false;
    WhenModal<CPreferencesDlg>([&](CPreferencesDlg& dlg) {
        preferencesShown = true;
        CheckRadio(dlg, IDC_PREF_STARS_ALWAYS);
        Click(dlg, IDC_PREF_OK);
    });
    frame->SendMessage(WM_COMMAND, ID_CONFIG_PREFERENCES, 0);
    EXPECT_TRUE(preferencesShown);
    EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 0), 1u);
    EXPECT_EQ(theState.m_nStarsVisible, 1);

    // A click on the brightest star drawn opens its details.
    RunUntil([] { return false; }, 300);
    CHoriView* pane = FindDescendant<CHoriView>(frame);
    ASSERT_NE(pane, nullptr);
    const int star = BrightestDrawnStar();
    ASSERT_GT(star, 0);
    const CPoint centre = theState.m_catalog.m_rcStar[star].CenterPoint();
    // Every object under the point opens its dialog in turn, the brightest star's among them.
    std::vector<std::string> rows;
    int opened = 0;
    QTimer* closer = WhenModal<CObjectDetailDlg>(
        [&](CObjectDetailDlg& dlg) {
            ++opened;
            if (theState.m_nSelStar == star)
                for (int row = 0; row < dlg.m_listDetails.GetItemCount(); ++row)
                    rows.push_back(dlg.m_listDetails.GetItemText(row, 1).Str());
            Click(dlg, IDOK);
        },
        true);
    const QPointF at(centre.x, centre.y);
    QMouseEvent click(QEvent::MouseButtonPress, at, pane->GetWidget()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pane->GetWidget(), &click);
    delete closer;
    EXPECT_GE(opened, 1);
    ASSERT_GE(rows.size(), 14u);
    CString designation = theState.m_catalog.m_strDesignation[star];
    designation.TrimLeft();
    EXPECT_EQ(rows[1], designation.Str());

    frame->DestroyWindow();
    AfxPumpPendingMessages();
    EXPECT_FALSE(GetProfileString("Installed", "Data").IsEmpty());
    unsetenv("VELMO_DATA_DIR");
}
