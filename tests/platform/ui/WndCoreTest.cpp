// The window core: message dispatch and reflection, the pre-translation chain, the deep
// broadcast, timers, invalidation through non-clipping parents, paint contexts, input messages
// and runtime classes.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WndImpl.h"

namespace {
std::vector<std::string> g_log;

void Log(const std::string& s)
{
    g_log.push_back(s);
}

constexpr UINT kChildId = 100;
constexpr UINT UWM_PING = WM_USER + 5;

class CRecorder : public CWnd
{
public:
    explicit CRecorder(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    BOOL m_bEatPreTranslate = FALSE;
    LRESULT m_pingAnswer = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == UWM_PING || pMsg->message == WM_KEYDOWN)
            Log(m_name + ".pre");
        return m_bEatPreTranslate;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        Log(m_name + ".create");
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        Log(m_name + ".size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg void OnShowWindow(BOOL bShow, UINT) { Log(m_name + (bShow ? ".show" : ".hide")); }
    afx_msg void OnDestroy() { Log(m_name + ".destroy"); }
    afx_msg void OnNcDestroy()
    {
        Log(m_name + ".ncdestroy");
        CWnd::OnNcDestroy();
    }
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM)
    {
        Log(m_name + ".ping " + std::to_string(wParam));
        return m_pingAnswer;
    }
    afx_msg void OnTimer(UINT_PTR id) { Log(m_name + ".timer " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorder, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_MESSAGE(UWM_PING, OnPing)
ON_WM_TIMER()
END_MESSAGE_MAP()

// A control that handles its own notifications: reflection.
class CReflecting : public CRecorder
{
public:
    using CRecorder::CRecorder;
    BOOL m_bClickHandled = TRUE;

protected:
    afx_msg BOOL OnClickedEx()
    {
        Log(m_name + ".reflected click");
        return m_bClickHandled;
    }
    afx_msg void OnChange() { Log(m_name + ".reflected change"); }
    afx_msg void OnFocusNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log(m_name + ".reflected notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflecting, CRecorder)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnFocusNotify)
END_MESSAGE_MAP()

class CParentRecorder : public CRecorder
{
public:
    using CRecorder::CRecorder;

protected:
    afx_msg void OnChildClicked() { Log(m_name + ".clicked"); }
    afx_msg void OnChildChange() { Log(m_name + ".change"); }
    afx_msg void OnChildKillFocus(NMHDR*, LRESULT* pResult)
    {
        Log(m_name + ".notify killfocus");
        *pResult = 3;
    }
    afx_msg void OnChildSetFocus(NMHDR*, LRESULT*) { Log(m_name + ".notify setfocus"); }
    afx_msg void OnRange(UINT id) { Log(m_name + ".range " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentRecorder, CRecorder)
ON_BN_CLICKED(kChildId, OnChildClicked)
ON_EN_CHANGE(kChildId, OnChildChange)
ON_NOTIFY(NM_KILLFOCUS, kChildId, OnChildKillFocus)
ON_NOTIFY(NM_SETFOCUS, kChildId, OnChildSetFocus)
ON_COMMAND_RANGE(200, 210, OnRange)
END_MESSAGE_MAP()

class CRefuser : public CWnd
{
protected:
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefuser, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class WndCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        AfxSetTimerSource(&m_timers);
    }
    void TearDown() override
    {
        AfxSetTimerSource(nullptr);
        PumpEvents();
    }
    static CRect Rect(int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); }
    CManualTimerSource m_timers;
};

TEST_F(WndCore, CreationAndDestructionSendTheirMessagesInOrder)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 100), nullptr, 0));
    CRecorder child("child");
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(5, 5, 50, 40), &top, kChildId));
    EXPECT_EQ(g_log, (std::vector<std::string>{"top.create", "top.size 200x100", "child.create", "child.size 50x40",
                                               "child.show"}));
    EXPECT_EQ(top.GetDlgItem(kChildId), &child);
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(CWnd::FromHandle(child.GetSafeHwnd()), &child);

    g_log.clear();
    HWND childHandle = child.GetSafeHwnd();
    top.DestroyWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"top.destroy", "child.destroy", "child.ncdestroy", "top.ncdestroy"}));
    EXPECT_EQ(top.GetSafeHwnd(), nullptr);
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(childHandle));
}

