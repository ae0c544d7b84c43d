// The Winsock-shaped calls against servers this test starts on 127.0.0.1.

#include "platform/net/SysCall.h"
#include "platform/net/Winsock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <chrono>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace ws;

SOCKADDR_IN Loopback(unsigned short port)
{
    SOCKADDR_IN a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
    return a;
}

SOCKADDR* As(SOCKADDR_IN* a)
{
    return reinterpret_cast<SOCKADDR*>(a);
}

unsigned short PortOf(SOCKET s)
{
    SOCKADDR_IN a{};
    int size = sizeof a;
    EXPECT_EQ(ws::getsockname(s, As(&a), &size), 0);
    return ntohs(a.sin_port);
}

// A listening socket on a free loopback port, closed with the test.
struct Listener
{
    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    unsigned short port = 0;

    explicit Listener(int backlog = 5)
    {
        SOCKADDR_IN a = Loopback(0);
        EXPECT_EQ(ws::bind(s, As(&a), sizeof a), 0);
        EXPECT_EQ(ws::listen(s, backlog), 0);
        port = PortOf(s);
    }
    ~Listener() { closesocket(s); }
};

// A connected pair: client and the server side accepted from a Listener.
struct Pair
{
    Listener listener;
    SOCKET client = ws::socket(AF_INET, SOCK_STREAM, 0);
    SOCKET server = INVALID_SOCKET;

    Pair()
    {
        SOCKADDR_IN a = Loopback(listener.port);
        EXPECT_EQ(ws::connect(client, As(&a), sizeof a), 0);
        SOCKADDR_IN peer{};
        int size = sizeof peer;
        server = ws::accept(listener.s, As(&peer), &size);
        EXPECT_NE(server, INVALID_SOCKET);
        EXPECT_EQ(size, int(sizeof peer));
    }
    ~Pair()
    {
        closesocket(client);
        if (server != INVALID_SOCKET)
            closesocket(server);
    }
};

int SelectOne(SOCKET s, bool forWrite, long usec)
{
    ws::fd_set set;
    FdZero(&set);
    FdSet(s, &set);
    timeval wait{0, usec};
    return ws::select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, nullptr, &wait);
}

class Winsock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(WSAStartup(0x0202, &data), 0);
        EXPECT_EQ(data.wVersion, 0x0202);
    }
    void TearDown() override
    {
        SetConnectTimeoutSeconds(10);
        WSACleanup();
    }
};

