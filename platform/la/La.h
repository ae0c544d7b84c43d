#pragma once
// Localisation library: English key texts to the current language, and the list of languages.
//
// The translations come from the language file "velmorazoraridoz.la" (format: res/lang/README.md),
// built from res/lang/*.po. Every call works without a file: the program then runs in English.
// All calls are thread-safe.

// The pass word the language file is sealed with unless the settings name another.
inline constexpr const char* LA_DEFAULT_PASSWORD = "zenith";

// Windows language id of English, the language of the keys.
inline constexpr unsigned short LA_LANG_ENGLISH = 1033;

// Loads the language file `fileName` (a path; the caller resolves it) sealed with `passWord`
// and makes `langId` the current language. An id of 0 or one the file lacks selects English.
// The two zeros and the two addresses are accepted for the caller's convenience and ignored.
// Returns 1 when the file was read, 0 when the program runs in English without one (missing,
// damaged, truncated or sealed with another pass word). Calling it again keeps earlier results
// of LaGetStr valid.
int LaInit(const char* fileName, const char* passWord, unsigned short langId, int reserved1 = 0, int reserved2 = 0,
           const void* stringLoader = nullptr, const void* importEntry = nullptr);

// Returns the text of `key` in the current language; the key itself when there is no translation.
// The result stays valid for the life of the program; null gives "".
const char* LaGetStr(const char* key);

// Number of languages in the file (English included); 0 without a file.
int LaGetLangCount();

// Display name of language `index` (from 0), "" for an index out of range. The second argument
// is ignored.
const char* LaGetLangName(int index, int reserved = 0);

// Windows language id of language `index`, 0 for an index out of range.
unsigned short LaGetLang(int index);

// Id of the current language: the one chosen last by LaOnLangSelCmdRange, otherwise the one
// LaInit selected (English, 1033, without a file).
unsigned short LaGetCurrentLang();

// Chooses language `index` as current (an index out of range does nothing). The texts LaGetStr
// returns keep the language LaInit selected: a new language takes effect at the next start.
void LaOnLangSelCmdRange(int index);

// The window layer registers how a window's menu bar is translated: the hook walks the menu of
// `window` and replaces each item's text by LaGetStr of it.
using LaMenuHook = void (*)(void* window);
void LaSetMenuHook(LaMenuHook hook);

// Translates the menu bar of `window` through the registered hook; nothing without one.
void LaUpdateWndMenu(void* window);
