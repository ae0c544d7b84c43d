#include "online/HttpRequest.h"

#include "online/HttpSocket.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace {

std::atomic<int> g_nTimeoutSeconds{0};
std::atomic<int> g_nOpenBodyTimeoutSeconds{0};

constexpr int kHeaderLineRoom = 500;
// A response header longer than this, in lines received, fails like a header that never ends.
constexpr int kMaxHeaderLines = 200;

int TimeoutSeconds()
{
    const int seconds = g_nTimeoutSeconds.load();
    return seconds > 0 ? seconds : CHttpRequest::kTimeoutSeconds;
}

int OpenBodyTimeoutSeconds()
{
    const int seconds = g_nOpenBodyTimeoutSeconds.load();
    return seconds > 0 ? seconds : CHttpRequest::kOpenBodyTimeoutSeconds;
}

// "Content-Length:" or any spelling differing in its ninth character, case for case.
bool IsContentLengthLine(const char* line, int length)
{
    static constexpr char kPattern[] = "Content-*ength:";
    if (length < 15)
        return false;
    for (int i = 0; i < 15; ++i)
        if (i != 8 && line[i] != kPattern[i])
            return false;
    return true;
}

// The decimal number of text[0..length): leading blanks, a sign, digits; 0 without digits.
// The magnitude saturates above the body limit, which is all the caller needs to know.
long long ReadDecimal(const char* text, int length)
{
    int i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 10LL * CHttpRequest::kMaxBody);
    return negative ? -value : value;
}

// The announced length of a content-length line: the text from its 17th character up to its
// final CR LF. A line too short to hold a value announces nothing.
long long AnnouncedLength(const char* line, int length)
{
    if (length < 18)
        return 0;
    return ReadDecimal(line + 16, length - 18);
}

void CopyCut(char* destination, int room, const char* text, std::size_t length)
{
    const std::size_t count = std::min<std::size_t>(length, static_cast<std::size_t>(room - 1));
    std::memcpy(destination, text, count);
    destination[count] = '\0';
}

}  // namespace

CHttpRequest::~CHttpRequest()
{
    ReleaseBody();
}

void CHttpRequest::SetTimeoutsForTesting(int nSeconds, int nOpenBodySeconds)
{
    g_nTimeoutSeconds = nSeconds;
    g_nOpenBodyTimeoutSeconds = nOpenBodySeconds;
}

void CHttpRequest::ReleaseBody()
{
    delete[] m_pBody;
    m_pBody = nullptr;
}

void CHttpRequest::SetEmptyBody()
{
    ReleaseBody();
    m_pBody = new char[kBodySpare]();
    m_nContentLength = 0;
}

void CHttpRequest::Send(const char* pszHost, USHORT nPort)
{
    m_nContentLength = 0;
    m_szHeaders[0] = '\0';
    ParseHeaders("");
    ReleaseBody();

    CHttpSocket socket;
    bool connected = false;
    try
    {
        socket.Create(SOCK_STREAM);
        socket.Connect(CMySocket::GetHostByName(pszHost, nPort));
        connected = true;
        const int length = static_cast<int>(strnlen(m_szRequest, sizeof m_szRequest));
        socket.SendAll(m_szRequest, length, TimeoutSeconds());
        ReadResponse(socket);
        m_eOutcome = HTTP_ANSWERED;
    }
    catch (CSocketException* e)
    {
        SetEmptyBody();
        m_eOutcome = !connected ? HTTP_NOT_CONNECTED : e->IsTimeout() ? HTTP_NO_ANSWER : HTTP_BROKEN;
        e->Delete();
    }
    try
    {
        socket.Close();
    }
    catch (CSocketException* e)
    {
        // A failing close of a socket that was open changes nothing for the caller.
        e->Delete();
        socket.m_hSocket = 0;
    }
}