TEST_F(Winsock, ConnectSendReceiveAndAddresses)
{
    Pair p;
    EXPECT_EQ(ws::send(p.client, "hello", 5, 0), 5);
    EXPECT_EQ(SelectOne(p.server, false, 500000), 1);
    char buf[16] = {};
    EXPECT_EQ(ws::recv(p.server, buf, sizeof buf, 0), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(WSAGetLastError(), 0);

    SOCKADDR_IN peer{};
    int size = sizeof peer;
    ASSERT_EQ(ws::getpeername(p.client, As(&peer), &size), 0);
    EXPECT_EQ(ntohs(peer.sin_port), p.listener.port);
    EXPECT_EQ(peer.sin_addr.s_addr, ws::inet_addr("127.0.0.1"));
    EXPECT_EQ(size, 16);
}

TEST_F(Winsock, RefusedConnection)
{
    SOCKET probe = ws::socket(AF_INET, SOCK_STREAM, 0);
    SOCKADDR_IN a = Loopback(0);
    ASSERT_EQ(ws::bind(probe, As(&a), sizeof a), 0);
    const unsigned short port = PortOf(probe);  // bound, never listening: connecting is refused

    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    SOCKADDR_IN to = Loopback(port);
    EXPECT_EQ(ws::connect(s, As(&to), sizeof to), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    EXPECT_STREQ(velmo::sys::LastFailure().call, "connect");
    EXPECT_EQ(velmo::sys::LastFailure().error, ECONNREFUSED);
    closesocket(s);
    closesocket(probe);
}

TEST_F(Winsock, ConnectGivesUpAfterItsTimeOut)
{
    // A listener that never accepts: once its queue is full, the next handshake goes unanswered.
    Listener full(0);
    SetConnectTimeoutSeconds(1);
    SOCKADDR_IN to = Loopback(full.port);
    std::vector<SOCKET> clients;
    int error = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 16 && error == 0; ++i)
    {
        clients.push_back(ws::socket(AF_INET, SOCK_STREAM, 0));
        if (ws::connect(clients.back(), As(&to), sizeof to) == SOCKET_ERROR)
            error = WSAGetLastError();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, WSAETIMEDOUT);
    EXPECT_LT(elapsed, std::chrono::seconds(5)) << "bounded by the one-second time-out";
    for (SOCKET c : clients)
        closesocket(c);
}

TEST_F(Winsock, SelectTimesOutReturnsZeroAndClearsTheSet)
{
    Pair p;
    ws::fd_set set;
    FdZero(&set);
    FdSet(p.client, &set);
    timeval wait{0, 20000};
    EXPECT_EQ(ws::select(0, &set, nullptr, nullptr, &wait), 0);
    EXPECT_EQ(WSAGetLastError(), 0);
    EXPECT_EQ(set.fd_count, 0u);
    EXPECT_EQ(SelectOne(p.client, true, 20000), 1) << "an idle connected socket can take data";
}

TEST_F(Winsock, PeerClosingMidRead)
{
    Pair p;
    ASSERT_EQ(ws::send(p.server, "abc", 3, 0), 3);
    closesocket(p.server);
    p.server = INVALID_SOCKET;
    char buf[8];
    EXPECT_EQ(SelectOne(p.client, false, 500000), 1);
    EXPECT_EQ(ws::recv(p.client, buf, sizeof buf, 0), 3);
    EXPECT_EQ(SelectOne(p.client, false, 500000), 1) << "a closed peer reads as ready";
    EXPECT_EQ(ws::recv(p.client, buf, sizeof buf, 0), 0);
}

TEST_F(Winsock, PeerResetGivesConnReset)
{
    Pair p;
    const linger abort{1, 0};
    ASSERT_EQ(ws::setsockopt(p.server, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort), 0);
    closesocket(p.server);
    p.server = INVALID_SOCKET;
    char buf[8];
    EXPECT_EQ(SelectOne(p.client, false, 500000), 1);
    EXPECT_EQ(ws::recv(p.client, buf, sizeof buf, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

TEST_F(Winsock, SendingToAClosedPeerFailsWithoutSigpipe)
{
    Pair p;
    closesocket(p.server);
    p.server = INVALID_SOCKET;
    const std::string block(4096, 'x');
    int result = 0;
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i)
        result = ws::send(p.client, block.data(), int(block.size()), 0);
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

TEST_F(Winsock, ErrorsOfMisuse)
{
    char buf[4];
    SOCKET unconnected = ws::socket(AF_INET, SOCK_STREAM, 0);
    Listener taken;
    SOCKET second = ws::socket(AF_INET, SOCK_STREAM, 0);
    SOCKADDR_IN same = Loopback(taken.port);

    EXPECT_EQ(ws::recv(unconnected, buf, 4, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
    EXPECT_EQ(ws::recv(unconnected, buf, -1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(ws::bind(second, As(&same), sizeof same), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
    EXPECT_EQ(closesocket(987654), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_STREQ(velmo::sys::LastFailure().call, "close");
    EXPECT_EQ(velmo::sys::LastFailure().error, EBADF);

    ws::fd_set none;
    FdZero(&none);
    EXPECT_EQ(ws::select(0, &none, nullptr, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    closesocket(second);
    closesocket(unconnected);

    EXPECT_EQ(SelectOne(unconnected, false, 0), SOCKET_ERROR) << "a closed handle";
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(Winsock, AcceptInterruptedBySignalGivesWsaeintr)
{
    struct sigaction action
    {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the blocked accept returns
    struct sigaction previous
    {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    Listener listener;
    std::atomic<bool> returned{false};
    SOCKET result = 0;
    int error = 0;
    std::thread waiter([&] {
        result = ws::accept(listener.s, nullptr, nullptr);
        error = WSAGetLastError();
        returned = true;
    });
    // Signal until the waiter returns: a signal that comes before accept blocks is simply lost.
    for (int i = 0; i < 2000 && !returned; ++i)
    {
        pthread_kill(waiter.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    waiter.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(result, INVALID_SOCKET);
    EXPECT_EQ(error, WSAEINTR);
}

TEST_F(Winsock, HandleIsNeverZero)
{
    const int saved = ::dup(0);
    ASSERT_GE(saved, 0);
    ::close(0);
    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_GT(s, 0);
    ::dup2(saved, 0);
    ::close(saved);
    closesocket(s);
}

TEST_F(Winsock, HostByName)
{
    for (const char* name : {"127.0.0.1", "localhost"})
    {
        SCOPED_TRACE(name);
        HOSTENT* h = ws::gethostbyname(name);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->h_addrtype, AF_INET);
        EXPECT_EQ(h->h_length, 4);
        ASSERT_NE(h->h_addr_list[0], nullptr);
        in_addr first;
        std::memcpy(&first, h->h_addr_list[0], 4);
        EXPECT_EQ(first.s_addr, ws::inet_addr("127.0.0.1"));
    }
    EXPECT_EQ(ws::gethostbyname(nullptr), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
}

TEST(WinsockText, InetAddr)
{
    const struct
    {
        const char* text;
        std::uint32_t want;
    } rows[] = {
        {"127.0.0.1", htonl(0x7F000001)},
        {"10.1.2.3", htonl(0x0A010203)},
        {"256.0.0.1", INADDR_NONE_WS},
        {"1.2.3", INADDR_NONE_WS},
        {"", INADDR_NONE_WS},
        {nullptr, INADDR_NONE_WS},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ws::inet_addr(row.text), row.want) << (row.text ? row.text : "null");
}

TEST(WinsockText, SocketSets)
{
    ws::fd_set set;
    FdZero(&set);
    FdSet(7, &set);
    FdSet(7, &set);
    FdSet(9, &set);
    EXPECT_EQ(set.fd_count, 2u);
    EXPECT_TRUE(FdIsSet(9, &set));
    FdClr(7, &set);
    EXPECT_FALSE(FdIsSet(7, &set));
    EXPECT_EQ(set.fd_count, 1u);
    for (int s = 100; s < 200; ++s)
        FdSet(s, &set);
    EXPECT_EQ(set.fd_count, FD_SETSIZE_WS) << "a full set takes no more";
}

TEST(WinsockText, ErrnoToWinsock)
{
    const struct
    {
        int error;
        int want;
    } rows[] = {
        {ECONNREFUSED, 10061}, {EADDRINUSE, 10048},   {ETIMEDOUT, 10060},   {ECONNRESET, 10054},
        {EPIPE, 10054},        {ENOTCONN, 10057},     {EBADF, 10038},       {ENOTSOCK, 10038},
        {EINTR, 10004},        {EHOSTUNREACH, 10065}, {ENETUNREACH, 10051}, {0, 0},
        {EDOM, 10022},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ErrorFromErrno(row.error), row.want) << std::strerror(row.error);
}

}  // namespace
