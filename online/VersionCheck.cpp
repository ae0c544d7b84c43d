#include "online/VersionCheck.h"

#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "codec/UsageRecord.h"
#include "platform/core/Time.h"
#include "platform/settings/Profile.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

CString theUsageText;

namespace {

constexpr int kMaxUsageText = 64;
constexpr std::time_t kNextCheckSeconds = 22 * 3600;
constexpr char kDateFormat[] = "20%y-%m-%d %H:%M:%S";

std::atomic<int> g_nWaitMilliseconds{0};

// The settings and the flag are touched only while the gate is open; it closes when the
// program's static objects are destroyed, after which a late worker writes nothing.
struct CGate
{
    std::mutex m_mutex;
    bool m_bOpen = true;
};

struct CGateHolder
{
    std::shared_ptr<CGate> m_gate = std::make_shared<CGate>();
    ~CGateHolder()
    {
        std::lock_guard lock(m_gate->m_mutex);
        m_gate->m_bOpen = false;
    }
};

std::shared_ptr<CGate> Gate()
{
    // The settings module's own objects exist before the holder, so they are destroyed after it.
    GetProfileFilePath();
    static CGateHolder holder;
    return holder.m_gate;
}

// Runs `step` behind the gate; false when the gate has closed.
template <typename Step>
bool ThroughGate(CGate& gate, Step step)
{
    std::lock_guard lock(gate.m_mutex);
    if (!gate.m_bOpen)
        return false;
    step();
    return true;
}

struct CCompletion
{
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bDone = false;
};

// Where the first `key` starts, with up to `count` characters after it in `text`; -1 when absent.
int FindKeyText(const CString& body, const char* key, int count, CString& text)
{
    const int at = body.Find(key);
    if (at >= 0)
        text = body.Mid(at + static_cast<int>(std::strlen(key)), count);
    return at;
}

// The check itself, between reading and writing the settings. Everything it reads from the
// settings is taken behind the gate before the network part.
struct CCheckState
{
    BOOL m_bAsk = FALSE;
    CString m_strRequest;
};

}  // namespace

void CVersionCheck::SetWaitForTesting(int nMilliseconds)
{
    g_nWaitMilliseconds = nMilliseconds;
}

