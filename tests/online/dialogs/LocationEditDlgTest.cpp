// The location editor's offline half driven through its controls, with a temporary settings file:
// the copies of the slots, committing boxes, moving between slots, saving and cancelling.

#include "online/dialogs/LocationEditDlg.h"

#include "platform/settings/Profile.h"
#include "platform/settings/ServerAddress.h"
#include "res/resource.h"
#include "sky/AstroCalc.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/platform/ui/RestTesting.h"
#include "tests/platform/ui/UiTestApp.h"
#include "tests/support/UnopenedAddresses.h"
#include "views/common/LocationEditorHook.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmo::test::TempSettings;

class LocationEditDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sky.m_nLastLocation = MAX_LOCATIONS - 1;
        for (int slot = 0; slot < MAX_LOCATIONS; ++slot)
            m_sky.m_strLocName[slot] = slot < FIRST_ONLINE_SLOT ? "" : EMPTY_LOCATION_NAME;
        Place(0, "Sydney", -151.20732, -33.86785, 10.0, 12);
        Place(1, "Bern", -7.123456, 46.95, -3.5, 215);
        Place(2, "Greenwich", 0.0, 0.0, 0.0, 1);
    }
    void Place(int slot, const char* name, double lonWest, double lat, double zone, int dls)
    {
        m_sky.m_strLocName[slot] = name;
        m_sky.m_dLocLongitude[slot] = lonWest;
        m_sky.m_dLocLatitude[slot] = lat;
        m_sky.m_dLocTimeZone[slot] = zone;
        m_sky.m_nLocDLSId[slot] = dls;
    }
    // The dialog created modeless on the test's slots.
    void Open()
    {
        m_dlg.CopySlots(m_sky);
        ASSERT_TRUE(m_dlg.Create(IDD_LOCATION_EDIT));
    }
    CString Text(int id) const
    {
        CString text;
        m_dlg.GetDlgItemText(id, text);
        return text;
    }
    void Select(int slot)
    {
        m_dlg.m_lbLocation.SetCurSel(slot);
        m_dlg.OnSelectLocation();
    }
    // The button `id` clicked, as its notification reaches the dialog.
    void ClickButton(int id)
    {
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_dlg.GetDlgItem(id)->GetSafeHwnd()));
    }
    static CString Stored(const char* value, int slot)
    {
        CString name;
        name.Format(value, slot);
        return GetProfileString("Locations", name, "<none>");
    }

    TempSettings m_settings;
    CSkyState m_sky;
    CLocationEditDlg m_dlg;
};

TEST_F(LocationEditDlgTest, SlotsShowAsMagnitudesWithTheirHemispheres)
{
    Open();
    EXPECT_EQ(m_dlg.m_lbLocation.GetCount(), MAX_LOCATIONS);
    EXPECT_EQ(m_dlg.m_lbCountry.GetCount(), 99);
    struct Row
    {
        int slot;
        const char *longitude, *latitude, *zone;
        int eastWest, northSouth, countryRow;
    };
    const Row rows[] = {
        {0, "151.20732", "33.86785", "10.0", 0, 1, 8},  // East, South, Australia
        {1, "7.12346", "46.95000", "-3.5", 0, 0, 86},   // East, North, Switzerland
        {2, "0.00000", "0.00000", "0.0", 1, 0, 0},      // zero reads West and North; unknown id row 0
    };
    for (const Row& row : rows)
    {
        Select(row.slot);
        EXPECT_EQ(Text(IDC_LOC_LONGITUDE), CString(row.longitude)) << row.slot;
        EXPECT_EQ(Text(IDC_LOC_LATITUDE), CString(row.latitude)) << row.slot;
        EXPECT_EQ(Text(IDC_LOC_TIMEZONE), CString(row.zone)) << row.slot;
        EXPECT_EQ(m_dlg.m_lbEastWest.GetCurSel(), row.eastWest) << row.slot;
        EXPECT_EQ(m_dlg.m_lbNorthSouth.GetCurSel(), row.northSouth) << row.slot;
        EXPECT_EQ(m_dlg.m_lbCountry.GetCurSel(), row.countryRow) << row.slot;
    }
}

