#include "online/OnlineServer.h"

#include "platform/settings/Profile.h"

#include <algorithm>

namespace {

constexpr char kSection[] = "Online";

// Characters that may stand in an address that goes into a header line as it is.
bool IsAddressCharacter(char ch)
{
    return ch > ' ' && ch < 0x7F;
}

}  // namespace

CString GetOnlineSiteRoot()
{
    const CString root = GetProfileString(kSection, "SiteRoot");
    const std::string& text = root.Str();
    const bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
    if (web && text.size() <= 200 && text.back() == '/' && std::all_of(text.begin(), text.end(), IsAddressCharacter))
        return root;
    return GetOnlineServerAddress() + "/";
}
