#pragma once
// The length of a text as the user sees it: in characters, each counting once however many
// bytes or UTF-16 units it takes (an umlaut, a letter with a combining accent, an emoji).

#include "platform/core/CString.h"

class QString;

int CharacterCount(const QString& text);
int CharacterCount(const CString& text);
