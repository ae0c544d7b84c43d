// The server end to end on a free loopback port: the program's own request functions sign up,
// download the list and check the version; the editing page logs in and saves places; faults
// and hostile paths get their status.

#include "server/CommandLine.h"
#include "server/HttpServer.h"
#include "server/PasswordHash.h"
#include "server/ServerDatabase.h"
#include "server/VelmoSite.h"

#include "online/HttpRequest.h"
#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"

#include "tests/online/OnlineTestSupport.h"
#include "tests/server/RawClient.h"
#include "tests/server/StoredRows.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <atomic>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace velmo::server;
using velmo::test::StoredPlaces;
using velmo::test::StoredUser;
using velmo::test::TempSettings;

// The fields of the page's form whose action is `action`, decoded as a browser holds them.
std::map<std::string, std::string> FormFields(const std::string& page, const std::string& action)
{
    std::map<std::string, std::string> fields;
    const std::size_t start = page.find("name=\"action\" value=\"" + action + "\"");
    if (start == std::string::npos)
        return fields;
    const std::string form = page.substr(start, page.find("</form>", start) - start);
    const std::regex input("name=\"([^\"]*)\" value=\"([^\"]*)\"");
    for (auto match = std::sregex_iterator(form.begin(), form.end(), input); match != std::sregex_iterator(); ++match)
    {
        std::string value = (*match)[2];
        for (const auto& [entity, ch] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                         std::pair{"&#39;", "'"}, std::pair{"&amp;", "&"}})
            for (std::size_t at = value.find(entity); at != std::string::npos; at = value.find(entity, at + 1))
                value.replace(at, std::strlen(entity), ch);
        fields[(*match)[1]] = value;
    }
    return fields;
}

// The body a browser sends for these fields.
std::string FormBody(const std::map<std::string, std::string>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + name + "=" + FormEncode(value.c_str()).Str();
    return body;
}

// The form token of a page with a form.
std::string FormToken(const std::string& page)
{
    const std::string marker = "name=\"form\" value=\"";
    const std::size_t at = page.find(marker);
    return at == std::string::npos ? "" : page.substr(at + marker.size(), 32);
}

CPlace Place(const char* name, const char* region, const char* country, double lon, double lat, double tz, int dls)
{
    CPlace place;
    place.m_strName = name;
    place.m_strRegion = region;
    place.m_strCountry = country;
    place.m_dLongitude = lon;
    place.m_dLatitude = lat;
    place.m_dTimeZone = tz;
    place.m_nDlsId = dls;
    return place;
}

class ServerSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.Open(m_settings.Folder() + "/server.sqlite")) << m_db.LastError();
        CSiteOptions options;
        options.m_nHashIterations = 1000;
        options.m_clock = [this] { return m_now.load(); };
        options.m_log = [this](const std::string& line) {
            std::lock_guard lock(m_logMutex);
            m_logLines.push_back(line);
        };
        m_site = std::make_unique<CVelmoSite>(m_db, options);
        m_server = std::make_unique<CHttpServer>(*m_site);
        std::string error;
        ASSERT_TRUE(m_server->Listen("127.0.0.1", 0, error)) << error;
        WriteProfileInt("Online", "Port", m_server->Port());
        m_thread = std::thread([this] { m_server->Run(); });
    }
    void TearDown() override
    {
        m_server->Stop();
        m_thread.join();
    }

    struct Reply
    {
        int status = 0;
        std::string setCookie;
        std::string body;
        // The cookie to send back: the Set-Cookie header's name and value.
        std::string Cookie() const { return setCookie.substr(0, setCookie.find(';')); }
    };
    // One raw request; the status from the status line.
    Reply Raw(const std::string& text)
    {
        CHttpRequest request;
        std::snprintf(request.m_szRequest, sizeof request.m_szRequest, "%s", text.c_str());
        request.Send("127.0.0.1", m_server->Port());
        Reply reply;
        if (std::strncmp(request.m_szHeaders, "HTTP/1.1 ", 9) == 0)
            reply.status = std::atoi(request.m_szHeaders + 9);
        reply.setCookie = request.m_szSetCookie;
        reply.body = request.m_pBody;
        return reply;
    }
    Reply Get(const std::string& path, const std::string& cookie = "")
    {
        return Raw("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                   (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") + "\r\n");
    }
    Reply PostForm(const std::string& path, const std::string& body, const std::string& cookie = "")
    {
        return Raw("POST " + path +
                   " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                   "Content-Length: " +
                   std::to_string(body.size()) + "\r\n" + (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") +
                   "\r\n" + body);
    }
    std::string SignUp(const std::string& email, const std::string& password)
    {
        CSignUpForm form;
        form.m_strEmail = email.c_str();
        form.m_strFirstName = "Ada";
        form.m_strPassword = password.c_str();
        return SendOnlineRequest(BuildSignUpRequest(GetOnlineServerHost(), GetOnlineServerPort(), form)).Str();
    }
    std::int64_t UserId(const std::string& email) { return StoredUser(m_db, email).value_or(CServerUser()).m_nId; }
    // The log-in form's cookie ("velmo_form=...") and token, as a browser gets them.
    std::pair<std::string, std::string> LogInForm()
    {
        const Reply form = Get("/editlocation.php");
        return {form.Cookie(), FormToken(form.body)};
    }
    // Logs in through the form; the e-mail address is given form-encoded.
    Reply LogIn(const std::string& email, const std::string& password)
    {
        const auto [cookie, token] = LogInForm();
        return PostForm("/editlocation.php", "action=login&form=" + token + "&email=" + email + "&password=" + password,
                        cookie);
    }

    // A request as the event loop hands it to the site, from the given address.
    CServerResponse Handle(const std::string& method, const std::string& path, const std::string& body,
                           const std::string& peer, const std::string& cookie = "")
    {
        CServerRequest request;
        request.m_strMethod = method;
        request.m_strPath = path;
        request.m_strBody = body;
        request.m_strPeer = peer;
        if (!cookie.empty())
            request.m_headers.emplace_back("Cookie", cookie);
        return m_site->Handle(request);
    }
    // The log-in form sent from `peer` with the e-mail address (form-encoded) and the password.
    CServerResponse LogInFrom(const std::string& peer, const std::string& email, const std::string& password)
    {
        const auto [cookie, token] = LogInForm();
        return Handle("POST", "/editlocation.php",
                      "action=login&form=" + token + "&email=" + email + "&password=" + password, peer, cookie);
    }
    // The body of the program's sign-up request for `form`.
    static std::string SignUpBody(const CSignUpForm& form)
    {
        const std::string request = BuildSignUpRequest("127.0.0.1", 8080, form).Str();
        return request.substr(request.find("\r\n\r\n") + 4);
    }
    static std::string HeaderOf(const CServerResponse& response, const std::string& name)
    {
        for (const auto& [key, value] : response.m_headers)
            if (key == name)
                return value;
        return "";
    }

    // The lines logged since the last call.
    std::vector<std::string> TakeLog()
    {
        std::lock_guard lock(m_logMutex);
        return std::exchange(m_logLines, {});
    }
    // From here on every insert into `table` fails as on a full disk.
    void FillTheDiskFor(const char* table)
    {
        ExecuteElsewhere(std::string("CREATE TRIGGER full_") + table + " BEFORE INSERT ON " + table +
                         " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }
    // Inserts into `table` work again.
    void FreeTheDiskFor(const char* table) { ExecuteElsewhere(std::string("DROP TRIGGER full_") + table); }
    // Runs `sql` on a connection of its own to the server's database; the text of its rows, one
    // line each. It must succeed unless its result code is asked for.
    std::string ExecuteElsewhere(const std::string& sql, int* result = nullptr)
    {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open((m_settings.Folder() + "/server.sqlite").c_str(), &other), SQLITE_OK);
        std::string rows;
        const auto addRow = [](void* text, int columns, char** values, char**) {
            for (int i = 0; i < columns; ++i)
                *static_cast<std::string*>(text) += std::string(values[i] ? values[i] : "") + "\n";
            return 0;
        };
        const int rc = sqlite3_exec(other, sql.c_str(), addRow, &rows, nullptr);
        if (result)
            *result = rc;
        else
            EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
        return rows;
    }
    // Overwrites the first page of `table` in the file with garbage, as a failing disk might, and
    // makes the server's connection read the file again; the page's number.
    int DamageFirstPageOf(const char* table)
    {
        ExecuteElsewhere("PRAGMA wal_checkpoint(TRUNCATE)");
        const int page = std::atoi(
            ExecuteElsewhere(std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + table + "'").c_str());
        const int pageSize = std::atoi(ExecuteElsewhere("PRAGMA page_size").c_str());
        EXPECT_GT(page, 1);
        std::fstream file(m_settings.Folder() + "/server.sqlite", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(page - 1) * pageSize);
        file << std::string(std::size_t(pageSize), '\xA5');
        file.close();
        // A write elsewhere changes the log, so the server's connection drops the pages it holds.
        ExecuteElsewhere("PRAGMA user_version = 7");
        return page;
    }
    // What the program's download does with the reply: the list is stored only when the reply
    // carries one.
    ELocationListReply DownloadAsTheProgram(const char* user, const char* password)
    {
        const CString reply =
            SendOnlineRequest(BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), user, password));
        CString payload;
        const ELocationListReply read = ParseLocationListReply(reply, payload);
        if (read == LOCLIST_PAYLOAD)
        {
            EXPECT_TRUE(StoreLocationList(payload));
        }
        return read;
    }
    // Ada signs up with Bern and Oslo, downloads them as the program does and logs in on the
    // editing page: the bytes of the program's copy and the session's cookie.
    void DownloadTwoPlacesAndLogIn(std::string& stored, std::string& session)
    {
        ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
        ASSERT_TRUE(m_db.SetPlaces(UserId("ada@example.org"), {Place("Bern", "", "CH", 7.45, 46.95, 1, 100),
                                                               Place("Oslo", "", "NO", 10.75, 59.91, 1, 0)}));
        ASSERT_EQ(DownloadAsTheProgram("ada@example.org", "s3cret"), LOCLIST_PAYLOAD);
        stored = LocDataBytes();
        const Reply login = LogIn("ada%40example.org", "s3cret");
        session = login.Cookie();
    }
    static std::string LocDataBytes()
    {
        std::ifstream file(GetUserFilePath("locdata.dat").Str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::mutex m_logMutex;
    std::vector<std::string> m_logLines;
    std::atomic<std::time_t> m_now{1800000000};
    TempSettings m_settings;
    CServerDatabase m_db;
    std::unique_ptr<CVelmoSite> m_site;
    std::unique_ptr<CHttpServer> m_server;
    std::thread m_thread;
};

TEST_F(ServerSite, SignUpLogInAndDownloadIntoTheLocationFile)
{
    EXPECT_EQ(SignUp("Ada@Example.org", "s3cret&=x"), "REGISTERATIONOK");
    EXPECT_EQ(SignUp("ada@example.org", "other"), "ALREADYREGISTERED");
    const auto user = StoredUser(m_db, "ada@example.org");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->m_strFirstName, "Ada");
    EXPECT_TRUE(user->m_bInformUpdates);
    EXPECT_TRUE(VerifySecret(PasswordProof("s3cret&=x"), user->m_strSecretHash));
    EXPECT_EQ(user->m_strSecretHash.find(PasswordProof("s3cret&=x")), std::string::npos);

    ASSERT_TRUE(m_db.SetPlaces(user->m_nId, {Place("Bern", "BE", "Switzerland", 7.45, 46.95, 1, 100),
                                             Place("Zürich", "", "Schweiz", 8.54, 47.37, 1, 100)}));
    const CString reply = SendOnlineRequest(
        BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), "ADA@example.org", "s3cret&=x"));
    CString payload;
    ASSERT_EQ(ParseLocationListReply(reply, payload), LOCLIST_PAYLOAD) << reply.GetString();
    ASSERT_TRUE(StoreLocationList(payload));
    const auto records = ParseLocDataRecords(ReadLocDataText(GetUserFilePath("locdata.dat").Str()));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][2], "Bern");
    EXPECT_EQ(records[1][2], "Zürich");
    EXPECT_EQ(records[1][5], "8.5400");

    // The program's loader puts the places into the online slots.
    CSkyState sky;
    sky.m_nLastLocation = MAX_LOCATIONS - 1;
    CAstroCalc().LoadLocations(sky);
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT], CString("Bern, BE, Switzerland"));
    EXPECT_DOUBLE_EQ(sky.m_dLocLongitude[FIRST_ONLINE_SLOT], -7.45);
    EXPECT_DOUBLE_EQ(sky.m_dLocLatitude[FIRST_ONLINE_SLOT], 46.95);
    EXPECT_DOUBLE_EQ(sky.m_dLocTimeZone[FIRST_ONLINE_SLOT], 1.0);
    EXPECT_EQ(sky.m_nLocDLSId[FIRST_ONLINE_SLOT], 100);
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + 1], CString("Zürich, Schweiz"));
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + 2], CString("Empty"));
}

