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
