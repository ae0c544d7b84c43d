// The socket layer over a connected socket pair: error texts, closing, header lines, sized and
// chunked bodies, and time-outs.

#include "online/HttpSocket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// A CHttpSocket on one end of a socket pair; the test writes the peer's bytes into the other.
class HttpSocketPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        m_socket.m_hSocket = fds[0];
        m_peer = fds[1];
    }
    void TearDown() override
    {
        m_socket.Close();
        ClosePeer();
    }
    void Write(const std::string& bytes)
    {
        ASSERT_EQ(::write(m_peer, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void ClosePeer()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        m_peer = -1;
    }
    // The operation text of the exception the call throws, or "" when it throws none.
    template <typename Call>
    static std::string Thrown(Call call)
    {
        try
        {
            call();
        }
        catch (CSocketException* e)
        {
            std::string text = e->m_szOperation;
            e->Delete();
            return text;
        }
        return "";
    }

    CHttpSocket m_socket;
    int m_peer = -1;
};

TEST(SocketException, MessageTexts)
{
    struct Row
    {
        const char* name;
        const char* operation;
        int error;
        UINT room;
        const char* text;
    };
    const Row rows[] = {
        {"with error", "Connect", 10061, 100, "Connect Fehler #10061"},
        {"without error", "Receive timeout", 0, 100, "Receive timeout Fehler"},
        {"cut to the room", "Connect", 10061, 8, "Connect"},
        {"room of one", "Connect", 10061, 1, ""},
    };
    for (const Row& row : rows)
    {
        CSocketException* e = new CSocketException(row.operation);
        e->m_nError = row.error;
        char text[100];
        std::memset(text, 'x', sizeof text);
        EXPECT_TRUE(e->GetErrorMessage(text, row.room));
        EXPECT_STREQ(text, row.text) << row.name;
        e->Delete();
    }
}

TEST(MySocket, RuntimeClasses)
{
    CHttpSocket socket;
    EXPECT_STREQ(socket.GetRuntimeClass()->m_lpszClassName, "CHttpSocket");
    EXPECT_TRUE(socket.IsKindOf(RUNTIME_CLASS(CMySocket)));
    EXPECT_STREQ(RUNTIME_CLASS(CMySocket)->m_pBaseClass->m_lpszClassName, "CObject");
    EXPECT_EQ(RUNTIME_CLASS(CMySocket)->CreateObject(), nullptr);
}

TEST(MySocket, CloseTwiceAndCloseWithoutSocketDoNothing)
{
    CMySocket socket;
    socket.Close();
    socket.Create(SOCK_STREAM);
    EXPECT_NE(socket.m_hSocket, 0);
    socket.Close();
    EXPECT_EQ(socket.m_hSocket, 0);
    socket.Close();
}

TEST(MySocket, GetHostByNameOfDottedAddressAndOfNoName)
{
    const ws::SOCKADDR_IN address = CMySocket::GetHostByName("127.0.0.1", 8080);
    EXPECT_EQ(address.sin_family, AF_INET);
    EXPECT_EQ(address.sin_port, htons(8080));
    EXPECT_EQ(address.sin_addr.s_addr, ws::inet_addr("127.0.0.1"));
    try
    {
        CMySocket::GetHostByName(nullptr, 80);
        FAIL() << "no exception";
    }
    catch (CSocketException* e)
    {
        EXPECT_STREQ(e->m_szOperation, "GetHostByName");
        e->Delete();
    }
}

TEST(MySocket, FailuresAreTheFrameworksExceptions)
{
    try
    {
        CMySocket::GetHostByName(nullptr, 80);
        FAIL() << "no exception";
    }
    catch (CException* e)
    {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CSocketException)));
        EXPECT_STREQ(e->GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CException");
        char text[64] = {};
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_EQ(std::string(text).rfind("GetHostByName Fehler", 0), 0u) << text;
        e->Delete();
    }
}

TEST_F(HttpSocketPair, HeaderLinesCutToRoomAndLinesInOneReceive)
{
    const std::string line499 = std::string(497, 'a') + "\r\n";
    const std::string line700 = std::string(698, 'b') + "\r\n";
    Write(line499 + line700 + "x\r\ny\r\n");
    char line[500];
    EXPECT_EQ(m_socket.ReadHeaderLine(line, sizeof line, 1), 499);
    EXPECT_EQ(std::string(line), line499);
    EXPECT_EQ(m_socket.ReadHeaderLine(line, sizeof line, 1), 499);
    EXPECT_EQ(std::string(line), line700.substr(0, 499));
    EXPECT_EQ(m_socket.ReadHeaderLine(line, sizeof line, 1), 3);
    EXPECT_STREQ(line, "x\r\n");
    // The next line is held already: no further receive, so a closed peer does not matter.
    ClosePeer();
    EXPECT_EQ(m_socket.ReadHeaderLine(line, sizeof line, 1), 3);
    EXPECT_STREQ(line, "y\r\n");
    EXPECT_EQ(Thrown([&] { m_socket.ReadHeaderLine(line, sizeof line, 1); }), "ReadHeaderLine");
}

TEST_F(HttpSocketPair, LineOfExactlyTheBufferIsReadOneMoreIsNot)
{
    Write(std::string(998, 'c') + "\r\n" + std::string(1000, 'd') + "\n");
    char line[500];
    EXPECT_EQ(m_socket.ReadHeaderLine(line, sizeof line, 1), 499);
    ClosePeer();
    EXPECT_EQ(Thrown([&] { m_socket.ReadHeaderLine(line, sizeof line, 1); }), "ReadHeaderLine");
}

