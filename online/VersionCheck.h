#pragma once
// The version check: a worker thread asks the maker's web server whether a newer version
// exists, sending the usage text along, and keeps what it learns in the settings sections
// "Update" and "Installed" and in the no-update-pending flag. The starter waits for it at most
// eight seconds; a worker still running then finishes on its own, and program exit never
// races it: every settings access and flag write happens behind a gate that closes when the
// program's static objects go away.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/core/Object.h"

#include <atomic>
#include <ctime>

class CVersionCheckParam
{
public:
    CString m_strVersion;
    CString m_strUsage;
    CString m_strReserved;  // stays empty
    int m_nForce = 0;       // 1 forces a request
    // The no-update-pending flag the worker writes (the program passes theState's); it must
    // outlive the program's static objects. Null: the worker writes no flag.
    std::atomic<int>* m_pNoUpdatePending = nullptr;
};

class CVersionCheck : public CObject
{
public:
    // The check writes `noUpdatePending`, which must outlive the program's static objects.
    explicit CVersionCheck(std::atomic<int>& noUpdatePending) : m_noUpdatePending(noUpdatePending) {}
    ~CVersionCheck() override = default;

    // Starts a worker and waits until it ends or the wait (8000 ms) has passed.
    void Start(CString strVersion, CString strUsage, int nForce);

    static constexpr int kWaitMilliseconds = 8000;
    // A shorter wait for tests; 0 restores the default.
    static void SetWaitForTesting(int nMilliseconds);

private:
    std::atomic<int>& m_noUpdatePending;
};

// The usage text of the latest check started.
extern CString theUsageText;

// The worker's entry: takes ownership of the record and writes its flag; returns 0.
UINT VersionCheckThread(LPVOID pParam);

// ---- The steps of a check, each on its own ----

// A decimal integer as the C library reads one (blanks, a sign, digits up to the first other
// character; 0 without digits), saturating instead of overflowing.
int ReadDecimal(const CString& strText);

struct CVersionReply
{
    BOOL m_bHasVersion = FALSE;  // the first "Version:", when it does not start the body
    int m_nVersion = 0;          // up to 4 characters after it
    BOOL m_bHasCountry = FALSE;
    CString m_strCountry;  // up to 2 characters after "Country=*"
    BOOL m_bHasCampaign = FALSE;
    int m_nCampaign = 0;  // up to 3 characters after "Campain=*"
};
CVersionReply ParseVersionReply(const CString& strBody);

// Whether an unforced check asks the server: no NextCheck, a 19-character NextCheck strictly
// before now, the force flag 1, or a stored version number below the current one.
BOOL IsVersionCheckDue(const CString& strNextCheck, const CString& strInstalledVersion, int nCurrentVersion, int nForce,
                       std::time_t now);

// The usage text may go into the Referer line: 1 to 64 symbols of its alphabet (letters,
// digits, '@', ':'). Any other text is left out of the request.
BOOL IsSendableUsageText(const CString& strUsage);

// The GET request of a check; its Host field names the port unless it is 80.
CString BuildVersionCheckRequest(const CString& strHost, USHORT nPort, const CString& strSiteRoot,
                                 const CString& strUsage);

// The whole check of a worker, writing the flag given.
void RunVersionCheck(const CVersionCheckParam& param, std::atomic<int>& noUpdatePending);

// Starts a worker that runs RunVersionCheck on `flag` (which must outlive the program's static
// objects, as theState's member does) and waits for it at most nMilliseconds. FALSE when no
// thread could be started.
BOOL StartVersionCheck(const CVersionCheckParam& param, std::atomic<int>& flag, int nMilliseconds);