int ReadDecimal(const CString& strText)
{
    const std::string& text = strText.Str();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

CVersionReply ParseVersionReply(const CString& strBody)
{
    CVersionReply reply;
    CString text;
    // The first "Version:" counts unless it starts the body; a later one never does.
    if (FindKeyText(strBody, "Version:", 4, text) > 0)
    {
        reply.m_bHasVersion = TRUE;
        reply.m_nVersion = ReadDecimal(text);
    }
    if (FindKeyText(strBody, "Country=*", 2, text) >= 0)
    {
        reply.m_bHasCountry = TRUE;
        reply.m_strCountry = text;
    }
    if (FindKeyText(strBody, "Campain=*", 3, text) >= 0)
    {
        reply.m_bHasCampaign = TRUE;
        reply.m_nCampaign = ReadDecimal(text);
    }
    return reply;
}

BOOL IsVersionCheckDue(const CString& strNextCheck, const CString& strInstalledVersion, int nCurrentVersion, int nForce,
                       std::time_t now)
{
    if (strNextCheck.IsEmpty() || nForce == 1 || ReadDecimal(strInstalledVersion) < nCurrentVersion)
        return TRUE;
    if (strNextCheck.GetLength() != 19)
        return FALSE;
    const CTime next(ReadDecimal(strNextCheck.Mid(0, 4)), ReadDecimal(strNextCheck.Mid(5, 2)),
                     ReadDecimal(strNextCheck.Mid(8, 2)), ReadDecimal(strNextCheck.Mid(11, 2)),
                     ReadDecimal(strNextCheck.Mid(14, 2)), ReadDecimal(strNextCheck.Mid(17, 2)), -1);
    // A text that gives no time (mktime's -1) counts as earlier than now.
    return next.GetTime() == -1 || next.GetTime() < now;
}

BOOL IsSendableUsageText(const CString& strUsage)
{
    return !strUsage.IsEmpty() && strUsage.GetLength() <= kMaxUsageText && CUsageRecord::IsUsageText(strUsage);
}

CString BuildVersionCheckRequest(const CString& strHost, USHORT nPort, const CString& strSiteRoot,
                                 const CString& strUsage)
{
    const CString usage = IsSendableUsageText(strUsage) ? strUsage : CString();
    CString text;
    text.Format(
        "GET %s HTTP/1.1\r\nAccept: */*\r\nReferer: %s%s\r\nAccept-Language: en-us\r\n"
        "User-Agent: Razoraridoz\r\nHost: %s\r\n\r\n",
        "/versioncheck/versioncheck.php", strSiteRoot, usage, FormatHostField(strHost, nPort));
    return text;
}

void RunVersionCheck(const CVersionCheckParam& param, std::atomic<int>& noUpdatePending)
{
    const std::shared_ptr<CGate> gate = Gate();
    const int currentVersion = ReadDecimal(param.m_strVersion);

    CCheckState state;
    const bool open = ThroughGate(*gate, [&] {
        noUpdatePending = 1;
        const CString installed = GetProfileString("Installed", "Version");
        const CString nextCheck = GetProfileString("Update", "NextCheck");
        state.m_bAsk =
            IsVersionCheckDue(nextCheck, installed, currentVersion, param.m_nForce, CTime::GetCurrentTime().GetTime());
        if (state.m_bAsk)
            state.m_strRequest = BuildVersionCheckRequest(GetOnlineServerHost(), GetOnlineServerPort(),
                                                          GetOnlineSiteRoot(), param.m_strUsage);
    });
    if (!open)
        return;

    const CString body = state.m_bAsk ? SendOnlineRequest(state.m_strRequest) : CString();

    ThroughGate(*gate, [&] {
        if (state.m_bAsk)
        {
            const CVersionReply reply = ParseVersionReply(body);
            if (reply.m_bHasVersion)
                WriteProfileString("Update", "Status", reply.m_nVersion > currentVersion ? "1" : "0");
            const CTime next = CTime::GetCurrentTime() + CTimeSpan(kNextCheckSeconds);
            WriteProfileString("Update", "NextCheck", next.Format(kDateFormat));
            const int storedCampaign = static_cast<int>(GetProfileInt("Installed", "ABID", 0));
            const CString country = reply.m_bHasCountry ? reply.m_strCountry : CString("00");
            const int campaign = reply.m_bHasCampaign && reply.m_nCampaign != 0 ? reply.m_nCampaign : 100;
            WriteProfileString("Installed", "Country", country);
            WriteProfileInt("Installed", "ABID", campaign);
            if (campaign != storedCampaign)
                WriteProfileString("Installed", "NBFD", "");
        }
        const CString status = GetProfileString("Update", "Status");
        WriteProfileString("Installed", "Version", param.m_strVersion);
        noUpdatePending = 0;
        if (status == "0")
            noUpdatePending = 1;
    });
}

BOOL StartVersionCheck(const CVersionCheckParam& param, std::atomic<int>& flag, int nMilliseconds)
{
    auto completion = std::make_shared<CCompletion>();
    auto owned = std::make_unique<CVersionCheckParam>(param);
    Gate();  // exists before any worker, so it outlives none of their writes
    try
    {
        std::thread([completion, owned = std::move(owned), &flag]() mutable {
            RunVersionCheck(*owned, flag);
            owned.reset();
            std::lock_guard lock(completion->m_mutex);
            completion->m_bDone = true;
            completion->m_done.notify_all();
        }).detach();
    }
    catch (const std::system_error&)
    {
        return FALSE;
    }
    std::unique_lock lock(completion->m_mutex);
    completion->m_done.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [&] { return completion->m_bDone; });
    return TRUE;
}

UINT VersionCheckThread(LPVOID pParam)
{
    const std::unique_ptr<CVersionCheckParam> param(static_cast<CVersionCheckParam*>(pParam));
    std::atomic<int> unused{0};
    RunVersionCheck(*param, param->m_pNoUpdatePending ? *param->m_pNoUpdatePending : unused);
    return 0;
}

void CVersionCheck::Start(CString strVersion, CString strUsage, int nForce)
{
    CVersionCheckParam param;
    param.m_strVersion = strVersion;
    param.m_strUsage = strUsage;
    param.m_nForce = nForce;
    theUsageText = strUsage;
    const int wait = g_nWaitMilliseconds.load();
    StartVersionCheck(param, m_noUpdatePending, wait > 0 ? wait : kWaitMilliseconds);
}
