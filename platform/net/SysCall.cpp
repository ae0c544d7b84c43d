/*
 * Wraps each POSIX socket, poll, fcntl and name-service call so that, when it fails, the call's
 * name and its error are stored in a per-thread Failure slot, which LastFailure reads back. Most
 * wrappers go through Checked, which records errno on a negative result and returns the result
 * untouched. The two name-service wrappers record their nonzero return code instead, or errno when
 * that code is EAI_SYSTEM. A success never clears the slot, so it keeps the newest failure on that
 * thread.
 */
#include "platform/net/SysCall.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velmo::sys {

namespace {

// There is one slot per thread, so a failure recorded on a worker thread is not visible to
// LastFailure on any other thread.
thread_local Failure t_failure;

// Records errno under `call` when `result` shows failure (negative); passes the result on.
template <class T>
T Checked(const char* call, T result)
{
    // Only negative results count. A zero or positive return, such as a byte count or a
    // descriptor, never touches the slot.
    if (result < 0)
        RecordFailure(call, errno);
    return result;
}

}  // namespace

Failure LastFailure()
{
    return t_failure;
}

void RecordFailure(const char* call, int error)
{
    // Only the pointer is stored, so the name must outlive the record. Every caller shown passes a
    // string literal.
    t_failure = {call, error};
}

int Socket(int domain, int type, int protocol)
{
    return Checked("socket", ::socket(domain, type, protocol));
}

int Connect(int fd, const sockaddr* address, socklen_t length)
{
    return Checked("connect", ::connect(fd, address, length));
}

int Bind(int fd, const sockaddr* address, socklen_t length)
{
    return Checked("bind", ::bind(fd, address, length));
}

int Listen(int fd, int backlog)
{
    return Checked("listen", ::listen(fd, backlog));
}

int Accept(int fd, sockaddr* address, socklen_t* length, int flags)
{
    return Checked("accept4", ::accept4(fd, address, length, flags));
}

ssize_t Send(int fd, const void* data, size_t length, int flags)
{
    return Checked("send", ::send(fd, data, length, flags));
}

ssize_t Recv(int fd, void* data, size_t length, int flags)
{
    return Checked("recv", ::recv(fd, data, length, flags));
}

int Close(int fd)
{
    return Checked("close", ::close(fd));
}

int Poll(pollfd* fds, nfds_t count, int timeoutMs)
{
    return Checked("poll", ::poll(fds, count, timeoutMs));
}

int GetSockOpt(int fd, int level, int name, void* value, socklen_t* length)
{
    return Checked("getsockopt", ::getsockopt(fd, level, name, value, length));
}

int SetSockOpt(int fd, int level, int name, const void* value, socklen_t length)
{
    return Checked("setsockopt", ::setsockopt(fd, level, name, value, length));
}

int GetPeerName(int fd, sockaddr* address, socklen_t* length)
{
    return Checked("getpeername", ::getpeername(fd, address, length));
}

int GetSockName(int fd, sockaddr* address, socklen_t* length)
{
    return Checked("getsockname", ::getsockname(fd, address, length));
}

int FcntlGetFlags(int fd)
{
    return Checked("fcntl(F_GETFL)", ::fcntl(fd, F_GETFL));
}

int FcntlSetFlags(int fd, int flags)
{
    return Checked("fcntl(F_SETFL)", ::fcntl(fd, F_SETFL, flags));
}

int DupAbove(int fd, int lowest)
{
    return Checked("fcntl(F_DUPFD_CLOEXEC)", ::fcntl(fd, F_DUPFD_CLOEXEC, lowest));
}

int GetAddrInfo(const char* node, const addrinfo* hints, addrinfo** result)
{
    // No service is asked for, so the results carry port 0. For EAI_SYSTEM the real cause is in
    // errno, and that is what gets stored.
    const int rc = ::getaddrinfo(node, nullptr, hints, result);
    if (rc != 0)
        RecordFailure("getaddrinfo", rc == EAI_SYSTEM ? errno : rc);
    return rc;
}

int GetNameInfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostLength, int flags)
{
    const int rc = ::getnameinfo(address, length, host, hostLength, nullptr, 0, flags);
    if (rc != 0)
        RecordFailure("getnameinfo", rc == EAI_SYSTEM ? errno : rc);
    return rc;
}

}  // namespace velmo::sys
