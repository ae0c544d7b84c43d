#include "platform/settings/ServerAddress.h"

#include <algorithm>

#include "platform/settings/Profile.h"

namespace {

constexpr char kSection[] = "Online";

bool IsHostCharacter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' ||
           ch == '_';
}

}  // namespace

CString GetOnlineServerHost()
{
    const CString host = GetProfileString(kSection, "Host", ONLINE_DEFAULT_HOST);
    const std::string& text = host.Str();
    if (text.empty() || text.size() > 253 || !std::all_of(text.begin(), text.end(), IsHostCharacter))
        return ONLINE_DEFAULT_HOST;
    return host;
}

USHORT GetOnlineServerPort()
{
    const UINT port = GetProfileInt(kSection, "Port", ONLINE_DEFAULT_PORT);
    if (port < 1 || port > 65535)
        return ONLINE_DEFAULT_PORT;
    return static_cast<USHORT>(port);
}

CString GetOnlineServerAddress()
{
    CString address = "http://" + GetOnlineServerHost();
    const USHORT port = GetOnlineServerPort();
    if (port != 80)
        address.AppendFormat(":%u", static_cast<unsigned>(port));
    return address;
}

CString GetOnlinePageAddress(const char* pszPath)
{
    return GetOnlineServerAddress() + pszPath;
}
