#pragma once
// Requests as the web server reads them: a small state machine fed with the bytes of a
// connection as they come, with a size cap at every step; the normalised path, form fields and
// the text helpers the pages share.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmo::server {

inline constexpr int kMaxLineBytes = 8192;  // request line (414) or one header line (431)
inline constexpr int kMaxHeaderLines = 64;
inline constexpr int kMaxHeaderBytes = 16384;  // request line and header lines together (431)
inline constexpr int kMaxRequestBody = 200000;

struct CServerRequest
{
    std::string m_strMethod;
    std::string m_strTarget;                                     // as sent
    std::string m_strPath;                                       // decoded and normalised: "/", "/PHP/getloc.html", ...
    std::string m_strQuery;                                      // after '?', still encoded
    std::vector<std::pair<std::string, std::string>> m_headers;  // names as sent
    std::string m_strBody;
    std::string m_strPeer;  // the client's address, "" when unknown

    // The value of the first header of that name (ASCII case ignored), "" when none.
    std::string Header(const std::string& name) const;
};

enum class EParseState
{
    NeedMore,
    Complete,
    Failed,  // FailureStatus() tells the answer
};

// One request read from the bytes of a connection. It takes the program's requests as they are
// sent: any run of blanks in the request line, one stray line end before it, and bytes after
// the counted body (the program sends a CR LF there), which are left for the caller to discard.
class CRequestParser
{
public:
    // Takes the next bytes; returns how far the request has come. Once Complete or Failed it
    // takes nothing more.
    EParseState Feed(std::string_view bytes);
    EParseState State() const { return m_state; }
    // The header has ended (the body, if any, is still coming).
    bool HeaderComplete() const { return m_stage == Stage::Body || m_state == EParseState::Complete; }
    // 400 malformed or two Content-Length headers, 413 body over the limit, 414 request line over
    // the limit, 431 a header line or the whole header over the limit, 501 a transfer coding.
    int FailureStatus() const { return m_nFailure; }
    CServerRequest& Request() { return m_request; }

private:
    enum class Stage
    {
        RequestLine,
        Headers,
        Body
    };
    EParseState Fail(int status);
    EParseState TakeLine(const std::string& line);
    EParseState EndHeader();

    CServerRequest m_request;
    EParseState m_state = EParseState::NeedMore;
    Stage m_stage = Stage::RequestLine;
    int m_nFailure = 0;
    std::string m_strPending;  // the unfinished line, or the body read so far
    int m_nHeaderBytes = 0;
    int m_nLines = 0;
    std::size_t m_nBodyLength = 0;
    bool m_bHasLength = false;
};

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

// The text with the letters A to Z turned to lower case, nothing else changed.
std::string LowerAscii(std::string text);

}  // namespace velmo::server
