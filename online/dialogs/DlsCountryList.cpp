/*
 * Holds the 99-row DLS country table and finds rows by id with a linear scan that takes the first
 * match. The editor fills its country list in table order, so a row number here is also a row of
 * that list. DlsCountryRowOfId falls back to row 0 when no row matches, while DlsCountryNameOfId
 * reports the miss and leaves strName as it was.
 */
#include "online/dialogs/DlsCountryList.h"

const CDlsCountry DLS_COUNTRIES[DLS_COUNTRY_COUNT] = {
    {"Never apply DLS", 0},
    {"Always apply DLS", 600},
    {"United States of America", 500},
    {"Albania", 2},
    {"Algeria", 3},
    {"Andorra", 4},
    {"Argentina", 8},
    {"Armenia", 9},
    {"Australia", 12},
    {"Austria", 13},
    {"Azerbaijan", 14},
    {"Barbados", 18},
    {"Belarus", 20},
    {"Belgium", 21},
    {"Belize", 22},
    {"Bermuda", 24},
    {"Brazil", 30},
    {"Bulgaria", 34},
    {"Canada", 40},
    {"Chad", 44},
    {"Chile", 45},
    {"China", 46},
    {"Colombia", 50},
    {"Croatia", 57},
    {"Cuba", 58},
    {"Cyprus", 59},
    {"Denmark", 61},
    {"Ecuador", 66},
    {"Egypt", 67},
    {"Estonia", 71},
    {"Fiji", 76},
    {"Finland", 77},
    {"France", 78},
    {"Georgia", 85},
    {"Germany", 86},
    {"Gibraltar", 88},
    {"Greece", 90},
    {"Greenland", 91},
    {"Guatemala", 94},
    {"Guernsey", 95},
    {"Haiti", 99},
    {"Honduras", 101},
    {"Hungary", 103},
    {"Iran", 107},
    {"Iraq", 108},
    {"Ireland", 109},
    {"Israel", 111},
    {"Italy", 112},
    {"Jamaica", 113},
    {"Jersey", 116},
    {"Jordan", 117},
    {"Kazakhstan", 119},
    {"Kyrgyzstan", 123},
    {"Latvia", 125},
    {"Lebanon", 126},
    {"Libya", 129},
    {"Liechtenstein", 130},
    {"Lithuania", 131},
    {"Luxembourg", 132},
    {"Macau", 133},
    {"Macedonia", 134},
    {"Malta", 140},
    {"Martinique", 142},
    {"Mexico", 146},
    {"Moldova", 148},
    {"Monaco", 149},
    {"Mongolia", 150},
    {"Montenegro", 196},
    {"Morocco", 152},
    {"Nicaragua", 161},
    {"Norway", 167},
    {"Pakistan", 170},
    {"Paraguay", 175},
    {"Peru", 176},
    {"Philippines", 177},
    {"Poland", 179},
    {"Portugal", 180},
    {"Qatar", 181},
    {"Romania", 183},
    {"Russia", 184},
    {"Serbia", 249},
    {"Slovakia", 200},
    {"Slovenia", 201},
    {"Sudan", 210},
    {"Svalbard", 212},
    {"Sweden", 214},
    {"Switzerland", 215},
    {"Syria", 216},
    {"Taiwan", 217},
    {"Tajikistan", 218},
    {"Tonga", 223},
    {"Tunisia", 226},
    {"Turkey", 227},
    {"Turkmenistan", 228},
    {"Ukraine", 232},
    {"United Kingdom", 234},
    {"Uruguay", 235},
    {"Uzbekistan", 236},
    {"Vanuatu", 237},
};

namespace {

// The ids are not sorted, so every row is scanned until the first match. An nId below 0 or above
// the WORD range never matches and gives -1.
int FindRow(int nId)
{
    for (int row = 0; row < DLS_COUNTRY_COUNT; ++row)
        if (DLS_COUNTRIES[row].wId == nId)
            return row;
    return -1;
}

}  // namespace

int DlsCountryRowOfId(int nId)
{
    const int row = FindRow(nId);
    // Example: id 600 gives row 1, and an id that no row carries gives row 0.
    return row < 0 ? 0 : row;
}

bool DlsCountryNameOfId(int nId, CString& strName)
{
    const int row = FindRow(nId);
    if (row < 0)
        return false;
    strName = DLS_COUNTRIES[row].pszText;
    return true;
}
