// The three sky views in the real main frame at the client areas a maximised window gets on the
// screens users have, in each language: every control of every form lies whole inside its form
// and above the status bar, every info button has room for its caption, each data table and Moon
// panel has the room its texts need, the
// horizon disc lies inside the sky pane, and the summer-time note's last pixel row stands inside
// the geocentric Moon pane.

#include "AppTestSupport.h"
#include "DialogDriver.h"

#include "app/MainFrame.h"
#include "app/VelmoRazoraridoz.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/gdi/GdiQt.h"
#include "platform/la/La.h"
#include "platform/settings/Profile.h"
#include "platform/ui/View.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/views/support/Languages.h"
#include "tests/views/support/ViewWindowTest.h"
#include "views/common/PlanetPainter.h"
#include "views/geocentric/GeoDaten.h"
#include "views/geocentric/GeoTable.h"
#include "views/heliocentric/HelioDaten.h"
#include "views/heliocentric/HelioInfoDlg.h"
#include "views/heliocentric/HelioTable.h"
#include "views/heliocentric/HelioView.h"
#include "views/horizontal/HoriDaten.h"
#include "views/horizontal/HoriSkyRules.h"
#include "views/horizontal/HoriTable.h"
#include "views/horizontal/HoriView.h"
#include "views/horizontal/InfoDlg.h"
#include "views/moon/MoonView.h"

namespace {

struct Screen
{
    const char* name;
    int width;
    int height;  // the frame's client area below its menu bar
};
// Under a window manager a maximised window loses its title bar and menu bar (36 pixels).
constexpr Screen SCREENS[] = {
    {"1920 x 1080", 1920, 1044}, {"1280 x 800", 1280, 764}, {"1024 x 768", 1024, 732},
    {"1000 x 700", 1000, 664},   {"800 x 600", 800, 564},   {"500 x 1000", 500, 964},
};

constexpr struct
{
    const char* name;
    int id;
} VIEWS[] = {{"horizontal", VIEW_HORI}, {"geocentric", VIEW_GEO}, {"heliocentric", VIEW_HELIO}};

CRect ScreenRect(CWnd& window)
{
    CRect rc;
    window.GetWindowRect(&rc);
    return rc;
}

// Calls `visit` with every window below `parent`, depth first.
void ForEachDescendant(CWnd& parent, const std::function<void(CWnd&)>& visit)
{
    for (CWnd* child = parent.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        visit(*child);
        ForEachDescendant(*child, visit);
    }
}

class ViewLayoutTest : public AppTest, public ::testing::WithParamInterface<unsigned short>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        EnsureTestApplication();
        WriteProfileInt("Config", "Language", GetParam());
        AfxSetMessageBoxAnswerer([this](const CString&, const CString&, UINT) {
            ++m_boxes;
            return IDOK;
        });
        m_frame = StartMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
        // The start-up's work without arming its follow-up timers for real.
        m_frame->SendMessage(WM_TIMER, TIMER_STARTUP, 0);
        m_frame->KillTimer(TIMER_INIT);
        m_frame->KillTimer(TIMER_MUSIC);
    }
    void TearDown() override
    {
        EndMainFrame(m_app);
        AfxSetMessageBoxAnswerer({});
        LaInit("", "", 0);
        AppTest::TearDown();
    }

    // The lowest row of `pane`'s picture with a pixel of `colour`; -1 without one.
    static int LowestRowOf(CWnd& pane, COLORREF colour)
    {
        pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const QImage image = pane.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
                if (GdiRgbToColor(image.pixel(x, y)) == colour)
                    return y;
        return -1;
    }

    void CheckView()
    {
        CWnd& view = *m_frame->m_pCurrentView;
        const CRect viewRect = ScreenRect(view);
        EXPECT_LE(viewRect.bottom, ScreenRect(m_frame->m_wndStatusBar).top) << "the view above the status bar";
        const unsigned short language = GetParam();
        ForEachDescendant(view, [&](CWnd& window) {
            CRect client;
            window.GetClientRect(&client);
            if (auto* info = dynamic_cast<CInfoDlg*>(&window))
            {
                viewstest::ExpectButtonsWhole(view, *info,
                                              {&info->m_btnDemoNoon, &info->m_btnDemoMidnight, &info->m_btnDemoSidereal,
                                               &info->m_btnDemoMinute, &info->m_btnManual, &info->m_btnInvite});
            }
            if (auto* info = dynamic_cast<CHelioInfoDlg*>(&window))
            {
                viewstest::ExpectButtonsWhole(view, *info,
                                              {&info->m_btnInnerDemo, &info->m_btnOuterDemo, &info->m_btnManual});
            }
            if (auto* form = dynamic_cast<CFormView*>(&window))
            {
                EXPECT_TRUE(viewstest::Contains(viewRect, ScreenRect(*form))) << "a form inside the view";
                ForEachDescendant(*form, [&](CWnd& control) {
                    CString text;
                    control.GetWindowText(text);
                    if (control.IsWindowVisible())
                    {
                        EXPECT_TRUE(viewstest::Contains(ScreenRect(*form), ScreenRect(control)))
                            << "control: " << text.Str();
                    }
                });
            }
            else if (dynamic_cast<CMoonView*>(&window))
            {
                EXPECT_GE(client.Width(), MOON_PANE_MIN_WIDTH) << "the Moon picture";
                EXPECT_GE(client.Height(), MOON_PANE_MIN_HEIGHT) << "the Moon picture";
                // The summer-time note is drawn where the geocentric row leaves it room; the
                // other views' panes show the picture and the caption.
                if (theState.m_nViewMode == VIEW_GEO)
                {
                    EXPECT_GE(client.Height(), MoonPanelHeight(client.Width())) << "the summer-time note";
                }
            }
            else if (dynamic_cast<CHoriDaten*>(&window))
            {
                EXPECT_GE(client.Width(), MeasureHoriTableWidth(HoriTableLayoutOf(theState.m_bSmallMode), language));
                EXPECT_GE(client.Height(), HORI_TABLE_MIN_HEIGHT);
            }
            else if (dynamic_cast<CGeoDaten*>(&window))
            {
                EXPECT_GE(client.Width(), MeasureGeoTableWidth(theState.m_bSmallMode, language));
                EXPECT_GE(client.Height(), GeoTableHeight(theState.m_bSmallMode, language));
            }
            else if (dynamic_cast<CHelioDaten*>(&window))
            {
                EXPECT_GE(client.Width(), MeasureHelioTableWidth(theState.m_bSmallMode, language));
                EXPECT_GE(client.Height(), HELIO_TABLE_MIN_HEIGHT);
            }
            else if (dynamic_cast<CHelioView*>(&window))
            {
                EXPECT_GE(client.Height(), viewRect.Height() / 2) << "the orbit plan keeps most of the height";
            }
            else if (dynamic_cast<CHoriView*>(&window))
            {
                EXPECT_GE(client.Height(), viewRect.Height() / 2) << "the sky pane keeps most of the height";
                const CDiscGeometry disc = DiscGeometry(client.Width(), client.Height());
                EXPECT_GE(disc.cx - disc.R, 0) << "the disc's left horizon";
                EXPECT_LE(disc.cx + disc.R, client.Width()) << "the disc's right horizon";
                EXPECT_LE(disc.cy + disc.R, client.Height());
            }
        });
    }

    CVelmoRazoraridozApp m_app;
    CMainFrame* m_frame = nullptr;
    int m_boxes = 0;
};

