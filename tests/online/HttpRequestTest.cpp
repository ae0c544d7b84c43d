// CHttpRequest::Send against scripted servers on loopback: header fields, sized, open and chunked
// bodies, redirections, and the fault modes that must end in the empty body.

#include "online/HttpRequest.h"

#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using velmo::test::Connection;
using velmo::test::ScriptedServer;

class HttpRequestTest : public ::testing::Test
{
protected:
    void SetUp() override { CHttpRequest::SetTimeoutsForTesting(1, 1); }
    void TearDown() override { CHttpRequest::SetTimeoutsForTesting(0, 0); }

    // Sends a small GET to a server that answers with `response` and then closes.
    static void Exchange(CHttpRequest& request, const std::string& response)
    {
        ScriptedServer server([response](Connection& c) {
            c.ReadRequest();
            c.Write(response);
        });
        Send(request, server.Port());
    }
    static void Send(CHttpRequest& request, unsigned short port)
    {
        std::strcpy(request.m_szRequest, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        request.Send("127.0.0.1", port);
    }
    static std::string Body(const CHttpRequest& request) { return request.m_pBody; }
    // The body bytes are followed by at least 100 zero bytes.
    static void ExpectZerosAfter(const CHttpRequest& request, std::size_t length)
    {
        for (std::size_t i = length; i < length + CHttpRequest::kBodySpare; ++i)
            ASSERT_EQ(request.m_pBody[i], '\0') << "at " << i;
    }
};

TEST_F(HttpRequestTest, SendsTheRequestTextUnchanged)
{
    std::string received;
    const std::string text =
        "POST /PHP/cppgetlist.php  HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nabc\r\n";
    ScriptedServer server([&](Connection& c) {
        // Everything up to the CR LF after the counted body.
        char buffer[4096];
        while (received.size() < text.size())
        {
            const int n = ws::recv(c.socket, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, std::size_t(n));
        }
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    CHttpRequest request;
    std::strcpy(request.m_szRequest, text.c_str());
    request.Send("127.0.0.1", server.Port());
    server.Join();
    EXPECT_EQ(received, text);
    EXPECT_EQ(Body(request), "ok");
}

TEST_F(HttpRequestTest, ContentLengthSpellings)
{
    struct Row
    {
        const char* name;
        const char* line;
        std::string body;  // sent, then the server closes
        std::string want;
        int length;
    };
    const std::string b42(42, 'y');
    const std::string b50(50, 'y');
    const Row rows[] = {
        {"Content-Length", "Content-Length: 42\r\n", b50, b42, 42},
        {"ninth character free", "Content-length: 42\r\n", b50, b42, 42},
        {"lower case announces nothing", "content-length: 42\r\n", b50, b50, 50},
        {"no blank after the colon", "Content-Length:42\r\n", b50, "yy", 2},
        {"negative counts as none", "Content-Length: -5\r\n", b50, b50, 50},
        {"too short for a value", "Content-Length:\r\n", b50, b50, 50},
        {"zero reads until close", "Content-Length: 0\r\n", b50, b50, 50},
        {"short body keeps the announced length", "Content-Length: 80\r\n", b50, b50, 80},
        {"huge length reads what comes", "Content-Length: 99999999999999\r\n", b50, b50, CHttpRequest::kMaxBody},
    };
    for (const Row& row : rows)
    {
        CHttpRequest request;
        Exchange(request, std::string("HTTP/1.1 200 OK\r\n") + row.line + "\r\n" + row.body);
        EXPECT_EQ(Body(request), row.want) << row.name;
        EXPECT_EQ(request.m_nContentLength, row.length) << row.name;
        ExpectZerosAfter(request, row.want.size());
    }
}

TEST_F(HttpRequestTest, HeaderFieldsKeepTheirLastValueCutToTheirMembers)
{
    const std::string server63(63, 's');
    CHttpRequest request;
    Exchange(request, "HTTP/1.1 404 Not Found\r\nServer: " + server63 + "\r\nDate: " + std::string(100, 'd') +
                          "\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\nContent-Type: text/plain\r\n"
                          "Transfer-Encoding: " +
                          std::string(400, 't') + "\r\nContent-Length: 4\r\n\r\ngone");
    EXPECT_EQ(std::string(request.m_szServer), server63);
    EXPECT_EQ(std::string(request.m_szDate), std::string(63, 'd'));
    EXPECT_STREQ(request.m_szSetCookie, "b=2");
    EXPECT_STREQ(request.m_szContentType, "text/plain");
    EXPECT_EQ(std::string(request.m_szTransferEncoding), std::string(255, 't'));
    EXPECT_EQ(request.m_bChunked, 0);
    EXPECT_EQ(Body(request), "gone");  // an error status delivers its body
    EXPECT_EQ(std::string(request.m_szHeaders).rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
}

TEST_F(HttpRequestTest, ChunkedBodies)
{
    struct Row
    {
        const char* name;
        std::string response;
        std::string want;
    };
    const Row rows[] = {
        {"chunked wins over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n4\r\ndefg\r\n0\r\n\r\n",
         "abcdefg"},
        {"capital Chunked is not chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         "3\r\nabc\r\n0\r\n\r\n"},
    };
    for (const Row& row : rows)
    {
        CHttpRequest request;
        Exchange(request, row.response);
        EXPECT_EQ(Body(request), row.want) << row.name;
        EXPECT_EQ(request.m_nContentLength, int(row.want.size())) << row.name;
    }
}

// A chunk larger than the room fills it and ends the read at once, though the peer stays.
TEST_F(HttpRequestTest, ChunkedBodyStopsWhenTheRoomIsFull)
{
    CHttpRequest::SetTimeoutsForTesting(5, 5);
    ScriptedServer server([](Connection& c) {
        c.ReadRequest();
        char size[32];
        std::snprintf(size, sizeof size, "%x\r\n", CHttpRequest::kMaxBody + 10);
        c.Write(std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + size +
                std::string(CHttpRequest::kMaxBody + 10, 'c'));
        char byte;
        ws::recv(c.socket, &byte, 1, 0);  // holds the connection open until the client goes
    });
    CHttpRequest request;
    const auto start = std::chrono::steady_clock::now();
    Send(request, server.Port());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(request.m_nContentLength, CHttpRequest::kMaxBody);
    EXPECT_EQ(std::strlen(request.m_pBody), std::size_t(CHttpRequest::kMaxBody));
    EXPECT_LT(waited, std::chrono::seconds(4)) << "waited for the peer instead of stopping at the room";
}

// The header may have 200 lines, the status and the blank line included; one more ends the read.
TEST_F(HttpRequestTest, HeaderLineLimitIsExact)
{
    const auto response = [](int fieldLines) {
        std::string text = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
        for (int i = 1; i < fieldLines; ++i)
            text += "X: " + std::to_string(i) + "\r\n";
        return text + "\r\nok";
    };
    const struct
    {
        const char* name;
        int fieldLines;
        const char* want;
    } rows[] = {
        {"200 lines", 198, "ok"},
        {"201 lines", 199, ""},
    };
    for (const auto& row : rows)
    {
        CHttpRequest request;
        Exchange(request, response(row.fieldLines));
        EXPECT_EQ(Body(request), row.want) << row.name;
    }
}

TEST_F(HttpRequestTest, BodySplitAcrossManyWrites)
{
    const std::string body = "CHN*payload text that arrives a few bytes at a time MNH";
    ScriptedServer server([&](Connection& c) {
        c.ReadRequest();
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        for (std::size_t i = 0; i < body.size(); i += 3)
        {
            c.Write(body.substr(i, 3));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    CHttpRequest request;
    Send(request, server.Port());
    EXPECT_EQ(Body(request), body);
}

TEST_F(HttpRequestTest, ChunkedBodySplitAcrossManyWrites)
{
    const std::string response =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n";
    ScriptedServer server([&](Connection& c) {
        c.ReadRequest();
        for (char ch : response)
        {
            c.Write(std::string(1, ch));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    CHttpRequest request;
    Send(request, server.Port());
    EXPECT_EQ(Body(request), "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(HttpRequestTest, FaultsEndInTheEmptyBody)
{
    struct Row
    {
        const char* name;
        std::string response;
    };
    const Row rows[] = {
        {"redirection", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1/elsewhere\r\nContent-Length: 5\r\n\r\nhello"},
        {"closed inside the header", "HTTP/1.1 200 OK\r\nContent-Len"},
        {"header lines ending in a line feed alone", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok"},
        {"header line beyond the buffer", "HTTP/1.1 200 OK\r\nX: " + std::string(1200, 'x') + "\r\n\r\nok"},
        {"nothing at all", ""},
        {"header that never ends", "HTTP/1.1 200 OK\r\n" +
                                       [] {
                                           std::string lines;
                                           for (int i = 0; i < 1000; ++i)
                                               lines += "X-Line: " + std::to_string(i) + "\r\n";
                                           return lines;
                                       }() +
                                       "\r\nbody"},
    };
    for (const Row& row : rows)
    {
        CHttpRequest request;
        Exchange(request, row.response);
        EXPECT_EQ(Body(request), "") << row.name;
        EXPECT_EQ(request.m_nContentLength, 0) << row.name;
        ExpectZerosAfter(request, 0);
        const bool redirected = std::string(row.name) == "redirection";
        EXPECT_EQ(request.m_eOutcome, redirected ? HTTP_ANSWERED : HTTP_BROKEN) << row.name;
    }
}

TEST_F(HttpRequestTest, SilentServerTimesOut)
{
    // Silent before the header, and silent after part of a body without announced length.
    const std::string responses[] = {"", "HTTP/1.1 200 OK\r\n\r\npart of a body"};
    for (const std::string& response : responses)
    {
        ScriptedServer server([&](Connection& c) {
            c.ReadRequest();
            c.Write(response);
            char byte;
            ws::recv(c.socket, &byte, 1, 0);  // holds the connection open until the client goes
        });
        CHttpRequest request;
        const auto start = std::chrono::steady_clock::now();
        Send(request, server.Port());
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(Body(request), "");
        EXPECT_LT(waited, std::chrono::seconds(5));
        EXPECT_EQ(request.m_eOutcome, HTTP_NO_ANSWER) << "connected, then silent";
    }
}

TEST_F(HttpRequestTest, UnreachableServerGivesTheEmptyBody)
{
    CHttpRequest request;
    Send(request, velmo::test::ClosedPort());
    EXPECT_EQ(Body(request), "");
    EXPECT_EQ(request.m_nContentLength, 0);
    EXPECT_EQ(request.m_eOutcome, HTTP_NOT_CONNECTED);
    // A second Send on the same object starts afresh.
    Exchange(request, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    EXPECT_EQ(Body(request), "ok");
    EXPECT_EQ(request.m_eOutcome, HTTP_ANSWERED);
}

TEST_F(HttpRequestTest, BodiesAreBoundedAndLongHeadersDoNotOverrun)
{
    const std::string big(CHttpRequest::kMaxBody + 5000, 'b');
    std::string header = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 40; ++i)
        header += "X-Filler-" + std::to_string(i) + ": " + std::string(80, 'f') + "\r\n";
    header += "Server: late\r\n\r\n";
    CHttpRequest request;
    Exchange(request, header + big);
    EXPECT_EQ(request.m_nContentLength, CHttpRequest::kMaxBody);
    EXPECT_EQ(std::strlen(request.m_pBody), std::size_t(CHttpRequest::kMaxBody));
    EXPECT_LT(std::strlen(request.m_szHeaders), sizeof request.m_szHeaders);
}

TEST(HttpRequestHeaders, GetHeaderValue)
{
    char value[16];
    EXPECT_TRUE(CHttpRequest::GetHeaderValue("Server: velmo\r", "Server: ", value, sizeof value));
    EXPECT_STREQ(value, "velmo");
    EXPECT_TRUE(CHttpRequest::GetHeaderValue("Server: ", "Server: ", value, sizeof value));
    EXPECT_STREQ(value, "");
    EXPECT_FALSE(CHttpRequest::GetHeaderValue("server: velmo\r", "Server: ", value, sizeof value));
    EXPECT_FALSE(CHttpRequest::GetHeaderValue("Serv", "Server: ", value, sizeof value));
    EXPECT_TRUE(CHttpRequest::GetHeaderValue("Server: a very long value here\r", "Server: ", value, sizeof value));
    EXPECT_STREQ(value, "a very long val");
}

TEST(HttpRequestHeaders, ParseHeadersLastLineWithoutLineFeed)
{
    CHttpRequest request;
    // The unterminated last line loses its last character, and the value its last one too.
    request.ParseHeaders("Transfer-Encoding: chunked\r\nETag: abcX");
    EXPECT_EQ(request.m_bChunked, 1);
    EXPECT_STREQ(request.m_szETag, "ab");
    request.ParseHeaders("");
    EXPECT_EQ(request.m_bChunked, 0);
    EXPECT_STREQ(request.m_szETag, "");
}

}  // namespace
