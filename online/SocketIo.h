#pragma once
// Shared steps of the two socket families (the client socket layer and the blocking socket
// classes): waiting for readiness, resolving a host, and reading lines and bodies out of a
// held-bytes buffer. Internal to online/.

#include "platform/core/WinTypes.h"
#include "platform/net/Winsock.h"

#include <algorithm>
#include <cstring>

namespace velmo::online {

// Waits until the socket can be read (or written); false on time-out. An error of select
// counts as ready, so that the call that follows reports it.
bool WaitSocketReady(ws::SOCKET s, bool forWriting, int nSeconds);

// The IPv4 address of a host and port; false when the name gives none.
bool ResolveIpv4(const char* pszHost, USHORT nPort, ws::SOCKADDR_IN& address);

// One line through its line feed out of `buffer` (held bytes at its start), receiving more
// with `receive(destination, room)` while none is held. `fail()` must throw; it is called when
// the peer closes or the full buffer holds no line feed. The line is cut to room - 1
// characters and NUL-terminated; the whole line leaves the buffer. Returns the count placed.
template <typename Receive, typename Fail>
int ReadBufferedLine(char* buffer, int& held, int capacity, char* line, int room, Receive receive, Fail fail)
{
    char* end = static_cast<char*>(std::memchr(buffer, '\n', static_cast<std::size_t>(held)));
    while (end == nullptr)
    {
        const int received = receive(buffer + held, capacity - held);
        if (received <= 0)
            fail();
        end = static_cast<char*>(std::memchr(buffer + held, '\n', static_cast<std::size_t>(received)));
        held += received;
    }
    const int lineLength = static_cast<int>(end - buffer) + 1;
    const int placed = lineLength >= room ? std::max(0, room - 1) : lineLength;
    if (room > 0)
    {
        std::memcpy(line, buffer, static_cast<std::size_t>(placed));
        line[placed] = '\0';
    }
    held -= lineLength;
    std::memmove(buffer, buffer + lineLength, static_cast<std::size_t>(held));
    return placed;
}

// Up to `length` bytes: the held ones first (they stay held), then received ones, at most
// `chunk` per call, until the peer closes. Returns the count placed.
template <typename Receive>
int ReadBufferedBody(const char* buffer, int held, char* destination, int length, int chunk, Receive receive)
{
    if (length <= 0)
        return 0;
    int placed = std::min(held, length);
    std::memcpy(destination, buffer, static_cast<std::size_t>(placed));
    while (placed < length)
    {
        const int received = receive(destination + placed, std::min(length - placed, chunk));
        if (received <= 0)
            break;
        placed += received;
    }
    return placed;
}

}  // namespace velmo::online