// Names in other scripts, stored by the operator's set-places, reach the program's location
// list spelled in Latin letters, never as question marks.
TEST_F(ServerSite, NamesOfOtherScriptsReachTheProgramReadable)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    std::istringstream places(
        "Новосибирск||RU|82.92|55.03|7|0\n"
        "Αθήνα||GR|23.73|37.98|2|0\n"
        "Hà Nội||VN|105.85|21.03|7|0\n"
        "北京||CN|116.40|39.90|8|0\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunServerCommand({"set-places", "--db", m_settings.Folder() + "/server.sqlite", "ada@example.org", "-"},
                               places, out, err),
              0)
        << err.str();
    const CString reply = SendOnlineRequest(
        BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), "ada@example.org", "s3cret"));
    CString payload;
    ASSERT_EQ(ParseLocationListReply(reply, payload), LOCLIST_PAYLOAD) << reply.GetString();
    ASSERT_TRUE(StoreLocationList(payload));

    CSkyState sky;
    CAstroCalc().LoadLocations(sky);
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT], CString("Novosibirsk, RU"));
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + 1].Left(3), CString("Ath"));
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + 1].Right(4), CString(", GR"));
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + 2], CString("Hà Noi, VN"));
    EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + 3], CString("bei jing, CN"));
    EXPECT_DOUBLE_EQ(sky.m_dLocLongitude[FIRST_ONLINE_SLOT], -82.92);
}

// Place names that hold the reply's end marker, in its own letters or in their spelling
// ("ЖМНХ" is spelled "ZMNH"), or the rejection, reach the program's slots with every place
// after them.
TEST_F(ServerSite, NamesHoldingTheReplysMarkersReachTheProgramWhole)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    struct Row
    {
        const char* name;
        std::vector<std::string> places;
        std::vector<std::string> slotNames;
    };
    const Row rows[] = {
        {"Cyrillic spelled with MNH", {"Bern", "ЖМНХ", "Oslo"}, {"Bern, N", "ZMNH, N", "Oslo, N"}},
        {"Latin MNH and the rejection", {"XMNHY", "USERWRONG", "Oslo"}, {"XMNHY, N", "USERWRONG, N", "Oslo, N"}},
    };
    for (const Row& row : rows)
    {
        std::vector<CPlace> places;
        for (const std::string& name : row.places)
            places.push_back(Place(name.c_str(), "", "N", 7.45, 46.95, 1, 100));
        ASSERT_TRUE(m_db.SetPlaces(UserId("ada@example.org"), places)) << row.name;
        ASSERT_EQ(DownloadAsTheProgram("ada@example.org", "s3cret"), LOCLIST_PAYLOAD) << row.name;
        CSkyState sky;
        CAstroCalc().LoadLocations(sky);
        for (std::size_t i = 0; i < row.slotNames.size(); ++i)
            EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + int(i)], CString(row.slotNames[i].c_str())) << row.name;
        EXPECT_EQ(sky.m_strLocName[FIRST_ONLINE_SLOT + int(row.slotNames.size())], CString("Empty")) << row.name;
    }
}

// The operator's add-user with capitals in the address: the user logs in by the lower-case one,
// through the program's request and the editing page.
TEST_F(ServerSite, AUserAddedWithCapitalsLogsInByTheLowerCaseAddress)
{
    std::istringstream in("s3cret\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunServerCommand({"add-user", "--db", m_settings.Folder() + "/server.sqlite", "User@Example.COM"}, in,
                               out, err),
              0)
        << err.str();
    const CString reply = SendOnlineRequest(
        BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), "user@example.com", "s3cret"));
    CString payload;
    EXPECT_EQ(ParseLocationListReply(reply, payload), LOCLIST_PAYLOAD) << reply.GetString();
    EXPECT_EQ(LogIn("user%40example.com", "s3cret").status, 200);
}

TEST_F(ServerSite, WrongLoginsGetUserWrong)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    CString payload;
    for (const auto& [user, password] :
         {std::pair{"ada@example.org", "S3cret"}, std::pair{"bob@example.org", "s3cret"}})
    {
        const CString reply =
            SendOnlineRequest(BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), user, password));
        EXPECT_EQ(ParseLocationListReply(reply, payload), LOCLIST_USERWRONG) << user;
    }
    // A form without the mode, or with the digest of nothing, gets the same answer.
    EXPECT_EQ(PostForm("/PHP/cppgetlist.php", "user=ada%40example.org&ea2f8c8c=" + PasswordProof("s3cret")).body,
              "USERWRONG");
    EXPECT_EQ(PostForm("/PHP/cppgetlist.php", "&modus=getdata&user=ada%40example.org&ea2f8c8c=").body, "USERWRONG");
}

TEST_F(ServerSite, SignUpRefusesFormsWithoutAddressOrPassword)
{
    EXPECT_EQ(PostForm("/PHP/registration.php", "Email=nobody&Code=vL4q9Zpasswx7Rk").body, "REGISTRATIONREFUSED");
    EXPECT_EQ(PostForm("/PHP/registration.php", "Email=a%40b.c&Code=vL4q9Zx7Rk").body, "REGISTRATIONREFUSED");
    EXPECT_FALSE(StoredUser(m_db, "a@b.c"));
}

