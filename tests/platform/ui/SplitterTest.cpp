// Static splitters: the layout rule, nested splitters, views created without a context, and
// the bar's dragging and cursor through the virtual hooks.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "platform/ui/Afxwin.h"

namespace {
std::vector<std::string> g_updates;

class CFirstPane : public CView
{
    DECLARE_DYNCREATE(CFirstPane)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        g_updates.push_back("first " + std::to_string(GetDlgCtrlID() - AFX_IDW_PANE_FIRST));
        CView::OnInitialUpdate();
    }
};
IMPLEMENT_DYNCREATE(CFirstPane, CView)

class CSecondPane : public CFirstPane
{
    DECLARE_DYNCREATE(CSecondPane)
public:
    void OnInitialUpdate() override
    {
        g_updates.push_back("second " + std::to_string(GetDlgCtrlID() - AFX_IDW_PANE_FIRST));
    }
};
IMPLEMENT_DYNCREATE(CSecondPane, CFirstPane)

// The lockable form of the splitter, as the controls layer builds it.
class CLockableSplitter : public CSplitterWnd
{
public:
    BOOL m_bLocked = FALSE;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        if (!m_bLocked)
            CSplitterWnd::OnLButtonDown(nFlags, point);
    }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point)
    {
        if (!m_bLocked)
            CSplitterWnd::OnMouseMove(nFlags, point);
        else
            Default();
    }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        if (!m_bLocked)
            return static_cast<BOOL>(Default());
        return CSplitterWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLockableSplitter, CSplitterWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class Splitters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_updates.clear();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        PumpEvents();
    }
    static CRect PaneRect(CWnd* pane, CWnd* relativeTo)
    {
        CRect rc;
        pane->GetWindowRect(&rc);
        relativeTo->ScreenToClient(&rc);
        return rc;
    }
    static void Mouse(CWnd* wnd, QEvent::Type type, int x, int y, Qt::MouseButtons buttons)
    {
        QWidget* w = wnd->GetWidget();
        QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    CWnd m_host;
};

// The face shows in the bar between the panes (the panes paint their own areas).
TEST_F(Splitters, TheBarShowsTheFace)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&m_host, 2, 1));
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CFirstPane), CSize(0, 100), nullptr));
    ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(CFirstPane), CSize(0, 10), nullptr));
    splitter.MoveWindow(0, 0, 400, 300);
    const QImage shot = splitter.GetWidget()->grab().toImage();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const QRgb want = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
    EXPECT_EQ(shot.pixel(200, 2 + 100 + 3) & 0xffffffu, want & 0xffffffu) << "the bar";
}

TEST_F(Splitters, TheLastRowTakesTheRestAndPanesThatDoNotFitShrink)
{
    struct Case
    {
        const char* name;
        int ideal0;
        int min1;
        int want0;
        int want1;
    };
    // Client 400 x 300: 2-pixel borders, a 7-pixel gap, so 296 - 7 = 289 for both rows.
    const Case cases[] = {
        {"ideal fits", 100, 0, 100, 189},
        {"ideal too large", 500, 0, 296, 0},
        {"last below its minimum", 100, 200, 289, 0},
        {"ideal zero", 0, 0, 0, 289},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(&m_host, 2, 1));
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CFirstPane), CSize(0, c.ideal0), nullptr));
        ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(CFirstPane), CSize(0, 10), nullptr));
        splitter.SetRowInfo(1, 10, c.min1);
        splitter.MoveWindow(0, 0, 400, 300);
        int cur0 = 0, cur1 = 0, min = 0;
        splitter.GetRowInfo(0, cur0, min);
        splitter.GetRowInfo(1, cur1, min);
        EXPECT_EQ(cur0, c.want0);
        EXPECT_EQ(cur1, c.want1);
        if (c.want0 > 0 && c.want1 > 0)
        {
            EXPECT_EQ(PaneRect(splitter.GetPane(0, 0), &splitter), CRect(2, 2, 398, 2 + c.want0));
            EXPECT_EQ(PaneRect(splitter.GetPane(1, 0), &splitter), CRect(2, 2 + c.want0 + 7, 398, 298));
        }
        splitter.DestroyWindow();
    }
}