TEST_F(LocationEditDlgTest, CommitsLandOnTheEditedSlotAndSaveWritesEverySlot)
{
    Open();
    Select(2);
    m_dlg.SetDlgItemText(IDC_LOC_NAME, "Paris");
    m_dlg.OnKillFocusName();
    m_dlg.SetDlgItemText(IDC_LOC_LATITUDE, "-48.85");  // a typed sign is dropped
    m_dlg.OnKillFocusLatitude();
    EXPECT_EQ(Text(IDC_LOC_LATITUDE), CString("48.85"));
    m_dlg.m_lbNorthSouth.SetCurSel(1);
    m_dlg.OnKillFocusNorthSouth();
    m_dlg.m_lbCountry.SetCurSel(32);  // France
    m_dlg.OnKillFocusCountry();
    m_dlg.SetDlgItemText(IDC_LOC_TIMEZONE, "+1");
    m_dlg.OnKillFocusTimeZone();
    // Another row: the other slot is untouched, the list shows the new name.
    Select(1);
    CString name;
    m_dlg.m_lbLocation.GetText(2, name);
    EXPECT_EQ(name, CString("Paris"));
    EXPECT_EQ(Text(IDC_LOC_NAME), CString("Bern"));

    ClickButton(IDC_LOC_SAVE);
    EXPECT_EQ(Stored("location%d", 2), CString("Paris"));
    EXPECT_EQ(Stored("latitude%d", 2), CString("-48.8500"));
    EXPECT_EQ(Stored("longitude%d", 2), CString("0.0000"));
    EXPECT_EQ(Stored("timezone%d", 2), CString("+1"));
    EXPECT_EQ(GetProfileInt("Locations", "DLSID2", -1), 78);
    EXPECT_EQ(Stored("longitude%d", 1), CString("-7.1235"));  // 7.12346 East
    EXPECT_EQ(Stored("longitude%d", 0), CString("-151.2073"));
    EXPECT_EQ(Stored("latitude%d", 0), CString("-33.8678"));
    EXPECT_EQ(Stored("timezone%d", 1), CString("-3.5"));
    EXPECT_EQ(Stored("location%d", 23), CString("Empty"));
    EXPECT_EQ(GetProfileInt("Locations", "datasaved", 0), 1);
}

// A zone shows with as many decimals as it has, at least one, and a Save that leaves its box
// untouched (focus passing through it, the name changed) stores the same number.
TEST_F(LocationEditDlgTest, AnUntouchedZoneIsSavedAsTheSameNumber)
{
    const struct
    {
        double zone;
        const char* shown;
    } rows[] = {
        {-12.0, "-12.0"},
        {-9.5, "-9.5"},
        {-3.5, "-3.5"},
        {0.0, "0.0"},
        {5.5, "5.5"},
        {5.75, "5.75"},    // Nepal
        {8.75, "8.75"},    // Eucla
        {12.75, "12.75"},  // Chatham Islands
        {13.0, "13.0"},
        {14.0, "14.0"},
        // More decimals than the box's five characters hold: shown as far as they fit.
        {-12.75, "-12.8"},
        {5.123456, "5.123"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.shown);
        m_sky.m_dLocTimeZone[1] = row.zone;
        CLocationEditDlg dialog;
        dialog.CopySlots(m_sky);
        ASSERT_TRUE(dialog.Create(IDD_LOCATION_EDIT));
        dialog.m_lbLocation.SetCurSel(1);
        dialog.OnSelectLocation();
        CString shown;
        dialog.GetDlgItemText(IDC_LOC_TIMEZONE, shown);
        EXPECT_EQ(shown, CString(row.shown));
        dialog.OnKillFocusTimeZone();
        dialog.SetDlgItemText(IDC_LOC_NAME, "Bern Mitte");
        dialog.OnKillFocusName();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOC_SAVE, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_LOC_SAVE)->GetSafeHwnd()));
        CSkyState loaded;
        CAstroCalc().LoadLocations(loaded);
        EXPECT_EQ(loaded.m_strLocName[1], CString("Bern Mitte"));
        EXPECT_EQ(loaded.m_dLocTimeZone[1], row.zone) << Stored("timezone%d", 1);
        EXPECT_EQ(loaded.m_dLocTimeZone[0], 10.0);
        dialog.DestroyWindow();
    }
}

// A zone typed over the one shown is saved as typed, also where the shown one was cut to fit.
TEST_F(LocationEditDlgTest, ATypedZoneIsSavedAsTyped)
{
    m_sky.m_dLocTimeZone[1] = -12.75;
    Open();
    Select(1);
    m_dlg.SetDlgItemText(IDC_LOC_TIMEZONE, "-12.5");
    m_dlg.OnKillFocusTimeZone();
    ClickButton(IDC_LOC_SAVE);
    EXPECT_EQ(Stored("timezone%d", 1), CString("-12.5"));
}

