#pragma once
// The star rows the catalogue is filled from (generated into StarTable.cpp).

constexpr int STAR_TABLE_ROWS = 11043;

struct StarRow
{
    double dRA;                  // right ascension, hours, J2000
    double dDec;                 // declination, degrees, J2000
    double dMag;                 // visual magnitude
    int nHD;                     // Henry Draper number (Capella's first row: its SAO number); 0 = none
    const char* pszSpectrum;     // spectral type
    const char* pszDesignation;  // Bayer/Flamsteed designation ending in the constellation
    const char* pszProperName;   // empty for most stars
};

extern const StarRow g_starTable[STAR_TABLE_ROWS];