TEST_F(WndCore, CreateFailsWhenOnCreateAnswersMinusOne)
{
    CRefuser w;
    EXPECT_FALSE(w.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(w.GetSafeHwnd(), nullptr);
}

// A group box created after the controls it frames must not cover them.
TEST_F(WndCore, GroupBoxesStayBeneathTheControlsTheyFrame)
{
    CRecorder parent("parent");
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 200, 200), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, Rect(20, 20, 100, 40), &parent, 101));
    CButton group;
    ASSERT_TRUE(group.Create("Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, Rect(10, 10, 190, 190), &parent, 102));
    const QObjectList stack = parent.GetSafeHwnd()->widget->children();  // bottom first
    EXPECT_LT(stack.indexOf(group.GetSafeHwnd()->widget), stack.indexOf(edit.GetSafeHwnd()->widget));
}

TEST_F(WndCore, AHandleStaysDeadWhileNewWindowsAreCreated)
{
    CRecorder gone("gone");
    ASSERT_TRUE(gone.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 20, 20), nullptr, 0));
    const HWND stale = gone.GetSafeHwnd();
    ASSERT_TRUE(gone.PostMessage(UWM_PING, 1));
    gone.DestroyWindow();
    // Enough windows for an allocator to hand the freed memory out again.
    std::vector<std::unique_ptr<CRecorder>> later;
    for (int i = 0; i < 32; ++i)
    {
        later.push_back(std::make_unique<CRecorder>("later"));
        ASSERT_TRUE(later.back()->CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 20, 20), nullptr, 0));
        EXPECT_NE(later.back()->GetSafeHwnd(), stale) << "window " << i;
        later.pop_back();  // destroyed: its memory is free for the next one
    }
    CRecorder last("last");
    ASSERT_TRUE(last.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 20, 20), nullptr, 0));
    EXPECT_NE(last.GetSafeHwnd(), stale);
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(CWnd::FromHandle(stale), nullptr);
    EXPECT_FALSE(PostMessage(stale, UWM_PING, 2, 0));
    EXPECT_EQ(SendMessage(stale, UWM_PING, 3, 0), 0);
    // The message posted to the old window reaches no newer one.
    PumpEvents();
    for (const std::string& entry : g_log)
        EXPECT_EQ(entry.find(".ping"), std::string::npos) << entry;
}

TEST_F(WndCore, CommandsAndNotificationsAreReflectedToTheControlFirst)
{
    struct Case
    {
        const char* name;
        BOOL childHandles;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"reflect-ex handled", TRUE, {"child.reflected click"}},
        {"reflect-ex declined", FALSE, {"child.reflected click", "parent.clicked"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CParentRecorder parent("parent");
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
        CReflecting child("child");
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &parent, kChildId));
        child.m_bClickHandled = c.childHandles;
        g_log.clear();
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED), reinterpret_cast<LPARAM>(child.GetSafeHwnd()));
        EXPECT_EQ(g_log, c.want);
    }

    CParentRecorder parent("parent");
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
    CReflecting child("child");
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &parent, kChildId));
    CRecorder plain("plain");
    ASSERT_TRUE(plain.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &parent, kChildId + 1));

    g_log.clear();
    // A plain reflection entry keeps the notification from the parent.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, EN_CHANGE), reinterpret_cast<LPARAM>(child.GetSafeHwnd()));
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.reflected change"}));

    g_log.clear();
    NMHDR nm{child.GetSafeHwnd(), kChildId, NM_SETFOCUS};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&nm)), 7);
    nm.code = NM_KILLFOCUS;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&nm)), 3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.reflected notify 100", "parent.notify killfocus"}));

    g_log.clear();
    // Menu-style commands (no control) and ranges.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0);
    EXPECT_EQ(parent.SendMessage(UWM_PING, 9, 0), 0);
    parent.m_pingAnswer = 42;
    EXPECT_EQ(parent.SendMessage(UWM_PING, 1, 0), 42);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.range 205", "parent.ping 9", "parent.ping 1"}));
}

