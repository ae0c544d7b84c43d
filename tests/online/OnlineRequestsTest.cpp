// The request texts of the location-list download and the sign-up (golden bytes), the readings
// of their replies, the server settings and the writing of "locdata.dat".

#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"

#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using velmo::test::Connection;
using velmo::test::ScriptedServer;
using velmo::test::TempSettings;

TEST(OnlineRequests, LocationListRequestGoldenBytes)
{
    const CString request = BuildLocationListRequest("127.0.0.1", 8080, "User@Example.org", "abc");
    EXPECT_EQ(request.Str(),
              "POST /PHP/cppgetlist.php  HTTP/1.1\r\n"
              "Referer: GetData\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "Host: 127.0.0.1:8080\r\n"
              "Content-Length: 80\r\n"
              "Cache-Control: no-cache\r\n"
              "\r\n"
              "&modus=getdata&user=user%40example.org&ea2f8c8c=900150983cd24fb0d6963f7d28e17f72\r\n");
}

TEST(OnlineRequests, SignUpRequestGoldenBytes)
{
    TempSettings settings;  // built-in code pieces
    CSignUpForm form;
    form.m_strEmail = "J.Doe@Example.org";
    form.m_strFirstName = "Jürgen";
    form.m_strLastName = "O'Neil";
    form.m_strPassword = "secret&=";
    form.m_strCity = "Köln";
    form.m_strCountry = "DE";
    form.m_strWhere = "a friend";
    EXPECT_EQ(BuildSignUpRequest("www.example.org", 80, form).Str(),
              "POST /PHP/registration.php  HTTP/1.1\r\n"
              "Referer: Registration\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "Host: www.example.org\r\n"
              "Content-Length: 152\r\n"
              "Cache-Control: no-cache\r\n"
              "\r\n"
              "Email=j.doe%40example.org&FirstName=J%C3%BCrgen&LastName=O%27Neil&Code=vL4q9Zsecret%26%3Dx7Rk"
              "&City=K%C3%B6ln&Country=DE&Where=a%20friend&Code1=1&Code2=0\r\n");
}

TEST(OnlineRequests, SignUpBoxesAndEmptyValues)
{
    TempSettings settings;
    struct Row
    {
        BOOL updates;
        BOOL news;
        const char* tail;
    };
    const Row rows[] = {
        {TRUE, FALSE, "&Code1=1&Code2=0"}, {TRUE, TRUE, "&Code1=1&Code0=1"}, {FALSE, FALSE, "&Code1=0&Code2=0"}};
    for (const Row& row : rows)
    {
        CSignUpForm form;
        form.m_bInformUpdates = row.updates;
        form.m_bNewsLetter = row.news;
        EXPECT_EQ(BuildSignUpBody(form).Str(),
                  std::string("Email=&FirstName=&LastName=&Code=vL4q9Zx7Rk&City=&Country=&Where=") + row.tail);
    }
}

TEST(OnlineRequests, CodePiecesComeFromSettingsOfTheirLength)
{
    TempSettings settings;
    WriteProfileString("SignUp", "CodeHead", "ABCDEF");
    WriteProfileString("SignUp", "CodeTail", "too long");
    EXPECT_EQ(GetSignUpCodeHead(), CString("ABCDEF"));
    EXPECT_EQ(GetSignUpCodeTail(), CString("x7Rk"));
}

TEST(OnlineRequests, FormEncodeKeepsUnreservedCharacters)
{
    EXPECT_EQ(FormEncode("AZaz09-._~").Str(), "AZaz09-._~");
    EXPECT_EQ(FormEncode("a b+c&d=e%f@g\r\n").Str(), "a%20b%2Bc%26d%3De%25f%40g%0D%0A");
    EXPECT_EQ(FormEncode("\xFF").Str(), "%FF");
}

TEST(OnlineRequests, LoginUserNameNeedsAnAtAfterTheFirstCharacter)
{
    EXPECT_TRUE(IsLoginUserName("a@b"));
    EXPECT_FALSE(IsLoginUserName("@ab"));
    EXPECT_FALSE(IsLoginUserName("ab"));
    EXPECT_FALSE(IsLoginUserName(""));
}

