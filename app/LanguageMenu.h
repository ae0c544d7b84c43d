#pragma once
// The Language pop-up: rebuilt from the localisation library each time it opens.

#include "platform/ui/CmdTarget.h"

// Number of ids of the Language command range (ID_LANGUAGE_FIRST..ID_LANGUAGE_LAST): the
// pop-up offers at most this many languages.
inline constexpr int LANGUAGE_MENU_CAPACITY = 31;

// Languages the pop-up offers of `libraryCount`: capped at the command range, since ids past
// ID_LANGUAGE_LAST belong to other commands.
int OfferedLanguageCount(int libraryCount);

// Rebuilds the pop-up that holds the updated item when the update is for the first language
// item `nFirstId` and comes from a menu: one item per offered language (the first keeps its id
// and takes the first name), the current language marked with the radio bullet. Nothing when
// the library offers no language.
void UpdateLanguageMenu(CCmdUI* pCmdUI, UINT nFirstId);

// Makes language `index` current, stores its id in Config/Language and tells the user to
// restart. An index beyond the offered languages changes nothing.
void ChooseLanguage(int index);
