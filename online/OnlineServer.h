#pragma once
// The maker's web server as the online features see it: where it is (ServerAddress.h; every
// online feature sends its requests there and names the host and port in its "Host" line), the
// pages of it that the program opens and the root of the second web site.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/settings/ServerAddress.h"

// The pages of the server that the program opens in the browser, by path. Every address the
// program opens on the server is one of these; the server's tests walk ONLINE_PAGES.
inline constexpr char ONLINE_PAGE_HOME[] = "/";
inline constexpr char ONLINE_PAGE_EDIT_LOCATIONS[] = "/html/editlocation.php";      // web command
inline constexpr char ONLINE_PAGE_SEARCH_MANUAL[] = "/html/locsearchmanual.php";    // info pane
inline constexpr char ONLINE_PAGE_MANUAL[] = "/EN/manual.php";                      // Manual command
inline constexpr char ONLINE_PAGE_CONTROL_MANUAL[] = "/EN/manual_control.php";      // heliocentric info
inline constexpr char ONLINE_PAGE_DONATE[] = "/html/donate.php";                    // Donate command
inline constexpr char ONLINE_PAGE_DEDICATED[] = "/html/dedicated.php";              // dedication command
inline constexpr char ONLINE_PAGE_SONG[] = "/html/song.php";                        // the song
inline constexpr char ONLINE_PAGE_EDITOR_MANUAL[] = "/PHP/getloc.html";             // location editor
inline constexpr char ONLINE_PAGE_EDITOR_EDIT_LOCATIONS[] = "/editlocation.php";    // location editor
inline constexpr char ONLINE_PAGE_EDITOR_SEARCH_MANUAL[] = "/locsearchmanual.php";  // location editor
inline constexpr const char* ONLINE_PAGES[] = {ONLINE_PAGE_HOME,
                                               ONLINE_PAGE_EDIT_LOCATIONS,
                                               ONLINE_PAGE_SEARCH_MANUAL,
                                               ONLINE_PAGE_MANUAL,
                                               ONLINE_PAGE_CONTROL_MANUAL,
                                               ONLINE_PAGE_DONATE,
                                               ONLINE_PAGE_DEDICATED,
                                               ONLINE_PAGE_SONG,
                                               ONLINE_PAGE_EDITOR_MANUAL,
                                               ONLINE_PAGE_EDITOR_EDIT_LOCATIONS,
                                               ONLINE_PAGE_EDITOR_SEARCH_MANUAL};

// The root address of the maker's second web site, which begins the version check's Referer:
// setting "Online" "SiteRoot" when it is an http or https address ending in '/', else the
// server's own address followed by '/'.
CString GetOnlineSiteRoot();
