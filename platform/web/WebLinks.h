#pragma once
// The addresses the program opens: pages of the maker's web site and the invitation mail.
// Where the language file may name another address, its text is used only when it is a sound
// address of its kind; otherwise the built-in one serves.

#include "platform/core/CString.h"

// Paths of the maker's pages.
inline constexpr char PAGE_EDIT_LOCATION[] = "/html/editlocation.php";
inline constexpr char PAGE_MANUAL[] = "/EN/manual.php";
inline constexpr char PAGE_DONATE[] = "/html/donate.php";
inline constexpr char PAGE_DEDICATE[] = "/html/dedicated.php";

// Whether `text` is an absolute http or https address with a host that the URL opener takes.
bool IsAbsoluteWebAddress(const CString& text);

// The page a translation names: `translated` when it differs from `key` and is an absolute
// web address, else `path` on the maker's server.
CString TranslatedPageAddress(const char* key, const char* translated, const char* path);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX".
CString PercentEncode(const CString& text);

// The invitation: "mailto:?subject=...&body=..." with the translated subject and body
// percent-encoded ("%0A" in the body stays a line break). The subject is taken from the
// translated "mailto:?SUBJECT=...&BODY=" text when it has that shape, else the English one.
CString InviteMailLink();
