// The blocking socket classes: both sides of a loopback connection, error texts, closing, and
// the line and body readers.

#include "online/BlockingSocket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

std::string Thrown(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (CBlockingSocketException* e)
    {
        std::string text = e->m_strOperation.Str();
        e->Delete();
        return text;
    }
    return "";
}

TEST(BlockingSocketException, MessageTexts)
{
    struct Row
    {
        const char* operation;
        int error;
        UINT room;
        const char* text;
    };
    const Row rows[] = {
        {"Bind", 10048, 100, "Bind Fehler #10048"},
        {"Send timeout", 0, 100, "Send timeout Fehler"},
        {"Bind", 10048, 5, "Bind"},
    };
    for (const Row& row : rows)
    {
        CBlockingSocketException* e = new CBlockingSocketException(row.operation);
        e->m_nError = row.error;
        char text[100];
        EXPECT_TRUE(e->GetErrorMessage(text, row.room));
        EXPECT_STREQ(text, row.text);
        e->Delete();
    }
}

TEST(BlockingSocket, RuntimeClasses)
{
    CHttpBlockingSocket socket;
    EXPECT_STREQ(socket.GetRuntimeClass()->m_lpszClassName, "CHttpBlockingSocket");
    EXPECT_TRUE(socket.IsKindOf(RUNTIME_CLASS(CBlockingSocket)));
    EXPECT_EQ(RUNTIME_CLASS(CBlockingSocket)->CreateObject(), nullptr);
    // Its failures are the framework's exceptions.
    CException* e = new CBlockingSocketException("Bind");
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, "CBlockingSocketException");
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_EQ(RUNTIME_CLASS(CBlockingSocketException)->CreateObject(), nullptr);
    e->Delete();
}

TEST(BlockingSocket, CloseTwiceAndAfterAFailedCreate)
{
    CBlockingSocket socket;
    socket.Create(SOCK_STREAM);
    socket.Close();
    EXPECT_EQ(socket.m_hSocket, 0);
    socket.Close();

    EXPECT_EQ(Thrown([&] { socket.Create(12345); }), "Create");
    EXPECT_EQ(socket.m_hSocket, ws::INVALID_SOCKET);
    EXPECT_EQ(Thrown([&] { socket.Close(); }), "Close");
    EXPECT_EQ(socket.m_hSocket, ws::INVALID_SOCKET);
    socket.CloseSilently();
    EXPECT_EQ(socket.m_hSocket, 0);
}

TEST(BlockingSocket, ServerAndClientOnLoopback)
{
    CBlockingSocket listener;
    listener.Create(SOCK_STREAM);
    listener.Bind(CBlockingSocket::GetHostByName("127.0.0.1", 0));
    listener.Listen();
    ws::SOCKADDR_IN bound{};
    listener.GetSockName(bound);
    ASSERT_NE(bound.sin_port, 0);

    std::thread client([port = ntohs(bound.sin_port)] {
        CBlockingSocket socket;
        socket.Create(SOCK_STREAM);
        socket.Connect(CBlockingSocket::GetHostByName("127.0.0.1", port));
        const char text[] = "GET / HTTP/1.1\r\nHost: x\r\n\r\nbody";
        socket.SendAll(text, sizeof text - 1, 5);
        char reply[8] = {};
        EXPECT_EQ(socket.Receive(reply, sizeof reply - 1, 5), 2);
        EXPECT_STREQ(reply, "ok");
        socket.Close();
    });

    CHttpBlockingSocket connection;
    ws::SOCKADDR_IN peer{};
    ASSERT_TRUE(listener.Accept(connection, peer));
    EXPECT_EQ(peer.sin_addr.s_addr, ws::inet_addr("127.0.0.1"));
    ws::SOCKADDR_IN peerName{};
    connection.GetPeerName(peerName);
    EXPECT_EQ(peerName.sin_port, peer.sin_port);

    char line[100];
    EXPECT_EQ(connection.ReadHeaderLine(line, sizeof line, 5), 16);
    EXPECT_STREQ(line, "GET / HTTP/1.1\r\n");
    EXPECT_EQ(connection.ReadHeaderLine(line, sizeof line, 5), 9);
    EXPECT_EQ(connection.ReadHeaderLine(line, sizeof line, 5), 2);
    char body[16] = {};
    EXPECT_EQ(connection.ReadBody(body, 4, 5), 4);
    EXPECT_STREQ(body, "body");
    connection.SendAll("ok", 2, 5);
    client.join();
    EXPECT_EQ(connection.ReadBody(body, 10, 5), 4);  // the held four, then the peer closed
    connection.Close();
    listener.Close();
}

TEST(BlockingSocket, HeaderLinesCutToTheRoom)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    CHttpBlockingSocket socket;
    socket.m_hSocket = fds[0];
    const std::string line99 = std::string(98, 'a') + "\n";
    const std::string line300 = std::string(299, 'b') + "\n";
    ASSERT_GT(::write(fds[1], (line99 + line300 + "end\n").data(), 99 + 300 + 4), 0);
    ::close(fds[1]);
    char line[100];
    EXPECT_EQ(socket.ReadHeaderLine(line, sizeof line, 1), 99);
    EXPECT_EQ(std::string(line), line99);
    EXPECT_EQ(socket.ReadHeaderLine(line, sizeof line, 1), 99);
    EXPECT_EQ(std::string(line), line300.substr(0, 99));
    EXPECT_EQ(socket.ReadHeaderLine(line, sizeof line, 1), 4);
    EXPECT_EQ(Thrown([&] { socket.ReadHeaderLine(line, sizeof line, 1); }), "ReadHeaderLine");
    socket.Close();
}

TEST(BlockingSocket, SilentPeerTimesOut)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    CHttpBlockingSocket socket;
    socket.m_hSocket = fds[0];
    char line[10];
    EXPECT_EQ(Thrown([&] { socket.ReadHeaderLine(line, sizeof line, 1); }), "Receive timeout");
    socket.Close();
    ::close(fds[1]);
}

}  // namespace
