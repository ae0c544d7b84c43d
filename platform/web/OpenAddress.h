#pragma once
// Opening an address the user asked for: a web page in the browser, a mail link in the mail
// program.

#include "platform/core/CString.h"

// Opens `address` through ShellExecuteA. When it is no web or mail address, or no program took
// it, a message box says so in a translated notice and shows the address whole, so that the user
// can copy it and open it by hand (AfxMessageBoxWithAddress). A box is shown on the interface
// thread only: called from another thread, the notice is queued to that thread and shown when
// its event loop next runs (with no application object, only the opener's log line remains).
// Answers whether the address was handed on.
bool OpenOrShowAddress(const CString& address);
