/*
 * Keeps users, their ordered places, usage texts and log-in sessions in one SQLite connection,
 * opened by Open and closed by the destructor. The methods take m_mutex, prepare a CStatement for
 * their SQL, bind, step and read columns. A failure's message goes through Error() into a map
 * keyed by the calling thread, where LastError() finds it. Writes that span several rows run
 * inside BEGIN IMMEDIATE and end with COMMIT or ROLLBACK. InjectReadFault arms a one-shot fault
 * that the next users, places or sessions lookup takes through TakeReadFault and
 * CStatement::FailAfter.
 */
#include "server/ServerDatabase.h"

#include "server/PasswordHash.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velmo::server {

namespace {

constexpr char kSchema[] = R"(
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  first_name TEXT NOT NULL DEFAULT '',
  last_name TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  where_heard TEXT NOT NULL DEFAULT '',
  inform_updates INTEGER NOT NULL DEFAULT 0,
  newsletter INTEGER NOT NULL DEFAULT 0,
  secret_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS places (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  region TEXT NOT NULL,
  country TEXT NOT NULL,
  longitude REAL NOT NULL,
  latitude REAL NOT NULL,
  timezone REAL NOT NULL,
  dls_id INTEGER NOT NULL,
  PRIMARY KEY (user_id, position)
);
CREATE TABLE IF NOT EXISTS usage_records (
  id INTEGER PRIMARY KEY,
  received_at INTEGER NOT NULL,
  usage_text TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS usage_records_received ON usage_records (received_at);
CREATE TABLE IF NOT EXISTS sessions (
  token TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  form_token TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
)";

// One prepared statement, finalised when it goes.
class CStatement
{
public:
    // On a failed prepare m_stmt stays null: Ok() reports it, and Step() returns SQLITE_ERROR
    // instead of stepping.
    CStatement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    // sqlite3_finalize accepts a null statement, so a failed prepare needs no special case here.
    ~CStatement() { sqlite3_finalize(m_stmt); }
    // Copying is deleted so that one statement is never finalised twice.
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    // After `rows` more rows, every step fails with SQLITE_IOERR; -1 leaves the steps alone.
    void FailAfter(int rows) { m_nFailAfter = rows; }
    // Both calls are needed before the statement is reused for another row. Reset rewinds it, and
    // clear_bindings drops the previous row's values, so a parameter left unbound is NULL rather
    // than stale.
    void Reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    CStatement& Bind(int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound; the
        // explicit length keeps any embedded NUL.
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    CStatement& Bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    CStatement& Bind(int index, double value)
    {
        sqlite3_bind_double(m_stmt, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step()
    {
        // With FailAfter(2) the counter goes 2, 1, 0: the first two steps run for real, and the
        // third returns SQLITE_IOERR without touching SQLite. A value of -1 is never decremented
        // and never reaches zero.
        if (m_nFailAfter == 0)
        {
            // Marks the failure as injected, so Fault() gives the IOERR text instead of the
            // connection's last message, which says nothing about this step.
            m_bInjected = true;
            return SQLITE_IOERR;
        }
        if (m_nFailAfter > 0)
            --m_nFailAfter;
        return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR;
    }
    // Why the last step failed.
    std::string Fault(sqlite3* db) const { return m_bInjected ? sqlite3_errstr(SQLITE_IOERR) : sqlite3_errmsg(db); }
    std::string Text(int column) const
    {
        // A NULL column gives a null pointer and so an empty string. column_bytes is read after
        // column_text, so it counts the bytes of the text form.
        const unsigned char* text = sqlite3_column_text(m_stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                    : "";
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double Real(int column) const { return sqlite3_column_double(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
    // Steps still allowed before the injected failure: -1 disarmed, 0 fails the next step.
    int m_nFailAfter = -1;
    bool m_bInjected = false;
};

// The step of a lookup of one row; on a failure the reason goes to `error`.
ERead LookUp(CStatement& select, sqlite3* db, std::string& error)
{
    // Only one row is stepped, so callers read the columns of the first match. A failing step
    // becomes READ_FAILED, never READ_NONE.
    const int rc = select.Step();
    if (rc == SQLITE_ROW)
        return READ_FOUND;
    if (rc == SQLITE_DONE)
        return READ_NONE;
    error = select.Fault(db);
    return READ_FAILED;
}

}  // namespace

CServerDatabase::~CServerDatabase()
{
    sqlite3_close(m_db);
}

// Runs one or more statements through sqlite3_exec. The caller must hold m_mutex, because Error()
// writes the shared map. The message SQLite allocated is copied into the thread's error and then
// freed.
bool CServerDatabase::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    Error() = message ? message : "SQLite error";
    sqlite3_free(message);
    return false;
}

bool CServerDatabase::Open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    // The file holds password hashes and session tokens: a new one is its owner's alone (SQLite
    // gives its journal files the same mode).
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes this create-and-close happen only for a new file, so the 0600 mode is set at
    // its creation. An existing file keeps its mode, and EEXIST is not an error.
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
    {
        Error() = path + ": " + std::strerror(errno);
        return false;
    }
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        // Even a failed open may leave a handle, which is closed here and reset so the destructor
        // does not close it again.
        Error() = path + ": " + (m_db ? sqlite3_errmsg(m_db) : "cannot open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Waits up to 5000 ms for a lock held by another connection before a step gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    if (Execute("PRAGMA foreign_keys = ON;") && Execute("PRAGMA journal_mode = WAL;") &&
        Execute("PRAGMA synchronous = NORMAL;") && Execute(kSchema))
        return true;
    // A file that opens but is no database of ours, or cannot be written, fails only here.
    Error() = path + ": " + Error();
    sqlite3_close(m_db);
    m_db = nullptr;
    return false;
}

std::string CServerDatabase::JournalMode()
{
    std::lock_guard lock(m_mutex);
    CStatement pragma(m_db, "PRAGMA journal_mode");
    return pragma.Step() == SQLITE_ROW ? pragma.Text(0) : "";
}

std::string CServerDatabase::LastError() const
{
    std::lock_guard lock(m_mutex);
    // Errors are kept by thread id, so a thread sees only its own; a thread that never failed gets
    // "".
    const auto found = m_errors.find(std::this_thread::get_id());
    return found == m_errors.end() ? "" : found->second;
}

EAddUser CServerDatabase::AddUser(const CServerUser& user)
{
    std::lock_guard lock(m_mutex);
    CStatement insert(m_db,
                      "INSERT INTO users (email, first_name, last_name, city, country, where_heard, "
                      "inform_updates, newsletter, secret_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, user.m_strEmail).Bind(2, user.m_strFirstName).Bind(3, user.m_strLastName).Bind(4, user.m_strCity);
    // The flags are stored as the integers 0 and 1, which FindUser turns back with != 0.
    insert.Bind(5, user.m_strCountry).Bind(6, user.m_strWhere).Bind(7, std::int64_t(user.m_bInformUpdates));
    insert.Bind(8, std::int64_t(user.m_bNewsLetter)).Bind(9, user.m_strSecretHash);
    const int rc = insert.Step();
    if (rc == SQLITE_DONE)
        return ADDUSER_ADDED;
    // Only the address's uniqueness means the user is there; any other refusal is a fault.
    if (rc == SQLITE_CONSTRAINT && sqlite3_extended_errcode(m_db) == SQLITE_CONSTRAINT_UNIQUE)
        return ADDUSER_EXISTS;
    Error() = sqlite3_errmsg(m_db);
    return ADDUSER_FAILED;
}

ERead CServerDatabase::FindUser(const std::string& email, CServerUser& user)
{
    std::lock_guard lock(m_mutex);
    CStatement select(m_db,
                      "SELECT id, email, first_name, last_name, city, country, where_heard, inform_updates, "
                      "newsletter, secret_hash FROM users WHERE email = ?");
    // Injects a fault only when one is armed for "users"; otherwise this is -1 and every step is
    // real.
    select.FailAfter(TakeReadFault("users"));
    select.Bind(1, email);
    if (const ERead found = LookUp(select, m_db, Error()); found != READ_FOUND)
        return found;
    // Column indices follow the order of the SELECT list above.
    user.m_nId = select.Int(0);
    user.m_strEmail = select.Text(1);
    user.m_strFirstName = select.Text(2);
    user.m_strLastName = select.Text(3);
    user.m_strCity = select.Text(4);
    user.m_strCountry = select.Text(5);
    user.m_strWhere = select.Text(6);
    user.m_bInformUpdates = select.Int(7) != 0;
    user.m_bNewsLetter = select.Int(8) != 0;
    user.m_strSecretHash = select.Text(9);
    return READ_FOUND;
}

bool CServerDatabase::SetPlaces(std::int64_t userId, const std::vector<CPlace>& places)
{
    std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock at once. The delete and the inserts then land together, or
    // after ROLLBACK not at all, and the old list stays.
    if (!Execute("BEGIN IMMEDIATE"))
        return false;
    CStatement remove(m_db, "DELETE FROM places WHERE user_id = ?");
    bool ok = remove.Bind(1, userId).Step() == SQLITE_DONE;
    for (std::size_t i = 0; ok && i < places.size(); ++i)
    {
        const CPlace& p = places[i];
        CStatement insert(m_db,
                          "INSERT INTO places (user_id, position, name, region, country, longitude, latitude, "
                          "timezone, dls_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The index becomes the position that GetPlaces orders by, so three places take positions
        // 0, 1 and 2 and come back in the order given.
        insert.Bind(1, userId).Bind(2, std::int64_t(i)).Bind(3, p.m_strName).Bind(4, p.m_strRegion);
        insert.Bind(5, p.m_strCountry).Bind(6, p.m_dLongitude).Bind(7, p.m_dLatitude).Bind(8, p.m_dTimeZone);
        insert.Bind(9, std::int64_t(p.m_nDlsId));
        ok = insert.Step() == SQLITE_DONE;
    }
    if (!ok)
    {
        // The message is read before ROLLBACK, so it names the statement that failed; Execute
        // would overwrite it only if the rollback itself failed.
        Error() = sqlite3_errmsg(m_db);
        Execute("ROLLBACK");
        return false;
    }
    return Execute("COMMIT");
}

bool CServerDatabase::GetPlaces(std::int64_t userId, std::vector<CPlace>& places)
{
    std::lock_guard lock(m_mutex);
    // Cleared first, so the result never mixes with what the vector held before.
    places.clear();
    CStatement select(m_db,
                      "SELECT name, region, country, longitude, latitude, timezone, dls_id FROM places "
                      "WHERE user_id = ? ORDER BY position");
    select.FailAfter(TakeReadFault("places"));
    select.Bind(1, userId);
    int rc = SQLITE_ROW;
    while ((rc = select.Step()) == SQLITE_ROW)
    {
        CPlace place;
        place.m_strName = select.Text(0);
        place.m_strRegion = select.Text(1);
        place.m_strCountry = select.Text(2);
        place.m_dLongitude = select.Real(3);
        place.m_dLatitude = select.Real(4);
        place.m_dTimeZone = select.Real(5);
        place.m_nDlsId = static_cast<int>(select.Int(6));
        places.push_back(place);
    }
    if (rc == SQLITE_DONE)
        return true;
    // A list cut short is no list: what was read is dropped with it.
    Error() = select.Fault(m_db);
    places.clear();
    return false;
}

bool CServerDatabase::AddUsageRecord(const std::string& usageText, std::int64_t receivedAt)
{
    std::lock_guard lock(m_mutex);
    CStatement insert(m_db, "INSERT INTO usage_records (received_at, usage_text) VALUES (?, ?)");
    return insert.Bind(1, receivedAt).Bind(2, usageText).Step() == SQLITE_DONE;
}

bool CServerDatabase::AddUsageRecords(const std::vector<CReceivedUsage>& records)
{
    std::lock_guard lock(m_mutex);
    if (!Execute("BEGIN IMMEDIATE"))
        return false;
    // One statement is prepared and reused, with Reset before each row. An empty vector commits an
    // empty transaction and returns true.
    CStatement insert(m_db, "INSERT INTO usage_records (received_at, usage_text) VALUES (?, ?)");
    bool ok = insert.Ok();
    for (std::size_t i = 0; ok && i < records.size(); ++i)
    {
        insert.Reset();
        ok = insert.Bind(1, records[i].m_nReceivedAt).Bind(2, records[i].m_strText).Step() == SQLITE_DONE;
    }
    if (!ok)
    {
        Error() = sqlite3_errmsg(m_db);
        Execute("ROLLBACK");
        return false;
    }
    return Execute("COMMIT");
}

void CServerDatabase::DeleteUsageRecordsBefore(std::int64_t receivedAt)
{
    std::lock_guard lock(m_mutex);
    CStatement remove(m_db, "DELETE FROM usage_records WHERE received_at < ?");
    // The test is strict: a record received exactly at receivedAt stays.
    remove.Bind(1, receivedAt).Step();
}

std::vector<std::string> CServerDatabase::UsageRecords()
{
    std::lock_guard lock(m_mutex);
    CStatement select(m_db, "SELECT usage_text FROM usage_records ORDER BY id");
    std::vector<std::string> texts;
    while (select.Step() == SQLITE_ROW)
        texts.push_back(select.Text(0));
    return texts;
}

bool CServerDatabase::CreateSession(std::int64_t userId, std::int64_t now, int seconds, std::string& token,
                                    std::string& formToken)
{
    // The tokens are made before the mutex is taken. An empty token marks a failure, and that
    // check runs under the lock because Error() needs m_mutex held.
    token = RandomHex(32);
    formToken = RandomHex(16);
    std::lock_guard lock(m_mutex);
    if (token.empty() || formToken.empty())
    {
        Error() = "no random bytes for a session's tokens";
        return false;
    }
    // Expired sessions are purged on each creation, with the same boundary as SessionUser: a row
    // whose expires_at equals now is already expired.
    CStatement expired(m_db, "DELETE FROM sessions WHERE expires_at <= ?");
    expired.Bind(1, now).Step();
    CStatement insert(m_db, "INSERT INTO sessions (token, user_id, form_token, expires_at) VALUES (?, ?, ?, ?)");
    // Expiry is now + seconds: now 1000 and seconds 600 give 1600, and SessionUser at now 1600 no
    // longer finds the session.
    if (insert.Bind(1, token).Bind(2, userId).Bind(3, formToken).Bind(4, now + seconds).Step() == SQLITE_DONE)
        return true;
    Error() = sqlite3_errmsg(m_db);
    return false;
}

ERead CServerDatabase::SessionUser(const std::string& token, std::int64_t now, std::int64_t& userId,
                                   std::string& formToken)
{
    std::lock_guard lock(m_mutex);
    // Expiry is checked in the query itself, so an expired row that has not been purged yet reads
    // as READ_NONE.
    CStatement select(m_db, "SELECT user_id, form_token FROM sessions WHERE token = ? AND expires_at > ?");
    select.FailAfter(TakeReadFault("sessions"));
    select.Bind(1, token).Bind(2, now);
    if (const ERead found = LookUp(select, m_db, Error()); found != READ_FOUND)
        return found;
    userId = select.Int(0);
    formToken = select.Text(1);
    return READ_FOUND;
}

void CServerDatabase::DeleteSession(const std::string& token)
{
    std::lock_guard lock(m_mutex);
    CStatement remove(m_db, "DELETE FROM sessions WHERE token = ?");
    remove.Bind(1, token).Step();
}

void CServerDatabase::InjectReadFault(const std::string& table, int rowsFirst)
{
    std::lock_guard lock(m_mutex);
    // One fault is armed at a time; arming again replaces both the table and the row count.
    m_strFaultTable = table;
    m_nFaultRows = rowsFirst;
}

int CServerDatabase::TakeReadFault(const std::string& table)
{
    // Called by the lookups with m_mutex held. The fault is one-shot: clearing the table disarms
    // it, so the lookup after this one runs normally.
    if (m_strFaultTable != table)
        return -1;
    m_strFaultTable.clear();
    return m_nFaultRows;
}

}  // namespace velmo::server