TEST_F(WndCore, PostedMessagesPassThePreTranslateChainFromTheTargetUp)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
    CRecorder child("child");
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 10, 10), &top, kChildId));
    g_log.clear();
    child.PostMessage(UWM_PING, 1);
    EXPECT_TRUE(g_log.empty());
    PumpEvents();
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.pre", "top.pre", "child.ping 1"}));

    g_log.clear();
    top.m_bEatPreTranslate = TRUE;
    child.PostMessage(UWM_PING, 2);
    PumpEvents();
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.pre", "top.pre"}));

    // A message posted to a window that is gone by delivery is dropped.
    g_log.clear();
    child.PostMessage(UWM_PING, 3);
    child.DestroyWindow();
    g_log.clear();
    PumpEvents();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(WndCore, SendMessageToDescendantsReachesEveryLevelDepthFirst)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 100, 100), nullptr, 0));
    CRecorder a("a"), a1("a1"), a2("a2"), b("b"), a1x("a1x");
    ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(a1.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 20, 20), &a, 2));
    ASSERT_TRUE(a1x.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 5, 5), &a1, 3));
    ASSERT_TRUE(a2.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 20, 20), &a, 4));
    ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD, Rect(0, 0, 50, 50), &top, 5));

    g_log.clear();
    top.SendMessageToDescendants(UWM_PING, 8);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.ping 8", "a1.ping 8", "a1x.ping 8", "a2.ping 8", "b.ping 8"}));
    g_log.clear();
    top.SendMessageToDescendants(UWM_PING, 9, 0, FALSE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.ping 9", "b.ping 9"}));
}

TEST_F(WndCore, TimersFireAtTheirIntervalsAndReArmingReplaces)
{
    CRecorder w("w");
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    g_log.clear();
    EXPECT_EQ(w.SetTimer(1, 100), 1u);
    w.SetTimer(2, 250);
    m_timers.Advance(500);
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.timer 1", "w.timer 1", "w.timer 2", "w.timer 1", "w.timer 1",
                                               "w.timer 1", "w.timer 2"}));
    g_log.clear();
    w.SetTimer(1, 300);  // replaces the 100 ms timer
    m_timers.Advance(299);
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.timer 2"}));
    EXPECT_TRUE(w.KillTimer(2));
    EXPECT_FALSE(w.KillTimer(2));
    g_log.clear();
    m_timers.Advance(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.timer 1"}));
    // Intervals below the system minimum run at the minimum.
    w.SetTimer(3, 5);
    EXPECT_EQ(m_timers.Interval(w.GetSafeHwnd(), 3), 10u);
    HWND h = w.GetSafeHwnd();
    w.DestroyWindow();
    EXPECT_FALSE(m_timers.IsArmed(h, 1));
}

class COneShot : public CWnd
{
public:
    int m_nFired = 0;

protected:
    afx_msg void OnTimer(UINT_PTR id)
    {
        ++m_nFired;
        KillTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COneShot, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(WndCore, ATimerKilledInItsHandlerFiresOnce)
{
    COneShot w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0));
    w.SetTimer(1703, 10);
    m_timers.Advance(1000);
    EXPECT_EQ(w.m_nFired, 1);
}

// A window that records its paints and fills its update area.
class CPainter : public CWnd
{
public:
    explicit CPainter(std::string name, COLORREF colour = RGB(255, 0, 0)) : m_name(std::move(name)), m_colour(colour) {}
    std::string m_name;
    COLORREF m_colour;
    int m_nPaints = 0;
    int m_nErases = 0;
    CRect m_rcLastPaint;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
        m_rcLastPaint = dc.m_ps.rcPaint;
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, m_colour);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*)
    {
        ++m_nErases;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainter, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(WndCore, InvalidatingANonClippingParentRepaintsTheChildrenUnderTheRectangle)
{
    struct Case
    {
        const char* name;
        DWORD parentStyle;
        BOOL erase;
        int leftPaints;
        int leftErases;
    };
    const Case cases[] = {
        {"no clip, erase", 0, TRUE, 1, 1},
        {"no clip, no erase", 0, FALSE, 1, 0},
        {"clip children", WS_CLIPCHILDREN, TRUE, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPainter parent("parent");
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | c.parentStyle, Rect(0, 0, 200, 100), nullptr, 0));
        CPainter left("left"), right("right");
        ASSERT_TRUE(left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(0, 0, 100, 100), &parent, 1));
        ASSERT_TRUE(right.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(100, 0, 100, 100), &parent, 2));
        for (CPainter* p : {&parent, &left, &right})
        {
            p->UpdateWindow();
            p->m_nPaints = p->m_nErases = 0;
        }
        const CRect rc(50, 10, 90, 30);
        parent.InvalidateRect(&rc, c.erase);
        CRect update;
        EXPECT_EQ(left.GetUpdateRect(&update) != FALSE, c.leftPaints > 0);
        if (c.leftPaints)
        {
            EXPECT_EQ(update, rc);
        }
        EXPECT_FALSE(right.GetUpdateRect(nullptr));
        for (CPainter* p : {&parent, &left, &right})
            p->UpdateWindow();
        EXPECT_EQ(parent.m_nPaints, 1);
        EXPECT_EQ(left.m_nPaints, c.leftPaints);
        EXPECT_EQ(left.m_nErases, c.leftErases);
        EXPECT_EQ(right.m_nPaints, 0);
    }
}

