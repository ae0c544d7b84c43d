// Windows at rest stay at rest: once a click or a paint is over, no window paints again until
// something changes. A paint that schedules another paint keeps a core busy for ever.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RestTesting.h"
#include "UiTestApp.h"
#include "platform/ui/Afxwin.h"
#include "platform/ui/PaintDC.h"

namespace {
constexpr UINT kButtonId = 1201;
constexpr UINT kChildId = 1202;

// A parent that draws its owner-drawn buttons in one colour.
class COwnerParent : public CWnd
{
protected:
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT lpDIS)
    {
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, RGB(0, 0, 200));
    }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(0, 200, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerParent, CWnd)
ON_WM_DRAWITEM()
ON_WM_PAINT()
END_MESSAGE_MAP()

// A child that copies the parent's picture under it before it paints, through a client DC of
// the parent (as transparent buttons do).
class CSeeThrough : public CWnd
{
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CClientDC parentDC(GetParent());
        CRect rc;
        GetClientRect(&rc);
        dc.BitBlt(0, 0, rc.Width(), rc.Height(), &parentDC, 5, 5, SRCCOPY);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSeeThrough, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(PaintAtRest, NoPaintsAfterAClickOrAPaintIsOver)
{
    const auto ownerDrawn = [](COwnerParent& parent, CButton& button, CSeeThrough&) {
        EXPECT_TRUE(
            button.Create("Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 30), &parent, kButtonId));
        return button.GetWidget();
    };
    const auto seeThrough = [](COwnerParent& parent, CButton&, CSeeThrough& child) {
        EXPECT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 40, 60, 60), &parent, kChildId));
        return child.GetWidget();
    };
    struct Case
    {
        const char* name;
        std::function<QWidget*(COwnerParent& parent, CButton& button, CSeeThrough& child)> make;
        bool click;
    };
    const Case cases[] = {
        {"owner-drawn button, clicked", ownerDrawn, true},
        {"owner-drawn button, painted once", ownerDrawn, false},
        {"child reading its parent through a client DC", seeThrough, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        COwnerParent parent;
        CButton button;
        CSeeThrough child;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
        QWidget* target = c.make(parent, button, child);
        ASSERT_NE(target, nullptr);
        RunIdleRounds(5);
        if (c.click)
        {
            ClickWidget(target);
            RunIdleRounds(5);
        }
        CPaintCounter counter;
        RunIdleRounds(100);
        EXPECT_EQ(counter.m_nPaints, 0);
        parent.DestroyWindow();
        RunIdleRounds(1);
    }
}
}  // namespace
