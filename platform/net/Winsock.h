#pragma once
// Windows Sockets shaped calls over POSIX sockets (IPv4 TCP, blocking).
//
// Everything lives in namespace `ws`, because most names (socket, connect, send, ...) are also
// POSIX's. The online code calls them qualified:
//
//     SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
//     if (ws::connect(s, (SOCKADDR*)&address, sizeof address) == SOCKET_ERROR)
//         error = ws::WSAGetLastError();            // 10061 refused, 10060 timed out, ...
//     ws::fd_set set; ws::FdZero(&set); ws::FdSet(s, &set);
//     timeval wait{seconds, 0};
//     ws::select(0, &set, nullptr, nullptr, &wait);
//     ws::closesocket(s);
//
// The names that are Winsock's alone (SOCKET, INVALID_SOCKET, SOCKET_ERROR, SOCKADDR, SOCKADDR_IN,
// HOSTENT, WSADATA, the WSAE... numbers, closesocket, WSAGetLastError, WSAStartup, WSACleanup)
// may be brought in with `using namespace ws;` as long as the code then qualifies the calls that
// POSIX shares (ws::socket, ws::connect, ws::send, ws::recv, ws::select, ws::bind, ws::listen,
// ws::accept, ws::getpeername, ws::getsockname, ws::setsockopt, ws::gethostbyname,
// ws::gethostbyaddr, ws::inet_addr). Byte order: the POSIX htons/ntohs/htonl serve as they are.
// Socket sets use ws::fd_set with ws::FdZero/FdSet/FdIsSet/FdClr, since FD_SET and friends are
// POSIX macros.
//
// Differences from POSIX that the online code relies on:
// - send never raises SIGPIPE (MSG_NOSIGNAL); a closed peer answers WSAECONNRESET.
// - connect waits at most ConnectTimeoutSeconds (default 10), then fails with WSAETIMEDOUT.
// - gethostbyname and gethostbyaddr wait at most LookupTimeoutSeconds (default 10); their host
//   entry belongs to the calling thread and lives until its next call there.
// - select takes any number of sockets (no FD_SETSIZE limit on the descriptor's value).
// - A handle is never 0, so 0 can mean "no socket".
// - Every call sets the thread's last error: 0 on success, a Winsock number on failure.

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstdint>

namespace ws {

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

using SOCKADDR = ::sockaddr;
using SOCKADDR_IN = ::sockaddr_in;  // 16 bytes: family, port, address, sin_zero
using HOSTENT = ::hostent;
using LPHOSTENT = ::hostent*;

inline constexpr std::uint32_t INADDR_NONE_WS = 0xFFFFFFFFu;

// Winsock error numbers.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEPFNOSUPPORT = 10046;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTDOWN = 10064;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSASYSNOTREADY = 10091;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;

struct WSADATA
{
    unsigned short wVersion = 0;
    unsigned short wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
    unsigned short iMaxSockets = 0;
    unsigned short iMaxUdpDg = 0;
    char* lpVendorInfo = nullptr;
};

// Winsock's socket set: a count and the sockets themselves.
inline constexpr unsigned FD_SETSIZE_WS = 64;
struct fd_set
{
    unsigned fd_count = 0;
    SOCKET fd_array[FD_SETSIZE_WS] = {};
};
void FdZero(fd_set* set);
void FdSet(SOCKET s, fd_set* set);  // ignored when present or the set is full
void FdClr(SOCKET s, fd_set* set);
bool FdIsSet(SOCKET s, const fd_set* set);

// Start-up and shut-down: nothing to do on POSIX; kept so the program's calls stay as they are.
// `version` is MAKEWORD(2, 2). Returns 0, or WSAEFAULT for a null `data`.
int WSAStartup(unsigned short version, WSADATA* data);
int WSACleanup();

int WSAGetLastError();
void WSASetLastError(int error);

SOCKET socket(int family, int type, int protocol);
int connect(SOCKET s, const SOCKADDR* address, int length);
int bind(SOCKET s, const SOCKADDR* address, int length);
int listen(SOCKET s, int backlog);
// On a signal the call fails with WSAEINTR and returns INVALID_SOCKET.
SOCKET accept(SOCKET s, SOCKADDR* address, int* length);
// Waits for the sockets of the three sets; the timeout is rounded up to whole milliseconds, null
// waits for ever. Leaves in each set the sockets that are ready and returns their count, 0 on
// time-out, SOCKET_ERROR on failure. `ignored` is Winsock's unused first argument.
int select(int ignored, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout);
int send(SOCKET s, const char* data, int length, int flags);
int recv(SOCKET s, char* data, int length, int flags);
int closesocket(SOCKET s);
int getpeername(SOCKET s, SOCKADDR* address, int* length);
int getsockname(SOCKET s, SOCKADDR* address, int* length);
int setsockopt(SOCKET s, int level, int name, const char* value, int length);

// Name look-up (IPv4 only). A dotted address is taken as it stands without a look-up.
HOSTENT* gethostbyname(const char* name);
HOSTENT* gethostbyaddr(const char* address, int length, int family);
// The dotted address in network byte order; INADDR_NONE_WS when it is not one.
std::uint32_t inet_addr(const char* text);

// The time-outs, in whole seconds, of connect and of name look-up; 0 or less waits for ever.
void SetConnectTimeoutSeconds(int seconds);
int ConnectTimeoutSeconds();
void SetLookupTimeoutSeconds(int seconds);
int LookupTimeoutSeconds();

// The Winsock number of an errno value (WSAEINVAL for one without a closer match).
int ErrorFromErrno(int error);

}  // namespace ws