TEST_F(Splitters, ViewsWithoutAContextGetTheirInitialUpdateAtOnceInCreationOrder)
{
    CSplitterWnd outer, inner;
    ASSERT_TRUE(outer.CreateStatic(&m_host, 2, 1));
    EXPECT_EQ(outer.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    ASSERT_TRUE(outer.CreateView(0, 0, RUNTIME_CLASS(CFirstPane), CSize(0, 200), nullptr));
    EXPECT_EQ(g_updates, (std::vector<std::string>{"first 0"}));
    ASSERT_TRUE(inner.CreateStatic(&outer, 1, 3, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(1, 0)));
    ASSERT_TRUE(inner.CreateView(0, 0, RUNTIME_CLASS(CSecondPane), CSize(120, 0), nullptr));
    ASSERT_TRUE(inner.CreateView(0, 1, RUNTIME_CLASS(CFirstPane), CSize(100, 0), nullptr));
    ASSERT_TRUE(inner.CreateView(0, 2, RUNTIME_CLASS(CFirstPane), CSize(50, 0), nullptr));
    EXPECT_EQ(g_updates, (std::vector<std::string>{"first 0", "second 0", "first 1", "first 2"}));
    EXPECT_FALSE(inner.CreateView(0, 2, RUNTIME_CLASS(CFirstPane), CSize(50, 0), nullptr));  // cell taken
    EXPECT_EQ(outer.GetPane(1, 0), &inner);
    EXPECT_EQ(inner.IdFromRowCol(0, 2), AFX_IDW_PANE_FIRST + 2);
    EXPECT_TRUE(inner.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CSecondPane)));
    EXPECT_EQ(static_cast<CView*>(inner.GetPane(0, 0))->GetDocument(), nullptr);

    outer.MoveWindow(0, 0, 400, 300);
    // The nested splitter covers its cell and the cell's border; its panes line up inside.
    EXPECT_EQ(PaneRect(&inner, &outer), CRect(0, 207, 400, 300));
    EXPECT_EQ(PaneRect(inner.GetPane(0, 0), &inner), CRect(2, 2, 122, 91));
    EXPECT_EQ(PaneRect(inner.GetPane(0, 1), &inner), CRect(129, 2, 229, 91));
    EXPECT_EQ(PaneRect(inner.GetPane(0, 2), &inner), CRect(236, 2, 398, 91));
    outer.DestroyWindow();
}

TEST_F(Splitters, BarsDragUnlessTheHooksForbidIt)
{
    for (const BOOL locked : {FALSE, TRUE})
    {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        CLockableSplitter splitter;
        ASSERT_TRUE(splitter.CreateStatic(&m_host, 2, 1));
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CFirstPane), CSize(0, 100), nullptr));
        ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(CFirstPane), CSize(0, 10), nullptr));
        splitter.MoveWindow(0, 0, 400, 300);
        splitter.m_bLocked = locked;
        EXPECT_EQ(splitter.HitTest(CPoint(50, 105)), CSplitterWnd::vSplitterBar1);
        EXPECT_EQ(splitter.HitTest(CPoint(50, 50)), CSplitterWnd::noHit);
        splitter.GetWidget()->setCursor(Qt::ArrowCursor);
        Mouse(&splitter, QEvent::MouseMove, 50, 105, Qt::NoButton);
        EXPECT_EQ(splitter.GetWidget()->cursor().shape(), locked ? Qt::ArrowCursor : Qt::SizeVerCursor);
        Mouse(&splitter, QEvent::MouseButtonPress, 50, 105, Qt::LeftButton);
        Mouse(&splitter, QEvent::MouseMove, 50, 152, Qt::LeftButton);
        Mouse(&splitter, QEvent::MouseButtonRelease, 50, 152, Qt::NoButton);
        int cur = 0, min = 0;
        splitter.GetRowInfo(0, cur, min);
        EXPECT_EQ(cur, locked ? 100 : 150);
        splitter.DestroyWindow();
    }
}
}  // namespace
