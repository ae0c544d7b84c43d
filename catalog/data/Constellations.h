#pragma once
// Constellation rows (in alphabetical order of the Latin names) and the figure polylines.

constexpr int CONSTELLATION_ROWS = 88;
constexpr int FIGURE_TABLE_ROWS = 122;
constexpr int FIGURE_TABLE_ROW_LEN = 20;

struct ConstellationRow
{
    const char* pszAbbrev;       // IAU three-letter abbreviation, as the star designations end
    const char* pszEnglishName;  // the localisation key
};

extern const ConstellationRow g_constellations[CONSTELLATION_ROWS];

// Star-table row indices; 0 = no star (a gap, or the end of the row).
extern const int g_figureRows[FIGURE_TABLE_ROWS][FIGURE_TABLE_ROW_LEN];
