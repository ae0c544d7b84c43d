#pragma once
// Drawing contexts of windows. Each draws into the window's backing image, which the window's
// widget shows: CPaintDC (BeginPaint/EndPaint: clipped to the update region, erasing it first
// when the invalidation asked for it), CClientDC and CWindowDC (the whole window, shown when
// the context ends, without a new WM_PAINT).

#include "platform/ui/Wnd.h"

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;  // TRUE when WM_ERASEBKGND left the background to the painter
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC
{
public:
    // A null window gives a context of the screen.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