// Every sign-up field is text the table can hold: UTF-8 without control characters, as the
// place texts. The rows give the first byte refused and the last one taken on each side.
TEST_F(ServerSite, SignUpRefusesControlCharactersAndBrokenUtf8InEveryField)
{
    struct Row
    {
        const char* field;  // "Code": the password between the fixed pieces
        const char* value;  // form-encoded
        bool taken;
    };
    const Row rows[] = {
        {"Email", "a%00b@example.org", false},
        {"Email", "a%1Fb@example.org", false},
        {"Email", "a%20b@example.org", true},
        {"Email", "a%7Fb@example.org", false},
        {"Email", "a~b@example.org", true},
        {"Email", "a%FFb@example.org", false},
        {"Email", "a%C3%BCb@example.org", true},
        {"FirstName", "Ada%0A", false},
        {"FirstName", "Z%C3%BCrich", true},
        {"FirstName", "Ada%C2%80", false},
        {"LastName", "Love%C2%85lace", false},
        {"City", "Bern%C2%9F", false},
        {"City", "Bern%C2%A0", true},
        {"Email", "a%C2%85b@example.org", false},
        {"Code", "s3c%C2%9Fret", false},
        {"LastName", "Love%C0%AFlace", false},
        {"City", "Bern%09", false},
        {"Country", "CH%7F", false},
        {"Where", "%E2%82", false},
        {"Where", "%E2%82%AC", true},
        {"Code", "s3c%0Dret", false},
        {"Code", "s3c%FEret", false},
        {"Code", "s%C3%A9cret", true},
    };
    int n = 0;
    for (const Row& row : rows)
    {
        const std::string email =
            std::string(row.field) == "Email" ? row.value : "user" + std::to_string(++n) + "%40x.org";
        std::map<std::string, std::string> fields = {{"FirstName", "Ada"}, {"LastName", "L"}, {"City", "C"},
                                                     {"Country", "D"},     {"Where", "W"},    {"Code", "s3cret"}};
        fields[row.field] = row.value;
        const std::string body = "Email=" + email + "&FirstName=" + fields["FirstName"] +
                                 "&LastName=" + fields["LastName"] + "&Code=" + FormEncode(GetSignUpCodeHead()).Str() +
                                 fields["Code"] + FormEncode(GetSignUpCodeTail()).Str() + "&City=" + fields["City"] +
                                 "&Country=" + fields["Country"] + "&Where=" + fields["Where"] + "&Code1=1&Code2=0";
        m_now += 61;  // past the sign-up limit's window
        EXPECT_EQ(Handle("POST", "/PHP/registration.php", body, "192.0.2.1").m_strBody,
                  row.taken ? "REGISTERATIONOK" : "REGISTRATIONREFUSED")
            << row.field << " " << row.value;
    }
    EXPECT_FALSE(StoredUser(m_db, std::string("a\0b@example.org", 15)));
    ASSERT_TRUE(StoredUser(m_db,
                           "a\xc3\xbc"
                           "b@example.org"));
}

TEST_F(ServerSite, VersionCheckAnswersTheKeysAndKeepsTheUsageRecord)
{
    const Reply ok =
        Raw("GET /versioncheck/versioncheck.php HTTP/1.1\r\nAccept: */*\r\nReferer: " + GetOnlineSiteRoot().Str() +
            "AbCd01zz0P@:0000001234\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(ok.status, 200);
    EXPECT_GT(ok.body.find("Version:0220"), 0u);
    EXPECT_NE(ok.body.find("Version:0220"), std::string::npos);
    EXPECT_NE(ok.body.find("Country=*00"), std::string::npos);
    EXPECT_NE(ok.body.find("Campain=*100"), std::string::npos);
    Raw("GET /versioncheck/versioncheck.php HTTP/1.1\r\nReferer: http://127.0.0.1/bad'text\r\n\r\n");
    Raw("GET /versioncheck/versioncheck.php HTTP/1.1\r\n\r\n");
    m_site->FlushUsage();
    EXPECT_EQ(m_db.UsageRecords(), std::vector<std::string>{"AbCd01zz0P@:0000001234"});
}

TEST_F(ServerSite, ServesEveryPageTheProgramOpens)
{
    for (const char* path : ONLINE_PAGES)
    {
        const Reply reply = Get(path);
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_NE(reply.body.find("<html>"), std::string::npos) << path;
        EXPECT_EQ(reply.body.find("Not found"), std::string::npos) << path;
    }
}

TEST_F(ServerSite, PagesAndHostilePaths)
{
    for (const char* path : {"/", "/index.html", "/manual.html", "/PHP/getloc.html", "/locsearchmanual.php",
                             "/editlocation.php", "/PHP/./getloc.html", "//manual.html"})
    {
        const Reply reply = Get(path);
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_NE(reply.body.find("<html>"), std::string::npos) << path;
    }
    EXPECT_EQ(Get("/nothing.html").status, 404);
    EXPECT_EQ(Get("/../etc/passwd").status, 400);
    EXPECT_EQ(Get("/PHP/%2e%2e/%2e%2e/etc/passwd").status, 400);
    EXPECT_EQ(Raw("BREW / HTTP/1.1\r\n\r\n").status, 405);
    EXPECT_EQ(PostForm("/manual.html", "x=1").status, 405);
    EXPECT_EQ(Raw("POST /PHP/registration.php HTTP/1.1\r\nContent-Length: 900000\r\n\r\n").status, 413);
    EXPECT_EQ(Raw("GET / HTTP/1.1\r\nContent-Length: abc\r\n\r\n").status, 400);
}

TEST_F(ServerSite, EditingPageLogsInSavesEscapedPlacesAndRefusesForeignForms)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    EXPECT_EQ(LogIn("ada%40example.org", "wrong").status, 403);

    const Reply login = LogIn("ADA%40example.org", "s3cret");
    ASSERT_EQ(login.status, 200);
    const std::string cookie = login.Cookie();
    ASSERT_EQ(cookie.rfind("velmo_session=", 0), 0u) << login.setCookie;
    EXPECT_NE(login.setCookie.find("HttpOnly"), std::string::npos);
    const std::string form = FormToken(login.body);
    ASSERT_EQ(form.size(), 32u);

    const std::string save = "action=save&form=" + form +
                             "&name0=%3Cscript%3Ealert(1)%3C%2Fscript%3E&region0=&country0=A%26B&lon0=-0.1276"
                             "&lat0=51.5072&tz0=0&dls0=44&name1=&region1=&country1=&lon1=&lat1=&tz1=&dls1=";
    const Reply saved = PostForm("/editlocation.php", save, cookie);
    ASSERT_EQ(saved.status, 200);
    EXPECT_NE(saved.body.find("Saved."), std::string::npos);
    EXPECT_EQ(saved.body.find("<script>"), std::string::npos);
    EXPECT_NE(saved.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(saved.body.find("A&amp;B"), std::string::npos);
    const auto places = StoredPlaces(m_db, UserId("ada@example.org"));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].m_strName, "<script>alert(1)</script>");
    EXPECT_DOUBLE_EQ(places[0].m_dLongitude, -0.1276);

    // A bad row saves nothing; a form without the page's token, or without a session, is refused.
    const Reply bad = PostForm("/editlocation.php",
                               "action=save&form=" + form + "&name0=X&country0=Y&lon0=500&lat0=0&tz0=0&dls0=0", cookie);
    EXPECT_EQ(bad.status, 400);
    EXPECT_NE(bad.body.find("Row 1: The longitude"), std::string::npos);
    EXPECT_EQ(StoredPlaces(m_db, UserId("ada@example.org")).size(), 1u);
    EXPECT_EQ(PostForm("/editlocation.php", "action=save&form=forged&name0=X", cookie).status, 403);
    EXPECT_EQ(PostForm("/editlocation.php", save).body.find("Saved."), std::string::npos);
    EXPECT_EQ(StoredPlaces(m_db, UserId("ada@example.org")).size(), 1u);

    // After logging out the cookie no longer opens the list.
    EXPECT_EQ(PostForm("/editlocation.php", "action=logout&form=" + form, cookie).status, 200);
    EXPECT_EQ(Get("/editlocation.php", cookie).body.find("Your online locations"), std::string::npos);
}

