#include "platform/settings/ServerAddress.h"

#include <algorithm>

#include "platform/settings/Profile.h"

namespace {

constexpr char kSection[] = "Online";

bool IsLetterOrDigit(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

bool IsHostCharacter(char ch)
{
    return IsLetterOrDigit(ch) || ch == '.' || ch == '-' || ch == '_';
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

CString GetOnlinePageAddress(const char* pszPath)
{
    return GetOnlineServerAddress() + pszPath;
}

CString WithOnlineServer(const CString& text)
{
    const CString defaultServer = "http://" + FormatHostField(ONLINE_DEFAULT_HOST, ONLINE_DEFAULT_PORT);
    const std::string& from = defaultServer.Str();
    const std::string& in = text.Str();
    std::string server;  // the configured address, read at the first address to move
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = in.find(from); at != std::string::npos; at = in.find(from, done))
    {
        std::size_t end = at + from.size();
        // "http://127.0.0.1:80800" or "...:8080.example.org" name another server.
        if (end < in.size() && IsHostCharacter(in[end]))
        {
            out.append(in, done, end - done);
            done = end;
            continue;
        }
        out.append(in, done, at - done);
        if (server.empty())
            server = GetOnlineServerAddress().Str();
        out += server;
        // A slash that begins no path closes the site's own address.
        if (end < in.size() && in[end] == '/' && (end + 1 == in.size() || !IsLetterOrDigit(in[end + 1])))
            ++end;
        done = end;
    }
    out.append(in, done);
    return out;
}
