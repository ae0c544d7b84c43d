// The server's request reading: the path normalisation, the request line, form fields, HTML
// escaping, and the bounded request parser.

#include "server/PasswordHash.h"
#include "server/ServerRequest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>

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

// Feeds the bytes whole, then byte by byte; both must end alike. -1 stands for "needs more".
int Parse(const std::string& bytes, CServerRequest* request = nullptr)
{
    CRequestParser whole;
    whole.Feed(bytes);
    CRequestParser split;
    for (char ch : bytes)
        split.Feed(std::string_view(&ch, 1));
    EXPECT_EQ(whole.State(), split.State()) << bytes.substr(0, 80);
    if (request)
        *request = whole.Request();
    switch (whole.State())
    {
    case EParseState::Complete: return 200;
    case EParseState::Failed: return whole.FailureStatus();
    default: return -1;
    }
}

std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// A request whose request line, header lines and closing blank line hold `total` bytes.
std::string HeaderOfBytes(std::size_t total)
{
    std::string text = "GET / HTTP/1.1\r\n";
    std::size_t left = total - text.size() - 2;
    while (left > 0)
    {
        const std::size_t line = std::min<std::size_t>(left, 8000);
        text += "X: " + std::string(line - 5, 'h') + "\r\n";
        left -= line;
    }
    return text + "\r\n";
}

TEST(ServerRequest, ParserBoundsAndFaults)
{
    struct Row
    {
        const char* name;
        std::string bytes;
        int result;  // 200 complete, -1 needs more, else the refusal
    };
    const std::string post = "POST /PHP/registration.php  HTTP/1.1\r\nHost: x\r\n";
    const Row rows[] = {
        {"body with the closing CR LF", post + "Content-Length: 3\r\n\r\nabc\r\n", 200},
        {"no body", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"bare line feeds", "GET / HTTP/1.1\nHost: x\n\n", 200},
        {"stray line end first", "\r\nGET / HTTP/1.1\r\n\r\n", 200},
        {"empty body", post + "Content-Length: 0\r\n\r\n", 200},
        {"negative length", post + "Content-Length: -3\r\n\r\nabc", 400},
        {"length with letters", post + "Content-Length: 3x\r\n\r\nabc", 400},
        {"empty length", post + "Content-Length:\r\n\r\n", 400},
        {"two lengths", post + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", 400},
        {"two lengths in other case", post + "Content-Length: 3\r\ncontent-length: 30\r\n\r\nabc", 400},
        {"body of exactly the limit", post + "Content-Length: 200000\r\n\r\n" + std::string(kMaxRequestBody, 'b'), 200},
        {"length one byte beyond the limit", post + "Content-Length: 200001\r\n\r\n", 413},
        {"huge length", post + "Content-Length: 99999999999999999999\r\n\r\n", 400},
        {"body cut short", post + "Content-Length: 10\r\n\r\nabc", -1},
        {"chunked request", post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 501},
        {"header line without colon", "GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
        {"header line at the limit", "GET / HTTP/1.1\r\nX: " + std::string(kMaxLineBytes - 5, 'x') + "\r\n\r\n", 200},
        {"header line over the limit", "GET / HTTP/1.1\r\nX: " + std::string(kMaxLineBytes, 'x') + "\r\n\r\n", 431},
        {"header line over the limit, unfinished", "GET / HTTP/1.1\r\nX: " + std::string(kMaxLineBytes, 'x'), 431},
        {"request line over the limit", "GET /" + std::string(kMaxLineBytes, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"whole header over the limit", "GET / HTTP/1.1\r\n" + Lines(3, "X: " + std::string(6000, 'y') + "\r\n"), 431},
        {"whole header of exactly the limit", HeaderOfBytes(kMaxHeaderBytes), 200},
        {"whole header one byte over the limit", HeaderOfBytes(kMaxHeaderBytes + 1), 431},
        {"too many lines", "GET / HTTP/1.1\r\n" + Lines(80, "X: y\r\n") + "\r\n", 431},
        {"unfinished header", "GET / HTTP/1.1\r\nHost:", -1},
        {"nothing", "", -1},
        {"path above the root", "GET /../x HTTP/1.1\r\n\r\n", 400},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Parse(row.bytes), row.result) << row.name;
    CServerRequest request;
    ASSERT_EQ(Parse(post + "Content-Length: 3\r\ncontent-type: text/plain\r\n\r\nabc\r\n", &request), 200);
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
