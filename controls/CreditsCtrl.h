#pragma once
// The animated credits panel of the About box: a static control that, once attached, shows a
// star field with the text lines scrolling up through it, one frame every 50 ms.

#include "controls/CreditsScene.h"
#include "platform/ui/Controls.h"

constexpr UINT_PTR TIMER_CREDITS = 1;

class CCreditsCtrl : public CStatic
{
public:
    CCreditsCtrl() = default;
    ~CCreditsCtrl() override;

    void AddLine(LPCTSTR text) { m_scene.m_lines.Add(CString(text)); }
    // A speed set before the control is attached is rescaled by the first frame's time.
    void SetScrollSpeed(int pixels) { m_scene.m_nScrollSpeed = pixels; }
    void SetStarSpeed(int depthUnits) { m_scene.m_nStarSpeed = depthUnits; }

    void PreSubclassWindow() override;

    // Tests: the star seed source (the C library's generator otherwise).
    static void SetRandomForTesting(std::function<int()> random);

    CCreditsScene m_scene;
    CRect m_rcClient;
    CDC m_dcBuffer;
    CBitmap m_bmpBuffer;
    HBITMAP m_hOldBitmap = nullptr;

protected:
    // One animation step: the back buffer cleared to black, then its two layers.
    void RenderFrame();
    // Moves the stars and draws them into the back buffer.
    void RenderStars();
    // Draws the text lines over the stars and moves them up; `pDC` is a client DC of the window,
    // which the temporary text bitmap is made compatible with.
    void RenderText(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
