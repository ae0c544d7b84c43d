// The start-up sequence against a fresh or prepared settings file, and the first-run lists.

#include "AppTestSupport.h"
#include "DialogDriver.h"
#include "tests/support/FileSaves.h"
#include "tests/support/UnopenedAddresses.h"

#include "app/StartUp.h"
#include "app/UsageStats.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads a profile string with "<missing>" as the fallback, so a test can tell an entry that was
// never written from one written empty: location4 reads "" after a first run, location1 reads
// "<missing>" when the list was not rewritten.
CString Setting(const char* section, const char* entry)
{
    return GetProfileString(section, entry, "<missing>");
}

// The -99 fallback lies outside every value the start-up writes, so an absent entry such as
// PLAYMUSIC shows as -99 rather than passing for 0.
int IntSetting(const char* section, const char* entry)
{
    return static_cast<int>(GetProfileInt(section, entry, -99));
}

// The usage text between "Referer: <site root>" and the end of the line of a request.
std::string RefererUsage(const std::string& request)
{
    // "Referer: " is 9 characters, so the value starts at at + 9 and runs to the next CRLF; with
    // no CRLF, end is npos and substr takes the rest of the request.
    const std::size_t at = request.find("Referer: ");
    if (at == std::string::npos)
        return {};
    const std::size_t end = request.find("\r\n", at);
    const std::string referer = request.substr(at + 9, end - at - 9);
    return referer.substr(referer.rfind('/') + 1);
}

}  // namespace

using StartUpTest = AppTest;

