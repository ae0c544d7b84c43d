#pragma once
// Thin wrappers over the POSIX calls the socket layer makes. Each one returns what the call
// returns and, on failure, records the call's name and its errno for the calling thread.

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace velmo::sys {

struct Failure
{
    const char* call = nullptr;  // name of the POSIX call, null when none failed yet
    int error = 0;               // its errno (for getaddrinfo/getnameinfo: the EAI_ code)
};

// The last failure recorded on this thread.
Failure LastFailure();
void RecordFailure(const char* call, int error);

int Socket(int domain, int type, int protocol);
int Connect(int fd, const sockaddr* address, socklen_t length);
int Bind(int fd, const sockaddr* address, socklen_t length);
int Listen(int fd, int backlog);
int Accept(int fd, sockaddr* address, socklen_t* length, int flags);
ssize_t Send(int fd, const void* data, size_t length, int flags);
ssize_t Recv(int fd, void* data, size_t length, int flags);
int Close(int fd);
int Poll(pollfd* fds, nfds_t count, int timeoutMs);
int GetSockOpt(int fd, int level, int name, void* value, socklen_t* length);
int SetSockOpt(int fd, int level, int name, const void* value, socklen_t length);
int GetPeerName(int fd, sockaddr* address, socklen_t* length);
int GetSockName(int fd, sockaddr* address, socklen_t* length);
int FcntlGetFlags(int fd);
int FcntlSetFlags(int fd, int flags);
int DupAbove(int fd, int lowest);  // fcntl F_DUPFD_CLOEXEC
int GetAddrInfo(const char* node, const addrinfo* hints, addrinfo** result);
int GetNameInfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength, int flags);

}  // namespace velmo::sys
