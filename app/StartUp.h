#pragma once
// The one-time start-up of the program's data (run from the main frame's start-up timer), the
// built-in location lists of a first start and the magnitude-limit steps.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Object.h"

// Number of magnitude-limit steps of the "Mag Limit" menu and of Preferences MAGLIMIT.
inline constexpr int MAG_LIMIT_STEP_COUNT = 8;
// The limiting magnitude of each step; step 0 (menu text "5.2") applies 5.3.
inline constexpr double MAG_LIMIT_STEPS[MAG_LIMIT_STEP_COUNT] = {5.3, 5.4, 5.6, 5.8, 6.0, 6.2, 6.4, 6.7};

// A stored magnitude-limit step made valid: above the last step gives the last, below 0 the first.
int ValidMagLimitStep(int step);

// Whether a start with this start count opens the maker's home page during start-up.
bool IsWebSiteStart(int startCount, int noUpdatePending);

class CStartUp : public CObject
{
public:
    CStartUp() = default;
    ~CStartUp() override = default;

    // Fills the catalogue, takes the clock, loads the preferences, renews and counts the usage
    // record, runs the version check (waiting at most its time-out), writes the first-run
    // locations and preferences, loads the location table, computes the first sky and applies
    // the language id, the music setting and the magnitude limit.
    void Run();

    // A new usage record (new install id, counts 0) for this build, stored in Installed/Data.
    void CreateUsageRecord();

    // Slots 0 to 3 of theSky's location table and its date style from the built-in list of the
    // country code ("CA", "US", "DE"/"AT"/"CH", anything else the general list).
    void SetDefaultLocations(CString country);

private:
    void StoreDefaultLocations();
    void StoreFirstRunPreferences();
    void RenewUsageRecord();
    void ApplyMagnitudeLimit();
};

// Worker of the start-up: opens the maker's home page and marks a page as opened. When nothing
// opens it, no box is shown (the user did not ask for the page); the opener logs a line.
DWORD OpenWebSiteThread(LPVOID parameter);

// The address of the maker's home page: the server's address without a path.
CString GetHomePageAddress();
