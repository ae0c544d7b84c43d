#pragma once
// A sky-view window under test: a stand-in main frame, the window created as the main frame's
// view switch creates it, manual timers, message boxes answered and counted, and screenshots.

#include <QImage>
#include <QWidget>
#include <string>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/ui/Timers.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
#include "sky/GlobalState.h"
#include "tests/platform/ui/UiTestApp.h"
#include "tests/views/support/ViewsTestSupport.h"
#include "views/common/PlanetPainter.h"

namespace viewstest {

// A stand-in for the main frame: a top-level window whose client area the view fills.
class CTestFrame : public CWnd
{};

inline void ExpectButtonsWhole(CWnd& window, CWnd& form, const std::vector<CWnd*>& buttons);

// Whether `inner` lies whole inside `outer`.
inline bool Contains(const CRect& outer, const CRect& inner)
{
    CRect both;
    return both.IntersectRect(&outer, &inner) && both == inner;
}

// Calls `visit` with every window below `parent`, parents before their children.
inline void VisitDescendants(CWnd& parent, const std::function<void(CWnd&)>& visit)
{
    for (CWnd* child = parent.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        visit(*child);
        VisitDescendants(*child, visit);
    }
}

inline CRect ScreenRectOf(CWnd& window)
{
    CRect rc;
    window.GetWindowRect(&rc);
    return rc;
}

template <class ViewClass>
class ViewWindowTest : public ViewsTest
{
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        AfxSetTimerSource(&m_timers);
        AfxSetMessageBoxAnswerer([this](const CString&, const CString&, UINT) {
            ++m_boxes;
            return IDOK;
        });
    }
    void TearDown() override
    {
        if (m_view && m_view->GetSafeHwnd())
            m_view->DestroyWindow();
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        AfxSetMainWnd(nullptr);
        AfxSetTimerSource(nullptr);
        AfxSetMessageBoxAnswerer({});
        ViewsTest::TearDown();
    }