TEST_F(HttpSocketPair, SilentPeerTimesOut)
{
    char line[100];
    EXPECT_EQ(Thrown([&] { m_socket.ReadHeaderLine(line, sizeof line, 1); }), "Receive timeout");
}

TEST_F(HttpSocketPair, PeerAcceptingNothingTimesOutOnSend)
{
    // Fill the pair's buffers until a send cannot go out within the time-out.
    const std::string block(65536, 'z');
    const std::string text = Thrown([&] {
        for (int i = 0; i < 1000; ++i)
            m_socket.Send(block.data(), static_cast<int>(block.size()), 1);
    });
    EXPECT_EQ(text, "Send timeout");
}

TEST_F(HttpSocketPair, BodyHeldWholeOrCutShortByClose)
{
    Write("H\r\nabcdef");
    char line[100];
    m_socket.ReadHeaderLine(line, sizeof line, 1);
    char body[16] = {};
    EXPECT_EQ(m_socket.ReadBody(body, 6, 1), 6);  // held already
    EXPECT_STREQ(body, "abcdef");

    Write("ghij");
    ClosePeer();
    char more[16] = {};
    EXPECT_EQ(m_socket.ReadBody(more, 12, 1), 10);  // six held, four received, then closed
    EXPECT_STREQ(more, "abcdefghij");
    EXPECT_EQ(m_socket.ReadBody(more, 0, 1), 0);
    EXPECT_EQ(m_socket.ReadBody(more, -5, 1), 0);
}

const std::string kAlphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string kChunked = "1a\r\n" + kAlphabet + "\r\n0\r\n\r\n";

TEST_F(HttpSocketPair, ChunkedBodyWhole)
{
    Write(kChunked);
    char body[100] = {};
    EXPECT_EQ(m_socket.ReadChunkedBody(body, 100, 1), 26);
    EXPECT_EQ(std::string(body), kAlphabet);
}

TEST_F(HttpSocketPair, ChunkedBodySplitAtEveryPosition)
{
    // The first part arrives before the read starts, the rest from another thread.
    for (std::size_t split = 1; split < kChunked.size(); ++split)
    {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        CHttpSocket socket;
        socket.m_hSocket = fds[0];
        ASSERT_EQ(::write(fds[1], kChunked.data(), split), ssize_t(split));
        std::thread writer([&] {
            std::this_thread::yield();
            ASSERT_EQ(::write(fds[1], kChunked.data() + split, kChunked.size() - split),
                      ssize_t(kChunked.size() - split));
        });
        char body[100] = {};
        EXPECT_EQ(socket.ReadChunkedBody(body, 100, 2), 26) << "split at " << split;
        EXPECT_EQ(std::string(body), kAlphabet) << "split at " << split;
        writer.join();
        socket.Close();
        ::close(fds[1]);
    }
}

TEST_F(HttpSocketPair, ChunkSizesSmallLargeAndInBothCases)
{
    const std::string big(1500, 'q');
    Write("1\r\nA\r\n5dc\r\n" + big + "\r\nA\r\n0123456789\r\na\r\n0123456789\r\n1A2\r\n" + std::string(418, 'r') +
          "\r\n  3;ext=1\r\nxyz\r\n0\r\n\r\n");
    std::string body(3000, '\0');
    const int n = m_socket.ReadChunkedBody(body.data(), 3000, 1);
    EXPECT_EQ(n, 1 + 1500 + 10 + 10 + 418 + 3);
    EXPECT_EQ(body.substr(0, static_cast<std::size_t>(n)),
              "A" + big + "0123456789" + "0123456789" + std::string(418, 'r') + "xyz");
}

TEST_F(HttpSocketPair, ChunkedBodyEndsAtNonHexSizeAtCloseAndAtRoom)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        int room;
        std::string data;
    };
    const Row rows[] = {
        {"size line zz ends the body", "3\r\nabc\r\nzz\r\nnot read\r\n", 100, "abc"},
        {"close inside a chunk", "5\r\nab", 100, "ab"},
        {"close before any size", "", 100, ""},
        {"room full stops decoding", "8\r\n12345678\r\n8\r\nabcdefgh\r\n0\r\n\r\n", 12, "12345678abcd"},
        {"size beyond any room", "FFFFFFFFFFFFFFFFFFFF\r\nabc", 100, "abc"},
        {"size line longer than accepted", std::string(2000, '0') + "5\r\nabcde\r\n0\r\n\r\n", 100, ""},
    };
    for (const Row& row : rows)
    {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        CHttpSocket socket;
        socket.m_hSocket = fds[0];
        ASSERT_EQ(::write(fds[1], row.bytes.data(), row.bytes.size()), ssize_t(row.bytes.size()));
        ::close(fds[1]);
        std::string body(static_cast<std::size_t>(row.room) + 8, '#');
        const int n = socket.ReadChunkedBody(body.data(), row.room, 1);
        EXPECT_EQ(body.substr(0, static_cast<std::size_t>(n)), row.data) << row.name;
        EXPECT_EQ(body.substr(static_cast<std::size_t>(row.room)), std::string(8, '#')) << row.name << ": overrun";
        socket.Close();
    }
}

}  // namespace