void CHttpRequest::ReadResponse(CHttpSocket& socket)
{
    int timeout = TimeoutSeconds();
    std::size_t headerLength = 0;
    char line[kHeaderLineRoom];
    long long announced = 0;
    for (int lines = 0;; ++lines)
    {
        if (lines == kMaxHeaderLines)
            throw new CSocketException("ReadHeaderLine");
        const int n = socket.ReadHeaderLine(line, sizeof line, timeout);
        if (IsContentLengthLine(line, n))
            announced = AnnouncedLength(line, n);
        // Lines that no longer fit whole are left out of the stored header.
        if (headerLength + static_cast<std::size_t>(n) < sizeof m_szHeaders)
        {
            std::memcpy(m_szHeaders + headerLength, line, static_cast<std::size_t>(n));
            headerLength += static_cast<std::size_t>(n);
            m_szHeaders[headerLength] = '\0';
        }
        if (n == 2 && line[0] == '\r' && line[1] == '\n')
            break;
    }
    ParseHeaders(m_szHeaders);

    if (m_szLocation[0] != '\0')
    {
        SetEmptyBody();
        return;
    }
    // A negative length counts as none; a larger one than the limit is read up to the limit.
    m_nContentLength = static_cast<int>(std::clamp<long long>(announced, 0, kMaxBody));
    const bool openLength = !m_bChunked && m_nContentLength == 0;
    if (openLength)
    {
        m_nContentLength = kMaxBody;
        timeout = OpenBodyTimeoutSeconds();
    }
    const int room = m_bChunked ? kMaxBody : m_nContentLength;
    m_pBody = new char[static_cast<std::size_t>(room) + kBodySpare]();
    if (m_bChunked)
    {
        m_nContentLength = socket.ReadChunkedBody(m_pBody, room, timeout);
    }
    else
    {
        const int read = socket.ReadBody(m_pBody, m_nContentLength, timeout);
        if (openLength)
            m_nContentLength = read;
    }
}

void CHttpRequest::ParseHeaders(const char* pszHeaders)
{
    struct Field
    {
        const char* name;
        char* value;
        int room;
    };
    const Field fields[] = {
        {"Server: ", m_szServer, sizeof m_szServer},
        {"ETag: ", m_szETag, sizeof m_szETag},
        {"Set-Cookie: ", m_szSetCookie, sizeof m_szSetCookie},
        {"Date: ", m_szDate, sizeof m_szDate},
        {"Content-Type: ", m_szContentType, sizeof m_szContentType},
        {"Connection: ", m_szConnection, sizeof m_szConnection},
        {"Location: ", m_szLocation, sizeof m_szLocation},
        {"Content-Encoding: ", m_szContentEncoding, sizeof m_szContentEncoding},
        {"Cache-Control: ", m_szCacheControl, sizeof m_szCacheControl},
        {"Expires: ", m_szExpires, sizeof m_szExpires},
        {"Last-Modified: ", m_szLastModified, sizeof m_szLastModified},
        {"Transfer-Encoding: ", m_szTransferEncoding, sizeof m_szTransferEncoding},
    };
    for (const Field& field : fields)
        field.value[0] = '\0';

    // Each line runs up to its line feed, which is left out; a last line without one loses
    // its last character, as the CR of a complete line would be.
    const char* begin = pszHeaders;
    std::string text;
    std::string value;
    while (*begin != '\0')
    {
        const char* feed = std::strchr(begin, '\n');
        const std::size_t length = feed ? static_cast<std::size_t>(feed - begin) : std::strlen(begin) - 1;
        text.assign(begin, length);
        value.assign(text.size() + 1, '\0');
        for (const Field& field : fields)
        {
            if (GetHeaderValue(text.c_str(), field.name, value.data(), static_cast<int>(value.size())))
                CopyCut(field.value, field.room, value.c_str(), std::strlen(value.c_str()));
        }
        if (feed == nullptr)
            break;
        begin = feed + 1;
    }
    m_bChunked = std::strcmp(m_szTransferEncoding, "chunked") == 0 ? 1 : 0;
}

BOOL CHttpRequest::GetHeaderValue(const char* pszLine, const char* pszName, char* pszValue, int nValueRoom)
{
    if (nValueRoom <= 0)
        return FALSE;
    pszValue[0] = '\0';
    const std::size_t nameLength = std::strlen(pszName);
    if (std::strncmp(pszLine, pszName, nameLength) != 0)
        return FALSE;
    const std::size_t rest = std::strlen(pszLine + nameLength);
    CopyCut(pszValue, nValueRoom, pszLine + nameLength, rest > 0 ? rest - 1 : 0);
    return TRUE;
}
