#pragma once
// CPaneView: a view that paints its whole area in OnDraw, so it never erases: the panes of the sky
// windows (through a COffscreenDC, which starts from the background colour set here), the intro
// view.

#include "platform/ui/View.h"

// What a pane answers to WM_ERASEBKGND; it erases nothing either way.
enum class EraseAnswer
{
    NotErased,
    Erased
};

class CPaneView : public CView
{
    DECLARE_DYNAMIC(CPaneView)
public:
    explicit CPaneView(COLORREF background = RGB(0, 0, 0), EraseAnswer answer = EraseAnswer::NotErased)
        : m_crBackground(background), m_eraseAnswer(answer)
    {}
    ~CPaneView() override = default;

    // The background colour and one pixel per logical unit.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crBackground;
    EraseAnswer m_eraseAnswer;
};
