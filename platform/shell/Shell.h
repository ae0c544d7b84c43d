#pragma once
// Opening web pages and mail links in the user's own programs, in place of the system's
// "open this file" call. Only http and https addresses with a host and mailto links that set
// no more than subject, body, cc and to are opened; anything else (files, other schemes, malformed text) is refused and logged. No
// shell and no command line is ever involved.

#include <functional>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// Show commands, as the callers pass them; the opener ignores them.
#ifndef SW_HIDE
#define SW_HIDE       0
#define SW_SHOWNORMAL 1
#define SW_SHOW       5
#endif

// ShellExecute's error answers (values of 32 or less mean failure).
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC      31

// The opener that hands a checked address to the desktop (QDesktopServices by default). It
// receives the address as it will be opened (fully encoded) and answers whether it was handed on.
using UrlOpener = std::function<bool(const CString& url)>;
// Installs `opener` (tests); an empty function restores the desktop's opener.
void SetUrlOpener(UrlOpener opener);

// Whether `url` is an address the opener accepts: http or https with a host, or a mailto link
// whose only fields are subject, body, cc and to (any case).
bool IsOpenableUrl(LPCTSTR url);

// `translated` when it is an absolute http or https address without blanks that the opener
// accepts, else `builtIn`: a language file may point a page elsewhere, but only to a web page.
CString WebPageAddressOr(const CString& translated, const CString& builtIn);

// Opens `url` when it is acceptable; false when refused or the desktop could not open it.
bool OpenUrl(LPCTSTR url);

// The system call's shape: `file` is the address; the owner, verb, parameters, folder and show
// command are ignored. Answers a value above 32 when the address was opened, SE_ERR_ACCESSDENIED
// when it was refused and SE_ERR_NOASSOC when no program took it.
HINSTANCE ShellExecuteA(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, int showCommand);
inline HINSTANCE ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                              int showCommand)
{
    return ShellExecuteA(owner, verb, file, parameters, directory, showCommand);
}
