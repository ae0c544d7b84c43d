#pragma once
// The application object's main frame in a test: made by InitInstance with the program's data
// folder, its own timers stopped, destroyed again at the end.

#include "AppTestSupport.h"

#include "app/MainFrame.h"
#include "app/VelmoRazoraridoz.h"
#include "platform/ui/Afxwin.h"

#include <QApplication>

#include <cstdlib>

inline void EnsureQtApplication()
{
    if (QApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

class MainFrameTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        EnsureQtApplication();
        setenv("VELMO_DATA_DIR", VELMO_BINARY_DIR, 1);
        BeforeInstance();
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        for (UINT timer : {TIMER_STARTUP, TIMER_USAGE, TIMER_SAVE_STATS})
            m_frame->KillTimer(timer);
        AfxPumpPendingMessages();
    }

    void TearDown() override
    {
        if (CWnd* main = m_app.m_pMainWnd)
            main->DestroyWindow();
        AfxPumpPendingMessages();
        unsetenv("VELMO_DATA_DIR");
        AppTest::TearDown();
    }

    void Timer(UINT id) { m_frame->SendMessage(WM_TIMER, id, 0); }
    // The start-up timer's work without arming its follow-up timers for real.
    void ShowIntro()
    {
        Timer(TIMER_STARTUP);
        m_frame->KillTimer(TIMER_INIT);
        m_frame->KillTimer(TIMER_MUSIC);
    }

    // What a test sets up before the application object starts (settings it reads at start).
    virtual void BeforeInstance() {}

    // Gives the frame a client area of width x height pixels: the window's size for it,
    // corrected by what the layout made of it.
    void ResizeClient(int width, int height)
    {
        CRect window;
        m_frame->GetWindowRect(&window);
        int windowWidth = window.Width();
        int windowHeight = window.Height();
        for (int pass = 0; pass < 3; ++pass)
        {
            windowWidth += width - m_frame->GetClientWidth();
            windowHeight += height - m_frame->GetClientHeight();
            m_frame->MoveWindow(0, 0, windowWidth, windowHeight);
            AfxPumpPendingMessages();
        }
    }

    CVelmoRazoraridozApp m_app;
    CMainFrame* m_frame = nullptr;
};
