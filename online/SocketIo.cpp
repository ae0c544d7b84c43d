#include "online/SocketIo.h"

namespace velmo::online {

bool WaitSocketReady(ws::SOCKET s, bool forWriting, int nSeconds)
{
    ws::fd_set set;
    ws::FdZero(&set);
    ws::FdSet(s, &set);
    const timeval wait{nSeconds < 0 ? 0 : nSeconds, 0};
    return ws::select(0, forWriting ? nullptr : &set, forWriting ? &set : nullptr, nullptr, &wait) != 0;
}

bool ResolveIpv4(const char* pszHost, USHORT nPort, ws::SOCKADDR_IN& address)
{
    const ws::HOSTENT* host = ws::gethostbyname(pszHost);
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_length != 4 || host->h_addr_list == nullptr ||
        host->h_addr_list[0] == nullptr)
        return false;
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    std::memcpy(&address.sin_addr, host->h_addr_list[0], 4);
    return true;
}

}  // namespace velmo::online
