// The version check: when it asks, what it reads from the reply, what it writes to the settings
// and the flag, with a fake clock, a temporary settings file and a scripted server.

#include "online/VersionCheck.h"
#include "online/OnlineServer.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/settings/Profile.h"
#include "sky/GlobalState.h"

#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using velmo::test::Connection;
using velmo::test::ScriptedServer;
using velmo::test::TempSettings;

const CTime kNow(2026, 12, 14, 9, 30, 0);

CString Stamp(const CTime& time)
{
    return time.Format("20%y-%m-%d %H:%M:%S");
}

TEST(VersionCheckDecision, WhenTheServerIsAsked)
{
    struct Row
    {
        const char* name;
        CString nextCheck;
        const char* installed;
        int force;
        BOOL due;
    };
    const Row rows[] = {
        {"first start", "", "", 0, TRUE},
        {"22 hours ahead, same version", Stamp(kNow + CTimeSpan(22 * 3600)), "0220", 0, FALSE},
        {"equal to now", Stamp(kNow), "0220", 0, FALSE},
        {"one second before now", Stamp(kNow - CTimeSpan(1)), "0220", 0, TRUE},
        {"18 characters", Stamp(kNow - CTimeSpan(86400)).Left(18), "0220", 0, FALSE},
        {"20 characters", Stamp(kNow - CTimeSpan(86400)) + " ", "0220", 0, FALSE},
        {"forced", Stamp(kNow + CTimeSpan(3600)), "0220", 1, TRUE},
        {"force flag 2 is no force", Stamp(kNow + CTimeSpan(3600)), "0220", 2, FALSE},
        {"lower version stored", Stamp(kNow + CTimeSpan(3600)), "0210", 0, TRUE},
        {"higher version stored", Stamp(kNow + CTimeSpan(3600)), "0230", 0, FALSE},
        {"stored version not a number", Stamp(kNow + CTimeSpan(3600)), "abc", 0, TRUE},
        {"letters in the date", "abcd-ef-gh ij:kl:mn", "0220", 0, TRUE},
        {"hours carry over into the next day", "2026-12-13 33:30:00", "0220", 0, FALSE},  // = now
        {"seconds carry over past now", "2026-12-14 09:29:61", "0220", 0, FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsVersionCheckDue(row.nextCheck, row.installed, 220, row.force, kNow.GetTime()), row.due) << row.name;
}

TEST(VersionCheckDecision, ReplyKeys)
{
    struct Row
    {
        const char* name;
        const char* body;
        BOOL hasVersion;
        int version;
        const char* country;
        int campaign;
    };
    const Row rows[] = {
        {"all keys", "x\r\nVersion:0230\r\nCountry=*DE\r\nCampain=*007", TRUE, 230, "DE", 7},
        {"version at the very start", "Version:0230 Country=*FR", FALSE, 0, "FR", -1},
        {"a second version after one at the very start", "Version:0230 Version:0999", FALSE, 0, "", -1},
        {"the first of two after the start", "x Version:0231 Version:0999", TRUE, 231, "", -1},
        {"two digits at the end", "xVersion:23", TRUE, 23, "", -1},
        {"one letter of country", "xCountry=*D", FALSE, 0, "D", -1},
        {"campaign of zeros", "xCampain=*000", FALSE, 0, "", 0},
        {"empty", "", FALSE, 0, "", -1},
    };
    for (const Row& row : rows)
    {
        const CVersionReply reply = ParseVersionReply(row.body);
        EXPECT_EQ(reply.m_bHasVersion, row.hasVersion) << row.name;
        EXPECT_EQ(reply.m_nVersion, row.version) << row.name;
        EXPECT_EQ(reply.m_strCountry, CString(row.country)) << row.name;
        EXPECT_EQ(reply.m_bHasCampaign, row.campaign >= 0) << row.name;
        if (row.campaign >= 0)
        {
            EXPECT_EQ(reply.m_nCampaign, row.campaign) << row.name;
        }
    }
    EXPECT_EQ(ReadDecimal(" -12x"), -12);
    EXPECT_EQ(ReadDecimal("99999999999999"), INT_MAX);
}

TEST(VersionCheckDecision, RequestTextAndUsageAlphabet)
{
    EXPECT_EQ(BuildVersionCheckRequest("127.0.0.1", 8080, "http://127.0.0.1:8080/", "Ab0@:z").Str(),
              "GET /versioncheck/versioncheck.php HTTP/1.1\r\n"
              "Accept: */*\r\n"
              "Referer: http://127.0.0.1:8080/Ab0@:z\r\n"
              "Accept-Language: en-us\r\n"
              "User-Agent: Razoraridoz\r\n"
              "Host: 127.0.0.1:8080\r\n"
              "\r\n");
    for (const char* bad : {"ab\r\nX: y", "ab cd", "ab/cd", "", "\xC3\xA4"})
        EXPECT_NE(BuildVersionCheckRequest("h", 80, "http://h/", bad).Find("Referer: http://h/\r\n"), -1) << bad;
    EXPECT_FALSE(IsSendableUsageText(CString(std::string(65, 'a'))));
    EXPECT_TRUE(IsSendableUsageText(CString(std::string(64, 'a'))));
}

class VersionCheckRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetClockForTesting([] { return kNow.GetTime(); });
    }
    void TearDown() override { SetClockForTesting({}); }

    // Runs one check against a server answering `body`; returns the request it received.
    std::string Check(const std::string& body, int force = 0, const char* version = "0220")
    {
        std::string received;
        {
            ScriptedServer server([&](Connection& c) {
                received = c.ReadRequest();
                c.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
            });
            m_nPort = server.Port();
            WriteProfileInt("Online", "Port", m_nPort);
            CVersionCheckParam param;
            param.m_strVersion = version;
            param.m_strUsage = "AbCd01zz0P@:0000001234";
            param.m_nForce = force;
            RunVersionCheck(param, m_flag);
        }  // the server stops here, whether it was asked or not
        return received;
    }

    TempSettings m_settings;
    unsigned short m_nPort = 0;  // of the last Check's server
    static inline std::atomic<int> m_flag{-1};
};

