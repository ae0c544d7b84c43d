#pragma once
// CSplitterView: the pattern of the sky-view windows: a view that holds an outer and an inner
// locked static splitter and draws nothing itself; its panes live in the splitters' cells. It
// has no runtime class or message map of its own: a window names CView as its base there.

#include "controls/LockSplitterWnd.h"
#include "platform/ui/View.h"

class CSplitterView : public CView
{
public:
    void OnInitialUpdate() override {}
    void OnDraw(CDC*) override {}

    CLockSplitterWnd m_wndOuterSplitter;
    CLockSplitterWnd m_wndInnerSplitter;

protected:
    // Gives the navigation form in inner cell (row, col), when it is one of class Form, both
    // splitters, then locks the inner and the outer splitter.
    template <class Form>
    void FinishSplitters(int row, int col)
    {
        if (auto* navigation = dynamic_cast<Form*>(m_wndInnerSplitter.GetPane(row, col)))
        {
            navigation->m_pOuterSplitter = &m_wndOuterSplitter;
            navigation->m_pInnerSplitter = &m_wndInnerSplitter;
        }
        m_wndInnerSplitter.SetLock(1);
        m_wndOuterSplitter.SetLock(1);
    }
};