// A save that is refused (400) or fails (500) shows every row as the user sent it, at its place,
// with the message naming the row; one correction and one more save of that page store them.
TEST_F(ServerSite, ARefusedOrFailedSaveShowsEveryTypedRowAndTheNextSaveStoresThem)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const Reply login = LogIn("ada%40example.org", "s3cret");
    const std::string session = login.Cookie();
    const std::string n61(61, 'n');
    struct Row
    {
        const char* name;
        std::map<std::string, std::string> fourth;  // what is typed into row 4
        bool diskFull;
        int status;
        const char* says;
        std::map<std::string, std::string> correction;  // then typed into the page shown
    };
    const Row rows[] = {
        {"a longitude of 999",
         {{"name3", "Genf"}, {"country3", "CH"}, {"lon3", "999"}, {"lat3", "46.2"}, {"tz3", "1"}, {"dls3", "100"}},
         false,
         400,
         "Row 4: The longitude must lie between -180 and 180 degrees. Nothing was saved.",
         {{"lon3", "6.14"}}},
        {"a '|' in a name",
         {{"name3", "Genf|Gen\u00e8ve"},
          {"country3", "CH"},
          {"lon3", "6.14"},
          {"lat3", "46.2"},
          {"tz3", "1"},
          {"dls3", "100"}},
         false,
         400,
         "Row 4: The name holds a character that is not allowed",
         {{"name3", "Gen\u00e8ve"}}},
        {"a name over its length",
         {{"name3", n61}, {"country3", "CH"}, {"lon3", "6.14"}, {"lat3", "46.2"}, {"tz3", "1"}, {"dls3", "100"}},
         false,
         400,
         "Row 4: The name is longer than 60 bytes.",
         {{"name3", n61.substr(1)}}},
        {"a save that fails",
         {{"name3", "Genf <&\"'>"},
          {"country3", "CH"},
          {"lon3", "6.14"},
          {"lat3", "46.2"},
          {"tz3", "1"},
          {"dls3", "100"}},
         true,
         500,
         "The places could not be saved.",
         {}},
    };
    for (const Row& row : rows)
    {
        ASSERT_TRUE(m_db.SetPlaces(UserId("ada@example.org"), {Place("Berlin", "", "DE", 13.405, 52.52, 1, 100),
                                                               Place("Paris", "", "FR", 2.35, 48.857, 1, 100)}));
        // As a new user would: rename Berlin, add Lyon, type the fourth row, save.
        std::map<std::string, std::string> typed = FormFields(Get("/editlocation.php", session).body, "save");
        ASSERT_EQ(typed["name1"], "Paris") << row.name;
        typed["name0"] = "Berlin Mitte";
        for (const auto& [field, value] : std::map<std::string, std::string>{{"name2", "Lyon"},
                                                                             {"country2", "FR"},
                                                                             {"lon2", "4.835"},
                                                                             {"lat2", "45.76"},
                                                                             {"tz2", "1"},
                                                                             {"dls2", "100"}})
            typed[field] = value;
        for (const auto& [field, value] : row.fourth)
            typed[field] = value;
        if (row.diskFull)
            FillTheDiskFor("places");
        const Reply refused = PostForm("/editlocation.php", FormBody(typed), session);
        if (row.diskFull)
            FreeTheDiskFor("places");
        EXPECT_EQ(refused.status, row.status) << row.name;
        EXPECT_NE(refused.body.find(HtmlEscape(row.says)), std::string::npos) << row.name;
        std::map<std::string, std::string> shown = FormFields(refused.body, "save");
        EXPECT_EQ(shown, typed) << row.name;
        const std::vector<CPlace> kept = StoredPlaces(m_db, UserId("ada@example.org"));
        ASSERT_EQ(kept.size(), 2u) << row.name;
        EXPECT_EQ(kept[0].m_strName, "Berlin") << row.name;

        // One correction, one click.
        for (const auto& [field, value] : row.correction)
            shown[field] = value;
        const Reply saved = PostForm("/editlocation.php", FormBody(shown), session);
        EXPECT_EQ(saved.status, 200) << row.name;
        EXPECT_NE(saved.body.find("Saved."), std::string::npos) << row.name;
        const std::vector<CPlace> places = StoredPlaces(m_db, UserId("ada@example.org"));
        ASSERT_EQ(places.size(), 4u) << row.name;
        EXPECT_EQ(places[0].m_strName, "Berlin Mitte") << row.name;
        EXPECT_EQ(places[1].m_strName, "Paris") << row.name;
        EXPECT_EQ(places[2].m_strName, "Lyon") << row.name;
        EXPECT_EQ(places[3].m_strName, shown["name3"]) << row.name;
        EXPECT_DOUBLE_EQ(places[3].m_dLongitude, 6.14) << row.name;
    }
}