TEST_P(ViewLayoutTest, EveryViewHoldsItsTextsAndControlsAtEveryScreenSize)
{
    for (const Screen& screen : SCREENS)
    {
        SizeFrameClient(*m_frame, screen.width, screen.height);
        for (const auto& v : VIEWS)
        {
            SCOPED_TRACE(std::string(screen.name) + ", " + v.name);
            // Each switch builds the view afresh for the frame's present size.
            m_frame->SwitchView(VIEW_INTRO);
            m_frame->SwitchView(v.id);
            AfxPumpPendingMessages();
            ASSERT_EQ(theState.m_nViewMode, v.id);
            EXPECT_EQ(m_boxes, 0) << "no warning about the form's size";
            CheckView();
        }
    }
}

// At 1920 x 1080 the geocentric Moon pane shows the summer-time note with a row of the pane below
// its last pixel row: the text is not cut at the pane's bottom edge.
TEST_P(ViewLayoutTest, SummerTimeNoteIsWholeInTheGeocentricMoonPane)
{
    SizeFrameClient(*m_frame, 1920, 1044);
    m_frame->SwitchView(VIEW_GEO);
    AfxPumpPendingMessages();
    CMoonView* moon = nullptr;
    ForEachDescendant(*m_frame->m_pCurrentView, [&](CWnd& window) {
        if (auto* pane = dynamic_cast<CMoonView*>(&window))
            moon = pane;
    });
    ASSERT_NE(moon, nullptr);
    theSky.m_nDST = 1;
    CRect client;
    moon->GetClientRect(&client);
    const int lowest = LowestRowOf(*moon, RGB(255, 255, 255));
    EXPECT_GE(lowest, MOON_DST_Y) << "the note is drawn";
    EXPECT_LT(lowest, client.Height() - 1) << "and ends above the pane's last row";
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewLayoutTest, ::testing::ValuesIn(viewstest::PROGRAM_LANGUAGES),
                         [](const ::testing::TestParamInfo<unsigned short>& info) {
                             return std::to_string(info.param);
                         });

}  // namespace