TEST_F(VersionCheckRun, FirstStartAsksAndStoresTheReply)
{
    WriteProfileInt("Installed", "ABID", 100);
    WriteProfileString("Installed", "NBFD", "keep?");
    const std::string request = Check("x\r\nVersion:0230\r\nCountry=*DE\r\nCampain=*007\r\n");
    EXPECT_NE(request.find("Referer: http://127.0.0.1:"), std::string::npos);
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(m_nPort) + "\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("/AbCd01zz0P@:0000001234\r\n"), std::string::npos);
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("1"));
    EXPECT_EQ(GetProfileString("Update", "NextCheck"), Stamp(kNow + CTimeSpan(22 * 3600)));
    EXPECT_EQ(GetProfileString("Installed", "Version"), CString("0220"));
    EXPECT_EQ(GetProfileString("Installed", "Country"), CString("DE"));
    EXPECT_EQ(GetProfileInt("Installed", "ABID", 0), 7u);
    EXPECT_EQ(GetProfileString("Installed", "NBFD", "missing"), CString(""));
    EXPECT_EQ(m_flag.load(), 0);  // a newer version is pending
}

TEST_F(VersionCheckRun, SameVersionOrOlderOfferMeansNothingPending)
{
    Check("x Version:0220 Campain=*100");
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("0"));
    EXPECT_EQ(m_flag.load(), 1);
    WriteProfileString("Update", "NextCheck", "");
    WriteProfileString("Installed", "NBFD", "kept");
    Check("x Version:0100 Campain=*100");
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("0"));
    EXPECT_EQ(GetProfileString("Installed", "NBFD"), CString("kept"));  // same campaign
}

TEST_F(VersionCheckRun, NotDueAsksNothingAndTakesTheStoredStatus)
{
    WriteProfileString("Update", "NextCheck", Stamp(kNow + CTimeSpan(3600)));
    WriteProfileString("Installed", "Version", "0220");
    WriteProfileString("Update", "Status", "0");
    EXPECT_EQ(Check("x Version:0999"), "");
    EXPECT_EQ(m_flag.load(), 1);
    EXPECT_EQ(GetProfileString("Update", "NextCheck"), Stamp(kNow + CTimeSpan(3600)));

    WriteProfileString("Update", "Status", nullptr);
    EXPECT_EQ(Check("x Version:0999"), "");
    EXPECT_EQ(m_flag.load(), 0);  // no status stored

    EXPECT_NE(Check("x Version:0999", 1), "");  // forced
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("1"));
}

TEST_F(VersionCheckRun, FailedRequestStillMovesNextCheckAndResetsCountryAndCampaign)
{
    WriteProfileString("Update", "Status", "1");
    WriteProfileInt("Installed", "ABID", 7);
    WriteProfileString("Installed", "NBFD", "x");
    WriteProfileInt("Online", "Port", velmo::test::ClosedPort());
    CVersionCheckParam param;
    param.m_strVersion = "0220";
    RunVersionCheck(param, m_flag);
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("1"));
    EXPECT_EQ(GetProfileString("Update", "NextCheck"), Stamp(kNow + CTimeSpan(22 * 3600)));
    EXPECT_EQ(GetProfileString("Installed", "Country"), CString("00"));
    EXPECT_EQ(GetProfileInt("Installed", "ABID", 0), 100u);
    EXPECT_EQ(GetProfileString("Installed", "NBFD", "missing"), CString(""));
    EXPECT_EQ(m_flag.load(), 0);
}

TEST_F(VersionCheckRun, StartKeepsTheUsageTextAndSetsTheProgramsFlag)
{
    ScriptedServer server([&](Connection& c) {
        c.ReadRequest();
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\nx Version:0230");
    });
    WriteProfileInt("Online", "Port", server.Port());
    theState.m_bNoUpdatePending = 1;
    CVersionCheck(theState.m_bNoUpdatePending).Start("0220", "AbC", 0);  // returns as soon as the worker is done
    EXPECT_EQ(theUsageText, CString("AbC"));
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("1"));
    EXPECT_EQ(theState.m_bNoUpdatePending.load(), 0);
}

TEST_F(VersionCheckRun, StarterWaitsAtMostItsWaitAndTheWorkerFinishesLater)
{
    std::atomic<bool> release{false};
    ScriptedServer server([&](Connection& c) {
        c.ReadRequest();
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\nx Version:0220");
    });
    WriteProfileInt("Online", "Port", server.Port());
    static std::atomic<int> flag{-1};
    CVersionCheckParam param;
    param.m_strVersion = "0220";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(StartVersionCheck(param, flag, 200));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_EQ(flag.load(), 1);  // set when the worker began
    release = true;
    server.Join();
    // The worker's last settings write is the version; the flag follows it.
    for (int i = 0; i < 500 && GetProfileString("Installed", "Version").IsEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(GetProfileString("Update", "Status"), CString("0"));
    EXPECT_EQ(GetProfileString("Installed", "Version"), CString("0220"));
}

}  // namespace
