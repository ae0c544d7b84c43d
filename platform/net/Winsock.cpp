/*
 * Implements Windows Sockets style calls on top of the velmo::sys wrappers, translating errno and
 * resolver codes into Winsock numbers. The socket and look-up calls end through Fail, which stores
 * a Winsock code as the thread's last error and returns SOCKET_ERROR, or through Succeed, which
 * clears it to 0 and passes the value on; WSAGetLastError reads that value back. connect is
 * bounded by polling a non-blocking socket, and the host look-ups by running the resolver on a
 * detached thread through RunWithin; both read process-wide atomic time-outs. Look-up results fill
 * one thread-local HostEntry, so each stays valid only until the next look-up on the same thread.
 */
#include "platform/net/Winsock.h"

#include "platform/net/SysCall.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace ws {

namespace {

using Clock = std::chrono::steady_clock;

// Kept per thread, so each thread sees only the outcome of its own last call.
thread_local int t_lastError = 0;
// These are atomic because any thread may change a time-out while others read it. Each call reads
// the value once, when it starts.
std::atomic<int> g_connectTimeoutSeconds{10};
std::atomic<int> g_lookupTimeoutSeconds{10};

// Returns SOCKET_ERROR. It equals INVALID_SOCKET, so callers that return a SOCKET can pass it on
// as it is.
int Fail(int error)
{
    t_lastError = error;
    return SOCKET_ERROR;
}

int FailErrno()
{
    // errno must still hold the failing call's value here; any errno-changing step in between
    // would misreport the error.
    return Fail(ErrorFromErrno(errno));
}

template <class T>
T Succeed(T value)
{
    // Clearing to 0 on success lets a caller read WSAGetLastError after any call, not only after a
    // failure.
    t_lastError = 0;
    return value;
}

// Moves a new descriptor off 0, so that 0 can stand for "no socket".
int AvoidZero(int fd)
{
    if (fd != 0)
        return fd;
    // Picks the lowest free descriptor at 1 or above. The copy keeps close-on-exec, as socket and
    // accept request it.
    const int moved = velmo::sys::DupAbove(fd, 1);
    // errno is saved because Close could overwrite it. A failed dup then returns -1 with the dup's
    // error for FailErrno, and the original descriptor is already closed.
    const int saved = errno;
    velmo::sys::Close(fd);
    errno = saved;
    return moved;
}

// Milliseconds left until `deadline`, for poll (never negative).
int MsLeft(Clock::time_point deadline)
{
    // With 1500 ms to go this yields 1500. Once the deadline has passed it yields 0, so poll only
    // checks and returns.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, INT_MAX));
}

// poll that resumes after signals until its time is spent; -1 in `timeoutMs` waits for ever.
int PollFor(pollfd* fds, nfds_t count, int timeoutMs)
{
    // The deadline is fixed before the first poll, so a retry after EINTR waits only for the time
    // left, not the full time again. A negative timeout leaves the deadline unused.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;)
    {
        const int n = velmo::sys::Poll(fds, count, timeoutMs < 0 ? -1 : MsLeft(deadline));
        // A time-out (0), readiness, or any error other than EINTR returns at once, with errno
        // still holding poll's error.
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Runs `work` on a thread of its own and waits for it at most `seconds` (for ever when 0 or less).
// Nothing when the time ran out or no thread could start; the late result is then dropped.
template <class T>
std::optional<T> RunWithin(int seconds, std::function<T()> work)
{
    // Both sides hold this through a shared_ptr. A worker that finishes after the caller gave up
    // still writes into live memory, and it frees that memory as the last owner.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> result;
    };
    auto shared = std::make_shared<Shared>();
    try
    {
        // std::thread throws std::system_error when no thread can start, which is caught below.
        // Once detached, nobody joins the thread, so a stuck resolver never holds the caller past
        // its wait.
        std::thread([shared, work = std::move(work)] {
            T result = work();
            std::lock_guard lock(shared->mutex);
            shared->result.emplace(std::move(result));
            shared->done.notify_all();
        }).detach();
    }
    catch (const std::system_error&)
    {
        return std::nullopt;
    }
    // The predicate covers spurious wake-ups, and also a worker that finished before the wait
    // began.
    std::unique_lock lock(shared->mutex);
    const auto ready = [&] { return shared->result.has_value(); };
    if (seconds > 0)
        shared->done.wait_for(lock, std::chrono::seconds(seconds), ready);
    else
        shared->done.wait(lock, ready);
    return std::move(shared->result);
}

int ErrorFromLookup(int rc)
{
    // Maps getaddrinfo and getnameinfo codes. Any code not listed, EAI_SYSTEM included, becomes
    // WSANO_RECOVERY.
    switch (rc)
    {
    case EAI_NONAME: return WSAHOST_NOT_FOUND;
    case EAI_AGAIN: return WSATRY_AGAIN;
    case EAI_NODATA:
    case EAI_ADDRFAMILY: return WSANO_DATA;
    case EAI_MEMORY: return WSAENOBUFS;
    default: return WSANO_RECOVERY;
    }
}

// The host entry handed out by the look-ups: one per thread, as Winsock keeps it.
struct HostEntry
{
    // At most 16 addresses are kept. For example, 20 found gives 16 list entries followed by a
    // null.
    static constexpr int kMaxAddresses = 16;
    hostent entry{};
    std::string name;
    in_addr addresses[kMaxAddresses]{};
    // The extra slot keeps the list null-terminated even when all 16 addresses are used.
    char* addressList[kMaxAddresses + 1]{};
    // Holds a single null entry, so the alias list is always empty.
    char* aliases[1]{};

    hostent* Fill(const std::string& officialName, const std::vector<in_addr>& found)
    {
        name = officialName;
        const std::size_t n = std::min<std::size_t>(found.size(), kMaxAddresses);
        // All 17 slots are cleared, because an earlier Fill on this thread may have set more
        // entries than this one does.
        for (std::size_t i = 0; i <= kMaxAddresses; ++i)
            addressList[i] = nullptr;
        for (std::size_t i = 0; i < n; ++i)
        {
            addresses[i] = found[i];
            addressList[i] = reinterpret_cast<char*>(&addresses[i]);
        }
        // h_name points into `name`, so it stays valid only until the next Fill on this thread.
        entry.h_name = name.data();
        entry.h_aliases = aliases;
        entry.h_addrtype = AF_INET;
        entry.h_length = 4;
        entry.h_addr_list = addressList;
        return &entry;
    }
};

// Look-ups on different threads never overwrite each other's entry. A caller must copy what it
// needs before its next look-up.
thread_local HostEntry t_host;

// getpeername and getsockname with Winsock's int length.
int QueryAddress(int (*query)(int, sockaddr*, socklen_t*), SOCKET s, SOCKADDR* address, int* length)
{
    // A null or negative length is rejected before the query, since it cannot become a socklen_t.
    if (!length || *length < 0)
        return Fail(WSAEFAULT);
    socklen_t size = socklen_t(*length);
    if (query(s, address, &size) < 0)
        return FailErrno();
    *length = int(size);
    return Succeed(0);
}

// Lets the address list live in a unique_ptr, so freeaddrinfo runs wherever the Lookup ends up,
// including inside a timed-out worker's Shared.
struct AddrInfoDeleter
{
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

struct Lookup
{
    // getaddrinfo's return code. list is non-null only when this is 0.
    int rc = 0;
    std::unique_ptr<addrinfo, AddrInfoDeleter> list;
};

}  // namespace

int ErrorFromErrno(int error)
{
    // EBADF becomes WSAENOTSOCK, and EPIPE becomes WSAECONNRESET, which is how a closed peer
    // reaches send's caller. Any value without a case gives WSAEINVAL.
    switch (error)
    {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF:
    case ENOTSOCK: return WSAENOTSOCK;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EPFNOSUPPORT: return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
    }
}

void FdZero(fd_set* set)
{
    set->fd_count = 0;
}

void FdSet(SOCKET s, fd_set* set)
{
    // A socket already present is not added twice, and one beyond 64 entries is dropped without
    // notice.
    if (!FdIsSet(s, set) && set->fd_count < FD_SETSIZE_WS)
        set->fd_array[set->fd_count++] = s;
}

void FdClr(SOCKET s, fd_set* set)
{
    // The min stops a count above 64 from reading past fd_array. std::remove drops every copy of s
    // and keeps the other sockets in order.
    const unsigned n = std::min(set->fd_count, FD_SETSIZE_WS);
    SOCKET* end = std::remove(set->fd_array, set->fd_array + n, s);
    set->fd_count = unsigned(end - set->fd_array);
}

bool FdIsSet(SOCKET s, const fd_set* set)
{
    const unsigned n = std::min(set->fd_count, FD_SETSIZE_WS);
    return std::find(set->fd_array, set->fd_array + n, s) != set->fd_array + n;
}

int WSAStartup(unsigned short version, WSADATA* data)
{
    // The error comes back as the return value; the thread's last error is left untouched.
    if (!data)
        return WSAEFAULT;
    *data = WSADATA{};
    data->wVersion = version;
    // Reports 2.2 as the highest version and echoes the requested version back without checking
    // it.
    data->wHighVersion = 0x0202;
    std::strcpy(data->szDescription, "POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
    return 0;
}

int WSACleanup()
{
    return 0;
}

int WSAGetLastError()
{
    return t_lastError;
}

void WSASetLastError(int error)
{
    t_lastError = error;
}

SOCKET socket(int family, int type, int protocol)
{
    // SOCK_CLOEXEC keeps the socket out of programs started through exec.
    const int fd = AvoidZero(velmo::sys::Socket(family, type | SOCK_CLOEXEC, protocol));
    return fd < 0 ? FailErrno() : Succeed(fd);
}

int connect(SOCKET s, const SOCKADDR* address, int length)
{
    // A negative length fails with WSAEFAULT before any system call.
    if (length < 0)
        return Fail(WSAEFAULT);
    const int timeout = g_connectTimeoutSeconds.load();
    // With no time-out set, connect blocks for as long as the system allows.
    if (timeout <= 0)
        return velmo::sys::Connect(s, address, socklen_t(length)) < 0 ? FailErrno() : Succeed(0);

    // Connect without blocking, then wait for the outcome at most the time-out.
    const int flags = velmo::sys::FcntlGetFlags(s);
    // The original flags are kept so the socket's mode can be restored afterwards.
    if (flags < 0 || velmo::sys::FcntlSetFlags(s, flags | O_NONBLOCK) < 0)
        return FailErrno();
    int error = 0;
    if (velmo::sys::Connect(s, address, socklen_t(length)) < 0)
    {
        error = errno;
        if (error == EINPROGRESS)
        {
            pollfd p{s, POLLOUT, 0};
            // Writability marks the end of the attempt, whether it succeeded or failed. A 10 s
            // time-out polls for up to 10000 ms.
            const int n = PollFor(&p, 1, timeout * 1000);
            // SO_ERROR then gives 0 if the connection was made, or the errno it failed with, such
            // as ECONNREFUSED.
            socklen_t size = sizeof error;
            if (n < 0)
                error = errno;
            else if (n == 0)
                error = ETIMEDOUT;
            else if (velmo::sys::GetSockOpt(s, SOL_SOCKET, SO_ERROR, &error, &size) < 0)
                error = errno;
            // A time-out or an SO_ERROR result passes through no failing wrapper, so it is
            // recorded here by hand.
            if (error != 0)
                velmo::sys::RecordFailure("connect", error);
        }
    }
    // Runs on every path after the flag change, so the socket is back in its original mode
    // whatever the outcome. An immediate success leaves error at 0, and any other connect error
    // keeps its errno.
    velmo::sys::FcntlSetFlags(s, flags);
    // For example, ECONNREFUSED becomes WSAECONNREFUSED, and the poll time-out becomes
    // WSAETIMEDOUT.
    return error ? Fail(ErrorFromErrno(error)) : Succeed(0);
}

int bind(SOCKET s, const SOCKADDR* address, int length)
{
    if (length < 0)
        return Fail(WSAEFAULT);
    return velmo::sys::Bind(s, address, socklen_t(length)) < 0 ? FailErrno() : Succeed(0);
}

int listen(SOCKET s, int backlog)
{
    return velmo::sys::Listen(s, backlog) < 0 ? FailErrno() : Succeed(0);
}

SOCKET accept(SOCKET s, SOCKADDR* address, int* length)
{
    // A negative length is clamped to 0. A null length asks accept4 for no address.
    socklen_t size = length ? socklen_t(std::max(*length, 0)) : 0;
    const int fd = AvoidZero(velmo::sys::Accept(s, address, length ? &size : nullptr, SOCK_CLOEXEC));
    if (fd < 0)
        return FailErrno();
    // The length is updated only on success, to the size the kernel reports.
    if (length)
        *length = int(size);
    return Succeed(fd);
}

int select(int, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout)
{
    // Pairs each Winsock set with the events to ask poll for and the events that count as ready.
    // Hang-up and error count for both read and write, so a waiter wakes up and learns of the
    // failure from recv or send.
    struct Watch
    {
        fd_set* set;
        short events;  // what to ask poll for
        short ready;   // what counts as ready for this set
    };
    const Watch watches[] = {
        {readSet, POLLIN, POLLIN | POLLHUP | POLLERR},
        {writeSet, POLLOUT, POLLOUT | POLLHUP | POLLERR},
        {exceptSet, POLLPRI, POLLPRI},
    };
    std::vector<pollfd> polls;
    // Builds one pollfd per listed entry, in read, write, except order. The later loop walks polls
    // in that same order with k, so the two loops must stay matched.
    for (const Watch& w : watches)
        for (unsigned i = 0; w.set && i < std::min(w.set->fd_count, FD_SETSIZE_WS); ++i)
            polls.push_back({w.set->fd_array[i], w.events, 0});
    // If every set is null or empty, there is nothing to wait on and the call fails with
    // WSAEINVAL.
    if (polls.empty())
        return Fail(WSAEINVAL);
    int timeoutMs = -1;
    if (timeout)
    {
        if (timeout->tv_sec < 0 || timeout->tv_usec < 0)
            return Fail(WSAEINVAL);
        // Microseconds round up: tv_sec 1 and tv_usec 1500 give 1000 + 2 = 1002 ms. The result is
        // capped at INT_MAX.
        const long long ms = (long long)timeout->tv_sec * 1000 + (timeout->tv_usec + 999) / 1000;
        timeoutMs = int(std::min<long long>(ms, INT_MAX));
    }
    if (PollFor(polls.data(), polls.size(), timeoutMs) < 0)
        return FailErrno();
    // One invalid descriptor fails the whole call and leaves the caller's sets unchanged.
    for (const pollfd& p : polls)
        if (p.revents & POLLNVAL)
            return Fail(WSAENOTSOCK);

    int count = 0;
    std::size_t k = 0;
    for (const Watch& w : watches)
    {
        if (!w.set)
            continue;
        // Each set is rebuilt through FdSet, so a socket listed twice in one set is kept and
        // counted once. A socket ready in two sets counts once per set.
        fd_set ready;
        for (unsigned i = 0; i < std::min(w.set->fd_count, FD_SETSIZE_WS); ++i, ++k)
            if (polls[k].revents & w.ready)
                FdSet(polls[k].fd, &ready);
        count += int(ready.fd_count);
        *w.set = ready;
    }
    // After a time-out no revents are set, so this returns 0.
    return Succeed(count);
}

int send(SOCKET s, const char* data, int length, int flags)
{
    if (length < 0)
        return Fail(WSAEFAULT);
    for (;;)
    {
        // With MSG_NOSIGNAL, writing to a closed peer gives EPIPE instead of SIGPIPE. The count
        // returned may be less than length, and the caller must send the rest.
        const ssize_t n = velmo::sys::Send(s, data, std::size_t(length), flags | MSG_NOSIGNAL);
        if (n >= 0)
            return Succeed(int(n));
        // Only EINTR retries. EAGAIN on a non-blocking socket becomes WSAEWOULDBLOCK.
        if (errno != EINTR)
            return FailErrno();
    }
}

int recv(SOCKET s, char* data, int length, int flags)
{
    if (length < 0)
        return Fail(WSAEFAULT);
    for (;;)
    {
        const ssize_t n = velmo::sys::Recv(s, data, std::size_t(length), flags);
        // A result of 0 reports that the peer shut down its side in order.
        if (n >= 0)
            return Succeed(int(n));
        if (errno != EINTR)
            return FailErrno();
    }
}

// Errors other than EINTR map through ErrorFromErrno; for example, EBADF gives WSAENOTSOCK.
int closesocket(SOCKET s)
{
    // After EINTR Linux has closed the descriptor already: trying again could close another one.
    if (velmo::sys::Close(s) < 0 && errno != EINTR)
        return FailErrno();
    return Succeed(0);
}

int getpeername(SOCKET s, SOCKADDR* address, int* length)
{
    return QueryAddress(velmo::sys::GetPeerName, s, address, length);
}

int getsockname(SOCKET s, SOCKADDR* address, int* length)
{
    return QueryAddress(velmo::sys::GetSockName, s, address, length);
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length)
{
    if (length < 0)
        return Fail(WSAEFAULT);
    // The option value and its length pass through unchanged, so levels, names and value layouts
    // are POSIX's.
    return velmo::sys::SetSockOpt(s, level, name, value, socklen_t(length)) < 0 ? FailErrno() : Succeed(0);
}

HOSTENT* gethostbyname(const char* name)
{
    // Failures here are signalled by a null entry, with the reason in the thread's last error.
    if (!name)
    {
        Fail(WSAEFAULT);
        return nullptr;
    }
    in_addr numeric{};
    // A dotted address becomes its own official name, and no resolver thread is started.
    if (::inet_pton(AF_INET, name, &numeric) == 1)
        return Succeed(t_host.Fill(name, {numeric}));

    // Copied so the worker owns its text: after a time-out the worker outlives this call and the
    // caller's string.
    const std::string host = name;
    std::optional<Lookup> done = RunWithin<Lookup>(g_lookupTimeoutSeconds.load(), [host] {
        addrinfo hints{};
        // AF_INET with SOCK_STREAM yields one IPv4 entry per address rather than one per socket
        // type. AI_CANONNAME puts the official name in the first entry.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_CANONNAME;
        addrinfo* list = nullptr;
        Lookup result;
        result.rc = velmo::sys::GetAddrInfo(host.c_str(), &hints, &list);
        // On failure the pointer is not handed to the deleter, so freeaddrinfo runs only on a list
        // that getaddrinfo returned.
        result.list.reset(result.rc == 0 ? list : nullptr);
        return result;
    });
    if (!done)
    {
        velmo::sys::RecordFailure("getaddrinfo", ETIMEDOUT);
        Fail(WSAETIMEDOUT);
        return nullptr;
    }
    if (done->rc != 0)
    {
        // GetAddrInfo recorded its failure on the worker's thread, and failure records are per
        // thread, so it is recorded again on the caller's thread.
        velmo::sys::RecordFailure("getaddrinfo", done->rc);
        Fail(ErrorFromLookup(done->rc));
        return nullptr;
    }
    std::vector<in_addr> found;
    std::string official = host;
    for (const addrinfo* a = done->list.get(); a; a = a->ai_next)
    {
        // Only the first entry carries the canonical name. Without one, the name as given is used.
        if (a->ai_canonname && a == done->list.get())
            official = a->ai_canonname;
        // Entries of another family, or too short for a sockaddr_in, are skipped.
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in))
            found.push_back(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
    }
    if (found.empty())
    {
        Fail(WSANO_DATA);
        return nullptr;
    }
    return Succeed(t_host.Fill(official, found));
}

HOSTENT* gethostbyaddr(const char* address, int length, int family)
{
    // Only a 4-byte AF_INET address is served. A non-null address of any other length or family
    // gives WSAEAFNOSUPPORT.
    if (!address || length != 4 || family != AF_INET)
    {
        Fail(address ? WSAEAFNOSUPPORT : WSAEFAULT);
        return nullptr;
    }
    sockaddr_in where{};
    where.sin_family = AF_INET;
    std::memcpy(&where.sin_addr, address, 4);
    struct Name
    {
        int rc = 0;
        std::string text;
    };
    std::optional<Name> done = RunWithin<Name>(g_lookupTimeoutSeconds.load(), [where] {
        char host[NI_MAXHOST] = {};
        Name result;
        // NI_NAMEREQD makes getnameinfo fail when no name exists, rather than return the address
        // as text.
        result.rc = velmo::sys::GetNameInfo(reinterpret_cast<const sockaddr*>(&where), sizeof where, host, sizeof host,
                                            NI_NAMEREQD);
        result.text = host;
        return result;
    });
    if (!done || done->rc != 0)
    {
        // As in gethostbyname, the failure is recorded on the caller's thread, with ETIMEDOUT when
        // the worker did not finish in time.
        velmo::sys::RecordFailure("getnameinfo", done ? done->rc : ETIMEDOUT);
        Fail(done ? ErrorFromLookup(done->rc) : WSAETIMEDOUT);
        return nullptr;
    }
    // The entry lists only the queried address, under the name found.
    return Succeed(t_host.Fill(done->text, {where.sin_addr}));
}

std::uint32_t inet_addr(const char* text)
{
    in_addr parsed{};
    // inet_pton accepts only the full dotted-decimal form. A null text, or anything else, gives
    // INADDR_NONE_WS.
    if (!text || ::inet_pton(AF_INET, text, &parsed) != 1)
        return INADDR_NONE_WS;
    return parsed.s_addr;
}

void SetConnectTimeoutSeconds(int seconds)
{
    // Applies to calls that start after this. A connect already waiting keeps the time-out it
    // read.
    g_connectTimeoutSeconds.store(seconds);
}

int ConnectTimeoutSeconds()
{
    return g_connectTimeoutSeconds.load();
}

void SetLookupTimeoutSeconds(int seconds)
{
    g_lookupTimeoutSeconds.store(seconds);
}

int LookupTimeoutSeconds()
{
    return g_lookupTimeoutSeconds.load();
}

}  // namespace ws
