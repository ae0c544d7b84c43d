// Usage seconds, the usage record's saves, the exit sequence and the music player's preparation.

#include "app/UsageStats.h"

#include "app/StartUp.h"
#include "online/VersionCheck.h"
#include "platform/audio/WMp3.h"
#include "platform/net/Winsock.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Shell.h"
#include "sky/GlobalState.h"

#include <memory>
#include <new>

namespace {
constexpr int MUSIC_BUFFER_MS = 1000;
}

void CountViewSecond(CUsageData& usage, int nViewMode)
{
    if (nViewMode == VIEW_HELIO)
        usage.m_nHelioSeconds += 1;
    else if (nViewMode == VIEW_GEO)
        usage.m_nGeoSeconds += 1;
    else if (nViewMode == VIEW_HORI)
        usage.m_nHoriSeconds += 1;
}

void SaveUsageRecord()
{
    theState.m_usageCodec.Encode(theState.m_usage);
    WriteProfileString("Installed", "Data", theState.m_usage.m_strText);
}

bool IsExitVersionCheckStart(int startCount)
{
    return startCount == 1 || startCount == 4;
}

bool IsExitHomePageStart(int startCount, int webOpened)
{
    return webOpened == 0 && startCount == 1;
}

void RunExitSequence()
{
    SaveUsageRecord();
    const CString usageText = theState.m_usage.m_strText;
    CVersionCheck check(theState.m_bNoUpdatePending);
    if (IsExitVersionCheckStart(theState.m_usage.m_nStartCount))
        check.Start(theState.m_strVersion, usageText, 1);
    if (IsExitHomePageStart(theState.m_usage.m_nStartCount, theState.m_bWebOpened))
        ShellExecuteA(nullptr, nullptr, GetHomePageAddress(), nullptr, nullptr, SW_HIDE);
    ws::WSACleanup();
}

WMp3* PrepareMusicPlayer(const char* fileName)
{
    try
    {
        auto player = std::make_unique<WMp3>();
        if (!player->LoadDecoder() || !player->OpenMp3File(fileName) || !player->Initialize(MUSIC_BUFFER_MS))
            return nullptr;
        return player.release();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

bool IsMusicPlaying(const WMp3* player)
{
    return player != nullptr && player->IsPlaying() != 0;
}
