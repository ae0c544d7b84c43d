#include "sky/Preferences.h"

#include "platform/settings/Profile.h"
#include "sky/GlobalState.h"

namespace {

constexpr char kSection[] = "Preferences";

// The stored 32-bit number as a signed int.
int ReadInt(const char* entry)
{
    return static_cast<int>(GetProfileInt(kSection, entry, 0));
}

BYTE ReadFlag(const char* entry)
{
    return ReadInt(entry) != 0 ? 1 : 0;
}

}  // namespace

void CPreferences::Load()
{
    theState.m_nNS = ReadFlag("NS");
    theState.m_nEW = ReadInt("EW") == 1 ? 1 : -1;
    theState.m_nPlanetMode = ReadInt("PLANETMODE");
    theState.m_nShowConst = ReadInt("SHOWCONST");
    theState.m_nStarsVisible = ReadInt("STARSVISIBLE");
    theState.m_nNoStars = ReadInt("NOSTARS");
    theState.m_nStarColor = ReadInt("STARCOLOR");
    theState.m_bEquGrid = ReadFlag("EQUGRID");
    theState.m_bAziGrid = ReadFlag("AZIGRID");
    theState.m_nEquGridAnim = ReadInt("EQUGRIDA");
    theState.m_nAziGridAnim = ReadInt("AZIGRIDA");
    theState.m_bEcliptic = ReadFlag("ECLIPTIC");
    theState.m_nEclipticAnim = ReadInt("ECLIA");
    theState.m_bNoMusic = ReadFlag("PLAYMUSIC");
    theState.m_nOldKeyNav = ReadInt("OLDKEYNAV");
    theState.m_nSmallDialog = ReadInt("SMALLDIALOG");
    theState.m_nReserved3 = 0;
}