TEST_F(StartUpTest, FirstRunWritesDefaultListsAndPreferences)
{
    CStartUp().Run();

    // The version check found no server: country "00", the general list, European dates.
    EXPECT_EQ(Setting("Installed", "Country"), CString("00"));
    EXPECT_EQ(Setting("Locations", "location0"), CString("Thousand Oaks, California, USA"));
    EXPECT_EQ(Setting("Locations", "longitude0"), CString("118.8239"));
    EXPECT_EQ(Setting("Locations", "latitude0"), CString("34.2139"));
    EXPECT_EQ(Setting("Locations", "timezone0"), CString("-8.0"));
    EXPECT_EQ(IntSetting("Locations", "DLSID0"), 500);
    EXPECT_EQ(Setting("Locations", "location3"), CString("London, England"));
    EXPECT_EQ(Setting("Locations", "longitude3"), CString("0.1278"));  // Greenwich lies just east of it
    EXPECT_EQ(Setting("Locations", "latitude3"), CString("51.5000"));
    // Slots past the four listed places are written as empty strings, not left out: "" here, not
    // "<missing>".
    EXPECT_EQ(Setting("Locations", "location4"), CString(""));
    // The last slot, 23, is written with zero coordinates, zone and DLS id.
    EXPECT_EQ(Setting("Locations", "longitude23"), CString("0.0000"));
    EXPECT_EQ(Setting("Locations", "timezone23"), CString("0.0"));
    EXPECT_EQ(IntSetting("Locations", "DLSID23"), 0);
    // 1 goes with the general list; the Canadian and US lists give 0, as
    // DefaultListOfEachCountryCode shows.
    EXPECT_EQ(IntSetting("Locations", "DateFormat"), 1);
    // This flag is what makes a later start leave the stored list alone
    // (StoredListIsNotRewrittenOnceSaved).
    EXPECT_EQ(IntSetting("Locations", "datasaved"), 1);

    // The preference entries the first run writes, with their values; PLAYMUSIC is not among them.
    const struct
    {
        const char* entry;
        int value;
    } preferences[] = {
        {"EW", 1},       {"NS", 1},        {"PLANETMODE", 1}, {"SHOWCONST", 1}, {"STARSVISIBLE", 0}, {"NOSTARS", 0},
        {"CHECK", 1},    {"STARCOLOR", 1}, {"EQUGRID", 1},    {"AZIGRID", 0},   {"CITYSEL", 0},      {"EQUGRIDA", 0},
        {"AZIGRIDA", 0}, {"OLDKEYNAV", 0}, {"MAGLIMIT", 2},   {"ECLIPTIC", 1},  {"ECLIA", 1},
    };
    // Streaming the entry name makes a failure name the key that differs.
    for (const auto& preference : preferences)
        EXPECT_EQ(IntSetting("Preferences", preference.entry), preference.value) << preference.entry;
    // PLAYMUSIC is never written on a first run, so the fallback comes back.
    EXPECT_EQ(IntSetting("Preferences", "PLAYMUSIC"), -99);

    // The first-run preferences are in force in this run.
    EXPECT_EQ(theState.m_nNS, 1);
    EXPECT_EQ(theState.m_nEW, 1);
    EXPECT_EQ(theState.m_nMagLimit, 2);
    EXPECT_EQ(theState.m_nVisibleStars, theState.m_catalog.SetMagnitudeLimit(5.6));
    // Music is on although PLAYMUSIC is absent from the profile.
    EXPECT_EQ(theState.m_bMusicOn, 1);
    // -1 in both means no star and no Messier object is selected.
    EXPECT_EQ(theState.m_nSelStar, -1);
    EXPECT_EQ(theState.m_nSelMessier, -1);

    // The place of slot 0 at its own current time, whatever the computer's zone (UTC here):
    // 21:30:15 UT is 14:30:15 summer time in California, and the views start from it.
    EXPECT_EQ(theSky.m_strLocation, CString("Thousand Oaks, California, USA"));
    EXPECT_DOUBLE_EQ(theSky.m_dLongitude, 118.8239);
    // 23 is the last of the slots 0 to 23 written above.
    EXPECT_EQ(theSky.m_nLastLocation, 23);
    EXPECT_EQ(theSky.m_nYear, 2026);
    EXPECT_EQ(theSky.m_nMonth, 3);
    EXPECT_EQ(theSky.m_nDay, 20);
    // From 21:30:15 UT, zone -8.0 gives 13:30:15 and the summer-time hour (m_nDST 1) gives
    // 14:30:15.
    EXPECT_EQ(theSky.m_nHour, 14);
    EXPECT_EQ(theSky.m_nMinute, 30);
    EXPECT_EQ(theSky.m_dSecond, 15.0);
    EXPECT_EQ(theSky.m_nNormHour, 14);
    EXPECT_EQ(theSky.m_nDST, 1);
    EXPECT_EQ(theState.m_dtCurrent, COleDateTime(2026, 3, 20, 14, 30, 15));
    // Only checked to be a number, not NaN or infinite, since its exact value depends on the clock
    // above.
    EXPECT_TRUE(std::isfinite(theSky.m_dSiderealTime));
    EXPECT_FALSE(theSky.m_strBodyName[0].IsEmpty());

    // A new record counting this start; the stored one still says 0 starts.
    EXPECT_EQ(theState.m_usage.m_nStartCount, 1);
    EXPECT_EQ(theState.m_usage.m_strInstallId.GetLength(), USAGE_INSTALL_ID_LENGTH);
    CUsageData stored;
    // Decodes the Data entry just written under Installed, to compare it with the record held in
    // memory.
    theState.m_usageCodec.Decode(Setting("Installed", "Data"), stored);
    EXPECT_EQ(stored.m_bValid, 1);
    EXPECT_EQ(stored.m_nStartCount, 0);
    EXPECT_EQ(stored.m_nBuildNumber, APP_BUILD_NUMBER);
    EXPECT_EQ(stored.m_strInstallId, theState.m_usage.m_strInstallId);

    // A first start opens no page; IsWebSiteStart(1, 0) is false.
    EXPECT_TRUE(OpenedUrls().empty());
}

// The usage record, the location list, the preferences and what the version check writes
// meanwhile are one save.
TEST_F(StartUpTest, FirstRunSavesItsDefaultsInOneGo)
{
    const std::filesystem::path file = GetProfileFilePath().GetString();
    // Counts the saves of the settings file from here on.
    CFileSaveCounter saves(file);

    CStartUp().Run();
    // The version check runs on a worker; joining it makes sure its Country and Version writes are
    // in before the saves are counted.
    AfxJoinWorkerThreads();

    EXPECT_EQ(saves.Saves(), 1);
    std::ifstream in(file);
    // Reads the whole file into one string so each expected key=value can be searched for.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line :
         {"location3=\"London, England\"", "DLSID23=0", "datasaved=1", "ECLIA=1", "Data=", "Country=00", "Version="})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " is in the file";
}

