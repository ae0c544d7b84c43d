/*
 * Checks the program-wide records theState and theSky, CSkyState::SelectLocation with
 * ValidLocationSlot, and how CPreferences::Load turns the Preferences section of the profile into
 * theState fields. The preference tests write keys with WriteProfileInt and then call Load, which
 * writes its results into the shared theState. For that reason each case first empties the
 * section, and the zero checks of the first test must not follow any code that fills these
 * records.
 */
#include "sky/GlobalState.h"

#include "platform/settings/Profile.h"
#include "sky/Preferences.h"
#include "sky/SkyState.h"
#include "tests/sky/SkyTestSupport.h"

using GlobalStateTest = SkyTest;

TEST_F(GlobalStateTest, RecordsStartZeroed)
{
    // Nothing has run the start-up sequence in this program.
    EXPECT_EQ(theState.m_nSelStar, 0);
    // Static records are zero-initialised, so every field checked here starts at 0 or empty.
    EXPECT_EQ(theState.m_nSelMessier, 0);
    EXPECT_EQ(theState.m_nHelioZoom, 0);
    EXPECT_EQ(theState.m_nReserved1, 0);
    EXPECT_EQ(theState.m_dtCurrent.m_dt, 0.0);
    // A zeroed date still reports valid status.
    EXPECT_EQ(theState.m_dtCurrent.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(theState.m_catalog.m_bFilled, 0);
    EXPECT_EQ(theState.m_usage.m_nStartCount, 0);
    EXPECT_TRUE(theState.m_usage.m_strText.IsEmpty());
    EXPECT_EQ(theSky.m_nLastLocation, 0);
    EXPECT_EQ(theSky.m_bNowRunning, 0);
    EXPECT_TRUE(theSky.m_strBodyName[BODY_SUN].IsEmpty());

    // A default-constructed local record is zeroed as well, down to the last location slot, 23.
    const CSkyState local;
    EXPECT_EQ(local.m_dAltitude[BODY_MOON], 0.0);
    EXPECT_EQ(local.m_nLocDLSId[23], 0);
}

TEST_F(GlobalStateTest, SelectLocationCopiesTheSlotAndChecksTheIndex)
{
    CSkyState sky;
    // Only slots 0 and 7 are filled, so a copy from the wrong slot shows up as empty or as "Place
    // 0".
    for (int slot : {0, 7})
    {
        sky.m_strLocName[slot].Format("Place %d", slot);
        sky.m_dLocLongitude[slot] = slot + 0.5;
        sky.m_dLocLatitude[slot] = slot + 0.25;
        sky.m_dLocTimeZone[slot] = slot;
        sky.m_nLocDLSId[slot] = slot + 100;
    }
    sky.SelectLocation(7);
    EXPECT_EQ(sky.m_strLocation.Str(), "Place 7");
    EXPECT_EQ(sky.m_dLongitude, 7.5);
    EXPECT_EQ(sky.m_dLatitude, 7.25);
    EXPECT_EQ(sky.m_dTimeZone, 7.0);
    EXPECT_EQ(sky.m_nDLSId, 107);
    // Any index outside 0-23 selects slot 0 instead, and ValidLocationSlot gives the same mapping.
    for (int outside : {-1, 24, 1000})
    {
        sky.SelectLocation(outside);
        EXPECT_EQ(sky.m_strLocation.Str(), "Place 0") << outside;
        EXPECT_EQ(ValidLocationSlot(outside), 0);
    }
    EXPECT_EQ(ValidLocationSlot(23), 23);
}

TEST_F(GlobalStateTest, PreferencesConversions)
{
    // Each case writes one value to every key. In the results, NS and m_bNoMusic are 1 for any
    // non-zero value, EW is 1 only for exactly 1 and -1 otherwise, and PLANETMODE, SHOWCONST,
    // SMALLDIALOG, EQUGRID and ECLIPTIC come back as stored. An empty section gives 0 everywhere
    // except EW, which gives -1.
    struct Case
    {
        const char* name;
        int stored;  // written to every value of the section, or -999 for an empty section
        int ns, ew, planetMode, equGrid, noMusic;
    };
    const Case cases[] = {
        {"empty section", -999, 0, -1, 0, 0, 0},
        {"all 1", 1, 1, 1, 1, 1, 1},
        {"all 0", 0, 0, -1, 0, 0, 0},
        {"all 2", 2, 1, -1, 2, 1, 1},
        {"all -1", -1, 1, -1, -1, 1, 1},
        {"all 9", 9, 1, -1, 9, 1, 1},
        {"all -3", -3, 1, -1, -3, 1, 1},
    };
    const char* const values[] = {"NS",        "EW",        "PLANETMODE", "SHOWCONST",  "STARSVISIBLE", "NOSTARS",
                                  "STARCOLOR", "EQUGRID",   "AZIGRID",    "EQUGRIDA",   "AZIGRIDA",     "ECLIPTIC",
                                  "ECLIA",     "PLAYMUSIC", "OLDKEYNAV",  "SMALLDIALOG"};
    for (const Case& c : cases)
    {
        // A null key clears the whole Preferences section, so each case starts from nothing.
        WriteProfileString("Preferences", nullptr, nullptr);
        if (c.stored != -999)
            for (const char* value : values)
                WriteProfileInt("Preferences", value, c.stored);
        // Set to a non-zero value, so the case shows that Load resets m_nReserved3 to 0.
        theState.m_nReserved3 = 77;
        CPreferences().Load();
        EXPECT_EQ(theState.m_nNS, c.ns) << c.name;
        EXPECT_EQ(theState.m_nEW, c.ew) << c.name;
        EXPECT_EQ(theState.m_nPlanetMode, c.planetMode) << c.name;
        EXPECT_EQ(theState.m_nShowConst, c.planetMode) << c.name;
        EXPECT_EQ(theState.m_nSmallDialog, c.planetMode) << c.name;
        EXPECT_EQ(theState.m_bEquGrid, c.equGrid) << c.name;
        EXPECT_EQ(theState.m_bEcliptic, c.equGrid) << c.name;
        EXPECT_EQ(theState.m_bNoMusic, c.noMusic) << c.name;
        EXPECT_EQ(theState.m_nReserved3, 0) << c.name;
    }
}

TEST_F(GlobalStateTest, PreferencesOfTheFirstRun)
{
    // The values the start-up sequence writes on the first run, in its order.
    const std::pair<const char*, int> firstRun[] = {
        {"EW", 1},       {"NS", 1},        {"PLANETMODE", 1}, {"SHOWCONST", 1}, {"STARSVISIBLE", 0}, {"NOSTARS", 0},
        {"CHECK", 1},    {"STARCOLOR", 1}, {"EQUGRID", 1},    {"AZIGRID", 0},   {"CITYSEL", 0},      {"EQUGRIDA", 0},
        {"AZIGRIDA", 0}, {"OLDKEYNAV", 0}, {"MAGLIMIT", 2},   {"ECLIPTIC", 1},  {"ECLIA", 1},
    };
    // CHECK, CITYSEL and MAGLIMIT are written, but no field that they might set is checked here.
    for (const auto& [value, number] : firstRun)
        WriteProfileInt("Preferences", value, number);
    CPreferences().Load();
    EXPECT_EQ(theState.m_nNS, 1);
    EXPECT_EQ(theState.m_nEW, 1);
    EXPECT_EQ(theState.m_nPlanetMode, 1);
    EXPECT_EQ(theState.m_nShowConst, 1);
    EXPECT_EQ(theState.m_nStarColor, 1);
    EXPECT_EQ(theState.m_bEquGrid, 1);
    EXPECT_EQ(theState.m_bEcliptic, 1);
    EXPECT_EQ(theState.m_nEclipticAnim, 1);
    // The initializer list copies the values after Load, so each zero check sees the loaded value.
    for (const int zero : {theState.m_nStarsVisible, theState.m_nNoStars, theState.m_nEquGridAnim,
                           theState.m_nAziGridAnim, theState.m_nOldKeyNav, theState.m_nSmallDialog})
        EXPECT_EQ(zero, 0);
    EXPECT_EQ(theState.m_bAziGrid, 0);
    EXPECT_EQ(theState.m_bNoMusic, 0);
}