TEST_F(ServerSite, EditingPageSaysHowManyPlacesFitOnlyWhenSomeAreLeftOut)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const Reply login = LogIn("ada%40example.org", "s3cret");
    ASSERT_EQ(login.status, 200);
    const std::string cookie = login.Cookie();
    const CPlace small = Place("Bern", "BE", "Switzerland", 7.45, 46.95, 1, 100);
    const std::string n60(60, 'n');
    const CPlace big = Place(n60.c_str(), n60.c_str(), n60.c_str(), 7.45, 46.95, 1, 100);
    struct Row
    {
        const char* name;
        std::vector<CPlace> places;
        const char* message;  // nullptr: none
    };
    const Row rows[] = {
        {"twenty short places", std::vector<CPlace>(20, small), nullptr},
        {"seven long places", std::vector<CPlace>(7, big), nullptr},
        {"eight long places", std::vector<CPlace>(8, big), "Only the first 7 places fit"},
        {"twenty long places", std::vector<CPlace>(20, big), "Only the first 7 places fit"},
    };
    for (const Row& row : rows)
    {
        ASSERT_TRUE(m_db.SetPlaces(UserId("ada@example.org"), row.places)) << row.name;
        const std::string page = Get("/editlocation.php", cookie).body;
        ASSERT_NE(page.find("Your online locations"), std::string::npos) << row.name;
        if (row.message)
            EXPECT_NE(page.find(row.message), std::string::npos) << row.name;
        else
            EXPECT_EQ(page.find("Only the first"), std::string::npos) << row.name;
    }
}

TEST_F(ServerSite, UnknownAccountsCostOneHashLikeKnownOnes)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const auto derivations = [&](const std::string& body) {
        const std::uint64_t before = SecretDerivations();
        EXPECT_EQ(Handle("POST", "/PHP/cppgetlist.php", body, "192.0.2.1").m_strBody, "USERWRONG") << body;
        return SecretDerivations() - before;
    };
    const std::uint64_t known = derivations("&modus=getdata&user=ada@example.org&ea2f8c8c=00");
    EXPECT_EQ(known, 1u);
    EXPECT_EQ(derivations("&modus=getdata&user=nobody@example.org&ea2f8c8c=00"), known);
}

TEST_F(ServerSite, FailedLogInsHoldBackTheGuessersNeverTheOwner)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const std::string wrong = "&modus=getdata&user=ada@example.org&ea2f8c8c=" + PasswordProof("wrong");
    const std::string right = "&modus=getdata&user=ada@example.org&ea2f8c8c=" + PasswordProof("s3cret");
    // Ten failures a minute from one address, through the program's request and the form alike.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Handle("POST", "/PHP/cppgetlist.php", wrong, "192.0.2.1").m_nStatus, 200);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LogInFrom("192.0.2.1", "ada%40example.org", "wrong").m_nStatus, 403);
    // The guessing address waits, even with the right password.
    const CServerResponse limited = Handle("POST", "/PHP/cppgetlist.php", right, "192.0.2.1");
    EXPECT_EQ(limited.m_nStatus, 429);
    EXPECT_EQ(HeaderOf(limited, "Retry-After"), "60");
    // A guesser from another address gets its one wrong answer, then waits as well.
    EXPECT_EQ(Handle("POST", "/PHP/cppgetlist.php", wrong, "198.51.100.9").m_strBody, "USERWRONG");
    EXPECT_EQ(Handle("POST", "/PHP/cppgetlist.php", right, "198.51.100.9").m_nStatus, 429);
    // The owner, from an address that has not been failing, gets in by the program and the form.
    EXPECT_NE(Handle("POST", "/PHP/cppgetlist.php", right, "198.51.100.7").m_strBody.find("CHN"), std::string::npos);
    EXPECT_EQ(LogInFrom("203.0.113.8", "ada%40example.org", "s3cret").m_nStatus, 200);
    // A minute later the first address is free again.
    m_now += 61;
    EXPECT_NE(Handle("POST", "/PHP/cppgetlist.php", right, "192.0.2.1").m_strBody.find("CHN"), std::string::npos);
}

