#pragma once
// Sending a request from a dialog: the request runs on a worker thread while the interface keeps
// painting under a busy cursor, taking no input until the answer (or the socket layer's time-out)
// is there.

#include "platform/core/CString.h"

// The reply body of SendOnlineRequest; empty on any failure.
CString SendOnlineRequestWhileWaiting(const CString& strRequest);