TEST_F(StartUpTest, FirstRunLooksAsItShouldWhenTheSettingsCannotBeSaved)
{
    // A folder where the settings file should be: no write is saved, whoever runs the program.
    const std::filesystem::path blocked = m_dir / "blocked.conf";
    // A directory in place of the settings file makes every save fail, regardless of permissions.
    std::filesystem::create_directory(blocked);
    // setenv with overwrite 1 replaces any VELMO_CONFIG already set for the process.
    setenv("VELMO_CONFIG", blocked.c_str(), 1);
    // A closed port means the version check gets no answer, so the general list is chosen.
    PointServerAt(velmo::test::ClosedLoopbackPort());

    CStartUp().Run();

    EXPECT_EQ(theSky.m_strLocName[0], CString("Thousand Oaks, California, USA"));
    EXPECT_EQ(theSky.m_strLocName[3], CString("London, England"));
    EXPECT_EQ(theSky.m_strLocation, CString("Thousand Oaks, California, USA"));
    EXPECT_EQ(theState.m_nEW, 1);
    EXPECT_EQ(theState.m_nNS, 1);
    EXPECT_EQ(theState.m_nShowConst, 1);
    EXPECT_EQ(theState.m_bEquGrid, 1);
    EXPECT_EQ(theState.m_bEcliptic, 1);
    EXPECT_EQ(theState.m_nMagLimit, 2);
    // Reading back still gives 1, so writes are visible within this run even though the file
    // cannot be saved.
    EXPECT_EQ(IntSetting("Locations", "datasaved"), 1);
}

TEST_F(StartUpTest, SecondRunKeepsStoredLocationsAndPreferences)
{
    CStartUp().Run();
    // Stores the record of the first start (one start) so the second run finds it.
    SaveUsageRecord();
    const CString installId = theState.m_usage.m_strInstallId;
    WriteProfileString("Locations", "location0", "Home");
    WriteProfileString("Installed", "Country", "CA");
    WriteProfileInt("Preferences", "EW", 0);
    WriteProfileInt("Preferences", "PLAYMUSIC", 1);

    // Clears the in-memory state so the second run has to read everything back from the profile.
    ResetGlobals();
    CStartUp().Run();

    EXPECT_EQ(Setting("Locations", "location0"), CString("Home"));
    EXPECT_EQ(IntSetting("Preferences", "EW"), 0);
    // A stored EW of 0 is kept in the state as -1; the first run's 1 stays 1.
    EXPECT_EQ(theState.m_nEW, -1);
    EXPECT_EQ(theSky.m_strLocation, CString("Home"));
    EXPECT_EQ(theState.m_usage.m_nStartCount, 2);
    EXPECT_EQ(theState.m_usage.m_strInstallId, installId);
    // PLAYMUSIC 1 turns music off: m_bNoMusic 1 and m_bMusicOn 0.
    EXPECT_EQ(theState.m_bNoMusic, 1);
    EXPECT_EQ(theState.m_bMusicOn, 0);
}

TEST_F(StartUpTest, CountryFromTheVersionCheckChoosesTheListAndTheCheckCarriesTheNewRecord)
{
    // The reply carries Country=*CA, which selects the Canadian list below.
    LoopbackReplyServer server("<html>Version:0220 Country=*CA Campain=*100</html>");
    PointServerAt(server.Port());

    CStartUp().Run();

    EXPECT_EQ(Setting("Locations", "location0"), CString("Sherbrooke, QC, Canada"));
    EXPECT_EQ(Setting("Locations", "longitude0"), CString("71.9020"));
    EXPECT_EQ(Setting("Locations", "latitude0"), CString("45.4050"));
    EXPECT_EQ(Setting("Locations", "timezone0"), CString("-5.0"));
    EXPECT_EQ(IntSetting("Locations", "DLSID0"), 40);
    EXPECT_EQ(IntSetting("Locations", "DateFormat"), 0);

    CUsageData sent;
    // The usage record travels as the tail of the check's Referer line. Unlike the stored copy, it
    // already counts this start.
    theState.m_usageCodec.Decode(RefererUsage(server.Request()).c_str(), sent);
    EXPECT_EQ(sent.m_bValid, 1);
    EXPECT_EQ(sent.m_nStartCount, 1);
    EXPECT_EQ(sent.m_strInstallId, theState.m_usage.m_strInstallId);
}

