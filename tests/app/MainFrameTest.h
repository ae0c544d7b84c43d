#pragma once
// The application object with its main frame, the frame's own timers stopped and message boxes
// answered and noted, as the tests of the frame's commands and of the keyboard use it.

#include "AppTestSupport.h"
#include "DialogDriver.h"

#include "app/MainFrame.h"
#include "app/StartUp.h"
#include "app/VelmoRazoraridoz.h"
#include "platform/frame/Menu.h"
#include "res/resource.h"

#include <string>
#include <vector>

class MainFrameTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        EnsureTestApplication();
        AfxSetMessageBoxAnswerer([this](const CString& text, const CString& caption, UINT type) {
            m_boxes.push_back(std::string(text.Str()) + "|" + caption.Str() + "|" + std::to_string(type));
            return IDOK;
        });
        m_frame = StartMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
    }

    void TearDown() override
    {
        EndMainFrame(m_app);
        AfxSetMessageBoxAnswerer(nullptr);
        AppTest::TearDown();
    }

    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Opens the pop-up that holds `id` as the menu bar does and answers the item's state.
    UINT MenuState(UINT id, HMENU* holder = nullptr)
    {
        HMENU bar = ::GetMenu(m_frame->GetSafeHwnd());
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i)
        {
            HMENU popup = ::GetSubMenu(bar, i);
            if (::GetMenuState(popup, id, MF_BYCOMMAND) != static_cast<UINT>(-1))
            {
                m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, 0));
                if (holder != nullptr)
                    *holder = popup;
                return ::GetMenuState(popup, id, MF_BYCOMMAND);
            }
        }
        return static_cast<UINT>(-1);
    }
    // The program started as far as the horizontal view.
    void StartToHorizontalView()
    {
        CStartUp().Run();
        m_frame->SwitchView(VIEW_INTRO);
        m_frame->SwitchView(VIEW_HORI);
        ASSERT_EQ(theState.m_nViewMode, VIEW_HORI);
    }

    CVelmoRazoraridozApp m_app;
    CMainFrame* m_frame = nullptr;
    std::vector<std::string> m_boxes;
};