    // Creates the window as the main frame's view switch does, at the given client size.
    void Open(int width, int height)
    {
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr));
        AfxSetMainWnd(&m_frame);
        m_view = new ViewClass;  // as the runtime class creates it; the window deletes it
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_frame,
                                   AFX_IDW_PANE_FIRST, nullptr));
        m_view->OnInitialUpdate();
        m_frame.ShowWindow(SW_SHOW);
        m_view->MoveWindow(0, 0, width, height, TRUE);
        PumpEvents();
    }

    // Destroys the window and the stand-in frame, so that the test can open another.
    void Close()
    {
        if (m_view && m_view->GetSafeHwnd())
            m_view->DestroyWindow();
        m_view = nullptr;
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        AfxSetMainWnd(nullptr);
    }

    // Sizes the stand-in frame and the window anew, as restoring a maximised frame does.
    void Resize(int width, int height)
    {
        m_frame.MoveWindow(0, 0, width, height, TRUE);
        m_view->MoveWindow(0, 0, width, height, TRUE);
        PumpEvents();
    }

    // Every form of the window lies whole inside the window and shows each of its visible
    // controls whole.
    void ExpectFormsInReach()
    {
        const CRect window = ScreenRectOf(*m_view);
        VisitDescendants(*m_view, [&](CWnd& pane) {
            auto* form = dynamic_cast<CFormView*>(&pane);
            if (form == nullptr)
                return;
            const CRect formRect = ScreenRectOf(*form);
            EXPECT_TRUE(Contains(window, formRect)) << "a form inside the window";
            VisitDescendants(*form, [&](CWnd& control) {
                CString text;
                control.GetWindowText(text);
                if (control.IsWindowVisible())
                {
                    EXPECT_TRUE(Contains(formRect, ScreenRectOf(control))) << "control: " << text.Str();
                }
            });
        });
    }

    // The main frame turns its small-mode flag on whenever its client area shrinks below
    // 900 x 610, as a maximised frame restored does; a window built before keeps its layout, and
    // its data `table` paints as it did.
    static void ExpectTableKeepsItsWindowsLayout(CWnd* table)
    {
        ASSERT_NE(table, nullptr);
        const QImage built = Picture(*table);
        theState.m_bSmallMode = 1;
        EXPECT_TRUE(Picture(*table) == built) << "the table's picture changed with the frame's flag";
    }

    // What `pane` paints now.
    static QImage Picture(CWnd& pane)
    {
        pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return pane.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Fails unless the whole client area of `pane` waits for its repaint: an area left out keeps
    // the picture before.
    static void ExpectWhollyInvalid(CWnd* pane, const char* name)
    {
        ASSERT_NE(pane, nullptr) << name;
        CRect client, update;
        pane->GetClientRect(&client);
        EXPECT_TRUE(pane->GetUpdateRect(&update)) << name;
        const auto text = [](const CRect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
                   std::to_string(r.bottom);
        };
        EXPECT_EQ(text(update), text(client)) << name;
    }

    // Where the info form of class Info stands at each of `cases`: in the left column's last row
    // or in the band under the sky pane of class Sky, from the template the window published in
    // `infoIDD`; the sky pane keeps the height the band leaves it; every one of the form's
    // `buttons` lies whole in the form and the window with room for its caption.
    struct InfoPlaceCase
    {
        const char* name;
        int smallMode;
        int width, height;
        bool inColumn;
        int infoIDD;
    };
    template <class Info, class Sky>
    void ExpectInfoFormPlaces(std::initializer_list<InfoPlaceCase> cases, const int& infoIDD,
                              std::vector<CWnd*> (*buttons)(Info&))
    {
        for (const InfoPlaceCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            theState.m_bSmallMode = static_cast<BYTE>(c.smallMode);
            Open(c.width, c.height);
            EXPECT_EQ(infoIDD, c.infoIDD);
            EXPECT_EQ(m_view->m_wndInnerSplitter.GetRowCount(), c.inColumn ? 4 : 3);
            auto* info =
                dynamic_cast<Info*>(c.inColumn ? m_view->m_wndInnerSplitter.GetPane(3, 0) : m_view->BandPane());
            ASSERT_NE(info, nullptr);
            ASSERT_NE(dynamic_cast<Sky*>(m_view->SkyPane()), nullptr);
            CRect sky;
            m_view->SkyPane()->GetClientRect(&sky);
            EXPECT_GT(sky.Height(), c.height / 2);
            ExpectButtonsWhole(*m_view, *info, buttons(*info));
            Close();
        }
    }

    // A frame restored from maximised: the window's new size, whether the info form then stands
    // in the left column (else in the band under the sky pane), and whether the Moon pane keeps
    // its whole picture.
    struct RestoreStep
    {
        const char* name;
        int width, height;
        bool inColumn;
        bool moonWhole;
    };
    // Opens the window in a maximised frame, then sizes it to each step in turn: the data table
    // in the column's third row keeps its window's layout and its rows whole, the info form of
    // class Info stands where the step says with its `buttons` whole, every form is in reach,
    // and the navigation form of class Nav repaints the sky pane less the band.
    template <class Info, class Nav>
    void ExpectColumnInReachWhenRestored(std::initializer_list<RestoreStep> steps, int tableMinHeight,
                                         std::vector<CWnd*> (*buttons)(Info&))
    {
        Open(1918, 988);
        CSplitterWnd& column = m_view->m_wndInnerSplitter;
        ExpectTableKeepsItsWindowsLayout(column.GetPane(2, 0));
        for (const RestoreStep& step : steps)
        {
            SCOPED_TRACE(step.name);
            Resize(step.width, step.height);
            auto* info = dynamic_cast<Info*>(column.GetRowCount() == 4 ? column.GetPane(3, 0) : m_view->BandPane());
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(m_view->BandPane() == nullptr, step.inColumn);
            ExpectButtonsWhole(*m_view, *info, buttons(*info));
            ExpectFormsInReach();
            CRect table, moon;
            column.GetPane(2, 0)->GetClientRect(&table);
            column.GetPane(1, 0)->GetClientRect(&moon);
            EXPECT_GE(table.Height(), tableMinHeight) << "every row of the table";
            if (step.moonWhole)
            {
                EXPECT_GE(moon.Height(), MOON_PANE_MIN_HEIGHT) << "the Moon picture";
            }
            const int band =
                step.inColumn ? 0 : ScreenRectOf(*info).Height() + m_view->m_wndSkySplitter.m_cySplitterGap;
            auto* nav = dynamic_cast<Nav*>(column.GetPane(0, 0));
            ASSERT_NE(nav, nullptr);
            EXPECT_EQ(nav->m_nSkyBand, band) << "the sky pane repainted less the band";
        }
    }

    // The window's screenshot in its client coordinates.
    QImage Screenshot()
    {
        PumpEvents();
        return m_view->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    CManualTimerSource m_timers;
    CTestFrame m_frame;
    ViewClass* m_view = nullptr;
    int m_boxes = 0;
};

// Each of `buttons` lies whole inside `form` and inside `window`, on screen, none shares a pixel
// with another, and each is high enough for its caption as it draws it (broken into lines
// between words where the button is narrower than the caption).
inline void ExpectButtonsWhole(CWnd& window, CWnd& form, const std::vector<CWnd*>& buttons)
{
    CRect windowRect, formRect;
    window.GetWindowRect(&windowRect);
    form.GetWindowRect(&formRect);
    std::vector<CRect> seen;
    for (CWnd* button : buttons)
    {
        CRect rc;
        button->GetWindowRect(&rc);
        CString caption;
        button->GetWindowText(caption);
        SCOPED_TRACE(caption.GetString());
        EXPECT_TRUE(button->IsWindowVisible());
        EXPECT_TRUE(Contains(formRect, rc)) << "inside the form";
        EXPECT_TRUE(Contains(windowRect, rc)) << "inside the window";
        // Measured in the button's own font, which it draws its caption in, with a little room at
        // the sides.
        CClientDC dc(button);
        CSaveDC keep(dc);
        if (CFont* font = button->GetFont())
            dc.SelectObject(font);
        CRect text(0, 0, rc.Width() - 4, 0);
        dc.DrawText(caption, &text, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        EXPECT_LE(text.Width(), rc.Width()) << "the caption's width";
        EXPECT_LE(text.Height(), rc.Height()) << "the caption's lines";
        for (const CRect& other : seen)
        {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&rc, &other)) << "over another button";
        }
        seen.push_back(rc);
    }
}

}  // namespace viewstest
