// The start-up sequence and the first-run location lists.

#include "app/StartUp.h"

#include "online/OnlineServer.h"
#include "online/VersionCheck.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Thread.h"
#include "platform/shell/Shell.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "sky/Preferences.h"
#include "sky/SkyState.h"

#include <iterator>

namespace {

constexpr char SECTION_LOCATIONS[] = "Locations";
constexpr char SECTION_INSTALLED[] = "Installed";
constexpr char SECTION_PREFERENCES[] = "Preferences";

// Daylight-saving rule ids of the built-in lists (rows of the location editor's country list).
constexpr int DLS_AUSTRIA = 13;
constexpr int DLS_CANADA = 40;
constexpr int DLS_GERMANY = 86;
constexpr int DLS_SWITZERLAND = 215;
constexpr int DLS_UNITED_KINGDOM = 234;
constexpr int DLS_USA_RULE = 500;

constexpr int DEFAULT_LIST_SLOTS = 4;

struct DefaultPlace
{
    const char* name;
    double longitude;  // degrees, positive west
    double latitude;   // degrees, positive north
    double timeZone;   // hours
    int dlsId;
};

using DefaultList = DefaultPlace[DEFAULT_LIST_SLOTS];

constexpr DefaultList CANADIAN_LIST = {
    {"Sherbrooke, QC, Canada", 71.902, 45.405, -5, DLS_CANADA},
    {"Toronto, ON, Canada", 79.0, 43.657, -5, DLS_CANADA},
    {"Québec, QC, Canada", 71.0, 46.0, -5, DLS_CANADA},
    {"Vancouver, BC, Canada", 123.141, 49.291, -8, DLS_CANADA},
};
constexpr DefaultList US_LIST = {
    {"Thousand Oaks, CA, USA", 118.8238552, 34.2138782, -8, DLS_USA_RULE},
    {"Las Vegas, NV, USA", 115.15, 36.2, -8, DLS_USA_RULE},
    {"Boulder, CO, USA", 105.2, 40.06, -7, DLS_USA_RULE},
    {"New York, NY, USA", 74.006, 40.714, -5, DLS_USA_RULE},
};
constexpr DefaultList GERMAN_LIST = {
    {"Berlin, Deutschland ", -13.4, 52.517, 1, DLS_GERMANY},
    {"Zurich, Switzerland", -8.5, 47.32, 1, DLS_SWITZERLAND},
    {"München, Deutschland", -11.583, 48.15, 1, DLS_GERMANY},
    {"Wien, Österreich", -16.37, 48.22, 1, DLS_AUSTRIA},
};
constexpr DefaultList GENERAL_LIST = {
    {"Thousand Oaks, California, USA", 118.8238552, 34.2138782, -8, DLS_USA_RULE},
    {"Zurich, Switzerland", -8.5, 47.32, 1, DLS_SWITZERLAND},
    {"New York, NY, USA", 74.006, 40.714, -5, DLS_USA_RULE},
    {"London, England", 0.1278, 51.5, 0, DLS_UNITED_KINGDOM},
};

void WriteDefaultList(const DefaultList& list, int dateFormat)
{
    for (int slot = 0; slot < DEFAULT_LIST_SLOTS; ++slot)
    {
        theSky.m_dLocLongitude[slot] = list[slot].longitude;
        theSky.m_dLocLatitude[slot] = list[slot].latitude;
        theSky.m_dLocTimeZone[slot] = list[slot].timeZone;
        theSky.m_strLocName[slot] = list[slot].name;
        theSky.m_nLocDLSId[slot] = list[slot].dlsId;
    }
    theSky.m_nDateFormat = dateFormat;
}

int ReadInt(const char* section, const char* entry)
{
    return static_cast<int>(GetProfileInt(section, entry, 0));
}

void WriteText(const char* section, const char* entry, const CString& text)
{
    WriteProfileString(section, entry, text);
}

void StoreUsageText()
{
    WriteText(SECTION_INSTALLED, "Data", theState.m_usage.m_strText);
}

void StartWebSiteThread()
{
    DWORD threadId = 0;
    if (HANDLE thread = CreateThread(nullptr, 0, OpenWebSiteThread, nullptr, 0, &threadId))
        CloseHandle(thread);
}

// The first-run display preferences, in the order they are written.
struct FirstRunValue
{
    const char* entry;
    int value;
};
constexpr FirstRunValue FIRST_RUN_PREFERENCES[] = {
    {"EW", 1},       {"NS", 1},        {"PLANETMODE", 1}, {"SHOWCONST", 1}, {"STARSVISIBLE", 0}, {"NOSTARS", 0},
    {"CHECK", 1},    {"STARCOLOR", 1}, {"EQUGRID", 1},    {"AZIGRID", 0},   {"CITYSEL", 0},      {"EQUGRIDA", 0},
    {"AZIGRIDA", 0}, {"OLDKEYNAV", 0}, {"MAGLIMIT", 2},   {"ECLIPTIC", 1},  {"ECLIA", 1},
};

}  // namespace

