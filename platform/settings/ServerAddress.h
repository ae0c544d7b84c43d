#pragma once
// Where the maker's web server is: the settings section "Online", values "Host" and "Port",
// default 127.0.0.1 and 8080 (the local server, velmo-server). The online features send their
// requests there, and every address of the server that the program shows, opens, prints or
// mails is built here.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

inline constexpr char ONLINE_DEFAULT_HOST[] = "127.0.0.1";
inline constexpr USHORT ONLINE_DEFAULT_PORT = 8080;

// The host name; the default when the setting is empty or holds anything but letters, digits,
// '.', '-' and '_'.
CString GetOnlineServerHost();
// The port; the default when the setting is missing or outside 1..65535.
USHORT GetOnlineServerPort();
// The host and port as a request's Host field and an address name them: the host, followed by
// ":<port>" unless the port is 80.
CString FormatHostField(const CString& strHost, USHORT nPort);
// "http://" and the Host field of the server: the home page, with no closing slash.
CString GetOnlineServerAddress();
// The address of one page of the server, e.g. GetOnlinePageAddress("/editlocation.php").
CString GetOnlinePageAddress(const char* pszPath);
// `text` with every address of the default server in it moved to the configured one. The
// program's English texts (and the translations keyed by them) name "http://127.0.0.1:8080": a
// page keeps its path ("http://127.0.0.1:8080/EN/manual.php" becomes GetOnlinePageAddress
// ("/EN/manual.php")); the site itself, with or without a closing slash, becomes the home page
// GetOnlineServerAddress(), which has none. Addresses of other servers stay as they are.
CString WithOnlineServer(const CString& text);
