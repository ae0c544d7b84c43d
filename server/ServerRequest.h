#pragma once
// Requests as the web server reads them: a small state machine over the blocking socket's
// header lines with a size cap at every step, the normalised path, form fields and the text
// helpers the pages share.

#include "online/BlockingSocket.h"

#include <string>
#include <utility>
#include <vector>

namespace velmo::server {

inline constexpr int kMaxHeaderLines = 64;
inline constexpr int kMaxHeaderBytes = 16384;
inline constexpr int kMaxRequestBody = 200000;

struct CServerRequest
{
    std::string m_strMethod;
    std::string m_strTarget;                                     // as sent
    std::string m_strPath;                                       // decoded and normalised: "/", "/PHP/getloc.html", ...
    std::string m_strQuery;                                      // after '?', still encoded
    std::vector<std::pair<std::string, std::string>> m_headers;  // names as sent
    std::string m_strBody;

    // The value of the first header of that name (ASCII case ignored), "" when none.
    std::string Header(const std::string& name) const;
};

enum ERequestResult
{
    REQUEST_OK,
    REQUEST_CLOSED,            // the peer sent nothing or closed before the header ended
    REQUEST_BAD,               // 400
    REQUEST_TOO_LARGE,         // 413
    REQUEST_UNSUPPORTED_BODY,  // 501: a transfer coding
};

// Reads one request; every wait is bounded by nSeconds. Socket errors and time-outs give
// REQUEST_CLOSED.
ERequestResult ReadServerRequest(CHttpBlockingSocket& socket, CServerRequest& request, int nSeconds);

// Parses a request line ("GET /path?query HTTP/1.1", any run of blanks between the parts).
bool ParseRequestLine(const std::string& line, CServerRequest& request);

// Decodes %XX, resolves "." and ".." segments and repeated slashes. False for a path that does
// not start with '/', holds a bad escape, a NUL, a backslash, or climbs above the root.
bool NormalizeRequestPath(const std::string& raw, std::string& path);

// %XX decoded; with plusIsSpace '+' becomes a blank. A bad escape stays as it is.
std::string PercentDecode(const std::string& text, bool plusIsSpace);

// The fields of an application/x-www-form-urlencoded text, in order.
std::vector<std::pair<std::string, std::string>> ParseFormFields(const std::string& text);
// The first field of that name, "" when none.
std::string FormField(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name);

// &, <, >, " and ' as entities.
std::string HtmlEscape(const std::string& text);

}  // namespace velmo::server
