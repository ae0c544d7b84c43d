#include "controls/LockSplitterWnd.h"

#include <gtest/gtest.h>

#include "platform/frame/FrameWnd.h"
#include "platform/ui/MsgMacros.h"

namespace {
class FirstView : public CView
{
    DECLARE_DYNCREATE(FirstView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(FirstView, CView)

class DerivedView : public FirstView
{
    DECLARE_DYNCREATE(DerivedView)
};
IMPLEMENT_DYNCREATE(DerivedView, FirstView)

class SecondView : public CView
{
    DECLARE_DYNCREATE(SecondView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(SecondView, CView)

// Records the sizing cursor and drags.
class TestSplitter : public CLockSplitterWnd
{
public:
    int cursorChanges = 0;
    int dragsStarted = 0;

    void SetSplitCursor(int ht) override
    {
        if (ht != noHit)
            ++cursorChanges;
        CLockSplitterWnd::SetSplitCursor(ht);
    }
    void StartTracking(int ht) override
    {
        ++dragsStarted;
        CLockSplitterWnd::StartTracking(ht);
    }
    CPoint BarCentre() const { return GetBarRect(hSplitterBar1).CenterPoint(); }
};

class LockSplitter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;  // deletes itself with its window
        ASSERT_TRUE(m_frame->Create(nullptr, "", WS_POPUP, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(m_splitter.CreateStatic(m_frame, 1, 2));
        CCreateContext context;
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(FirstView), CSize(120, 200), &context));
        ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(SecondView), CSize(100, 200), &context));
        m_splitter.MoveWindow(0, 0, 300, 200);
        m_splitter.RecalcLayout();
    }
    void TearDown() override { m_frame->DestroyWindow(); }

    int FirstWidth() const
    {
        int current = 0, minimum = 0;
        m_splitter.GetColumnInfo(0, current, minimum);
        return current;
    }
    void Drag(int dx)
    {
        const CPoint bar = m_splitter.BarCentre();
        m_splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar.x, bar.y));
        m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
        m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + dx, bar.y));
        m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x + dx, bar.y));
        m_splitter.RecalcLayout();
    }

    CFrameWnd* m_frame = nullptr;
    CDocument m_document;
    TestSplitter m_splitter;
};

TEST_F(LockSplitter, LockedBarsNeitherDragNorShowTheSizingCursor)
{
    m_splitter.SetLock(TRUE);
    const int before = FirstWidth();
    Drag(40);
    EXPECT_EQ(FirstWidth(), before);
    EXPECT_EQ(m_splitter.cursorChanges, 0);
    EXPECT_EQ(m_splitter.dragsStarted, 0);
}

TEST_F(LockSplitter, UnlockedBarsDragLikeAPlainSplitter)
{
    const int before = FirstWidth();
    Drag(40);
    EXPECT_GT(m_splitter.cursorChanges, 0);
    EXPECT_EQ(m_splitter.dragsStarted, 1);
    EXPECT_GT(FirstWidth(), before + 30);  // the bar followed the mouse
}

TEST_F(LockSplitter, ReplaceViewRefusesTheSameClassOrABaseOfIt)
{
    CWnd* before = m_splitter.GetPane(0, 0);
    EXPECT_FALSE(m_splitter.ReplaceView(0, 0, RUNTIME_CLASS(FirstView), CSize(120, 200)));
    EXPECT_FALSE(m_splitter.ReplaceView(0, 0, RUNTIME_CLASS(CView), CSize(120, 200)));
    EXPECT_EQ(m_splitter.GetPane(0, 0), before);
}

// The parent frame's active view: kept by the new view when the old one was active or no view
// was, left alone when another view is active.
TEST_F(LockSplitter, ReplaceViewKeepsTheDocumentAndTheFramesActiveView)
{
    struct Case
    {
        const char* name;
        bool frameHasActive;
        bool activeIsPane;
        bool newBecomesActive;
    } const cases[] = {
        {"no active view", false, false, true},
        {"pane holds the active view", true, true, true},
        {"another view is active", true, false, false},
    };
    CRuntimeClass* classes[] = {RUNTIME_CLASS(DerivedView), RUNTIME_CLASS(SecondView), RUNTIME_CLASS(FirstView)};
    int round = 0;
    for (const Case& c : cases)
    {
        auto* other = static_cast<CView*>(m_splitter.GetPane(0, 1));
        CView* active = !c.frameHasActive ? nullptr
                        : c.activeIsPane  ? static_cast<CView*>(m_splitter.GetPane(0, 0))
                                          : other;
        m_frame->SetActiveView(active, FALSE);
        ASSERT_TRUE(m_splitter.ReplaceView(0, 0, classes[round], CSize(120, 200))) << c.name;
        CWnd* pane = m_splitter.GetPane(0, 0);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->IsKindOf(classes[round])) << c.name;
        EXPECT_EQ(static_cast<CView*>(pane)->GetDocument(), &m_document) << c.name;
        EXPECT_EQ(m_frame->GetActiveView(), c.newBecomesActive ? pane : other) << c.name;
        ++round;
    }
}
}  // namespace
