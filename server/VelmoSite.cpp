/*
 * Answers the server's HTTP requests. Handle routes by path and method to the program's location
 * list, sign-up and version check, to the page that edits a user's places, or to fixed HTML pages,
 * with a 404 page otherwise. The handlers share the database, two attempt limiters and the usage
 * recorder, and each builds a CServerResponse that Serialize turns into the bytes sent. The edit
 * page runs on cookies: a form-token cookie set with the log-in form, then a session cookie whose
 * stored form token must come back with every change. A failed user read is logged and answered
 * with 500 instead of being counted as a failed log-in.
 */
#include "server/VelmoSite.h"

#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "codec/UsageRecord.h"
#include "server/PasswordHash.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace velmo::server {

namespace {

// Holds the token SessionUser looks up; it is set at log-in and emptied at log-out.
constexpr char kSessionCookie[] = "velmo_session";
constexpr char kLogInFormCookie[] = "velmo_form";  // the log-in form's token, sent back with it
// Body of every 429 answer to the program; TooMany adds the wait.
constexpr char kTooMany[] = "TOOMANYATTEMPTS";
constexpr char kReadFailed[] = "SERVERFAULT";  // holds neither list marker nor the rejection

// Plain text in the response's default content type, used for the program's requests.
CServerResponse Text(const std::string& body, int status = 200)
{
    CServerResponse response;
    response.m_nStatus = status;
    response.m_strBody = body;
    return response;
}

// The value of one cookie of the Cookie header, "" when absent.
std::string CookieValue(const std::string& header, const std::string& name)
{
    std::size_t at = 0;
    while (at < header.size())
    {
        // find gives npos for the last item; min caps it at the size, so substr takes the rest and
        // at then moves past the end. Example: "a=1; velmo_session=xy" with name velmo_session
        // gives "a=1" first, then " velmo_session=xy", which loses its space and yields "xy".
        const std::size_t end = std::min(header.find(';', at), header.size());
        std::string item = header.substr(at, end - at);
        item.erase(0, item.find_first_not_of(' '));
        // rfind at position 0 is a prefix test; the '=' keeps a cookie whose name only begins with
        // name from matching.
        if (item.rfind(name + "=", 0) == 0)
            return item.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}

// Takes the response by value so that both the plain-text and the HTML 429 answers get the same
// Retry-After header.
CServerResponse TooMany(CServerResponse response, int waitSeconds)
{
    response.m_headers.emplace_back("Retry-After", std::to_string(waitSeconds));
    return response;
}

std::string FormatNumber(double value, const char* format)
{
    char text[64];
    // snprintf always ends the text within the 64 bytes, so a longer number is cut to 63
    // characters instead of overrunning.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The form's names of a place's texts; row i adds i: "name0", "lon3".
const char* const kPlaceFieldNames[kPlaceFields] = {"name", "region", "country", "lon", "lat", "tz", "dls"};

// The start of the log line of a failed read of a user's places; the cause follows.
std::string CannotReadPlaces(std::int64_t userId)
{
    return "cannot read the places of user " + std::to_string(userId) + ": ";
}

// The rows of the form for stored places, as the page writes their numbers.
std::vector<CPlaceTexts> RowsOf(const std::vector<CPlace>& places)
{
    std::vector<CPlaceTexts> rows;
    // Formats in the order of kPlaceFieldNames: longitude and latitude to 4 decimals, time zone to
    // 2, DLS id as an integer; a longitude of 8.5 becomes "8.5000".
    for (const CPlace& place : places)
        rows.push_back({place.m_strName, place.m_strRegion, place.m_strCountry,
                        FormatNumber(place.m_dLongitude, "%.4f"), FormatNumber(place.m_dLatitude, "%.4f"),
                        FormatNumber(place.m_dTimeZone, "%.2f"), std::to_string(place.m_nDlsId)});
    return rows;
}

// Put into every page's head; the Content-Security-Policy set by Page allows inline styles for it.
const char kStyle[] =
    "<style>body{font-family:sans-serif;max-width:60em;margin:2em auto;padding:0 1em}"
    "table{border-collapse:collapse}td,th{padding:.2em .4em;border:1px solid #bbb}"
    "input[type=text]{width:9em}.msg{font-weight:bold}</style>";

// These bodies are ready markup: Page inserts them without escaping, unlike the title.
const char kHomeBody[] =
    "<h1>Velmo Razoraridoz</h1>"
    "<p>A desktop sky viewer: the sky of any date, time and place on Earth, the planets around the Sun "
    "and a chart of the stars along the equator.</p>"
    "<ul><li><a href=\"/EN/manual.php\">Manual</a></li>"
    "<li><a href=\"/EN/manual_control.php\">The navigation pane</a></li>"
    "<li><a href=\"/PHP/getloc.html\">Location editor</a></li>"
    "<li><a href=\"/html/locsearchmanual.php\">Online location search</a></li>"
    "<li><a href=\"/html/editlocation.php\">Edit your online locations</a></li>"
    "<li><a href=\"/html/dedicated.php\">Dedicated stars</a></li>"
    "<li><a href=\"/html/song.php\">The music</a></li>"
    "<li><a href=\"/html/donate.php\">Donations</a></li></ul>";

const char kManualBody[] =
    "<h1>Manual</h1>"
    "<p>Three views show the sky: the horizontal view (the sky above your place), the geocentric view "
    "(a chart of right ascension and declination) and the heliocentric view (the planets seen from above "
    "the Sun). Each view has a navigation pane to set the date, the time, the time step and the place, "
    "and buttons to run the time forwards and backwards.</p>"
    "<p>Click a star or a Messier object to see its data. The Preferences dialog sets what is drawn.</p>";

const char kControlManualBody[] =
    "<h1>The navigation pane</h1>"
    "<p>Each view has a navigation pane. Set the date and the time in its pickers, choose a time step, "
    "and run the time forwards or backwards with its buttons; stop the run with the stop button. In the "
    "horizontal view the pane also chooses the place from the location list.</p>"
    "<p>Positions of the Sun, the Moon and the planets are computed with the methods of Meeus, "
    "Astronomical Algorithms.</p>";

const char kEditorManualBody[] =
    "<h1>Location editor</h1>"
    "<p>The location editor keeps four places of your own: name, geographic longitude and latitude, "
    "time zone (hours to UT) and the country whose daylight-saving rule applies. Choose a slot, enter "
    "the values and press &quot;Save and Exit&quot;.</p>"
    "<p>On the right, the online search downloads your personal list of up to twenty places from this "
    "server into the program.</p>";

const char kSearchManualBody[] =
    "<h1>Online location search</h1>"
    "<ol><li>Sign up from the location editor (&quot;FREE Online search Sign up&quot;).</li>"
    "<li>Open <a href=\"/editlocation.php\">the editing page</a>, log in with your e-mail address and "
    "password and enter your places.</li>"
    "<li>Press &quot;Download / Sync. locations&quot; in the location editor. The places fill the online "
    "slots of the location list.</li></ol>";

const char kDedicatedBody[] =
    "<h1>Dedicated stars</h1>"
    "<p>The program's star catalogue carries a short list of dedicated stars. The object details of such a "
    "star show the name under which it is dedicated.</p>"
    "<p>This server takes no new dedications.</p>";

const char kSongBody[] =
    "<h1>The music</h1>"
    "<p>The background music is a piece of our own, made for the program by a script in its source tree. "
    "The Preferences dialog switches it off.</p>";

const char kDonateBody[] =
    "<h1>Donations</h1>"
    "<p>Velmo Razoraridoz is free software under the GNU General Public License, version 3 or later. "
    "This server takes no payments.</p>";

// One fixed page: the path it answers, the title Page escapes, and the body it inserts as is.
struct CStaticPage
{
    const char* m_pszPath;
    const char* m_pszTitle;
    const char* m_pszBody;
};

// Every page the program opens, under the paths it uses, and the older names of the home page.
const CStaticPage kStaticPages[] = {
    {ONLINE_PAGE_HOME, "Velmo Razoraridoz", kHomeBody},
    {"/index.html", "Velmo Razoraridoz", kHomeBody},
    {ONLINE_PAGE_MANUAL, "Manual", kManualBody},
    {"/manual.html", "Manual", kManualBody},
    {ONLINE_PAGE_CONTROL_MANUAL, "The navigation pane", kControlManualBody},
    {ONLINE_PAGE_EDITOR_MANUAL, "Location editor", kEditorManualBody},
    {ONLINE_PAGE_SEARCH_MANUAL, "Online location search", kSearchManualBody},
    {ONLINE_PAGE_EDITOR_SEARCH_MANUAL, "Online location search", kSearchManualBody},
    {ONLINE_PAGE_DEDICATED, "Dedicated stars", kDedicatedBody},
    {ONLINE_PAGE_SONG, "The music", kSongBody},
    {ONLINE_PAGE_DONATE, "Donations", kDonateBody},
};

}  // namespace

// Any code not listed still gets a status line, with "Unknown" as its text.
const char* StatusText(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

std::string CServerResponse::Serialize() const
{
    // Content-Length counts the body's bytes, and Connection: close ends the connection after this
    // one response.
    std::string text = "HTTP/1.1 " + std::to_string(m_nStatus) + " " + StatusText(m_nStatus) + "\r\n";
    text += "Server: velmo-server\r\n";
    text += "Content-Type: " + m_strContentType + "\r\n";
    text += "Content-Length: " + std::to_string(m_strBody.size()) + "\r\n";
    text += "Cache-Control: no-cache\r\n";
    text += "Connection: close\r\n";
    text += "X-Content-Type-Options: nosniff\r\n";
    // Headers added by the handlers, such as Set-Cookie, Retry-After and Content-Security-Policy,
    // follow the fixed ones in the order they were added.
    for (const auto& [name, value] : m_headers)
        text += name + ": " + value + "\r\n";
    return text + "\r\n" + m_strBody;
}

// m_options is declared before the members built from it, so they read the moved-in options, not
// the moved-from parameter. The dummy hash is made once with the same iteration count as user
// hashes. Both limiters get the same maximum, window and clock but keep separate counts. The
// recorder takes 512 records a batch, with the site's clock and log.
CVelmoSite::CVelmoSite(CServerDatabase& database, CSiteOptions options)
    : m_database(database),
      m_options(std::move(options)),
      m_strDummyHash(HashSecret("no such user", m_options.m_nHashIterations)),
      m_logIns(m_options.m_nMaxAttempts, m_options.m_nAttemptWindowSeconds, m_options.m_clock),
      m_signUps(m_options.m_nMaxAttempts, m_options.m_nAttemptWindowSeconds, m_options.m_clock),
      m_usage(database, CUsageOptions{m_options.m_nUsageFlushMilliseconds, 512, m_options.m_nUsageDaysKept,
                                      m_options.m_clock, m_options.m_log})
{}

bool CVelmoSite::VerifyUser(const CServerUser* user, const std::string& secret) const
{
    if (user)
        return VerifySecret(secret, user->m_strSecretHash);
    // The result is thrown away; the call only spends the time of a real check.
    VerifySecret(secret, m_strDummyHash);
    return false;
}

// Only the title is escaped here; callers such as EditPage and LogInForm escape any user text in
// the body themselves.
CServerResponse CVelmoSite::Page(int status, const std::string& title, const std::string& bodyHtml)
{
    CServerResponse response;
    response.m_nStatus = status;
    response.m_strContentType = "text/html; charset=utf-8";
    // Allows resources from this origin only, plus the inline style block of kStyle.
    response.m_headers.emplace_back("Content-Security-Policy", "default-src 'self'; style-src 'unsafe-inline'");
    response.m_strBody = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) + "</title>" +
                         kStyle + "</head><body>" + bodyHtml + "</body></html>\n";
    return response;
}

CServerResponse CVelmoSite::Handle(const CServerRequest& request)
{
    const std::string& path = request.m_strPath;
    // A request whose method does not fit its route goes on down the list: a static path then
    // answers 405 and any other path 404, so a GET of /PHP/cppgetlist.php gets the 404 page.
    const bool get = request.m_strMethod == "GET";
    const bool post = request.m_strMethod == "POST";
    if (path == "/PHP/cppgetlist.php" && post)
        return LocationList(request);
    if (path == "/PHP/registration.php" && post)
        return Registration(request);
    if (path == "/versioncheck/versioncheck.php" && get)
        return VersionCheck(request);
    // Both edit paths lead to one handler; GET shows the log-in form or the places, and POST
    // carries an action.
    if ((path == ONLINE_PAGE_EDITOR_EDIT_LOCATIONS || path == ONLINE_PAGE_EDIT_LOCATIONS) && (get || post))
        return EditLocations(request);
    for (const CStaticPage& page : kStaticPages)
        if (path == page.m_pszPath)
            return get ? Page(200, page.m_pszTitle, page.m_pszBody)
                       : Page(405, "Not allowed", "<h1>Method not allowed</h1>");
    return Page(404, "Not found", "<h1>Not found</h1><p><a href=\"/\">Home page</a></p>");
}

CServerResponse CVelmoSite::LocationList(const CServerRequest& request)
{
    // Both fields are lowercased, so the address lookup and the proof ignore ASCII case. The proof
    // is checked as sent, while LogIn and Registration first pass a password through
    // PasswordProof.
    const auto fields = ParseFormFields(request.m_strBody);
    const std::string email = LowerAscii(FormField(fields, "user"));
    const std::string proof = LowerAscii(FormField(fields, "ea2f8c8c"));
    // A wrong modus is answered before the limiter is asked and is not counted.
    if (FormField(fields, "modus") != "getdata")
        return Text("USERWRONG");
    // While RetryAfter gives 0, attempts remain; otherwise its seconds go into Retry-After with
    // status 429, before any password is checked.
    if (const int wait = m_logIns.RetryAfter(request.m_strPeer, email))
        return TooMany(Text(kTooMany, 429), wait);
    // A read that fails is the server's fault: no list (the program keeps its own) and no failed
    // log-in.
    CServerUser user;
    const ERead found = m_database.FindUser(email, user);
    if (found == READ_FAILED)
    {
        LogDatabaseFault("cannot read a user for the location list: ");
        return Text(kReadFailed, 500);
    }
    // A missing user still costs a hash check and then counts as a failed log-in, like a wrong
    // proof, so neither the answer nor its time tells the two apart.
    if (!VerifyUser(found == READ_FOUND ? &user : nullptr, proof))
    {
        m_logIns.Count(request.m_strPeer, email);
        return Text("USERWRONG");
    }
    std::vector<CPlace> places;
    if (!m_database.GetPlaces(user.m_nId, places))
    {
        LogDatabaseFault(CannotReadPlaces(user.m_nId));
        return Text(kReadFailed, 500);
    }
    // The list comes between CHN and MNH; kReadFailed holds neither, so a failed read cannot pass
    // for an empty list.
    return Text("CHN\n" + BuildListText(places) + "MNH");
}

CServerResponse CVelmoSite::Registration(const CServerRequest& request)
{
    const auto fields = ParseFormFields(request.m_strBody);
    CServerUser user;
    user.m_strEmail = LowerAscii(FormField(fields, "Email"));
    user.m_strFirstName = FormField(fields, "FirstName");
    user.m_strLastName = FormField(fields, "LastName");
    user.m_strCity = FormField(fields, "City");
    user.m_strCountry = FormField(fields, "Country");
    user.m_strWhere = FormField(fields, "Where");
    // Any value other than "1" leaves an opt-in off.
    user.m_bInformUpdates = FormField(fields, "Code1") == "1";
    user.m_bNewsLetter = FormField(fields, "Code0") == "1";
    // The password stands between the fixed pieces of the Code field.
    const std::string code = FormField(fields, "Code");
    const std::size_t pieces = SIGNUP_CODE_HEAD_LENGTH + SIGNUP_CODE_TAIL_LENGTH;
    // A Code of head + 6 + tail characters yields the 6 characters after the head; a Code of head
    // + tail characters or fewer yields "", which is refused below.
    const std::string password = code.size() > pieces ? code.substr(SIGNUP_CODE_HEAD_LENGTH, code.size() - pieces) : "";
    // size() counts bytes, so these limits are in bytes of UTF-8, not characters.
    const bool textsFit = user.m_strEmail.size() <= 100 && user.m_strFirstName.size() <= 100 &&
                          user.m_strLastName.size() <= 100 && user.m_strCity.size() <= 100 &&
                          user.m_strCountry.size() <= 100 && user.m_strWhere.size() <= 200;
    // Every field is stored or hashed as text: UTF-8 without control characters, as place texts.
    const std::string* const texts[] = {&user.m_strEmail,     &user.m_strCountry,  &user.m_strWhere, &password,
                                        &user.m_strFirstName, &user.m_strLastName, &user.m_strCity};
    // The password is among the texts, so bad UTF-8 or a control character in it refuses the
    // sign-up as well.
    const bool textsPlain = std::all_of(std::begin(texts), std::end(texts), [](const std::string* text) {
        return IsUtf8(*text) && !HasControlCharacter(*text);
    });
    // Every sign-up counts, on a limiter of its own: sign-ups never hold back a log-in.
    if (const int wait = m_signUps.RetryAfter(request.m_strPeer, ""))
        return TooMany(Text(kTooMany, 429), wait);
    // Counted before any field is judged, so refused and duplicate sign-ups use up attempts as
    // well.
    m_signUps.Count(request.m_strPeer, "");
    // The address needs only an '@'; the password must be 1 to 64 bytes.
    if (user.m_strEmail.find('@') == std::string::npos || password.empty() || password.size() > 64 || !textsFit ||
        !textsPlain)
        return Text("REGISTRATIONREFUSED");
    CServerUser known;
    // This lookup answers ALREADYREGISTERED early; AddUser can still report ADDUSER_EXISTS, which
    // gets the same answer.
    switch (m_database.FindUser(user.m_strEmail, known))
    {
    case READ_FOUND: return Text("ALREADYREGISTERED");
    case READ_FAILED:
        LogDatabaseFault("cannot sign up a user: cannot read the users: ");
        return Text("REGISTRATIONFAILED", 500);
    case READ_NONE: break;
    }
    // The hash is of PasswordProof(password), the value LogIn derives from a typed password;
    // HashSecret gives "" when it has no salt.
    user.m_strSecretHash = HashSecret(PasswordProof(password), m_options.m_nHashIterations);
    if (user.m_strSecretHash.empty())
    {
        Log("cannot sign up a user: no random salt for the password's hash");
        return Text("REGISTRATIONFAILED", 500);
    }
    switch (m_database.AddUser(user))
    {
    case ADDUSER_ADDED: return Text("REGISTERATIONOK");
    case ADDUSER_EXISTS: return Text("ALREADYREGISTERED");
    // Any other result of AddUser is a server fault, logged with the database's reason and
    // answered with 500.
    default: LogDatabaseFault("cannot sign up a user: "); return Text("REGISTRATIONFAILED", 500);
    }
}

std::string CVelmoSite::UsageTextOfReferer(const std::string& referer)
{
    // Example: "/a/b/Xy12" gives "Xy12"; a Referer without '/' or ending in '/' gives "".
    const std::size_t slash = referer.rfind('/');
    if (slash == std::string::npos)
        return "";
    const std::string text = referer.substr(slash + 1);
    if (text.empty() || text.size() > 64 || !CUsageRecord::IsUsageText(CString(text)))
        return "";
    return text;
}

CServerResponse CVelmoSite::VersionCheck(const CServerRequest& request)
{
    // A request without a usable usage text is still answered; only the record is left out.
    const std::string usage = UsageTextOfReferer(request.Header("Referer"));
    if (!usage.empty())
        m_usage.Add(usage);
    // The record is only queued; the recorder's writer stores it later, so this answer never waits
    // for the database.
    return Text("Velmo Razoraridoz\r\nVersion:" + m_options.m_strNewestVersion + "\r\nCountry=*" +
                m_options.m_strCountry + "\r\nCampain=*" + m_options.m_strCampaign + "\r\n");
}

CServerResponse CVelmoSite::EditLocations(const CServerRequest& request)
{
    const auto fields = ParseFormFields(request.m_strBody);
    // The action is taken from POST only; a GET has an empty action and shows either the log-in
    // form or the places.
    const std::string action = request.m_strMethod == "POST" ? FormField(fields, "action") : "";
    if (action == "login")
        return LogIn(request, fields);

    const std::int64_t now = static_cast<std::int64_t>(m_options.m_clock());
    const std::string token = CookieValue(request.Header("Cookie"), kSessionCookie);
    std::int64_t userId = 0;
    std::string formToken;
    // An absent cookie skips the database and counts as no session; SessionUser also returns the
    // form token stored with the session.
    const ERead session = token.empty() ? READ_NONE : m_database.SessionUser(token, now, userId, formToken);
    if (session == READ_FAILED)
        return ReadFaultPage("cannot read a log-in session: ");
    // Without a session, any action other than login is dropped and a new log-in form is shown;
    // its token goes both into the form and into a Strict, HttpOnly cookie, and LogIn compares the
    // two.
    if (session == READ_NONE)
    {
        const std::string formToken = RandomHex(16);
        // RandomHex gives "" when it has no random bytes; a form without a token could never pass
        // LogIn's check.
        if (formToken.empty())
        {
            Log("cannot make a log-in form: no random bytes for its token");
            return Page(500, "Server error", "<h1>Server error</h1><p>The log-in form could not be made.</p>");
        }
        CServerResponse response = LogInForm(formToken);
        response.m_headers.emplace_back(
            "Set-Cookie", std::string(kLogInFormCookie) + "=" + formToken + "; Path=/; HttpOnly; SameSite=Strict");
        return response;
    }
    // Every change needs the form token of the session's own page.
    if (!action.empty() && FormField(fields, "form") != formToken)
        return Page(403, "Refused", "<h1>Refused</h1><p><a href=\"/editlocation.php\">Back</a></p>");

    // The cookie is emptied with Max-Age=0 whether or not the stored session was deleted.
    if (action == "logout")
    {
        m_database.DeleteSession(token);
        CServerResponse response = Page(200, "Logged out", "<h1>Logged out</h1><p><a href=\"/\">Home page</a></p>");
        response.m_headers.emplace_back("Set-Cookie", std::string(kSessionCookie) + "=; Path=/; Max-Age=0");
        return response;
    }
    // The form token was matched above, so only the session's own page can save.
    if (action == "save")
        return SavePlaces(fields, userId, formToken);
    // Any other action with a matching token, and a plain GET, show the stored places.
    std::vector<CPlace> stored;
    if (!m_database.GetPlaces(userId, stored))
        return ReadFaultPage(CannotReadPlaces(userId));
    return EditPage("", formToken, "", RowsOf(stored), stored);
}

CServerResponse CVelmoSite::SavePlaces(const std::vector<std::pair<std::string, std::string>>& fields,
                                       std::int64_t userId, const std::string& formToken)
{
    // Every row as typed, at its position: a save that is refused or fails shows them again, so
    // that nothing typed is lost.
    std::vector<CPlaceTexts> typed(kMaxPlaces);
    std::vector<CPlace> places;
    std::string refusal;
    // Rows are read as name0 to dls0 and so on up to index kMaxPlaces - 1, so lon3 is the fourth
    // row's longitude.
    for (int i = 0; i < kMaxPlaces; ++i)
    {
        CPlaceTexts& texts = typed[static_cast<std::size_t>(i)];
        for (int f = 0; f < kPlaceFields; ++f)
            texts[static_cast<std::size_t>(f)] = FormField(fields, kPlaceFieldNames[f] + std::to_string(i));
        // Because blank rows are skipped, the saved list closes up: places typed in rows 1 and 3
        // are stored as the first two.
        if (std::all_of(texts.begin(), texts.end(), [](const std::string& text) { return text.empty(); }))
            continue;  // an empty row
        CPlace place;
        std::string error;
        // Only the first bad row is reported, numbered from 1; later rows are still parsed, but
        // their errors are dropped.
        if (ParsePlaceTexts(texts, place, error))
            places.push_back(place);
        else if (refusal.empty())
            refusal = "Row " + std::to_string(i + 1) + ": " + error;
    }
    // One bad row refuses the whole save with 400; places go in empty, so the download warning
    // stays off.
    if (!refusal.empty())
        return EditPage("", formToken,
                        refusal +
                            " Nothing was saved. The rows below are as you sent them: correct the row and "
                            "save again.",
                        typed, {}, 400);
    // SetPlaces gets only the parsed places, in row order; after a failure the page shows the
    // typed texts but counts the parsed places against the download.
    if (!m_database.SetPlaces(userId, places))
    {
        // The server's own fault: a failure to whatever reads the status, too.
        LogDatabaseFault("cannot store the places of user " + std::to_string(userId) + ": ");
        return EditPage("", formToken,
                        "The places could not be saved. The rows below are as you sent them; please save "
                        "again later.",
                        typed, places, 500);
    }
    // The rows are rebuilt from the parsed places, so the page shows the numbers as RowsOf writes
    // them: "8.5" comes back as "8.5000".
    return EditPage("", formToken, "Saved.", RowsOf(places), places);
}

CServerResponse CVelmoSite::ReadFaultPage(const std::string& what)
{
    LogDatabaseFault(what);
    return Page(500, "Server error",
                "<h1>Server error</h1><p class=\"msg\">Your places cannot be read at the moment. Nothing was "
                "changed. Please try again later.</p><p><a href=\"/editlocation.php\">Try again</a></p>");
}

CServerResponse CVelmoSite::LogInForm(const std::string& formToken)
{
    return Page(200, "Log in",
                "<h1>Edit your online locations</h1>"
                "<form method=\"post\" action=\"/editlocation.php\"><input type=\"hidden\" name=\"action\" "
                "value=\"login\"><input type=\"hidden\" name=\"form\" value=\"" +
                    HtmlEscape(formToken) +
                    "\"><p><label>E-mail address <input type=\"email\" name=\"email\"></label></p>"
                    "<p><label>Password <input type=\"password\" name=\"password\"></label></p>"
                    "<p><button type=\"submit\">Log in</button></p></form>");
}

CServerResponse CVelmoSite::LogIn(const CServerRequest& request,
                                  const std::vector<std::pair<std::string, std::string>>& fields)
{
    // The form must come from a page this server gave out: its token stands in the form and in
    // the cookie set with it.
    const std::string formToken = CookieValue(request.Header("Cookie"), kLogInFormCookie);
    // An empty cookie also refuses, so a form posted without first loading the page gets 403 even
    // when its own form field is empty.
    if (formToken.empty() || FormField(fields, "form") != formToken)
        return Page(403, "Refused", "<h1>Refused</h1><p><a href=\"/editlocation.php\">Back</a></p>");
    const std::string email = LowerAscii(FormField(fields, "email"));
    // The same m_logIns serves LocationList, so failed log-ins from the program and from this page
    // add up against one limit.
    if (const int wait = m_logIns.RetryAfter(request.m_strPeer, email))
        return TooMany(Page(429, "Too many attempts",
                            "<h1>Too many attempts</h1><p class=\"msg\">Too many failed log-ins. Try again in " +
                                std::to_string(wait) + " seconds.</p>"),
                       wait);
    CServerUser user;
    const ERead found = m_database.FindUser(email, user);
    if (found == READ_FAILED)
        return ReadFaultPage("cannot read a user for a log-in: ");
    // The typed password goes through PasswordProof, the value that was hashed at sign-up.
    if (!VerifyUser(found == READ_FOUND ? &user : nullptr, PasswordProof(FormField(fields, "password"))))
    {
        m_logIns.Count(request.m_strPeer, email);
        return Page(403, "Log in",
                    "<h1>Edit your online locations</h1><p class=\"msg\">E-mail address or "
                    "password wrong.</p><p><a href=\"/editlocation.php\">Try again</a></p>");
    }
    std::vector<CPlace> stored;
    // The places are read before a session is made, so a failed read leaves no session behind.
    if (!m_database.GetPlaces(user.m_nId, stored))
        return ReadFaultPage(CannotReadPlaces(user.m_nId));
    const std::int64_t now = static_cast<std::int64_t>(m_options.m_clock());
    std::string newToken, newFormToken;
    // CreateSession returns a new session token for the cookie and a new form token for the page;
    // the log-in form's token is not used again.
    if (!m_database.CreateSession(user.m_nId, now, m_options.m_nSessionSeconds, newToken, newFormToken))
    {
        LogDatabaseFault("cannot store a log-in session: ");
        return Page(500, "Server error",
                    "<h1>Server error</h1><p class=\"msg\">You could not be logged in: the server cannot store "
                    "sessions at the moment. Please try again later.</p>");
    }
    CServerResponse response = EditPage(user.m_strEmail, newFormToken, "", RowsOf(stored), stored);
    // Max-Age is the lifetime given to CreateSession, so the browser drops the cookie when the
    // stored session runs out.
    response.m_headers.emplace_back("Set-Cookie", std::string(kSessionCookie) + "=" + newToken +
                                                      "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                                                      std::to_string(m_options.m_nSessionSeconds));
    return response;
}

CServerResponse CVelmoSite::EditPage(const std::string& email, const std::string& formToken, const std::string& message,
                                     const std::vector<CPlaceTexts>& rows, const std::vector<CPlace>& places,
                                     int status)
{
    int taken = 0;
    // BuildListText is called only for the count it writes into taken, the number of places that
    // fit the program's download; its text is discarded. If 25 places are stored and taken comes
    // back as 20, the page says only the first 20 fit.
    BuildListText(places, &taken);
    std::string html = "<h1>Your online locations</h1>";
    if (!email.empty())
        html += "<p>Logged in as " + HtmlEscape(email) + ".</p>";
    if (!message.empty())
        html += "<p class=\"msg\">" + HtmlEscape(message) + "</p>";
    if (taken < static_cast<int>(places.size()))
        html +=
            "<p class=\"msg\">Only the first " + std::to_string(taken) + " places fit into the program's download.</p>";
    html +=
        "<p>Longitude in degrees east (negative west), latitude in degrees north, time zone in hours to UT, "
        "DLS id of the daylight-saving rule (0 never, 500 USA, 600 always).</p>"
        "<form method=\"post\" action=\"/editlocation.php\"><input type=\"hidden\" name=\"action\" value=\"save\">"
        "<input type=\"hidden\" name=\"form\" value=\"" +
        HtmlEscape(formToken) +
        "\"><table><tr><th>#</th>"
        "<th>Name</th><th>Region</th><th>Country</th><th>Longitude</th><th>Latitude</th><th>Time zone</th>"
        "<th>DLS id</th></tr>";
    // Always kMaxPlaces rows; rows past rows.size() are blank, so new places can be typed in. The
    // field names match what SavePlaces reads.
    for (int i = 0; i < kMaxPlaces; ++i)
    {
        const CPlaceTexts texts = i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : CPlaceTexts();
        html += "<tr><td>" + std::to_string(i + 1) + "</td>";
        for (int f = 0; f < kPlaceFields; ++f)
            html += "<td><input type=\"text\" name=\"" + std::string(kPlaceFieldNames[f]) + std::to_string(i) +
                    "\" value=\"" + HtmlEscape(texts[static_cast<std::size_t>(f)]) + "\"></td>";
        html += "</tr>";
    }
    // The log-out form carries the same form token, because EditLocations checks it for every
    // action.
    html +=
        "</table><p><button type=\"submit\">Save</button></p></form>"
        "<form method=\"post\" action=\"/editlocation.php\"><input type=\"hidden\" name=\"action\" "
        "value=\"logout\"><input type=\"hidden\" name=\"form\" value=\"" +
        HtmlEscape(formToken) + "\"><button type=\"submit\">Log out</button></form>";
    return Page(status, "Your online locations", html);
}

}  // namespace velmo::server