TEST(OnlineRequests, LocationListReplies)
{
    struct Row
    {
        const char* name;
        const char* reply;
        ELocationListReply result;
        const char* payload;
    };
    const Row rows[] = {
        {"empty", "", LOCLIST_EMPTY, ""},
        {"login rejected", "USERWRONG", LOCLIST_USERWRONG, ""},
        {"rejected, one marker", "CHN USERWRONG", LOCLIST_USERWRONG, ""},
        {"no CHN", "*|a|**MNH", LOCLIST_NOMARKERS, ""},
        {"no MNH", "CHN*|a|**", LOCLIST_NOMARKERS, ""},
        {"payload between the markers", "xxCHN\n*|1|a|b|c||1|2|3|0|**MNHyy", LOCLIST_PAYLOAD, "*|1|a|b|c||1|2|3|0|**"},
        {"MNH before CHN", "MNH...CHN\nabc", LOCLIST_PAYLOAD, ""},
        {"nothing between", "CHN\nMNH", LOCLIST_PAYLOAD, ""},
        {"MNH inside the skipped character", "CHNMNH", LOCLIST_PAYLOAD, ""},
        // Place names holding a marker or the rejection are records of the list.
        {"a name holding MNH", "CHN\n*|1|XMNHY|XMNHY|N||1|2|3|0|**\r\n*|2|Oslo|Oslo|N||1|2|3|0|**\r\nMNH",
         LOCLIST_PAYLOAD, "*|1|XMNHY|XMNHY|N||1|2|3|0|**\r\n*|2|Oslo|Oslo|N||1|2|3|0|**\r\n"},
        {"a name ending in MNH", "CHN\n*|1|MNH|MNH|N||1|2|3|0|**MNH", LOCLIST_PAYLOAD, "*|1|MNH|MNH|N||1|2|3|0|**"},
        {"a name holding USERWRONG", "CHN\n*|1|USERWRONG|USERWRONG|N||1|2|3|0|**MNH", LOCLIST_PAYLOAD,
         "*|1|USERWRONG|USERWRONG|N||1|2|3|0|**"},
        {"a name holding CHN", "CHN\n*|1|CHN|CHN|N||1|2|3|0|**MNH", LOCLIST_PAYLOAD, "*|1|CHN|CHN|N||1|2|3|0|**"},
    };
    for (const Row& row : rows)
    {
        CString payload = "stale";
        EXPECT_EQ(ParseLocationListReply(row.reply, payload), row.result) << row.name;
        EXPECT_EQ(payload, CString(row.payload)) << row.name;
    }
}

TEST(OnlineRequests, SignUpReplies)
{
    struct Row
    {
        const char* name;
        const char* reply;
        BOOL changed;
        const char* status;
    };
    const Row rows[] = {
        {"taken", "..REGISTERATIONOK..", TRUE, "Please check your e-mail to confirm and finish registration."},
        {"known", "ALREADYREGISTERED", TRUE, "a%b@c.d is already registered !"},
        {"both: the second text stays", "REGISTERATIONOK ALREADYREGISTERED", TRUE, "a%b@c.d is already registered !"},
        {"neither", "something else", FALSE, "Please wait ..."},
        {"empty", "", FALSE, "Please wait ..."},
    };
    for (const Row& row : rows)
    {
        CString status = "Please wait ...";
        EXPECT_EQ(SignUpReplyStatus(row.reply, "a%b@c.d", status), row.changed) << row.name;
        EXPECT_EQ(status, CString(row.status)) << row.name;
    }
}

TEST(OnlineServerSettings, DefaultsAndStoredValues)
{
    TempSettings settings;
    EXPECT_EQ(GetOnlineServerHost(), CString("127.0.0.1"));
    EXPECT_EQ(GetOnlineServerPort(), 8080);
    EXPECT_EQ(GetOnlinePageAddress("/editlocation.php"), CString("http://127.0.0.1:8080/editlocation.php"));
    EXPECT_EQ(GetOnlineSiteRoot(), CString("http://127.0.0.1:8080/"));

    WriteProfileString("Online", "Host", "www.example.org");
    WriteProfileInt("Online", "Port", 80);
    EXPECT_EQ(GetOnlinePageAddress("/PHP/getloc.html"), CString("http://www.example.org/PHP/getloc.html"));

    // A host that could change the request line, or a port out of range, gives the defaults.
    WriteProfileString("Online", "Host", "evil\r\nX: y");
    WriteProfileInt("Online", "Port", 70000);
    EXPECT_EQ(GetOnlineServerHost(), CString("127.0.0.1"));
    EXPECT_EQ(GetOnlineServerPort(), 8080);

    WriteProfileString("Online", "SiteRoot", "https://second.example.org/");
    EXPECT_EQ(GetOnlineSiteRoot(), CString("https://second.example.org/"));
    WriteProfileString("Online", "SiteRoot", "ftp://second.example.org/");
    EXPECT_EQ(GetOnlineSiteRoot(), CString("http://127.0.0.1:8080/"));
}

TEST(OnlineRequests, SendOnlineRequestGoesToTheServerOfTheSettings)
{
    TempSettings settings;
    std::string received;
    ScriptedServer server([&](Connection& c) {
        received = c.ReadRequest();
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nCHN\nabcMNH");
    });
    WriteProfileInt("Online", "Port", server.Port());
    const CString request = BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), "a@b.c", "pw");
    const CString reply = SendOnlineRequest(request);
    server.Join();
    EXPECT_EQ(reply, CString("CHN\nabcMNH"));
    // The closing CR LF may come after the counted body was read.
    EXPECT_TRUE(received == request.Str() || received + "\r\n" == request.Str()) << received;
    // A text too long for the request buffer is not sent.
    EXPECT_EQ(SendOnlineRequest(CString(std::string(3000, 'x'))), CString());
}

TEST(OnlineRequests, StoreLocationListWritesTheEncipheredFile)
{
    TempSettings settings;
    const CString payload = "*|1|Bern|Bern|Switzerland|BE|7.45|46.95|1|100|**";
    ASSERT_TRUE(StoreLocationList(payload));
    const std::string path = GetUserFilePath("locdata.dat").Str();
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), LOCDATA_SIZE);
    EXPECT_EQ(ReadLocDataText(path), payload.Str());
    const auto records = ParseLocDataRecords(ReadLocDataText(path));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][2], "Bern");
}

}  // namespace
