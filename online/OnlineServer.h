#pragma once
// Where the maker's web server is: the settings section "Online", values "Host" and "Port",
// default 127.0.0.1 and 8080 (the local server, velmo-server). Every online feature sends its
// requests there and names the host in its "Host" line.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

inline constexpr char ONLINE_DEFAULT_HOST[] = "127.0.0.1";
inline constexpr USHORT ONLINE_DEFAULT_PORT = 8080;

// The host name; the default when the setting is empty or holds anything but letters, digits,
// '.', '-' and '_'.
CString GetOnlineServerHost();
// The port; the default when the setting is missing or outside 1..65535.
USHORT GetOnlineServerPort();
// "http://<host>" with ":<port>" unless the port is 80.
CString GetOnlineServerAddress();
// The root address of the maker's second web site, which begins the version check's Referer:
// setting "Online" "SiteRoot" when it is an http or https address ending in '/', else the
// server's own address followed by '/'.
CString GetOnlineSiteRoot();
// The address of one page of the server, e.g. GetOnlinePageAddress("/editlocation.php").
CString GetOnlinePageAddress(const char* pszPath);
