#pragma once
// Sending a request from a dialog: the request runs on a worker thread while the interface keeps
// painting under a busy cursor, taking no input until the answer (or the socket layer's time-out)
// is there.

#include "online/HttpRequest.h"
#include "platform/core/CString.h"

// The status of a request that reached the server and got no answer in time.
inline constexpr char ONLINE_STATUS_NO_ANSWER[] = "No answer from the server. Please try again later.";

// The reply body of SendOnlineRequest; empty on any failure. How the exchange ended goes to
// *pOutcome when given.
CString SendOnlineRequestWhileWaiting(const CString& strRequest, EHttpOutcome* pOutcome = nullptr);
