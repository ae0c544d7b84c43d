#pragma once
// A CMySocket with a 1000-byte read buffer and the readers of an HTTP response: header lines,
// a body of known length, and a chunked body.

#include "online/MySocket.h"

class CHttpSocket : public CMySocket
{
    DECLARE_DYNAMIC(CHttpSocket)

public:
    static constexpr int kBufferSize = 1000;

    CHttpSocket();
    ~CHttpSocket() override;

    // One line through its line feed, cut to nRoom - 1 characters and NUL-terminated; returns
    // the count placed. A line longer than the buffer cannot be read ("ReadHeaderLine").
    int ReadHeaderLine(char* pLine, int nRoom, int nSeconds);
    // Up to nLength bytes: the held ones first, then received ones until the peer closes.
    int ReadBody(char* pDestination, int nLength, int nSeconds);
    // The data of a chunked body, at most nRoom bytes (decoding stops there); ends at the
    // zero-size chunk or when the peer closes.
    int ReadChunkedBody(char* pDestination, int nRoom, int nSeconds);

    char* m_pBuffer = nullptr;
    int m_nBuffered = 0;
};
