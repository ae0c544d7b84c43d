#pragma once
// Copies the display preferences (settings section "Preferences") into theState.

class CPreferences
{
public:
    CPreferences() = default;

    // Reads NS, EW, PLANETMODE, SHOWCONST, STARSVISIBLE, NOSTARS, STARCOLOR, EQUGRID, AZIGRID,
    // EQUGRIDA, AZIGRIDA, ECLIPTIC, ECLIA, PLAYMUSIC, OLDKEYNAV and SMALLDIALOG (missing: 0),
    // converts each and stores it into its member of theState; then m_nReserved3 := 0.
    void Load();
};