TEST_F(WndCore, PaintDCDrawingReachesTheWidget)
{
    CPainter top("top", RGB(0, 0, 255));
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, Rect(0, 0, 60, 40), nullptr, 0));
    CPainter child("child", RGB(255, 0, 0));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(10, 10, 20, 20), &top, 1));
    const QImage image = top.GetWidget()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(255, 0, 0));
    EXPECT_EQ(top.m_nPaints, 1);
    EXPECT_EQ(child.m_nPaints, 1);

    // A client DC draws at once and shows without a new WM_PAINT.
    {
        CClientDC dc(&top);
        dc.FillSolidRect(0, 0, 5, 5, RGB(0, 255, 0));
    }
    const QImage again = top.GetWidget()->grab().toImage();
    EXPECT_EQ(QColor(again.pixel(1, 1)), QColor(0, 255, 0));
    EXPECT_EQ(top.m_nPaints, 1);
}

TEST_F(WndCore, ResizingSendsSizeAndInvalidates)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 60, 40), nullptr, 0));
    g_log.clear();
    top.MoveWindow(0, 0, 80, 30);
    top.MoveWindow(0, 0, 80, 30);
    EXPECT_EQ(g_log, (std::vector<std::string>{"top.size 80x30"}));
    CRect rc;
    top.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 80, 30));
    CPoint p(5, 6);
    top.ClientToScreen(&p);
    top.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(5, 6));
}

TEST_F(WndCore, TopLevelWindowsAreSizedAndPlacedAsTheirStyleSays)
{
    const struct
    {
        const char* name;
        DWORD style;
        int x;            // CW_USEDEFAULT: the window manager's choice
        bool placedByUs;  // the window asks for its own place
        bool fixedSize;   // the user cannot size it
    } rows[] = {
        {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 30, true, true},
        {"popup without caption", WS_POPUP, 30, true, true},
        {"sizing border", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 30, true, false},
        {"overlapped window", WS_OVERLAPPEDWINDOW, 30, true, false},
        {"maximised fixed frame", WS_MAXIMIZE | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, 30, true, false},
        {"overlapped window at the default place", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, false, false},
        {"fixed frame at the default place", WS_BORDER | WS_SYSMENU, CW_USEDEFAULT, false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CRecorder top("top");
        ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", row.style, row.x, 40, 200, 100, nullptr, nullptr));
        QWidget* w = top.GetWidget();
        EXPECT_EQ(w->size(), QSize(200, 100));
        EXPECT_EQ(w->testAttribute(Qt::WA_Moved), row.placedByUs);
        if (row.placedByUs)
        {
            EXPECT_EQ(w->pos(), QPoint(30, 40));
        }
        EXPECT_EQ(w->minimumSize() == w->maximumSize(), row.fixedSize);

        // A size the program sets holds whatever the style; a size alone leaves the place.
        top.SetWindowPos(nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(w->size(), QSize(150, 90));
        EXPECT_EQ(w->testAttribute(Qt::WA_Moved), row.placedByUs);
        if (row.fixedSize)
        {
            EXPECT_EQ(w->maximumSize(), QSize(150, 90));
        }
        top.MoveWindow(5, 6, 120, 80);
        EXPECT_EQ(w->geometry(), QRect(5, 6, 120, 80));
        top.DestroyWindow();
    }

    // A child takes its place in its parent whatever it asks.
    CRecorder parent("parent");
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 200, 200), nullptr, 0));
    CRecorder child("child");
    ASSERT_TRUE(child.CreateEx(0, nullptr, nullptr, WS_CHILD, CW_USEDEFAULT, 0, 50, 40, parent.GetSafeHwnd(), nullptr));
    EXPECT_EQ(child.GetWidget()->geometry(), QRect(0, 0, 50, 40));
    EXPECT_NE(child.GetWidget()->minimumSize(), child.GetWidget()->maximumSize());
}

