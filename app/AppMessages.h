#pragma once
// The broadcast of the window messages the main frame sends to the views' navigation forms.

#include "views/common/ViewMessages.h"

// Sends `message` synchronously to every descendant window of the application's main window,
// children of children included; nothing without a main window.
void BroadcastToMainWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
