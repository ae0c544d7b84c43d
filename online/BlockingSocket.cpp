#include "online/BlockingSocket.h"

#include "online/SocketException.h"
#include "online/SocketIo.h"

#include <algorithm>
#include <cstring>

namespace {

[[noreturn]] void Fail(const char* operation)
{
    throw new CBlockingSocketException(operation);
}

ws::SOCKADDR* AsAddress(ws::SOCKADDR_IN& address)
{
    return reinterpret_cast<ws::SOCKADDR*>(&address);
}

}  // namespace

IMPLEMENT_DYNAMIC(CBlockingSocketException, CException)
IMPLEMENT_DYNAMIC(CBlockingSocket, CObject)
IMPLEMENT_DYNAMIC(CHttpBlockingSocket, CBlockingSocket)

CBlockingSocketException::CBlockingSocketException(const char* pszOperation)
    : m_nError(ws::WSAGetLastError()), m_strOperation(pszOperation)
{}

BOOL CBlockingSocketException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT*)
{
    FormatSocketErrorMessage(m_strOperation, m_nError, lpszError, nMaxError);
    return TRUE;
}

void CBlockingSocket::Create(int nType)
{
    m_hSocket = ws::socket(AF_INET, nType, 0);
    if (m_hSocket == ws::INVALID_SOCKET)
        Fail("Create");
}

void CBlockingSocket::Bind(const ws::SOCKADDR_IN& address)
{
    if (ws::bind(m_hSocket, reinterpret_cast<const ws::SOCKADDR*>(&address), sizeof address) == ws::SOCKET_ERROR)
        Fail("Bind");
}

void CBlockingSocket::Listen()
{
    if (ws::listen(m_hSocket, 5) == ws::SOCKET_ERROR)
        Fail("Listen");
}

BOOL CBlockingSocket::Accept(CBlockingSocket& connection, ws::SOCKADDR_IN& address)
{
    int length = sizeof address;
    connection.m_hSocket = ws::accept(m_hSocket, AsAddress(address), &length);
    if (connection.m_hSocket == ws::INVALID_SOCKET)
    {
        if (ws::WSAGetLastError() == ws::WSAEINTR)
            return FALSE;
        Fail("Accept");
    }
    return TRUE;
}

void CBlockingSocket::Close()
{
    if (m_hSocket == 0)
        return;
    if (ws::closesocket(m_hSocket) == ws::SOCKET_ERROR)
        Fail("Close");
    m_hSocket = 0;
}

void CBlockingSocket::CloseSilently()
{
    if (m_hSocket == 0)
        return;
    if (m_hSocket != ws::INVALID_SOCKET)
        ws::closesocket(m_hSocket);
    m_hSocket = 0;
}

void CBlockingSocket::Connect(const ws::SOCKADDR_IN& address)
{
    if (ws::connect(m_hSocket, reinterpret_cast<const ws::SOCKADDR*>(&address), sizeof address) == ws::SOCKET_ERROR)
        Fail("Connect");
}

int CBlockingSocket::Send(const char* pData, int nLength, int nSeconds)
{
    if (!velmo::online::WaitSocketReady(m_hSocket, true, nSeconds))
        Fail("Send timeout");
    const int sent = ws::send(m_hSocket, pData, nLength, 0);
    if (sent == ws::SOCKET_ERROR)
        Fail("Send");
    return sent;
}

int CBlockingSocket::SendAll(const char* pData, int nLength, int nSeconds)
{
    int total = 0;
    do
        total += Send(pData + total, nLength - total, nSeconds);
    while (total < nLength);
    return total;
}

int CBlockingSocket::Receive(char* pDestination, int nRoom, int nSeconds)
{
    if (!velmo::online::WaitSocketReady(m_hSocket, false, nSeconds))
        Fail("Receive timeout");
    const int received = ws::recv(m_hSocket, pDestination, nRoom, 0);
    if (received == ws::SOCKET_ERROR)
        Fail("Receive");
    return received;
}

void CBlockingSocket::GetPeerName(ws::SOCKADDR_IN& address)
{
    int length = sizeof address;
    if (ws::getpeername(m_hSocket, AsAddress(address), &length) == ws::SOCKET_ERROR)
        Fail("GetPeerName");
}

void CBlockingSocket::GetSockName(ws::SOCKADDR_IN& address)
{
    int length = sizeof address;
    if (ws::getsockname(m_hSocket, AsAddress(address), &length) == ws::SOCKET_ERROR)
        Fail("GetSockName");
}

ws::SOCKADDR_IN CBlockingSocket::GetHostByName(const char* pszHost, USHORT nPort)
{
    ws::SOCKADDR_IN address{};
    if (!velmo::online::ResolveIpv4(pszHost, nPort, address))
        Fail("GetHostByName");
    return address;
}

const char* CBlockingSocket::GetHostByAddr(const ws::SOCKADDR_IN& address)
{
    const ws::HOSTENT* host = ws::gethostbyaddr(reinterpret_cast<const char*>(&address.sin_addr), 4, AF_INET);
    if (host == nullptr)
        Fail("GetHostByAddr");
    return host->h_name;
}

CHttpBlockingSocket::CHttpBlockingSocket() : m_pReadBuf(new char[kBufferSize]) {}

CHttpBlockingSocket::~CHttpBlockingSocket()
{
    delete[] m_pReadBuf;
}

int CHttpBlockingSocket::ReadHeaderLine(char* pLine, int nRoom, int nSeconds)
{
    return velmo::online::ReadBufferedLine(
        m_pReadBuf, m_nReadBuf, kBufferSize, pLine, nRoom,
        [&](char* destination, int room) { return Receive(destination, room, nSeconds); },
        [] { Fail("ReadHeaderLine"); });
}

int CHttpBlockingSocket::ReadBody(char* pDestination, int nLength, int nSeconds)
{
    return velmo::online::ReadBufferedBody(
        m_pReadBuf, m_nReadBuf, pDestination, nLength, kBufferSize,
        [&](char* destination, int room) { return Receive(destination, room, nSeconds); });
}
