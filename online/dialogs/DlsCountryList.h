#pragma once
// The daylight-saving country list of the location editor: 99 rows, each a text and the DLS id
// the rules know it by. The three special rows come first, then the countries in alphabetical
// order; the ids do not rise with the rows.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct CDlsCountry
{
    const char* pszText;  // shown as it stands in every language
    WORD wId;
};

inline constexpr int DLS_COUNTRY_COUNT = 99;
extern const CDlsCountry DLS_COUNTRIES[DLS_COUNTRY_COUNT];

// The first row whose id is nId; row 0 ("Never apply DLS") when no row carries it.
int DlsCountryRowOfId(int nId);
// The text of the first row whose id is nId; false when no row carries it.
bool DlsCountryNameOfId(int nId, CString& strName);
