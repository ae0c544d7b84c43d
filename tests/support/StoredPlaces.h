#pragma once
// Writes one place of the settings' location list as a settings file holds it: the name, the
// longitude (positive west), latitude and time zone as texts, and the DLS id.

#include <string>

#include "platform/settings/Profile.h"

namespace velmo::test {

inline void StorePlace(int slot, const char* name, const char* longitude, const char* latitude, const char* zone,
                       int dlsId = 0)
{
    const struct
    {
        const char* entry;
        const char* text;
    } entries[] = {{"location", name}, {"longitude", longitude}, {"latitude", latitude}, {"timezone", zone}};
    const std::string number = std::to_string(slot);
    for (const auto& e : entries)
        WriteProfileString("Locations", (e.entry + number).c_str(), e.text);
    WriteProfileInt("Locations", ("DLSID" + number).c_str(), dlsId);
}

}  // namespace velmo::test
