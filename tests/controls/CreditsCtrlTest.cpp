#include "controls/CreditsCtrl.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MsgMacros.h"
#include "platform/ui/PaintDC.h"
#include "tests/platform/ui/RestTesting.h"

namespace {
class CreditsCtrl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_static.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 90), &m_parent, 1200));
        CCreditsCtrl::SetRandomForTesting([] { return 0; });
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        CCreditsCtrl::SetRandomForTesting({});
        SetTickCountForTesting({});
    }
    // Ticks advance by `step` ms per reading.
    void TickBy(unsigned step)
    {
        SetTickCountForTesting([this, step] { return m_ticks += step; });
    }

    CWnd m_parent;
    CStatic m_static;
    CCreditsCtrl m_credits;
    unsigned m_ticks = 0;
};

TEST_F(CreditsCtrl, AttachSeedsDrawsTheFirstFrameAndRescalesTheSpeed)
{
    TickBy(100);  // the first frame took 100 ms
    m_credits.SetStarSpeed(25);
    m_credits.SetScrollSpeed(4);
    m_credits.AddLine("One");
    ASSERT_TRUE(m_credits.SubclassDlgItem(1200, &m_parent));
    EXPECT_EQ(m_credits.m_rcClient, CRect(0, 0, 100, 80));
    EXPECT_EQ(m_credits.m_scene.m_nScrollSpeed, 8);
    // Seeded from draws of 0: x = y = -512, z = -256; moved once by 25 past the near plane.
    EXPECT_EQ(m_credits.m_scene.m_stars[0].m_nX, -512);
    EXPECT_EQ(m_credits.m_scene.m_stars[0].m_nZ, 255);
    EXPECT_EQ(m_credits.m_scene.m_nTextTop, 80 - 4);  // one step at the speed as set
    ASSERT_NE(m_credits.m_dcBuffer.GetSafeHdc(), nullptr);

    m_credits.SendMessage(WM_TIMER, TIMER_CREDITS);
    EXPECT_EQ(m_credits.m_scene.m_nTextTop, 80 - 4 - 8);
    m_credits.SendMessage(WM_TIMER, 7);  // another timer draws no frame
    EXPECT_EQ(m_credits.m_scene.m_nTextTop, 80 - 4 - 8);
}

// The frame's two layers are operations of the control: the stars move and land in the back
// buffer, the text moves up by the scroll speed.
TEST_F(CreditsCtrl, StarsAndTextAreTheControlsOwnLayers)
{
    struct CLayers : CCreditsCtrl
    {
        using CCreditsCtrl::RenderStars;
        using CCreditsCtrl::RenderText;
    };
    TickBy(50);
    CLayers credits;
    credits.SetStarSpeed(10);
    credits.SetScrollSpeed(3);
    credits.AddLine("One");
    ASSERT_TRUE(credits.SubclassDlgItem(1200, &m_parent));
    // Seeded at x = y = -512, z = -256; the first frame's move wrapped z to 255.
    ASSERT_EQ(credits.m_scene.m_stars[0].m_nZ, 255);
    const int top = credits.m_scene.m_nTextTop;

    credits.m_dcBuffer.FillSolidRect(&credits.m_rcClient, RGB(0, 0, 0));
    credits.RenderStars();
    // z 245: every star lands on the top-left corner in grey 255 - 245.
    EXPECT_EQ(credits.m_scene.m_stars[0].m_nZ, 245);
    EXPECT_EQ(credits.m_dcBuffer.GetPixel(0, 0), RGB(10, 10, 10));
    EXPECT_EQ(credits.m_scene.m_nTextTop, top);

    CClientDC client(&credits);
    credits.RenderText(&client);
    EXPECT_EQ(credits.m_scene.m_nTextTop, top - 3);
    EXPECT_EQ(credits.m_scene.m_stars[0].m_nZ, 245);
    credits.DestroyWindow();
}

TEST_F(CreditsCtrl, AZeroTimeFirstFrameStillScrolls)
{
    TickBy(0);
    m_credits.SetScrollSpeed(4);
    ASSERT_TRUE(m_credits.SubclassDlgItem(1200, &m_parent));
    EXPECT_EQ(m_credits.m_scene.m_nScrollSpeed, 1);
    m_credits.SetScrollSpeed(6);  // after attaching: used as given
    m_credits.SendMessage(WM_TIMER, TIMER_CREDITS);
    EXPECT_EQ(m_credits.m_scene.m_nTextTop, 80 - 4 - 6);
}

TEST_F(CreditsCtrl, ResizeRebuildsTheBackBuffer)
{
    TickBy(50);
    ASSERT_TRUE(m_credits.SubclassDlgItem(1200, &m_parent));
    m_credits.MoveWindow(10, 10, 60, 40);
    EXPECT_EQ(m_credits.m_rcClient, CRect(0, 0, 60, 40));
    BITMAP description{};
    m_credits.m_bmpBuffer.GetBitmap(&description);
    EXPECT_EQ(description.bmWidth, 60);
    EXPECT_EQ(description.bmHeight, 40);
    m_credits.SendMessage(WM_TIMER, TIMER_CREDITS);
}

// A static control takes mouse presses only with SS_NOTIFY, whatever the class of its window;
// without it (as in the About box) a click on the credits goes to the parent and opens nothing.
TEST_F(CreditsCtrl, AClickOpensTheAuthorsPageOnlyWithTheNotifyStyle)
{
    struct Case
    {
        const char* name;
        DWORD style;
        bool opens;
    } const cases[] = {
        {"without SS_NOTIFY", 0, false},
        {"with SS_NOTIFY", SS_NOTIFY, true},
    };
    m_parent.ShowWindow(SW_SHOW);
    for (const Case& c : cases)
    {
        CCreditsCtrl credits;
        CWnd panel;
        ASSERT_TRUE(panel.CreateEx(0, "CreditsPanel", "", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 100, 110, 180),
                                   &m_parent, 1201));
        CString opened;
        SetUrlOpener([&opened](const CString& url) {
            opened = url;
            return true;
        });
        TickBy(50);
        ASSERT_TRUE(credits.SubclassWindow(panel.Detach())) << c.name;  // the window goes on as the credits
        ClickWindowAt(m_parent.GetWidget(), QPoint(15, 105));
        SetUrlOpener({});
        EXPECT_EQ(!opened.IsEmpty(), c.opens) << c.name;
        credits.DestroyWindow();
    }
}
}  // namespace
