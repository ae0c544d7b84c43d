#include "online/MySocket.h"

#include <cstring>

namespace {

// Waits until the socket is ready for reading or writing; false on time-out. An error of
// select itself counts as ready, so the following call reports it.
bool WaitReady(ws::SOCKET s, bool forWriting, int nSeconds)
{
    ws::fd_set set;
    ws::FdZero(&set);
    ws::FdSet(s, &set);
    const timeval wait{nSeconds < 0 ? 0 : nSeconds, 0};
    const int ready = ws::select(0, forWriting ? nullptr : &set, forWriting ? &set : nullptr, nullptr, &wait);
    return ready != 0;
}

} // namespace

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
    if (!WaitReady(m_hSocket, true, nSeconds))
        throw new CSocketException("Send timeout");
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
    if (!WaitReady(m_hSocket, false, nSeconds))
        throw new CSocketException("Receive timeout");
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
    const ws::HOSTENT* host = ws::gethostbyname(pszHost);
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_length != 4 || host->h_addr_list == nullptr ||
        host->h_addr_list[0] == nullptr)
        throw new CSocketException("GetHostByName");
    ws::SOCKADDR_IN address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    std::memcpy(&address.sin_addr, host->h_addr_list[0], 4);
    return address;
}

const char* CMySocket::GetHostByAddr(const ws::SOCKADDR_IN& address)
{
    const ws::HOSTENT* host =
        ws::gethostbyaddr(reinterpret_cast<const char*>(&address.sin_addr), 4, AF_INET);
    if (host == nullptr)
        throw new CSocketException("GetHostByAddr");
    return host->h_name;
}
