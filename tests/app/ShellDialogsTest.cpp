// The shell's dialogs driven through their controls: Preferences, constellations, star search,
// object detail and the About box, each on a fresh settings file.

#include "AppTestSupport.h"
#include "DialogDriver.h"

#include "app/AboutDlg.h"
#include "app/ConstellationDlg.h"
#include "app/ObjectDetailDlg.h"
#include "app/PreferencesDlg.h"
#include "app/StarSearchDlg.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Afxwin.h"
#include "res/resource.h"
#include "tests/platform/ui/RestTesting.h"

#include <map>
#include <string>
#include <type_traits>

namespace {

const char* const PREFERENCE_NAMES[] = {"EW",        "NS",      "PLANETMODE", "SHOWCONST", "STARSVISIBLE", "NOSTARS",
                                        "STARCOLOR", "EQUGRID", "EQUGRIDA",   "AZIGRID",   "AZIGRIDA",     "ECLIPTIC",
                                        "ECLIA",     "CHECK",   "PLAYMUSIC",  "OLDKEYNAV"};

std::map<std::string, int> StoredPreferences()
{
    std::map<std::string, int> values;
    for (const char* name : PREFERENCE_NAMES)
        if (!GetProfileString("Preferences", name, "").IsEmpty())
            values[name] = static_cast<int>(GetProfileInt("Preferences", name, 0));
    return values;
}

}  // namespace

class ShellDialogsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        EnsureTestApplication();
        theState.m_catalog.Fill();
        theState.m_catalog.FillDedications();
    }
};

TEST_F(ShellDialogsTest, PreferencesShowTheStoredValuesAndOkStoresThemWithCheck)
{
    // The first-run values, plus a radio value that matches no button.
    for (const auto& [name, value] : std::map<std::string, int>{{"EW", 1},
                                                                {"NS", 1},
                                                                {"PLANETMODE", 3},
                                                                {"SHOWCONST", 1},
                                                                {"STARCOLOR", 1},
                                                                {"EQUGRID", 1},
                                                                {"ECLIPTIC", 1},
                                                                {"ECLIA", 1},
                                                                {"MAGLIMIT", 5},
                                                                {"CITYSEL", 2}})
        WriteProfileInt("Preferences", name.c_str(), value);
    CPreferencesDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_WEST_LEFT), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_NORTH_ZERO), 1u);
        for (UINT id : {IDC_PREF_PLANETS_BIG, IDC_PREF_PLANETS_SMALL, IDC_PREF_PLANETS_DOTS})
            EXPECT_EQ(dlg.IsDlgButtonChecked(static_cast<int>(id)), 0u) << id;
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_STARS_VISIBLE), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_STARS_COLOUR), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_ECLIPTIC_ANIM), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_NO_MUSIC), 0u);
        // "On during Animation" ticks its main switch; clearing the switch leaves the box.
        Click(dlg, IDC_PREF_AZI_GRID_ANIM);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_AZI_GRID), 1u);
        Click(dlg, IDC_PREF_AZI_GRID);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PREF_AZI_GRID_ANIM), 1u);
        Click(dlg, IDC_PREF_NO_MUSIC);
        // The IDOK command alone leaves the dialog open.
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(dlg.IsWindowVisible());
        Click(dlg, IDC_PREF_OK);
    });
    EXPECT_EQ(result, IDOK);
    const std::map<std::string, int> want = {
        {"EW", 1},        {"NS", 1},      {"PLANETMODE", -1}, {"SHOWCONST", 1}, {"STARSVISIBLE", 0}, {"NOSTARS", 0},
        {"STARCOLOR", 1}, {"EQUGRID", 1}, {"EQUGRIDA", 0},    {"AZIGRID", 0},   {"AZIGRIDA", 1},     {"ECLIPTIC", 1},
        {"ECLIA", 1},     {"CHECK", 1},   {"PLAYMUSIC", 1},   {"OLDKEYNAV", 0},
    };
    EXPECT_EQ(StoredPreferences(), want);
    EXPECT_EQ(GetProfileInt("Preferences", "MAGLIMIT", 0), 5u);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), 2u);
}

TEST_F(ShellDialogsTest, PreferencesOnAnEmptyFileSelectTheFirstButtonsAndCancelStoresNothing)
{
    CPreferencesDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        for (UINT id : {IDC_PREF_EAST_LEFT, IDC_PREF_SOUTH_ZERO, IDC_PREF_PLANETS_BIG, IDC_PREF_STARS_VISIBLE,
                        IDC_PREF_STARS_WHITE})
            EXPECT_EQ(dlg.IsDlgButtonChecked(static_cast<int>(id)), 1u) << id;
        Click(dlg, IDC_PREF_NO_STARS);
        PressEscape(dlg);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(StoredPreferences().empty());
    // Enter presses the default button "OK", which stores every value as shown.
    CPreferencesDlg again;
    EXPECT_EQ(RunModal(again, [&] { PressKey(again, Qt::Key_Return); }), IDOK);
    EXPECT_EQ(StoredPreferences().size(), 16u);
    EXPECT_EQ(GetProfileInt("Preferences", "EW", 9), 0u);
}