class CInput : public CWnd
{
public:
    std::vector<std::string> m_seen;
    BOOL m_bSetCursorAnswer = FALSE;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_seen.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y) +
                         ((nFlags & MK_LBUTTON) ? " L" : "") + ((nFlags & MK_CONTROL) ? " C" : ""));
    }
    afx_msg void OnMouseMove(UINT, CPoint point) { m_seen.push_back("move " + std::to_string(point.x)); }
    afx_msg BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message)
    {
        m_seen.push_back("setcursor " + std::to_string(nHitTest) + " " + std::to_string(message));
        return m_bSetCursorAnswer;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { m_seen.push_back("key " + std::to_string(nChar)); }
    afx_msg void OnChar(UINT nChar, UINT, UINT) { m_seen.push_back("char " + std::to_string(nChar)); }
    afx_msg void OnMouseLeave() { m_seen.push_back("leave"); }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { m_seen.push_back("timer " + std::to_string(nIDEvent)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInput, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_MOUSELEAVE()
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(WndCore, QtInputBecomesWindowMessages)
{
    CInput w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, Rect(0, 0, 60, 40), nullptr, 0));
    QWidget* widget = w.GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), widget->mapToGlobal(QPointF(7, 9)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
    QApplication::sendEvent(widget, &key);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(widget, &f5);
    const std::vector<std::string> want = {"setcursor 1 513", "down 7,9 L C", "key 107", "char 43", "key 116"};
    EXPECT_EQ(w.m_seen, want);
    EXPECT_TRUE(GetKeyState(VK_F5) & 0x8000);

    // The leave message comes once per TrackMouseEvent request.
    w.m_seen.clear();
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, w.GetSafeHwnd(), 0};
    _TrackMouseEvent(&tme);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(w.m_seen, (std::vector<std::string>{"leave"}));
}

// A window that goes while the pointer is over it, while it holds the capture or while its
// timer is armed leaves nothing that later input or cursor changes reach: not its widget (freed
// memory that a later window may be given), not its capture, not its timer.
TEST_F(WndCore, AWindowGoneUnderThePointerLeavesNothingForLaterInput)
{
    struct Case
    {
        const char* name;
        bool capture;
        bool timer;
    } const cases[] = {
        {"pointer over it", false, false},
        {"holding the capture", true, false},
        {"timer armed", false, true},
    };
    const auto move = [](QWidget* widget, int x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 5), widget->mapToGlobal(QPointF(x, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    };
    HCURSOR sizing = AfxLoadStandardCursor(IDC_SIZEWE);
    for (const Case& c : cases)
    {
        auto gone = std::make_unique<CInput>();
        ASSERT_TRUE(gone->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, Rect(0, 0, 60, 40), nullptr, 0)) << c.name;
        move(gone->GetWidget(), 3);
        if (c.capture)
            gone->SetCapture();
        if (c.timer)
            gone->SetTimer(1, 100);
        gone->DestroyWindow();
        gone.reset();
        PumpEvents();  // the widget is deleted

        // Windows made later may get the freed memory; none of them gets a cursor it never asked
        // for, a timer tick or the gone window's input.
        for (int i = 0; i < 16; ++i)
        {
            CInput later;
            ASSERT_TRUE(later.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, Rect(0, 0, 60, 40), nullptr, 0));
            ::SetCursor(sizing);
            m_timers.Advance(1000);
            EXPECT_FALSE(later.GetWidget()->testAttribute(Qt::WA_SetCursor)) << c.name << ", window " << i;
            EXPECT_TRUE(later.m_seen.empty()) << c.name << ", window " << i;
            EXPECT_EQ(GetCapture(), nullptr) << c.name;
            // Its own input reaches it, and the cursor set then is its own.
            move(later.GetWidget(), 7);
            ::SetCursor(sizing);
            EXPECT_EQ(later.GetWidget()->cursor().shape(), Qt::SizeHorCursor) << c.name << ", window " << i;
            EXPECT_EQ(later.m_seen, (std::vector<std::string>{"setcursor 1 512", "move 7"})) << c.name;
            later.DestroyWindow();
            PumpEvents();
        }
    }
}

