#pragma once
// What the server answers: the program's three requests (location list, sign-up, version check
// with the usage record) and the pages the program opens in the browser, among them the page
// on which a signed-up user edits the list of places.

#include "server/AttemptLimiter.h"
#include "server/PasswordHash.h"
#include "server/ServerDatabase.h"
#include "server/ServerLog.h"
#include "server/ServerRequest.h"
#include "server/UsageRecorder.h"

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmo::server {

struct CServerResponse
{
    int m_nStatus = 200;
    std::string m_strContentType = "text/plain; charset=ISO-8859-1";
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::string m_strBody;

    // The whole response: status line, headers with Content-Length, "Connection: close" and
    // nosniff, empty line, body.
    std::string Serialize() const;
};

// The text of a status code ("OK", "Not Found", ...).
const char* StatusText(int status);

struct CSiteOptions
{
    std::string m_strNewestVersion = "0220";  // four digits after "Version:"
    std::string m_strCountry = "00";          // two characters after "Country=*"
    std::string m_strCampaign = "100";        // three digits after "Campain=*"
    int m_nSessionSeconds = 3600;
    int m_nHashIterations = kDefaultHashIterations;
    int m_nMaxAttempts = 10;           // failed log-ins per address or account, sign-ups per address ...
    int m_nAttemptWindowSeconds = 60;  // ... within this window; then 429
    int m_nUsageDaysKept = 400;
    int m_nUsageFlushMilliseconds = 250;
    std::function<std::time_t()> m_clock = [] { return std::time(nullptr); };
    CServerLog m_log = StandardErrorLog();
};

class CVelmoSite
{
public:
    explicit CVelmoSite(CServerDatabase& database, CSiteOptions options = CSiteOptions());

    CServerResponse Handle(const CServerRequest& request);
    // Stores the usage records received so far.
    void FlushUsage() { m_usage.Flush(); }
    // Tells the operator of a fault of the server's own.
    void Log(const std::string& line) const { m_options.m_log(line); }
    // Logs `what` followed by the database's reason for its last failure.
    void LogDatabaseFault(const std::string& what) const { Log(what + m_database.LastError()); }

    // The usage text at the end of a Referer address, "" when it is not one: the part after the
    // last '/', 1 to 64 letters, digits, '@' or ':'.
    static std::string UsageTextOfReferer(const std::string& referer);

private:
    CServerResponse LocationList(const CServerRequest& request);
    CServerResponse Registration(const CServerRequest& request);
    CServerResponse VersionCheck(const CServerRequest& request);
    CServerResponse EditLocations(const CServerRequest& request);
    CServerResponse SavePlaces(const std::vector<std::pair<std::string, std::string>>& fields, std::int64_t userId,
                               const std::string& formToken);
    // The page with the form of `rows` (row i at position i) under the message; `places` are
    // counted against the program's download.
    CServerResponse EditPage(const std::string& email, const std::string& formToken, const std::string& message,
                             const std::vector<CPlaceTexts>& rows, const std::vector<CPlace>& places, int status = 200);
    CServerResponse LogIn(const CServerRequest& request,
                          const std::vector<std::pair<std::string, std::string>>& fields);
    static CServerResponse LogInForm(const std::string& formToken);
    static CServerResponse Page(int status, const std::string& title, const std::string& bodyHtml);
    // Checks the secret against the user's hash, or against a dummy hash of the same cost when
    // there is no such user (nullptr), so that both take the same time.
    bool VerifyUser(const CServerUser* user, const std::string& secret) const;
    // A database read failed: logs `what` with the cause; the page that says so.
    CServerResponse ReadFaultPage(const std::string& what);

    CServerDatabase& m_database;
    CSiteOptions m_options;
    std::string m_strDummyHash;
    CAttemptLimiter m_logIns;
    CAttemptLimiter m_signUps;
    CUsageRecorder m_usage;
};

}  // namespace velmo::server