// Sign-ups are limited per address on their own: a class signing up behind one address can still
// log in from it.
TEST_F(ServerSite, SignUpsAreLimitedApartFromLogIns)
{
    CSignUpForm form;
    form.m_strPassword = "s3cret";
    const auto signUp = [&](const std::string& email) {
        form.m_strEmail = email.c_str();
        return Handle("POST", "/PHP/registration.php", SignUpBody(form), "203.0.113.5");
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(signUp("user" + std::to_string(i) + "@example.org").m_strBody, "REGISTERATIONOK") << i;
    EXPECT_EQ(signUp("one.more@example.org").m_nStatus, 429);
    EXPECT_FALSE(StoredUser(m_db, "one.more@example.org"));

    const std::string right = "&modus=getdata&user=user0@example.org&ea2f8c8c=" + PasswordProof("s3cret");
    EXPECT_NE(Handle("POST", "/PHP/cppgetlist.php", right, "203.0.113.5").m_strBody.find("CHN"), std::string::npos);
    EXPECT_EQ(LogInFrom("203.0.113.5", "user1%40example.org", "s3cret").m_nStatus, 200);
}

TEST_F(ServerSite, LogInFormNeedsItsOwnToken)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const auto [cookie, token] = LogInForm();
    ASSERT_EQ(token.size(), 32u);
    ASSERT_EQ(cookie, "velmo_form=" + token);
    const std::string fields = "action=login&email=ada%40example.org&password=s3cret";
    EXPECT_EQ(PostForm("/editlocation.php", fields).status, 403);
    EXPECT_EQ(PostForm("/editlocation.php", fields + "&form=" + token).status, 403);  // no cookie
    EXPECT_EQ(PostForm("/editlocation.php", fields + "&form=forged", cookie).status, 403);
    EXPECT_EQ(PostForm("/editlocation.php", fields + "&form=" + token, cookie).status, 200);
}

TEST_F(ServerSite, ASessionThatCannotBeStoredIsAServerError)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((m_settings.Folder() + "/server.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE sessions", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const Reply login = LogIn("ada%40example.org", "s3cret");
    EXPECT_EQ(login.status, 500);
    EXPECT_NE(login.body.find("cannot store sessions"), std::string::npos);
    EXPECT_EQ(login.body.find("wrong"), std::string::npos);
}

// Every answer that reports a fault of the server's own is logged once, with the database's
// message and without the password or the request body.
TEST_F(ServerSite, FaultsOfTheServerAreLoggedOnceWithTheirCause)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const Reply login = LogIn("ada%40example.org", "s3cret");
    const std::string session = login.Cookie();
    const std::string form = FormToken(login.body);
    for (const char* table : {"users", "sessions", "places"})
        FillTheDiskFor(table);
    TakeLog();

    CSignUpForm signUp;
    signUp.m_strEmail = "bob@example.org";
    signUp.m_strFirstName = "Bob";
    signUp.m_strPassword = "Geheim-1234";
    struct Row
    {
        const char* name;
        std::function<CServerResponse()> request;
        int status;
        const char* says;  // in the answer
    };
    const Row rows[] = {
        {"a sign-up", [&] { return Handle("POST", "/PHP/registration.php", SignUpBody(signUp), "192.0.2.1"); }, 500,
         "REGISTRATIONFAILED"},
        {"a log-in", [&] { return LogInFrom("192.0.2.1", "ada%40example.org", "s3cret"); }, 500,
         "cannot store sessions"},
        {"a save of places",
         [&] {
             return Handle("POST", "/editlocation.php",
                           "action=save&form=" + form + "&name0=Bern&country0=CH&lon0=7.45&lat0=46.95&tz0=1&dls0=100",
                           "192.0.2.1", session);
         },
         500, "The places could not be saved."},
    };
    for (const Row& row : rows)
    {
        const CServerResponse response = row.request();
        EXPECT_EQ(response.m_nStatus, row.status) << row.name;
        EXPECT_NE(response.m_strBody.find(row.says), std::string::npos) << row.name;
        const std::vector<std::string> lines = TakeLog();
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_NE(lines[0].find("database or disk is full"), std::string::npos) << lines[0];
        for (const std::string& secret : {std::string("Geheim-1234"), std::string("s3cret"), PasswordProof("s3cret"),
                                          PasswordProof("Geheim-1234"), std::string("Bern"), std::string("=")})
            EXPECT_EQ(lines[0].find(secret), std::string::npos) << lines[0];
    }
    // The database holds nothing of them.
    EXPECT_FALSE(StoredUser(m_db, "bob@example.org"));
    EXPECT_TRUE(StoredPlaces(m_db, UserId("ada@example.org")).empty());
}

// A save that failed leaves nothing behind: the next one, with the disk free again, is saved, and
// a failure after that is answered and logged again.
TEST_F(ServerSite, ASaveAfterAFailedOneIsSavedAndTheNextFailureToldAgain)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    const Reply login = LogIn("ada%40example.org", "s3cret");
    const std::string session = login.Cookie();
    const std::string form = FormToken(login.body);
    const auto save = [&](const char* name) {
        return Handle(
            "POST", "/editlocation.php",
            "action=save&form=" + form + "&name0=" + name + "&country0=CH&lon0=7.45&lat0=46.95&tz0=1&dls0=100",
            "192.0.2.1", session);
    };
    struct Row
    {
        const char* name;
        bool diskFull;
        int status;
        const char* says;
        std::size_t logged;  // lines
    };
    const Row rows[] = {
        {"Bern", true, 500, "The places could not be saved.", 1},
        {"Basel", false, 200, "Saved.", 0},
        {"Chur", true, 500, "The places could not be saved.", 1},
        {"Sion", false, 200, "Saved.", 0},
    };
    std::string stored = "none";
    for (const Row& row : rows)
    {
        if (row.diskFull)
            FillTheDiskFor("places");
        TakeLog();
        const CServerResponse response = save(row.name);
        if (row.diskFull)
            FreeTheDiskFor("places");
        EXPECT_EQ(response.m_nStatus, row.status) << row.name;
        EXPECT_NE(response.m_strBody.find(row.says), std::string::npos) << row.name;
        EXPECT_EQ(TakeLog().size(), row.logged) << row.name;
        if (!row.diskFull)
            stored = row.name;
        const auto places = StoredPlaces(m_db, UserId("ada@example.org"));
        EXPECT_EQ(places.empty() ? "none" : places[0].m_strName, stored) << row.name;
    }
}

