#pragma once
// The addresses the program opens: pages of the maker's web site and the invitation mail.
// Where the language file may name another address, its text is used only when it is a sound
// address of its kind; otherwise the built-in one serves. Both follow the configured server.

#include "platform/core/CString.h"

// The page a translation names. `key` is the English address, on the default server, that
// `translated` came from: the translation is taken when it is a web page the opener accepts,
// else the key; either one on the default server is moved to the configured one
// (WithOnlineServer), so a language file may point at another site or at another page of ours.
CString TranslatedPageAddress(const char* key, const char* translated);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX".
CString PercentEncode(const CString& text);

// The invitation: "mailto:?subject=...&body=..." with the translated subject and body
// percent-encoded ("%0A" in the body stays a line break); the body's download link is the home
// page of the configured server. The subject is taken from the translated
// "mailto:?SUBJECT=...&BODY=" text when it has that shape, else the English one.
CString InviteMailLink();
