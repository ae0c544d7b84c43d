#pragma once
// COffscreenDC: the drawing context of every pane's OnDraw. Drawing goes to a bitmap as large
// as the target's clip box (or the given rectangle), with the target's logical coordinates;
// the bitmap reaches the target in one copy when the context is destroyed. A printing target
// is drawn into directly. So is a window's paint context: its backing image is itself off the
// screen until the paint ends, so a second bitmap would only add a copy.

#include "platform/gdi/Gdi.h"

class COffscreenDC : public CDC
{
public:
    explicit COffscreenDC(CDC* pTargetDC, const CRect* pRect = nullptr);
    ~COffscreenDC() override;
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // The area drawn, in the target's logical units.
    const CRect& GetArea() const { return m_rcArea; }

private:
    CBitmap m_bmpOffscreen;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pTargetDC;
    CRect m_rcArea;
    BOOL m_bOffscreen;
    BOOL m_bWindowSurface = FALSE;  // drawing straight into the window's backing image
};
