#include "online/OnlineServer.h"

#include "platform/settings/Profile.h"

#include <algorithm>

namespace {

constexpr char kSection[] = "Online";

bool IsHostCharacter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' ||
           ch == '_';
}

// Characters that may stand in an address that goes into a header line as it is.
bool IsAddressCharacter(char ch)
{
    return ch > ' ' && ch < 0x7F;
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

CString FormatHostField(const CString& strHost, USHORT nPort)
{
    CString field = strHost;
    if (nPort != 80)
        field.AppendFormat(":%u", static_cast<unsigned>(nPort));
    return field;
}

CString GetOnlineServerAddress()
{
    return "http://" + FormatHostField(GetOnlineServerHost(), GetOnlineServerPort());
}

CString GetOnlineSiteRoot()
{
    const CString root = GetProfileString(kSection, "SiteRoot");
    const std::string& text = root.Str();
    const bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
    if (web && text.size() <= 200 && text.back() == '/' && std::all_of(text.begin(), text.end(), IsAddressCharacter))
        return root;
    return GetOnlineServerAddress() + "/";
}

CString GetOnlinePageAddress(const char* pszPath)
{
    return GetOnlineServerAddress() + pszPath;
}