TEST_F(StartUpTest, DefaultListOfEachCountryCode)
{
    const struct
    {
        const char* code;
        const char* slot0;
        const char* slot3;
        int dateFormat;
    } cases[] = {
        {"CA", "Sherbrooke, QC, Canada", "Vancouver, BC, Canada", 0},
        {"US", "Thousand Oaks, CA, USA", "New York, NY, USA", 0},
        {"DE", "Berlin, Deutschland ", "Wien, Österreich", 1},
        {"AT", "Berlin, Deutschland ", "Wien, Österreich", 1},
        {"CH", "Berlin, Deutschland ", "Wien, Österreich", 1},
        {"ca", "Thousand Oaks, California, USA", "London, England", 1},
        {"CAN", "Thousand Oaks, California, USA", "London, England", 1},
        {"00", "Thousand Oaks, California, USA", "London, England", 1},
        {"", "Thousand Oaks, California, USA", "London, England", 1},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.code);
        // A fresh sky for each row, so one country's list cannot leak into the next.
        theSky = CSkyState();
        // Slot 4 shows that SetDefaultLocations leaves alone the slots its list does not fill.
        theSky.m_strLocName[4] = "kept";
        CStartUp().SetDefaultLocations(row.code);
        EXPECT_EQ(theSky.m_strLocName[0], CString(row.slot0));
        EXPECT_EQ(theSky.m_strLocName[3], CString(row.slot3));
        EXPECT_EQ(theSky.m_nDateFormat, row.dateFormat);
        EXPECT_EQ(theSky.m_strLocName[4], CString("kept"));
    }
    // Rows "ca", "CAN", "00" and "" all give the general list, so only the exact upper-case codes
    // CA, US, DE, AT and CH choose a list.
    CStartUp().SetDefaultLocations("DE");
    // Berlin lies east of Greenwich but is stored as -13.4: east longitudes are negative in this
    // list.
    EXPECT_DOUBLE_EQ(theSky.m_dLocLongitude[0], -13.4);
    EXPECT_DOUBLE_EQ(theSky.m_dLocTimeZone[0], 1.0);
    EXPECT_EQ(theSky.m_nLocDLSId[1], 215);
    EXPECT_EQ(theSky.m_nLocDLSId[3], 13);
}

TEST_F(StartUpTest, GermanSlotIsStoredWithAnEasternLongitudeNegative)
{
    LoopbackReplyServer server("<html>Version:0220 Country=*DE</html>");
    PointServerAt(server.Port());
    CStartUp().Run();
    // Longitudes are written with four decimals and zones with one.
    EXPECT_EQ(Setting("Locations", "longitude0"), CString("-13.4000"));
    EXPECT_EQ(Setting("Locations", "timezone0"), CString("1.0"));
    EXPECT_EQ(Setting("Locations", "location2"), CString("München, Deutschland"));
}

TEST_F(StartUpTest, StoredListIsNotRewrittenOnceSaved)
{
    // datasaved 1 with a single stored slot: the run must neither rewrite slot 0 nor add slot 1.
    WriteProfileInt("Locations", "datasaved", 1);
    WriteProfileString("Locations", "location0", "Mine");
    CStartUp().Run();
    EXPECT_EQ(Setting("Locations", "location0"), CString("Mine"));
    EXPECT_EQ(Setting("Locations", "location1"), CString("<missing>"));
}

