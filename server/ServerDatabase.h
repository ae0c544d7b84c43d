#pragma once
// The server's storage in one SQLite file: users, their places, the usage records received and
// the log-in sessions of the editing page. Parameterised statements only. One connection,
// guarded by a mutex, so the connection threads may share the object.

#include "server/Places.h"

#include <cstdint>
#include <mutex>
#include <optional>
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
    std::optional<CServerUser> FindUser(const std::string& email);
    // Replaces the user's whole list.
    bool SetPlaces(std::int64_t userId, const std::vector<CPlace>& places);
    std::vector<CPlace> GetPlaces(std::int64_t userId);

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
    // The user of a session that has not expired, and its form token.
    std::optional<std::int64_t> SessionUser(const std::string& token, std::int64_t now, std::string& formToken);
    void DeleteSession(const std::string& token);

private:
    bool Execute(const char* sql);
    // The calling thread's last error, kept apart from the other threads' (m_mutex held).
    std::string& Error() { return m_errors[std::this_thread::get_id()]; }

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::unordered_map<std::thread::id, std::string> m_errors;
};

}  // namespace velmo::server
