// The server's request reading: the path normalisation, the request line, form fields, HTML
// escaping, and the bounded reader over a socket pair.

#include "server/PasswordHash.h"
#include "server/ServerRequest.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

using namespace velmo::server;

TEST(ServerRequest, NormalizeRequestPath)
{
    struct Row
    {
        const char* raw;
        bool ok;
        const char* path;
    };
    const Row rows[] = {
        {"/", true, "/"},
        {"/PHP/getloc.html", true, "/PHP/getloc.html"},
        {"//PHP///getloc.html", true, "/PHP/getloc.html"},
        {"/PHP/./x/../getloc.html", true, "/PHP/getloc.html"},
        {"/%50HP/getloc.html", true, "/PHP/getloc.html"},
        {"/a%41", true, "/aA"},
        {"/a/", true, "/a"},
        {"/..", false, ""},
        {"/a/../../etc/passwd", false, ""},
        {"/%2e%2e/etc/passwd", false, ""},
        {"/a%2F..%2F..%2Fb", false, ""},
        {"/a%00b", false, ""},
        {"/a\\b", false, ""},
        {"/a%5c..", false, ""},
        {"/bad%2", false, ""},
        {"/bad%zz", false, ""},
        {"relative", false, ""},
        {"", false, ""},
    };
    for (const Row& row : rows)
    {
        std::string path;
        EXPECT_EQ(NormalizeRequestPath(row.raw, path), row.ok) << row.raw;
        if (row.ok)
        {
            EXPECT_EQ(path, row.path) << row.raw;
        }
    }
}

TEST(ServerRequest, RequestLineWithTheProgramsDoubleBlank)
{
    CServerRequest request;
    ASSERT_TRUE(ParseRequestLine("POST /PHP/cppgetlist.php  HTTP/1.1", request));
    EXPECT_EQ(request.m_strMethod, "POST");
    EXPECT_EQ(request.m_strPath, "/PHP/cppgetlist.php");
    ASSERT_TRUE(ParseRequestLine("GET /versioncheck/versioncheck.php?x=1 HTTP/1.0", request));
    EXPECT_EQ(request.m_strQuery, "x=1");
    for (const char* bad : {"GET /", "GET / HTTP/2", "get / HTTP/1.1", "GET / HTTP/1.1 extra", ""})
        EXPECT_FALSE(ParseRequestLine(bad, request)) << bad;
}

TEST(ServerRequest, FormFieldsAndEscaping)
{
    const auto fields = ParseFormFields("&modus=getdata&user=a%40b.c&name=J%C3%BCrgen+X&empty=&flag&bad=%zz");
    EXPECT_EQ(FormField(fields, "modus"), "getdata");
    EXPECT_EQ(FormField(fields, "user"), "a@b.c");
    EXPECT_EQ(FormField(fields, "name"), "Jürgen X");
    EXPECT_EQ(FormField(fields, "empty"), "");
    EXPECT_EQ(FormField(fields, "bad"), "%zz");
    EXPECT_EQ(FormField(fields, "missing"), "");
    EXPECT_EQ(HtmlEscape("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
}

// Feeds bytes to ReadServerRequest through a socket pair whose far end then closes.
ERequestResult Read(const std::string& bytes, CServerRequest& request)
{
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    std::thread writer([&] {
        std::size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t n = ::write(fds[1], bytes.data() + sent, bytes.size() - sent);
            if (n <= 0)
                break;
            sent += std::size_t(n);
        }
        ::shutdown(fds[1], SHUT_WR);
    });
    CHttpBlockingSocket socket;
    socket.m_hSocket = fds[0];
    const ERequestResult result = ReadServerRequest(socket, request, 2);
    socket.CloseSilently();
    writer.join();
    ::close(fds[1]);
    return result;
}

TEST(ServerRequest, ReaderBoundsAndFaults)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        ERequestResult result;
    };
    const std::string post = "POST /PHP/registration.php  HTTP/1.1\r\nHost: x\r\n";
    const Row rows[] = {
        {"body with the closing CR LF", post + "Content-Length: 3\r\n\r\nabc\r\n", REQUEST_OK},
        {"no body", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", REQUEST_OK},
        {"negative length", post + "Content-Length: -3\r\n\r\nabc", REQUEST_BAD},
        {"length with letters", post + "Content-Length: 3x\r\n\r\nabc", REQUEST_BAD},
        {"length beyond the limit", post + "Content-Length: 200001\r\n\r\n", REQUEST_TOO_LARGE},
        {"huge length", post + "Content-Length: 99999999999999999999\r\n\r\n", REQUEST_BAD},
        {"body cut short", post + "Content-Length: 10\r\n\r\nabc", REQUEST_CLOSED},
        {"chunked request", post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", REQUEST_UNSUPPORTED_BODY},
        {"header line without colon", "GET / HTTP/1.1\r\nno colon\r\n\r\n", REQUEST_BAD},
        {"line beyond the buffer", "GET / HTTP/1.1\r\nX: " + std::string(1200, 'x') + "\r\n\r\n", REQUEST_CLOSED},
        {"too many lines",
         "GET / HTTP/1.1\r\n" +
             [] {
                 std::string s;
                 for (int i = 0; i < 80; ++i)
                     s += "X: y\r\n";
                 return s;
             }() +
             "\r\n",
         REQUEST_TOO_LARGE},
        {"closed in the header", "GET / HTTP/1.1\r\nHost:", REQUEST_CLOSED},
        {"nothing", "", REQUEST_CLOSED},
        {"path above the root", "GET /../x HTTP/1.1\r\n\r\n", REQUEST_BAD},
    };
    for (const Row& row : rows)
    {
        CServerRequest request;
        EXPECT_EQ(Read(row.bytes, request), row.result) << row.name;
    }
    CServerRequest request;
    ASSERT_EQ(Read(post + "Content-Length: 3\r\ncontent-type: text/plain\r\n\r\nabc\r\n", request), REQUEST_OK);
    EXPECT_EQ(request.m_strBody, "abc");
    EXPECT_EQ(request.Header("Content-Type"), "text/plain");
}

TEST(PasswordHash, SaltedSlowHashOfTheProof)
{
    EXPECT_EQ(PasswordProof("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string a = HashSecret("proof", 1000);
    const std::string b = HashSecret("proof", 1000);
    EXPECT_EQ(a.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_NE(a, b);  // each hash has its own salt
    EXPECT_TRUE(VerifySecret("proof", a));
    EXPECT_TRUE(VerifySecret("proof", b));
    EXPECT_FALSE(VerifySecret("Proof", a));
    EXPECT_FALSE(VerifySecret("proof", ""));
    EXPECT_FALSE(VerifySecret("proof", "pbkdf2-sha256$0$00$00"));
    EXPECT_FALSE(VerifySecret("proof", "pbkdf2-sha256$99999999$00$00"));
    EXPECT_FALSE(VerifySecret("proof", "md5$1000$00$00"));
    EXPECT_FALSE(VerifySecret("proof", a.substr(0, a.size() - 1)));
}

}  // namespace
