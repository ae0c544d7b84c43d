#pragma once
// Localisation library: English key texts to the current language.

// Returns the text of `key` in the current language; the key itself when there is no translation.
// The result stays valid for the life of the program.
const char* LaGetStr(const char* key);
