#pragma once
// One blocking IPv4 stream socket whose sends and receives wait at most a given number of
// seconds. Every failure throws a CSocketException*. The destructor leaves the socket open:
// whoever created it calls Close.

#include "online/SocketException.h"
#include "platform/net/Winsock.h"
#include "platform/core/Object.h"

class CMySocket : public CObject
{
    DECLARE_DYNAMIC(CMySocket)

public:
    CMySocket() = default;
    ~CMySocket() override = default;
    CMySocket(const CMySocket&) = delete;
    CMySocket& operator=(const CMySocket&) = delete;

    void Create(int nType = SOCK_STREAM);
    void Connect(const ws::SOCKADDR_IN& address);
    // One send after the socket can take data; "Send timeout" after nSeconds.
    int Send(const char* pData, int nLength, int nSeconds);
    // Send until all nLength bytes went out; each send may wait nSeconds.
    int SendAll(const char* pData, int nLength, int nSeconds);
    // One receive after data arrived; 0 when the peer has closed; "Receive timeout" after nSeconds.
    int Receive(char* pDestination, int nRoom, int nSeconds);
    // Closes the socket; does nothing without one.
    void Close();

    static ws::SOCKADDR_IN GetHostByName(const char* pszHost, USHORT nPort);
    static const char* GetHostByAddr(const ws::SOCKADDR_IN& address);

    ws::SOCKET m_hSocket = 0;  // 0: no socket
};