TEST_F(ShellDialogsTest, ConstellationDialogListsTheCatalogueRowsAndReturnsThePick)
{
    struct Case
    {
        const char* name;
        int pick;  // row to select first, -1 none
        bool cancel;
        INT_PTR result;
        int selection;
    };
    const Case cases[] = {
        {"show at once gives row 0", -1, false, IDOK, 0},
        {"a picked row", 41, false, IDOK, 41},
        {"cancel leaves no row", 5, true, IDCANCEL, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CConstellationDlg dlg;
        const INT_PTR result = RunModal(dlg, [&] {
            ASSERT_EQ(dlg.m_listConstellations.GetCount(), CONSTELLATION_ROWS);
            CString first;
            dlg.m_listConstellations.GetText(0, first);
            EXPECT_EQ(first, CString("Andromeda - the Chained Maiden"));
            EXPECT_EQ(dlg.m_listConstellations.GetCurSel(), 0);
            if (c.pick >= 0)
                dlg.m_listConstellations.SetCurSel(c.pick);
            // Enter without a default button leaves the dialog open.
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            if (c.cancel)
                PressEscape(dlg);
            else
                Click(dlg, IDC_CONST_SHOW);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dlg.m_nSelection, c.selection);
    }
}

// The dialog's own OnOK ends it: "Find" goes through it.
struct CStarSearchOk : CStarSearchDlg
{
    using CStarSearchDlg::OnOK;
};
static_assert(std::is_same_v<decltype(&CStarSearchOk::OnOK), void (CStarSearchDlg::*)()>);

TEST_F(ShellDialogsTest, StarSearchListsByteOrderedEntriesAndHandsBackThePick)
{
    CStarSearchDlg dlg;
    EXPECT_EQ(dlg.m_nResult, -1);
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_FALSE(dlg.GetDlgItem(IDC_SEARCH_FIND)->IsWindowEnabled());
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SEARCH_NAME), 1u);
        dlg.SetDlgItemText(IDC_SEARCH_TEXT, "pol");
        Click(dlg, IDC_SEARCH_GO);
        ASSERT_GE(dlg.m_lbResults.GetCount(), 2);
        CString text;
        dlg.m_lbResults.GetText(0, text);
        EXPECT_EQ(text, CString("Polaris ( 1 Alp UMi )"));
        dlg.m_lbResults.GetText(1, text);
        EXPECT_EQ(text, CString("Pollux ( 78 Bet Gem )"));
        // A click without a selection does nothing.
        Click(dlg, IDC_SEARCH_FIND);
        EXPECT_TRUE(dlg.IsWindowVisible());
        SelectListRow(dlg, IDC_SEARCH_RESULTS, 1);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_SEARCH_FIND)->IsWindowEnabled());
        Click(dlg, IDC_SEARCH_FIND);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_GE(dlg.m_nResult, 0);
    EXPECT_EQ(theState.m_catalog.m_strProperName[dlg.m_nResult], CString("Pollux"));
}

TEST_F(ShellDialogsTest, StarSearchCancelledByEscape)
{
    CStarSearchDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        CheckRadio(dlg, IDC_SEARCH_DEDICATED);
        dlg.SetDlgItemText(IDC_SEARCH_TEXT, "182");
        // Enter in the search field runs the search.
        dlg.GetDlgItem(IDC_SEARCH_TEXT)->SetFocus();
        PressKey(dlg, Qt::Key_Return);
        EXPECT_EQ(dlg.m_lbResults.GetCount(), 1);
        PressEscape(dlg);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ShellDialogsTest, ObjectDetailShowsTheRowsOfTheSelectionOverItsColumns)
{
    theState.m_nSelStar = -1;
    theState.m_nSelBody = -1;
    theState.m_nSelMessier = 0;
    theState.m_dMessierAz = 7.5;
    theState.m_dMessierAlt = -3.25;
    CObjectDetailDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        CHeaderCtrl* header = dlg.m_listDetails.GetHeaderCtrl();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetItemCount(), 2);
        ASSERT_EQ(dlg.m_listDetails.GetItemCount(), 13);
        EXPECT_EQ(dlg.m_listDetails.GetItemText(1, 0), CString("Messier Object"));
        EXPECT_EQ(dlg.m_listDetails.GetItemText(1, 1), CString("M1"));
        EXPECT_EQ(dlg.m_listDetails.GetItemText(11, 1), CString("007° 30' 00.0\""));
        PressEscape(dlg);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ShellDialogsTest, AboutBoxShowsSixteenCreditLinesEachTime)
{
    for (int run = 0; run < 2; ++run)
    {
        CAboutDlg dlg;
        EXPECT_EQ(dlg.m_credits.m_scene.m_lines.GetSize(), ABOUT_LINE_COUNT);
        EXPECT_EQ(dlg.m_credits.m_scene.m_lines[0], CString("Velmo Razoraridoz v2.20"));
        const INT_PTR result = RunModal(dlg, [&] { Click(dlg, IDOK); });
        EXPECT_EQ(result, IDOK);
    }
}

TEST_F(ShellDialogsTest, AboutBoxNamesTheConfiguredServer)
{
    WriteProfileString("Online", "Host", "sky.example.org");
    WriteProfileInt("Online", "Port", 9090);
    CAboutDlg dlg;
    EXPECT_EQ(dlg.m_credits.m_scene.m_lines[13],
              CString("Pictures Credits: Velmo Software  http://sky.example.org:9090"));
    CString visit;
    RunModal(dlg, [&] {
        dlg.GetDlgItemText(IDC_ABOUT_VISIT, visit);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(visit, CString("Visit http://sky.example.org:9090 for updates !"));
}

// The credits sit in a static without the notify style: a click on them, where Qt's window
// system sends it, opens nothing.
TEST_F(ShellDialogsTest, AClickOnTheAboutBoxCreditsOpensNothing)
{
    std::vector<CString> opened;
    SetUrlOpener([&opened](const CString& url) {
        opened.push_back(url);
        return true;
    });
    CAboutDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        CRect credits;
        dlg.m_credits.GetWindowRect(&credits);
        dlg.ScreenToClient(&credits);
        ClickWindowAt(dlg.GetWidget(), QPoint(credits.CenterPoint().x, credits.CenterPoint().y));
        Click(dlg, IDOK);
    });
    SetUrlOpener({});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(opened.size(), 0u);
}