int ValidMagLimitStep(int step)
{
    if (step < 0)
        return 0;
    return step >= MAG_LIMIT_STEP_COUNT ? MAG_LIMIT_STEP_COUNT - 1 : step;
}

bool IsWebSiteStart(int startCount, int noUpdatePending)
{
    if (startCount == 5)
        return true;
    return startCount % (noUpdatePending == 0 ? 9 : 25) == 0;
}

CString GetHomePageAddress()
{
    return GetOnlineServerAddress();
}

DWORD OpenWebSiteThread(LPVOID /*parameter*/)
{
    // Nobody asked for this page: when nothing opens it, the opener's line on standard error is
    // all that is said.
    ShellExecuteA(nullptr, nullptr, GetHomePageAddress(), nullptr, nullptr, SW_HIDE);
    theState.m_bWebOpened = 1;
    return 0;
}

void CStartUp::SetDefaultLocations(CString country)
{
    if (country == "CA")
        WriteDefaultList(CANADIAN_LIST, DATE_US);
    else if (country == "US")
        WriteDefaultList(US_LIST, DATE_US);
    else if (country == "DE" || country == "AT" || country == "CH")
        WriteDefaultList(GERMAN_LIST, DATE_EUROPEAN);
    else
        WriteDefaultList(GENERAL_LIST, DATE_EUROPEAN);
}

void CStartUp::CreateUsageRecord()
{
    CUsageData& usage = theState.m_usage;
    usage.m_nBuildNumber = theState.m_nBuildNumber;
    usage.m_strInstallId = theState.m_usageCodec.NewInstallId();
    usage.m_nStartCount = 0;
    usage.m_nGeoSeconds = 0;
    usage.m_nHelioSeconds = 0;
    usage.m_nHoriSeconds = 0;
    theState.m_usageCodec.Encode(usage);
    StoreUsageText();
}

void CStartUp::Run()
{
    theState.m_bWebOpened = 0;

    theState.m_catalog.Fill();
    theState.m_catalog.FillDedications();

    theSky.m_nLastLocation = MAX_LOCATIONS - 1;
    theState.m_nSelStar = -1;
    theState.m_nSelMessier = -1;
    theState.m_bMusicOn = 1;

    CPreferences().Load();

    {
        // A first run's defaults (the usage record, the location list, the preferences) and what
        // the version check writes meanwhile are one save of the settings file, not one each.
        const CProfileWriteBurst firstRunDefaults;
        RenewUsageRecord();

        CVersionCheck check(theState.m_bNoUpdatePending);
        check.Start(theState.m_strVersion, theState.m_usage.m_strText, 0);

        if (IsWebSiteStart(theState.m_usage.m_nStartCount, theState.m_bNoUpdatePending))
            StartWebSiteThread();

        StoreDefaultLocations();
        StoreFirstRunPreferences();
    }

    CAstroCalc calc;
    calc.LoadLocations(theSky);
    // The sky starts on the place that the place list names: a selected slot the list leaves
    // out gives way to the first one it offers.
    if (const int first = theSky.FirstListedLocation(); !theSky.IsListedLocation(theSky.m_nCitySel) && first >= 0)
    {
        theSky.m_nCitySel = first;
        WriteProfileInt(SECTION_PREFERENCES, "CITYSEL", first);
    }
    theSky.SelectLocation(theSky.m_nCitySel);
    // The first sky, and the date every view starts from, at the current time of that place.
    const COleDateTime now = calc.PlaceNow(theSky.m_dTimeZone, theSky.m_nDLSId);
    theSky.SetEnteredTime(now);
    theState.m_dtCurrent = now;
    calc.ComputeSky(theSky);

    theState.m_wLangId = static_cast<WORD>(GetProfileInt("Config", "Language", 0) & 0xFFFF);
    if (theState.m_bNoMusic == 1)
        theState.m_bMusicOn = 0;
    ApplyMagnitudeLimit();
}

