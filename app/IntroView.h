#pragma once
// The intro screen: the title picture on black with "Loading ..." until the start-up work is done
// and three seconds have passed, then "Press any key to continue ...", after which a key press or
// left click switches the frame to the horizontal view.

#include "views/common/PaneView.h"

class CMainFrame;

inline constexpr UINT TIMER_INTRO_READY = 1312;
inline constexpr UINT INTRO_READY_MS = 3000;
inline constexpr UINT IDB_INTRO_PICTURE = 163;

class CIntroView : public CPaneView
{
    DECLARE_DYNCREATE(CIntroView)
public:
    CIntroView();
    ~CIntroView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // Only when ready: marks the intro dismissed and switches the frame to the horizontal view,
    // which destroys this view.
    void Dismiss();

    // The text the view shows now ("" for none).
    CString GetStatusText() const;

    BYTE m_bReady = 0;
    CMainFrame* m_pMainFrame = nullptr;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnIntroRepaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Draws a resource bitmap onto a device context (ORed onto it) in its constructor; holds nothing.
class CBitmapOverlay : public CObject
{
public:
    // Loads both bitmaps from the resources; `sizeBitmapId` gives the size, `imageBitmapId` the
    // picture.
    CBitmapOverlay(UINT sizeBitmapId, UINT imageBitmapId, CDC* pDC, const CPoint* topLeft);
    // Takes ownership of both bitmaps.
    CBitmapOverlay(HBITMAP sizeBitmap, HBITMAP imageBitmap, HDC hdc, const CPoint* topLeft);
    ~CBitmapOverlay() override = default;

private:
    void Draw(HBITMAP sizeBitmap, HBITMAP imageBitmap, HDC hdc, const CPoint* topLeft);
};

// Top-left corner of the intro picture in a view of the given size: the picture is centred in
// a 900 x 600 box, 5 pixels down.
CPoint IntroPictureOrigin(int viewWidth, int viewHeight);
