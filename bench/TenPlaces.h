#pragma once
// The settings of the visibility search's worst case: ten location slots at 50 degrees north
// (four stored, six downloaded), kept in `dir`, which the caller removes afterwards.

#include "codec/LocDataFile.h"
#include "platform/files/DataFiles.h"
#include "platform/settings/Profile.h"
#include "sky/SkyState.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline void PrepareTenPlacesAtFiftyNorth(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    setenv("VELMO_CONFIG", (dir / "settings.conf").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    for (int slot = 0; slot < FIRST_ONLINE_SLOT; ++slot)
    {
        CString entry;
        entry.Format("latitude%d", slot);
        WriteProfileString("Locations", entry, "50.0");
    }
    std::string payload;
    for (int i = 0; i < 6; ++i)
        payload += "*|id|P|P|C||-10|50|1|0|**";
    WriteLocDataFile(GetUserFilePath("locdata.dat").Str(), payload);
}
