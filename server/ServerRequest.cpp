/*
 * Reads HTTP requests a piece at a time and provides the text helpers the pages use. Feed cuts the
 * incoming bytes into lines, enforcing the line, line-count and header-byte caps, and hands each
 * finished line to TakeLine. The first line becomes the request line through ParseRequestLine and
 * NormalizeRequestPath; the lines after it become headers until a blank line, where EndHeader uses
 * Content-Length to decide whether a body follows. Feed then collects exactly that many body
 * bytes. Fail records the status and freezes the state, so later calls to Feed take nothing.
 */
#include "server/ServerRequest.h"

#include "online/HexDigit.h"

#include <algorithm>
#include <cctype>

namespace velmo::server {

namespace {

// Compares the sizes first, so std::equal never reads past the end of b.
bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(const std::string& text)
{
    // A text made only of blanks and line ends trims to "".
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

using velmo::online::HexDigitValue;

// Content-Length: decimal digits only; -1 when malformed, kMaxRequestBody + 1 when larger.
long ParseContentLength(const std::string& text)
{
    // Digits only, so a sign, a blank or a hex form is malformed. The 12-digit cap bounds the
    // value before stol, and clamping to kMaxRequestBody + 1 lets one value mean too large:
    // "300000" gives 200001, which EndHeader answers with 413.
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return -1;
    const long value = std::stol(text);
    return std::min<long>(value, kMaxRequestBody + 1L);
}

}  // namespace

std::string CServerRequest::Header(const std::string& name) const
{
    // A linear scan that returns the first match, so with a repeated header the later copies are
    // ignored.
    for (const auto& [key, value] : m_headers)
        if (EqualsNoCase(key, name))
            return value;
    return "";
}

bool ParseRequestLine(const std::string& line, CServerRequest& request)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    // Splits on runs of spaces: "GET  /a?b=1 HTTP/1.1" gives three parts, and leading or trailing
    // spaces give no empty part.
    while (at < line.size())
    {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        parts.push_back(line.substr(start, end - start));
        at = end;
    }
    if (parts.size() != 3 || (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0"))
        return false;
    // The method must be one or more upper-case letters A to Z.
    if (parts[0].empty() || !std::all_of(parts[0].begin(), parts[0].end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return false;
    request.m_strMethod = parts[0];
    request.m_strTarget = parts[1];
    // Only the first '?' splits: the query keeps its own encoding, and the part before it is
    // normalised. Without a '?', substr(0, npos) takes the whole target.
    const std::size_t question = parts[1].find('?');
    request.m_strQuery = question == std::string::npos ? "" : parts[1].substr(question + 1);
    return NormalizeRequestPath(parts[1].substr(0, question), request.m_strPath);
}

EParseState CRequestParser::Fail(int status)
{
    m_nFailure = status;
    // The pending bytes are dropped, because a failed parser never resumes.
    m_strPending.clear();
    return m_state = EParseState::Failed;
}

EParseState CRequestParser::Feed(std::string_view bytes)
{
    while (m_state == EParseState::NeedMore && !bytes.empty())
    {
        if (m_stage == Stage::Body)
        {
            // Takes no more than the body still needs. With a length of 10, 4 bytes held and 20
            // arriving, 6 are taken; the other 14 stay unread, because the state turns Complete
            // and the loop ends.
            const std::size_t take = std::min(bytes.size(), m_nBodyLength - m_strPending.size());
            m_strPending.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (m_strPending.size() == m_nBodyLength)
            {
                m_request.m_strBody = std::move(m_strPending);
                m_strPending.clear();
                m_state = EParseState::Complete;
            }
            continue;
        }
        const std::size_t end = bytes.find('\n');
        const std::size_t take = end == std::string_view::npos ? bytes.size() : end + 1;
        m_strPending.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        const bool requestLine = m_stage == Stage::RequestLine;
        // The size is checked before looking for the line end, so a line still without '\n' fails
        // as soon as it passes the cap instead of growing without bound.
        if (m_strPending.size() > static_cast<std::size_t>(kMaxLineBytes))
            return Fail(requestLine ? 414 : 431);
        if (end == std::string_view::npos)
            break;
        m_nHeaderBytes += static_cast<int>(m_strPending.size());
        if (m_nHeaderBytes > kMaxHeaderBytes || ++m_nLines > kMaxHeaderLines)
            return Fail(requestLine ? 414 : 431);
        // Trimming removes the CR before '\n' as well as any surrounding blanks.
        const std::string line = Trim(m_strPending);
        m_strPending.clear();
        TakeLine(line);
    }
    return m_state;
}

EParseState CRequestParser::TakeLine(const std::string& line)
{
    if (m_stage == Stage::RequestLine)
    {
        // Only a blank first line is skipped; a second blank before the request line reaches
        // ParseRequestLine and fails with 400.
        if (line.empty() && m_nLines == 1)
            return m_state;  // a stray line end before the request
        if (!ParseRequestLine(line, m_request))
            return Fail(400);
        m_stage = Stage::Headers;
        return m_state;
    }
    if (line.empty())
        return EndHeader();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return Fail(400);
    // The name is trimmed, so "Content-Length :" still counts as a length for the duplicate check.
    const std::string name = Trim(line.substr(0, colon));
    const bool length = EqualsNoCase(name, "Content-Length");
    if (length && m_bHasLength)
        return Fail(400);  // two lengths: which one frames the body is anybody's guess
    m_bHasLength = m_bHasLength || length;
    m_request.m_headers.emplace_back(name, Trim(line.substr(colon + 1)));
    return m_state;
}

EParseState CRequestParser::EndHeader()
{
    // Any Transfer-Encoding is refused, since only Content-Length framing is read.
    if (!m_request.Header("Transfer-Encoding").empty())
        return Fail(501);
    // With no Content-Length the request has no body and is complete at the blank line.
    if (!m_bHasLength)
        return m_state = EParseState::Complete;
    const long length = ParseContentLength(m_request.Header("Content-Length"));
    if (length < 0)
        return Fail(400);
    if (length > kMaxRequestBody)
        return Fail(413);
    m_nBodyLength = static_cast<std::size_t>(length);
    m_stage = Stage::Body;
    // A zero length completes here, because Feed would otherwise wait for body bytes that never
    // come.
    if (m_nBodyLength == 0)
        m_state = EParseState::Complete;
    return m_state;
}

bool NormalizeRequestPath(const std::string& raw, std::string& path)
{
    if (raw.empty() || raw[0] != '/')
        return false;
    // Decode first, refusing bad escapes and characters that could mean another file.
    std::string decoded;
    // Decoding comes first, so "%2e%2e" counts as ".." and an encoded '/' splits segments like a
    // plain one.
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] == '%')
        {
            // Both digits must exist: "%4" at the end, or "%zz", rejects the whole path.
            if (i + 2 >= raw.size() || HexDigitValue(raw[i + 1]) < 0 || HexDigitValue(raw[i + 2]) < 0)
                return false;
            decoded += static_cast<char>(HexDigitValue(raw[i + 1]) * 16 + HexDigitValue(raw[i + 2]));
            i += 2;
        }
        else
        {
            decoded += raw[i];
        }
    }
    if (decoded.find('\0') != std::string::npos || decoded.find('\\') != std::string::npos)
        return false;
    std::vector<std::string> segments;
    std::size_t at = 1;
    while (at <= decoded.size())
    {
        const std::size_t end = std::min(decoded.find('/', at), decoded.size());
        const std::string segment = decoded.substr(at, end - at);
        // "/a/%2e%2e/b" gives "/b", while "/.." climbs above the root and fails. Empty and "."
        // segments are dropped, so "//x/./y/" gives "/x/y".
        if (segment == "..")
        {
            if (segments.empty())
                return false;
            segments.pop_back();
        }
        else if (!segment.empty() && segment != ".")
        {
            segments.push_back(segment);
        }
        at = end + 1;
    }
    path = "/";
    for (std::size_t i = 0; i < segments.size(); ++i)
        path += (i ? "/" : "") + segments[i];
    return true;
}

std::string PercentDecode(const std::string& text, bool plusIsSpace)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Lenient, unlike NormalizeRequestPath: "%4" or "%zz" is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0)
        {
            decoded += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        }
        else if (plusIsSpace && text[i] == '+')
        {
            decoded += ' ';
        }
        else
        {
            decoded += text[i];
        }
    }
    return decoded;
}

std::vector<std::pair<std::string, std::string>> ParseFormFields(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t at = 0;
    // The condition lets the last item, after the final '&', be read. Empty items such as those in
    // "a=1&&b=2" are skipped.
    while (at <= text.size())
    {
        const std::size_t end = std::min(text.find('&', at), text.size());
        const std::string item = text.substr(at, end - at);
        if (!item.empty())
        {
            const std::size_t equals = item.find('=');
            const std::string name = item.substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
            // Names and values are decoded after splitting, so an encoded "%26" stays inside its
            // value. An item without '=' gets the value "".
            fields.emplace_back(PercentDecode(name, true), PercentDecode(value, true));
        }
        at = end + 1;
    }
    return fields;
}

std::string FormField(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return value;
    return "";
}

std::string HtmlEscape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char ch : text)
    {
        switch (ch)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += ch;
        }
    }
    return escaped;
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace velmo::server