// The name's limit of 30 counts characters: a name of 30 with two umlauts (32 bytes) is taken
// when the box loses the focus and saved by "Save and Exit", which closes the editor.
TEST_F(LocationEditDlgTest, ANameOfThirtyCharactersWithUmlautsIsSaved)
{
    std::vector<CString> boxes;
    AfxSetMessageBoxAnswerer([&boxes](const CString& text, const CString&, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    Open();
    m_dlg.ShowWindow(SW_SHOW);
    Select(2);
    const CString name = "Sankt Gallen \u00d6lberg S\u00fcdhang AB";
    m_dlg.SetDlgItemText(IDC_LOC_NAME, name);
    m_dlg.OnKillFocusName();
    ClickButton(IDC_LOC_SAVE);
    AfxSetMessageBoxAnswerer(nullptr);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(Stored("location%d", 2), name);
    EXPECT_FALSE(m_dlg.IsWindowVisible());
}

TEST_F(LocationEditDlgTest, PagesWithNothingToOpenThemAreNamedInABox)
{
    velmo::test::UnopenedAddresses unopened;
    Open();
    for (int id : {IDC_LOC_EDITOR_MANUAL, IDC_LOC_EDIT_ONLINE, IDC_LOC_SEARCH_MANUAL})
        ClickButton(id);
    EXPECT_EQ(unopened.m_boxes,
              (std::vector<std::string>{unopened.Told(GetOnlinePageAddress("/PHP/getloc.html").Str()),
                                        unopened.Told(GetOnlinePageAddress("/editlocation.php").Str()),
                                        unopened.Told(GetOnlinePageAddress("/locsearchmanual.php").Str())}));
}

TEST_F(LocationEditDlgTest, SavedCoordinatesNeverCarryTwoSigns)
{
    const struct
    {
        const char* box;
        bool negative;
        const char* want;
    } rows[] = {
        {"7.123456", true, "-7.1235"},
        {"7.123456", false, "7.1235"},
        {"", true, "-0.0000"},
        {"abc", false, "0.0000"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SavedCoordinate(row.box, row.negative), CString(row.want)) << row.box;
}

// What the three number boxes take: a decimal number within the box's range, both ends of
// each range and the first value past them, and texts that are not numbers.
TEST(LocationBoxNumber, TakesOnlyDecimalNumbersWithinTheRange)
{
    const struct
    {
        ELocationBox box;
        const char* text;
        bool taken;
    } rows[] = {
        {LOCBOX_LONGITUDE, "7.4400", true},
        {LOCBOX_LONGITUDE, "0", true},
        {LOCBOX_LONGITUDE, "180", true},
        {LOCBOX_LONGITUDE, "180.0000", true},
        {LOCBOX_LONGITUDE, "180.0001", false},
        {LOCBOX_LONGITUDE, "+151.20732", true},
        {LOCBOX_LONGITUDE, "-1", false},
        {LOCBOX_LONGITUDE, "-0", false},  // a magnitude has no sign; East or West says it
        {LOCBOX_LATITUDE, "46.95", true},
        {LOCBOX_LATITUDE, "90", true},
        {LOCBOX_LATITUDE, "90.00001", false},
        {LOCBOX_LATITUDE, "95", false},
        {LOCBOX_LATITUDE, ".5", true},
        {LOCBOX_LATITUDE, "5.", true},
        {LOCBOX_TIMEZONE, "-5", true},
        {LOCBOX_TIMEZONE, "5.5", true},
        {LOCBOX_TIMEZONE, "+1", true},
        {LOCBOX_TIMEZONE, "-14", true},
        {LOCBOX_TIMEZONE, "+14", true},
        {LOCBOX_TIMEZONE, "-14.1", false},
        {LOCBOX_TIMEZONE, "14.01", false},
        {LOCBOX_TIMEZONE, " 5.5 ", true},
        {LOCBOX_TIMEZONE, "nan", false},
        {LOCBOX_TIMEZONE, "inf", false},
        {LOCBOX_TIMEZONE, "-inf", false},
        {LOCBOX_TIMEZONE, "1e300", false},
        {LOCBOX_TIMEZONE, "1e1", false},
        {LOCBOX_TIMEZONE, "0x1", false},
        {LOCBOX_TIMEZONE, "", false},
        {LOCBOX_TIMEZONE, "  ", false},
        {LOCBOX_TIMEZONE, "-", false},
        {LOCBOX_TIMEZONE, ".", false},
        {LOCBOX_LONGITUDE, "5O.3", false},
        {LOCBOX_LONGITUDE, "5,3", false},
        {LOCBOX_LONGITUDE, "5.3.1", false},
        {LOCBOX_LONGITUDE, "5 3", false},
        {LOCBOX_LONGITUDE, "1e308", false},
        {LOCBOX_LONGITUDE, "nan", false},
        {LOCBOX_LATITUDE, "NAN", false},
        {LOCBOX_LATITUDE, "infinity", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsLocationBoxNumber(row.box, row.text), row.taken) << row.box << " \"" << row.text << "\"";
}

// Save refuses a box that holds no number of its range: one message names the place (its row
// when it has no name), the box and the range; the place is shown, the focus is in the box with
// its text selected, and nothing is written. Each box typed over and Enter pressed there, the
// next is refused, and the last Enter writes every slot.
TEST_F(LocationEditDlgTest, SaveRefusesABoxThatHoldsNoNumberOfItsRange)
{
    std::vector<std::string> boxes;
    AfxSetMessageBoxAnswerer([&boxes](const CString& text, const CString&, UINT) {
        boxes.push_back(text.Str());
        return IDOK;
    });
    const struct
    {
        int slot;
        int id;
        const char* typed;
        const char* message;
    } rows[] = {
        {0, IDC_LOC_LONGITUDE, "1e300",
         "Sydney \u2013 Geo Longitude\nPlease enter a number in this range: 0\u00b0 \u2026 180\u00b0"},
        {1, IDC_LOC_TIMEZONE, "nan", "Bern \u2013 Timezone\nPlease enter a number in this range: -14 \u2026 +14"},
        {2, IDC_LOC_LATITUDE, "5O.3",
         "Greenwich \u2013 Geo Latitude\nPlease enter a number in this range: 0\u00b0 \u2026 90\u00b0"},
        {3, IDC_LOC_TIMEZONE, "", "Location # 4 \u2013 Timezone\nPlease enter a number in this range: -14 \u2026 +14"},
    };
    Open();
    m_dlg.ShowWindow(SW_SHOW);
    for (const auto& row : rows)
    {
        Select(row.slot);
        m_dlg.SetDlgItemText(row.id, row.typed);
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(row.id, EN_KILLFOCUS),
                          reinterpret_cast<LPARAM>(m_dlg.GetDlgItem(row.id)->GetSafeHwnd()));
    }
    Select(5);
    ClickButton(IDC_LOC_SAVE);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(boxes, std::vector<std::string>{row.message});
        boxes.clear();
        EXPECT_TRUE(m_dlg.IsWindowVisible());
        EXPECT_EQ(m_dlg.m_lbLocation.GetCurSel(), row.slot);
        EXPECT_EQ(CWnd::GetFocus(), m_dlg.GetDlgItem(row.id));
        EXPECT_EQ(Text(row.id), CString(row.typed));
        int start = -1, end = -1;
        static_cast<CEdit*>(m_dlg.GetDlgItem(row.id))->GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, static_cast<int>(std::string(row.typed).size()));
        EXPECT_EQ(Stored("location%d", 0), CString("<none>"));
        EXPECT_EQ(GetProfileInt("Locations", "datasaved", 0), 0);
        // Typed over the selection, then Enter in the box.
        TypeKeyAtFocus(Qt::Key_1, "1");
        TypeKeyAtFocus(Qt::Key_Return);
    }
    AfxSetMessageBoxAnswerer(nullptr);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(m_dlg.IsWindowVisible());
    EXPECT_EQ(Stored("longitude%d", 0), CString("-1.0000"));
    EXPECT_EQ(Stored("timezone%d", 1), CString("1"));
    EXPECT_EQ(Stored("latitude%d", 2), CString("1.0000"));
    EXPECT_EQ(Stored("timezone%d", 3), CString("1"));
    EXPECT_EQ(Stored("timezone%d", 0), CString("10.0"));
}

// The opener's side: Cancel writes nothing, and the table is read again either way.
TEST_F(LocationEditDlgTest, CancelStoresNothingAndTheViewsReadThePlacesAgain)
{
    theSky = m_sky;
    WriteProfileString("Locations", "location0", "Stored");
    bool ran = false;
    SetLocationEditorRunner([&] {
        ran = true;
        CLocationEditDlg dialog;
        dialog.CopySlots(theSky);
        QTimer::singleShot(0, [&] {
            dialog.SetDlgItemText(IDC_LOC_NAME, "Changed");
            dialog.OnKillFocusName();
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    });
    RunLocationEditor();
    SetLocationEditorRunner(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetProfileString("Locations", "location0", ""), CString("Stored"));
    CAstroCalc().LoadLocations(theSky);
    EXPECT_EQ(theSky.m_strLocName[0], CString("Stored"));
}

}  // namespace
