#pragma once
// The Messier objects M1 to M110; row r is M(r + 1).

constexpr int MESSIER_ROWS = 110;

struct MessierRow
{
    double dRA;           // right ascension, hours, J2000
    double dDec;          // declination, degrees, J2000
    double dMag;          // visual magnitude
    double dDist;         // distance, thousands of light years
    const char* pszKind;  // English kind, the localisation key
    const char* pszSize;  // apparent size, arc minutes ("12.9", "6x4")
    const char* pszNGC;   // NGC number, digits only; empty for M40 and M45
};

extern const MessierRow g_messier[MESSIER_ROWS];
