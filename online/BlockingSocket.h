#pragma once
// Blocking TCP sockets with both sides: a client connects, a server binds, listens and accepts.
// Waits are bounded by whole-second time-outs given per call. Every failure throws a
// CBlockingSocketException* that the catcher releases with Delete(). Destructors never close a
// socket: call Close or CloseSilently.

#include "platform/core/CString.h"
#include "platform/core/Exception.h"
#include "platform/core/WinTypes.h"
#include "platform/net/Winsock.h"
#include "platform/core/Object.h"

class CBlockingSocketException : public CException
{
    DECLARE_DYNAMIC(CBlockingSocketException)
public:
    explicit CBlockingSocketException(const char* pszOperation);
    ~CBlockingSocketException() override = default;

    // "<operation> Fehler #<error>", or "<operation> Fehler" without an error, cut to nMaxError - 1.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

    int m_nError = 0;
    CString m_strOperation;
};

class CBlockingSocket : public CObject
{
    DECLARE_DYNAMIC(CBlockingSocket)

public:
    CBlockingSocket() = default;
    ~CBlockingSocket() override = default;
    CBlockingSocket(const CBlockingSocket&) = delete;
    CBlockingSocket& operator=(const CBlockingSocket&) = delete;

    // The handle takes the result of socket(), INVALID_SOCKET included.
    void Create(int nType = SOCK_STREAM);
    void Bind(const ws::SOCKADDR_IN& address);
    void Listen();
    // 1 with the connection in `connection`; 0 when the wait was interrupted.
    BOOL Accept(CBlockingSocket& connection, ws::SOCKADDR_IN& address);
    void Close();
    // Closes without reporting an error; never throws.
    void CloseSilently();
    void Connect(const ws::SOCKADDR_IN& address);
    int Send(const char* pData, int nLength, int nSeconds);
    int SendAll(const char* pData, int nLength, int nSeconds);
    int Receive(char* pDestination, int nRoom, int nSeconds);
    void GetPeerName(ws::SOCKADDR_IN& address);
    void GetSockName(ws::SOCKADDR_IN& address);

    static ws::SOCKADDR_IN GetHostByName(const char* pszHost, USHORT nPort);
    static const char* GetHostByAddr(const ws::SOCKADDR_IN& address);

    ws::SOCKET m_hSocket = 0;  // 0: no socket
};

class CHttpBlockingSocket : public CBlockingSocket
{
    DECLARE_DYNAMIC(CHttpBlockingSocket)

public:
    static constexpr int kBufferSize = 1000;

    CHttpBlockingSocket();
    ~CHttpBlockingSocket() override;

    // One line through its line feed, cut to nRoom - 1 characters and NUL-terminated.
    int ReadHeaderLine(char* pLine, int nRoom, int nSeconds);
    // Up to nLength bytes: the held ones first, then received ones until the peer closes.
    int ReadBody(char* pDestination, int nLength, int nSeconds);

    char* m_pReadBuf = nullptr;
    int m_nReadBuf = 0;
};
