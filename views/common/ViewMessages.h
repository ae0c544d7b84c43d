#pragma once
// Window messages that reach the sky views' navigation forms (sent to every descendant of the
// main window), and the timers the forms share.

#include "platform/core/WinTypes.h"

inline constexpr UINT VIEW_WM_USER = 0x0400;
inline constexpr UINT UWM_HORI_DEMO = VIEW_WM_USER + 100;  // wParam hour, lParam step index
inline constexpr UINT UWM_HORI_RUN = VIEW_WM_USER + 101;   // lParam step index
inline constexpr UINT UWM_HELIO_DEMO = VIEW_WM_USER + 102;
inline constexpr UINT UWM_HELIO_RUN = VIEW_WM_USER + 103;
inline constexpr UINT UWM_HORI_RESYNC = VIEW_WM_USER + 104;
inline constexpr UINT UWM_GEO_RESYNC = VIEW_WM_USER + 105;
inline constexpr UINT UWM_GEO_STOP = VIEW_WM_USER + 106;
inline constexpr UINT UWM_HORI_STOP = VIEW_WM_USER + 107;
inline constexpr UINT UWM_HELIO_STOP = VIEW_WM_USER + 108;
inline constexpr UINT UWM_INTRO_REPAINT = VIEW_WM_USER + 109;
inline constexpr UINT UWM_NAV_KEY = VIEW_WM_USER + 110;  // wParam virtual key, lParam view id

// Window timers of the navigation forms.
inline constexpr UINT TIMER_HORI_RUN = 4;
inline constexpr UINT TIMER_NOW = 5;
inline constexpr UINT TIMER_HELIO_RUN = 8;
inline constexpr UINT TIMER_GEO_RUN = 9;
