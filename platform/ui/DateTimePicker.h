#pragma once
// Inside the window layer: the date-time picker's window class ("SysDateTimePick32").

#include "platform/ui/WndImpl.h"

namespace velmo::ui {
// The picker's widget for a window record, and the class's own messages.
QWidget* MakeDateTime(HWND h, QWidget* parent, const CString& text);
bool DateTimeProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
}  // namespace velmo::ui