TEST_F(StartUpTest, WebSiteOpensOnTheStartsOfTheRule)
{
    const struct
    {
        int start;
        int noUpdatePending;
        bool opens;
    } cases[] = {
        {1, 0, false}, {4, 1, false},  {5, 0, true},  {5, 1, true},  {9, 0, true},   {9, 1, false},
        {18, 0, true}, {25, 0, false}, {25, 1, true}, {45, 0, true}, {45, 1, false}, {50, 1, true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(IsWebSiteStart(row.start, row.noUpdatePending), row.opens)
            << "start " << row.start << " pending " << row.noUpdatePending;
}

TEST_F(StartUpTest, FifthStartOpensTheHomePage)
{
    CStartUp().Run();
    // Stored as 4 so that the next run's increment makes it the fifth start.
    theState.m_usage.m_nStartCount = 4;
    SaveUsageRecord();
    ResetGlobals();

    CStartUp().Run();

    EXPECT_EQ(theState.m_usage.m_nStartCount, 5);
    const std::vector<std::string> urls = OpenedUrls();
    // ASSERT stops the test before urls[0] is read when no URL or several were opened.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], GetHomePageAddress().Str());
    EXPECT_EQ(theState.m_bWebOpened, 1);
}

// Nobody asked for the start-up's home page: on a machine where nothing opens it, no box says
// so, neither from the worker nor later on the interface thread.
TEST_F(StartUpTest, HomePageThatNothingOpensRaisesNoBox)
{
    EnsureTestApplication();
    velmo::test::UnopenedAddresses unopened;
    DWORD threadId = 0;
    // Runs the page-opening worker on its own thread, as the start-up does.
    HANDLE thread = CreateThread(nullptr, 0, OpenWebSiteThread, nullptr, 0, &threadId);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    // Both the MFC-style queue and Qt's event queue are drained, so a box posted to the interface
    // thread would have shown by now.
    AfxPumpPendingMessages();
    QCoreApplication::processEvents();
    // gtest evaluates the streamed message only when the check fails, so front() is called only
    // when there is a box.
    EXPECT_TRUE(unopened.m_boxes.empty()) << unopened.m_boxes.front();
    // The flag is set even though nothing opened the page.
    EXPECT_EQ(theState.m_bWebOpened, 1);
}

TEST_F(StartUpTest, RecordOfAnotherBuildIsMovedToThisBuild)
{
    WriteProfileInt("Locations", "datasaved", 1);
    CUsageData old;
    old.m_strInstallId = theState.m_usageCodec.NewInstallId();
    old.m_nBuildNumber = 250;
    old.m_nStartCount = 7;
    old.m_nHoriSeconds = 600;
    // Encode fills old.m_strText, which is then stored as the Data entry.
    theState.m_usageCodec.Encode(old);
    WriteProfileString("Installed", "Data", old.m_strText);
    WriteProfileString("Installed", "NBFD", "x");

    CStartUp().Run();

    // After the move to this build, NBFD is left empty.
    EXPECT_EQ(Setting("Installed", "NBFD"), CString(""));
    EXPECT_EQ(theState.m_usage.m_nBuildNumber, APP_BUILD_NUMBER);
    // The old record's 7 starts plus this one give 8; its seconds and install id carry over.
    EXPECT_EQ(theState.m_usage.m_nStartCount, 8);
    EXPECT_EQ(theState.m_usage.m_nHoriSeconds, 600);
    EXPECT_EQ(theState.m_usage.m_strInstallId, old.m_strInstallId);
}

TEST_F(StartUpTest, RejectedUsageTextStartsANewRecordLikeAnEmptyOne)
{
    WriteProfileInt("Locations", "datasaved", 1);
    for (const char* text : {"", "ABC", "0123456789abcdef", "!!!!!!!!!!!!!!!!!!!!!!"})
    {
        SCOPED_TRACE(text);
        // Each text is tried from cleared globals; the previous pass's valid record is replaced by
        // the text written next.
        ResetGlobals();
        WriteProfileString("Installed", "Data", text);
        CStartUp().Run();
        EXPECT_EQ(theState.m_usage.m_strInstallId.GetLength(), USAGE_INSTALL_ID_LENGTH);
        EXPECT_EQ(theState.m_usage.m_nStartCount, 1);
        CUsageData stored;
        theState.m_usageCodec.Decode(Setting("Installed", "Data"), stored);
        EXPECT_EQ(stored.m_bValid, 1);
    }
}

TEST_F(StartUpTest, StoredIndicesAreBounded)
{
    WriteProfileInt("Preferences", "CHECK", 1);
    const struct
    {
        int magLimit;
        int step;
        int citySel;
        int slot;  // the place the sky starts on
    } cases[] = {
        {0, 0, 0, 0},   {9, 7, 30, 0},
        {-1, 0, -1, 0}, {7, 7, 23, 0},  // slot 23 is "Empty": the first listed place instead
        {3, 3, 3, 3},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.magLimit);
        ResetGlobals();
        WriteProfileInt("Preferences", "MAGLIMIT", row.magLimit);
        WriteProfileInt("Preferences", "CITYSEL", row.citySel);
        CStartUp().Run();
        EXPECT_EQ(theState.m_nMagLimit, row.step);
        // The star count must match the catalogue's count at the limit of the clamped step.
        EXPECT_EQ(theState.m_nVisibleStars, theState.m_catalog.SetMagnitudeLimit(MAG_LIMIT_STEPS[row.step]));
        EXPECT_EQ(theSky.m_nCitySel, row.slot);
        EXPECT_EQ(theSky.m_strLocation, theSky.m_strLocName[row.slot]);
    }
}

TEST_F(StartUpTest, LanguageIdIsTheLow16BitsOfTheStoredValue)
{
    // Only the low 16 bits are used: 0x10407 gives 0x0407.
    WriteProfileInt("Config", "Language", 0x10407);
    CStartUp().Run();
    EXPECT_EQ(theState.m_wLangId, 0x0407);
}
