// The sample application renders: form, splitter bar and drawing pane reach the window's image.

#include <QWidget>
#include <gtest/gtest.h>

#include "UiTestApp.h"
#include "sample/SampleApp.h"

namespace {
QColor Colour(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(SampleApp, RendersTheFormTheBarAndTheDrawingPane)
{
    CSampleWindow window;
    ASSERT_TRUE(window.CreateSample(600, 300));
    window.ShowWindow(SW_SHOW);
    auto* form = dynamic_cast<CSampleForm*>(window.m_wndSplitter.GetPane(0, 0));
    auto* view = dynamic_cast<CSampleDrawView*>(window.m_wndSplitter.GetPane(0, 1));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(view, nullptr);
    const QImage image = window.GetWidget()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(600, 300));
    // The form's background is the button face; the bar sits right of the form's column.
    const QColor face = Colour(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(QColor(image.pixel(100, 280)), face);
    EXPECT_EQ(QColor(image.pixel(2 + CSampleWindow::kFormWidth + 3, 150)), face);
    // The drawing pane: sky at its corner, the disc at its centre.
    CRect rc;
    view->GetWindowRect(&rc);
    window.ScreenToClient(&rc);
    EXPECT_EQ(QColor(image.pixel(rc.left + 2, rc.top + 2)), Colour(CSampleDrawView::kSky));
    const CPoint centre = rc.CenterPoint();
    EXPECT_EQ(QColor(image.pixel(centre.x, centre.y)), Colour(CSampleDrawView::kDisc));
    EXPECT_EQ(rc.left, 2 + CSampleWindow::kFormWidth + 7);
    // The form came from its template with its members shown.
    EXPECT_EQ(form->IsDlgButtonChecked(9303), 1u);
    // Its button works.
    form->GetDlgItem(9302)->SendMessage(BM_CLICK);
    EXPECT_EQ(form->m_nGo, 1);
    EXPECT_EQ(form->m_nStep, 2);
    window.DestroyWindow();
}
}  // namespace
