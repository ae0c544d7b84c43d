#pragma once
// The server's storage in one SQLite file: users, their places, the usage records received and
// the log-in sessions of the editing page. Parameterised statements only. One connection,
// guarded by a mutex, so the connection threads may share the object.

#include "server/Places.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace velmo::server {

struct CServerUser
{
    std::int64_t m_nId = 0;
    std::string m_strEmail;  // lower case
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strCity;
    std::string m_strCountry;
    std::string m_strWhere;
    bool m_bInformUpdates = false;
    bool m_bNewsLetter = false;
    std::string m_strSecretHash;  // HashSecret of PasswordProof(password)
};

struct CReceivedUsage
{
    std::string m_strText;
    std::int64_t m_nReceivedAt = 0;  // seconds since 1970
};

enum EAddUser
{
    ADDUSER_ADDED,
    ADDUSER_EXISTS,
    ADDUSER_FAILED
};

// How a lookup ended: a row, none, or a step that failed (a damaged or unreadable file), which
// is never taken for "none".
enum ERead
{
    READ_FOUND,
    READ_NONE,
    READ_FAILED
};

class CServerDatabase
{
public:
    CServerDatabase() = default;
    ~CServerDatabase();
    CServerDatabase(const CServerDatabase&) = delete;
    CServerDatabase& operator=(const CServerDatabase&) = delete;

    // Opens or creates the file (readable by its owner alone when it is new) and its tables,
    // with the write-ahead log; false with LastError() on failure, which names the file.
    bool Open(const std::string& path);
    // Why the calling thread's last failed call failed (the database's message).
    std::string LastError() const;

    EAddUser AddUser(const CServerUser& user);
    // The user of that (lower-case) address; READ_FAILED with LastError().
    [[nodiscard]] ERead FindUser(const std::string& email, CServerUser& user);
    // Replaces the user's whole list.
    bool SetPlaces(std::int64_t userId, const std::vector<CPlace>& places);
    // The user's whole list in order; false with LastError() when it could not be read to its
    // end (places then empty).
    [[nodiscard]] bool GetPlaces(std::int64_t userId, std::vector<CPlace>& places);

    bool AddUsageRecord(const std::string& usageText, std::int64_t receivedAt);
    // All of them in one transaction.
    bool AddUsageRecords(const std::vector<CReceivedUsage>& records);
    void DeleteUsageRecordsBefore(std::int64_t receivedAt);
    // "wal" once open.
    std::string JournalMode();
    // The usage texts received, oldest first.
    std::vector<std::string> UsageRecords();

    // A session of `seconds` for the user; its token and the form token of its pages.
    bool CreateSession(std::int64_t userId, std::int64_t now, int seconds, std::string& token, std::string& formToken);
    // The user of a session that has not expired, and its form token; READ_FAILED with LastError().
    [[nodiscard]] ERead SessionUser(const std::string& token, std::int64_t now, std::int64_t& userId,
                                    std::string& formToken);
    void DeleteSession(const std::string& token);

    // For tests: the next lookup in `table` ("users", "sessions" or "places") gives `rowsFirst`
    // rows, then its next step fails as on a failing disk.
    void InjectReadFault(const std::string& table, int rowsFirst = 0);

private:
    bool Execute(const char* sql);
    // The rows the armed read fault lets through when it is for `table`, disarming it; -1 for none.
    int TakeReadFault(const std::string& table);
    // The calling thread's last error, kept apart from the other threads' (m_mutex held).
    std::string& Error() { return m_errors[std::this_thread::get_id()]; }

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::unordered_map<std::thread::id, std::string> m_errors;
    std::string m_strFaultTable;  // an armed read fault ...
    int m_nFaultRows = 0;         // ... and the rows it lets through first
};

}  // namespace velmo::server