TEST_F(WndCore, KeyMessagesPassThePreTranslateChain)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, Rect(0, 0, 60, 40), nullptr, 0));
    CRecorder child("child");
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), &top, 1));
    g_log.clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(child.GetWidget(), &key);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.pre", "top.pre"}));
}

class CDynamicThing : public CWnd
{
    DECLARE_DYNCREATE(CDynamicThing)
};
IMPLEMENT_DYNCREATE(CDynamicThing, CWnd)

TEST_F(WndCore, RuntimeClassesCreateByRecordAndByName)
{
    std::unique_ptr<CObject> byRecord(RUNTIME_CLASS(CDynamicThing)->CreateObject());
    ASSERT_NE(byRecord, nullptr);
    EXPECT_TRUE(byRecord->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(byRecord->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(byRecord->GetRuntimeClass()->m_lpszClassName, "CDynamicThing");
    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CDynamicThing"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetRuntimeClass(), RUNTIME_CLASS(CDynamicThing));
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CCmdTarget"), nullptr);  // not dynamically creatable
    CWnd plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CDynamicThing)));
}

// Counts its deletions in the test's own counter, so that repeated runs start from zero.
class CSelfDeleting : public CWnd
{
public:
    explicit CSelfDeleting(int& deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { ++m_deleted; }

protected:
    void PostNcDestroy() override { delete this; }

private:
    int& m_deleted;
};

TEST_F(WndCore, AWindowMayDeleteItsObjectAfterDestruction)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, Rect(0, 0, 60, 40), nullptr, 0));
    int deleted = 0;
    auto* pane = new CSelfDeleting(deleted);
    ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), &top, 1));
    top.DestroyWindow();
    EXPECT_EQ(deleted, 1);
}

TEST_F(WndCore, TextStylesAndTree)
{
    CRecorder top("top");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Caption", WS_POPUP, Rect(0, 0, 60, 40), nullptr, 0));
    CString text;
    top.GetWindowText(text);
    EXPECT_STREQ(text, "Caption");
    top.SetWindowText("Other");
    EXPECT_EQ(top.GetWindowTextLength(), 5);
    CRecorder a("a"), b("b");
    ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD | WS_TABSTOP, Rect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, Rect(0, 0, 10, 10), &top, 2));
    EXPECT_EQ(top.GetWindow(GW_CHILD), &a);
    EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
    EXPECT_EQ(b.GetWindow(GW_HWNDPREV), &a);
    EXPECT_TRUE(top.IsChild(&b));
    EXPECT_TRUE(b.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_TRUE(b.ModifyStyle(WS_CLIPCHILDREN, WS_DISABLED));
    EXPECT_EQ(b.GetStyle() & (WS_CLIPCHILDREN | WS_DISABLED), static_cast<DWORD>(WS_DISABLED));
    EXPECT_FALSE(a.IsWindowVisible());
    a.ShowWindow(SW_SHOW);
    EXPECT_FALSE(a.IsWindowVisible());  // the parent is still hidden
    top.ShowWindow(SW_SHOW);
    EXPECT_TRUE(a.IsWindowVisible());
    // A child created without WS_VISIBLE stays hidden when its parent shows.
    EXPECT_FALSE(b.IsWindowVisible());
    EXPECT_FALSE(b.GetSafeHwnd()->widget->isVisible());
    EXPECT_EQ(b.GetParentFrame(), nullptr);
}
}  // namespace

// Update handlers decide an item's state; without one, a command handler enables it.
namespace {

class CCommandOwner : public CCmdTarget
{
public:
    afx_msg void OnOne() {}
    afx_msg void OnUpdateTwo(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandOwner, CCmdTarget)
ON_COMMAND(1, OnOne)
ON_UPDATE_COMMAND_UI(2, OnUpdateTwo)
END_MESSAGE_MAP()

class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
};

}  // namespace

TEST(CommandUpdate, UpdateHandlerOrCommandHandlerDecides)
{
    struct Case
    {
        const char* name;
        UINT id;
        BOOL handled;
        BOOL enabled;
    };
    const Case cases[] = {
        {"command handler only", 1, FALSE, TRUE},
        {"update handler", 2, TRUE, FALSE},
        {"no handler", 3, FALSE, FALSE},
    };
    CCommandOwner owner;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingCmdUI state;
        state.m_nID = c.id;
        EXPECT_EQ(state.DoUpdate(&owner, TRUE), c.handled);
        EXPECT_EQ(state.m_bEnabled, c.enabled);
    }
}
