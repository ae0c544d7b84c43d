// The time view created from its runtime class paints nothing: what its window held stays.

#include "app/TimeView.h"
#include "platform/ui/Afxwin.h"
#include "platform/ui/PaintDC.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(TimeViewTest, CreatedByNameItPaintsNothing)
{
    // The application object needs argc and argv for its whole life, so they have static storage;
    // it is made only when no earlier test in the process has made one.
    if (QApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 80, 60), nullptr, 0));
    auto* view = dynamic_cast<CTimeView*>(CRuntimeClass::CreateObject("CTimeView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 1));
    {
        CClientDC dc(view);
        // Fills the whole client area red first, so any drawing during the later repaint would
        // change the pixels read back.
        dc.FillSolidRect(CRect(0, 0, 40, 30), RGB(200, 10, 10));
    }
    view->Invalidate(TRUE);
    view->UpdateWindow();
    // Invalidating with erase, updating and pumping make every paint the view does happen before
    // the pixels are read.
    AfxPumpPendingMessages();
    {
        CClientDC dc(view);
        // Points near opposite corners both stay red.
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(200, 10, 10));
        EXPECT_EQ(dc.GetPixel(35, 25), RGB(200, 10, 10));
    }
    view->DestroyWindow();  // the view deletes itself
    parent.DestroyWindow();
}