// Every read of the database that fails is the server's fault: 500 and one log line with its
// cause, never an empty list, an unknown user or a form that could store an empty list; the
// program keeps its copy of the list, and no failed log-in is counted.
TEST_F(ServerSite, AReadThatFailsIsAFaultNeverAnEmptyListOrAnUnknownUser)
{
    std::string stored, session;
    ASSERT_NO_FATAL_FAILURE(DownloadTwoPlacesAndLogIn(stored, session));
    const std::string right = "&modus=getdata&user=ada@example.org&ea2f8c8c=" + PasswordProof("s3cret");
    CSignUpForm bob;
    bob.m_strEmail = "bob@example.org";
    bob.m_strPassword = "Geheim-1234";
    TakeLog();

    struct Row
    {
        const char* name;
        const char* table;
        int rowsFirst;
        std::function<CServerResponse()> request;
        const char* says;  // in the answer
    };
    const auto editingPage = [&] { return Handle("GET", "/editlocation.php", "", "192.0.2.1", session); };
    const auto listRequest = [&] { return Handle("POST", "/PHP/cppgetlist.php", right, "192.0.2.1"); };
    const auto logIn = [&] { return LogInFrom("192.0.2.1", "ada%40example.org", "s3cret"); };
    const Row rows[] = {
        {"the user of the list request", "users", 0, listRequest, "SERVERFAULT"},
        {"the places of the list request", "places", 0, listRequest, "SERVERFAULT"},
        {"the places of the list request, after one", "places", 1, listRequest, "SERVERFAULT"},
        {"the user of a log-in", "users", 0, logIn, "cannot be read"},
        {"the places of a log-in", "places", 0, logIn, "cannot be read"},
        {"the session of the editing page", "sessions", 0, editingPage, "cannot be read"},
        {"the places of the editing page", "places", 0, editingPage, "cannot be read"},
        {"the places of the editing page, after one", "places", 1, editingPage, "cannot be read"},
        {"the users of a sign-up", "users", 0,
         [&] { return Handle("POST", "/PHP/registration.php", SignUpBody(bob), "192.0.2.1"); }, "REGISTRATIONFAILED"},
    };
    for (const Row& row : rows)
    {
        m_db.InjectReadFault(row.table, row.rowsFirst);
        const CServerResponse response = row.request();
        EXPECT_EQ(response.m_nStatus, 500) << row.name;
        EXPECT_NE(response.m_strBody.find(row.says), std::string::npos) << row.name;
        for (const char* never : {"CHN", "MNH", "USERWRONG", "wrong", "name=\"password\"", "value=\"save\""})
            EXPECT_EQ(response.m_strBody.find(never), std::string::npos) << row.name << ": " << never;
        const std::vector<std::string> lines = TakeLog();
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_NE(lines[0].find("disk I/O error"), std::string::npos) << lines[0];
        for (const std::string& secret : {std::string("s3cret"), PasswordProof("s3cret"), std::string("Geheim-1234"),
                                          std::string("@example.org"), std::string("=")})
            EXPECT_EQ(lines[0].find(secret), std::string::npos) << lines[0];
    }
    EXPECT_FALSE(StoredUser(m_db, "bob@example.org"));

    // The program's download over the wire: no list, so its copy stays.
    for (const char* table : {"users", "places"})
    {
        m_db.InjectReadFault(table);
        EXPECT_EQ(DownloadAsTheProgram("ada@example.org", "s3cret"), LOCLIST_NOMARKERS) << table;
        EXPECT_EQ(LocDataBytes(), stored) << table;
        EXPECT_EQ(TakeLog().size(), 1u) << table;
    }

    // More failed lookups than the failed log-ins an address may make: none was counted.
    for (int i = 0; i < 12; ++i)
    {
        m_db.InjectReadFault("users");
        EXPECT_EQ(listRequest().m_nStatus, 500) << i;
        m_db.InjectReadFault("users");
        EXPECT_EQ(logIn().m_nStatus, 500) << i;
    }
    EXPECT_NE(listRequest().m_strBody.find("CHN\n*|1|Bern|"), std::string::npos);
    EXPECT_EQ(logIn().m_nStatus, 200);
}

// A page of the places table overwritten on the disk: the database's own check names it, the
// program's download gets no list and keeps its copy, the editing page shows the fault and no
// form, and the log tells the cause once per request.
TEST_F(ServerSite, ADamagedPageOfThePlacesIsAFaultThroughTheSiteAndTheDownload)
{
    std::string stored, session;
    ASSERT_NO_FATAL_FAILURE(DownloadTwoPlacesAndLogIn(stored, session));

    const int page = DamageFirstPageOf("places");
    int checked = SQLITE_OK;
    const std::string check = ExecuteElsewhere("PRAGMA integrity_check", &checked);
    EXPECT_NE(check.find("Page " + std::to_string(page) + ": "), std::string::npos) << check;
    TakeLog();

    const Reply list =
        PostForm("/PHP/cppgetlist.php", "&modus=getdata&user=ada@example.org&ea2f8c8c=" + PasswordProof("s3cret"));
    EXPECT_EQ(list.status, 500);
    EXPECT_EQ(DownloadAsTheProgram("ada@example.org", "s3cret"), LOCLIST_NOMARKERS);
    EXPECT_EQ(LocDataBytes(), stored);
    const Reply edit = Get("/editlocation.php", session);
    EXPECT_EQ(edit.status, 500);
    EXPECT_NE(edit.body.find("cannot be read"), std::string::npos);
    EXPECT_EQ(edit.body.find("value=\"save\""), std::string::npos);
    const std::vector<std::string> lines = TakeLog();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("database disk image is malformed"), std::string::npos) << line;
}

TEST_F(ServerSite, PlainTextRepliesCarryNosniff)
{
    const std::string reply = velmo::test::Exchange(
        m_server->Port(), "GET /versioncheck/versioncheck.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_NE(reply.find("Content-Type: text/plain"), std::string::npos);
    EXPECT_NE(reply.find("X-Content-Type-Options: nosniff\r\n"), std::string::npos);
}

TEST_F(ServerSite, ManyClientsAtOnce)
{
    ASSERT_EQ(SignUp("ada@example.org", "s3cret"), "REGISTERATIONOK");
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&] {
            const CString reply = SendOnlineRequest(
                BuildLocationListRequest(GetOnlineServerHost(), GetOnlineServerPort(), "ada@example.org", "s3cret"));
            CString payload;
            if (ParseLocationListReply(reply, payload) == LOCLIST_PAYLOAD)
                ++good;
        });
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(good.load(), 8);
}

}  // namespace
