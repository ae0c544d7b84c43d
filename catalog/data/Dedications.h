#pragma once
// The fixed dedication list: stars with a name and message of their own.

constexpr int DEDICATION_ROWS = 32;

struct DedicationRow
{
    int nStar;  // star-table row
    const char* pszName;
    const char* pszMessage;  // may be empty
};

extern const DedicationRow g_dedications[DEDICATION_ROWS];
