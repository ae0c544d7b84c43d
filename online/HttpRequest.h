#pragma once
// One HTTP/1.1 exchange: the caller writes the complete request text into m_szRequest, calls
// Send(host, port) and reads m_pBody as a NUL-terminated text. Any socket failure, a
// redirection or a time-out gives the empty body; Send throws nothing. m_eOutcome tells a
// server that could not be reached from one that was reached and then kept silent.
//
// Bounds: a body holds at most kMaxBody bytes whatever the server announces, and is always
// followed by at least 100 zero bytes; header values are cut to their members.

#include "platform/core/WinTypes.h"
#include "platform/core/Object.h"

class CHttpSocket;

// How an exchange ended.
enum EHttpOutcome
{
    HTTP_ANSWERED,       // a response was read (a redirection included)
    HTTP_NOT_CONNECTED,  // no connection: the name, the socket or the connect failed
    HTTP_NO_ANSWER,      // connected, then a send or receive waited out its time-out
    HTTP_BROKEN,         // connected, then the server closed early or sent what cannot be read
};

class CHttpRequest : public CObject
{
public:
    static constexpr int kMaxBody = 200000;
    static constexpr int kBodySpare = 100;
    static constexpr int kTimeoutSeconds = 10;
    // Waiting for the rest of a body whose length the server did not announce.
    static constexpr int kOpenBodyTimeoutSeconds = 3;

    CHttpRequest() = default;
    ~CHttpRequest() override;
    CHttpRequest(const CHttpRequest&) = delete;
    CHttpRequest& operator=(const CHttpRequest&) = delete;

    void Send(const char* pszHost, USHORT nPort);
    // Fills the twelve value members and m_bChunked from a header block.
    void ParseHeaders(const char* pszHeaders);
    // TRUE when the line begins with the name; the value is the rest less its last character,
    // cut to nValueRoom - 1 characters.
    static BOOL GetHeaderValue(const char* pszLine, const char* pszName, char* pszValue, int nValueRoom);

    // Shorter waits for tests (seconds); 0 restores the defaults above.
    static void SetTimeoutsForTesting(int nSeconds, int nOpenBodySeconds);

    char m_szHeaders[2048] = {};
    char m_szRequest[2176] = {};
    char m_szTransferEncoding[256] = {};
    char m_szExpires[1024] = {};
    char m_szLastModified[1024] = {};
    char m_szCacheControl[1024] = {};
    char m_szContentEncoding[1024] = {};
    char m_szETag[1024] = {};
    char m_szSetCookie[1024] = {};
    char m_szServer[64] = {};
    char m_szDate[64] = {};
    char m_szContentType[1024] = {};
    char m_szConnection[1024] = {};
    char m_szLocation[1024] = {};
    BYTE m_bChunked = 0;
    int m_nContentLength = 0;
    char* m_pBody = nullptr;
    EHttpOutcome m_eOutcome = HTTP_NOT_CONNECTED;

private:
    void ReadResponse(CHttpSocket& socket);
    void SetEmptyBody();
    void ReleaseBody();
};
