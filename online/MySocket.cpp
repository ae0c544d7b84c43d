#include "online/MySocket.h"

#include "online/SocketIo.h"

using velmo::online::WaitSocketReady;

IMPLEMENT_DYNAMIC(CMySocket, CObject)

void CMySocket::Create(int nType)
{
    const ws::SOCKET s = ws::socket(AF_INET, nType, 0);
    if (s == ws::INVALID_SOCKET)
        throw new CSocketException("Create");
    m_hSocket = s;
}

void CMySocket::Connect(const ws::SOCKADDR_IN& address)
{
    if (ws::connect(m_hSocket, reinterpret_cast<const ws::SOCKADDR*>(&address), sizeof address) == ws::SOCKET_ERROR)
        throw new CSocketException("Connect");
}

int CMySocket::Send(const char* pData, int nLength, int nSeconds)
{
    if (!WaitSocketReady(m_hSocket, true, nSeconds))
        throw new CSocketException(SOCKET_SEND_TIMEOUT);
    const int sent = ws::send(m_hSocket, pData, nLength, 0);
    if (sent == ws::SOCKET_ERROR)
        throw new CSocketException("Send");
    return sent;
}

int CMySocket::SendAll(const char* pData, int nLength, int nSeconds)
{
    int total = 0;
    while (total < nLength)
        total += Send(pData + total, nLength - total, nSeconds);
    return total;
}

int CMySocket::Receive(char* pDestination, int nRoom, int nSeconds)
{
    if (!WaitSocketReady(m_hSocket, false, nSeconds))
        throw new CSocketException(SOCKET_RECEIVE_TIMEOUT);
    const int received = ws::recv(m_hSocket, pDestination, nRoom, 0);
    if (received == ws::SOCKET_ERROR)
        throw new CSocketException("Receive");
    return received;
}

void CMySocket::Close()
{
    if (m_hSocket == 0)
        return;
    if (ws::closesocket(m_hSocket) == ws::SOCKET_ERROR)
        throw new CSocketException("Close");
    m_hSocket = 0;
}

ws::SOCKADDR_IN CMySocket::GetHostByName(const char* pszHost, USHORT nPort)
{
    ws::SOCKADDR_IN address{};
    if (!velmo::online::ResolveIpv4(pszHost, nPort, address))
        throw new CSocketException("GetHostByName");
    return address;
}

const char* CMySocket::GetHostByAddr(const ws::SOCKADDR_IN& address)
{
    const ws::HOSTENT* host = ws::gethostbyaddr(reinterpret_cast<const char*>(&address.sin_addr), 4, AF_INET);
    if (host == nullptr)
        throw new CSocketException("GetHostByAddr");
    return host->h_name;
}
