#pragma once
// The window messages the main frame broadcasts to the navigation panes of the views.

#include "platform/ui/WinMessages.h"

inline constexpr UINT UWM_HORI_RESYNC = WM_USER + 104;
inline constexpr UINT UWM_GEO_RESYNC = WM_USER + 105;
inline constexpr UINT UWM_GEO_STOP = WM_USER + 106;
inline constexpr UINT UWM_HORI_STOP = WM_USER + 107;
inline constexpr UINT UWM_HELIO_STOP = WM_USER + 108;
inline constexpr UINT UWM_INTRO_REPAINT = WM_USER + 109;
inline constexpr UINT UWM_NAV_KEY = WM_USER + 110;  // wParam virtual key, lParam view id

// Sends `message` synchronously to every descendant window of the application's main window,
// children of children included; nothing without a main window.
void BroadcastToMainWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