// Reads the stored usage record (a new one at a first start or when the stored text is empty or
// rejected), moves it to this build and counts this start.
void CStartUp::RenewUsageRecord()
{
    if (ReadInt(SECTION_LOCATIONS, "datasaved") == 0)
        CreateUsageRecord();

    const CString text = GetProfileString(SECTION_INSTALLED, "Data", "");
    if (!text.IsEmpty())
        theState.m_usageCodec.Decode(text, theState.m_usage);
    if (text.IsEmpty() || !theState.m_usage.m_bValid)
    {
        CreateUsageRecord();
    }
    else if (theState.m_usage.m_nBuildNumber != theState.m_nBuildNumber)
    {
        theState.m_usage.m_nBuildNumber = theState.m_nBuildNumber;
        theState.m_usageCodec.Encode(theState.m_usage);
        StoreUsageText();
        WriteText(SECTION_INSTALLED, "NBFD", "");
    }

    theState.m_usage.m_nStartCount += 1;
    theState.m_usageCodec.Encode(theState.m_usage);
}

void CStartUp::StoreDefaultLocations()
{
    if (ReadInt(SECTION_LOCATIONS, "datasaved") != 0)
        return;
    SetDefaultLocations(GetProfileString(SECTION_INSTALLED, "Country", ""));

    CString entry, value;
    for (int slot = 0; slot <= theSky.m_nLastLocation; ++slot)
    {
        entry.Format("location%d", slot);
        WriteText(SECTION_LOCATIONS, entry, theSky.m_strLocName[slot]);
        entry.Format("longitude%d", slot);
        value.Format("%0.4f", theSky.m_dLocLongitude[slot]);
        WriteText(SECTION_LOCATIONS, entry, value);
        entry.Format("latitude%d", slot);
        value.Format("%0.4f", theSky.m_dLocLatitude[slot]);
        WriteText(SECTION_LOCATIONS, entry, value);
        entry.Format("timezone%d", slot);
        value.Format("%0.1f", theSky.m_dLocTimeZone[slot]);
        WriteText(SECTION_LOCATIONS, entry, value);
        entry.Format("DLSID%d", slot);
        WriteProfileInt(SECTION_LOCATIONS, entry, theSky.m_nLocDLSId[slot]);
    }
    WriteProfileInt(SECTION_LOCATIONS, "DateFormat", theSky.m_nDateFormat);
    WriteProfileInt(SECTION_LOCATIONS, "datasaved", 1);
}

void CStartUp::StoreFirstRunPreferences()
{
    if (ReadInt(SECTION_PREFERENCES, "CHECK") != 0)
        return;
    for (const FirstRunValue& value : FIRST_RUN_PREFERENCES)
        WriteProfileInt(SECTION_PREFERENCES, value.entry, value.value);
    CPreferences().Load();
}

void CStartUp::ApplyMagnitudeLimit()
{
    theState.m_nMagLimit = ValidMagLimitStep(ReadInt(SECTION_PREFERENCES, "MAGLIMIT"));
    theState.m_nVisibleStars = theState.m_catalog.SetMagnitudeLimit(MAG_LIMIT_STEPS[theState.m_nMagLimit]);
}
