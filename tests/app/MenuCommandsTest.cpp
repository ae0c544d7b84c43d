// The main frame's commands of the Config, Mag Limit, Search, Website, Manual, Donate,
// Language and Help menus, run through the frame as the menu and tool bar send them.

#include "DialogDriver.h"
#include "MainFrameTest.h"

#include "app/AboutDlg.h"
#include "app/ConstellationDlg.h"
#include "app/LanguageMenu.h"
#include "app/MainFrame.h"
#include "app/ObjectDetailDlg.h"
#include "app/PreferencesDlg.h"
#include "app/StarSearchDlg.h"
#include "app/StartUp.h"
#include "app/VelmoRazoraridoz.h"
#include "platform/web/WebLinks.h"
#include "online/OnlineServer.h"
#include "platform/frame/Menu.h"
#include "platform/la/La.h"
#include "res/resource.h"
#include "tests/support/UnopenedAddresses.h"
#include "views/horizontal/HoriNavLogic.h"
#include "views/horizontal/HoriNavigation.h"

#include <QComboBox>

#include <cmath>
#include <cstdio>
#include <utility>

#include <string>
#include <type_traits>
#include <vector>

class MenuCommandsTest : public MainFrameTest
{};

// The frame's one handler of the web-page commands, which the message map binds.
struct CWebPageHandler : CMainFrame
{
    using CMainFrame::OnOpenWebPage;
};
static_assert(std::is_same_v<decltype(&CWebPageHandler::OnOpenWebPage), void (CMainFrame::*)(UINT)>);

namespace {

struct WebCase
{
    UINT id;
    std::string url;
};

// The web-page commands and the address each opens.
std::vector<WebCase> WebPageCases()
{
    const std::string site = GetHomePageAddress().Str();
    return {
        {ID_SEARCH_ONLINE, site + "/html/editlocation.php"}, {ID_WEB_HOME, site},
        {ID_WEB_DONATE, site + "/html/donate.php"},          {ID_WEB_MANUAL, site + "/EN/manual.php"},
        {ID_WEB_DEDICATE, site + "/html/dedicated.php"},
    };
}

}  // namespace

TEST_F(MenuCommandsTest, WebCommandsOpenTheirPagesAndMarkAPageOpened)
{
    for (const WebCase& c : WebPageCases())
    {
        SCOPED_TRACE(c.id);
        theState.m_bWebOpened = 0;
        const std::size_t before = OpenedUrls().size();
        Command(c.id);
        const std::vector<std::string> urls = OpenedUrls();
        ASSERT_EQ(urls.size(), before + 1);
        EXPECT_EQ(urls.back(), c.url);
        EXPECT_EQ(theState.m_bWebOpened, 1);
    }
}

TEST_F(MenuCommandsTest, WebCommandsWithNothingToOpenThemNameTheAddressInABox)
{
    velmo::test::UnopenedAddresses unopened;
    std::vector<WebCase> cases = WebPageCases();
    cases.push_back({ID_SOUND_SONG, GetHomePageAddress().Str() + "/html/song.php"});
    cases.push_back({ID_WEB_INVITE, InviteMailLink().Str()});
    for (const WebCase& c : cases)
    {
        SCOPED_TRACE(c.url);
        unopened.m_boxes.clear();
        theState.m_bWebOpened = 0;
        Command(c.id);
        EXPECT_EQ(unopened.m_boxes, std::vector<std::string>{unopened.Told(c.url)});
        EXPECT_EQ(theState.m_bWebOpened, c.id == ID_WEB_INVITE || c.id == ID_SOUND_SONG ? 0 : 1);
    }
}

TEST_F(MenuCommandsTest, InvitationIsAnEncodedMailLinkAndMarksNoPage)
{
    theState.m_bWebOpened = 0;
    Command(ID_WEB_INVITE);
    const std::vector<std::string> urls = OpenedUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(
        urls[0].rfind("mailto:?subject=Velmo%20Razoraridoz%20astronomy%20software%20suggestion&body=Dear%20%3CNAME"
                      "%3E%0A%0AI%20found%20this",
                      0),
        0u)
        << urls[0];
    // The download link is the home page of the configured server, with no closing slash.
    const std::string home = PercentEncode(GetHomePageAddress()).Str();
    EXPECT_NE(urls[0].find("link%3A%20" + home + "%0A%0APS%3A"), std::string::npos) << urls[0];
    EXPECT_EQ(urls[0].find("8080"), std::string::npos) << urls[0];
    EXPECT_EQ(theState.m_bWebOpened, 0);
}

TEST_F(MenuCommandsTest, AddressesFromTheLanguageFileAreCheckedBeforeUse)
{
    const std::string builtIn = GetOnlinePageAddress("/EN/manual.php").Str();
    struct Case
    {
        const char* translated;
        std::string want;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/EN/manual.php", builtIn},  // untranslated: the configured server
        {"http://127.0.0.1:8080/FR/manual.php", GetOnlinePageAddress("/FR/manual.php").Str()},  // on the maker's server
        {"https://example.org/DE/manual.php", "https://example.org/DE/manual.php"},
        {"HTTP://example.org/x", "HTTP://example.org/x"},
        {"file:///etc/passwd", builtIn},
        {"javascript:alert(1)", builtIn},
        {"/DE/manual.php", builtIn},
        {"mailto:someone@example.org", builtIn},
        {"http://", builtIn},
        {"http://example.org/a b", builtIn},
        {"", builtIn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslatedPageAddress("http://127.0.0.1:8080/EN/manual.php", c.translated).Str(), c.want)
            << c.translated;
    EXPECT_EQ(PercentEncode("a-Z_0.~ &=?%\n°"), CString("a-Z_0.~%20%26%3D%3F%25%0A%C2%B0"));
}

TEST_F(MenuCommandsTest, MagLimitStepsStoreCountAndCheckTheirItem)
{
    CSkyCatalog& cat = theState.m_catalog;
    cat.Fill();
    // Two stars at the edge of step 0 (menu text "5.2", limit 5.3).
    const double kept[2] = {cat.m_dMag[1], cat.m_dMag[2]};
    cat.m_dMag[1] = 5.3;
    cat.m_dMag[2] = 5.31;
    Command(ID_MAGLIMIT_0);
    EXPECT_EQ(theState.m_nMagLimit, 0);
    EXPECT_EQ(GetProfileString("Preferences", "MAGLIMIT", ""), CString("0"));
    EXPECT_EQ(cat.m_bShown[1], 1);
    EXPECT_EQ(cat.m_bShown[2], 0);
    EXPECT_EQ(MenuState(ID_MAGLIMIT_0) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    Command(ID_MAGLIMIT_7);
    EXPECT_EQ(theState.m_nMagLimit, 7);
    EXPECT_EQ(MenuState(ID_MAGLIMIT_0) & MF_CHECKED, 0u);
    EXPECT_EQ(MenuState(ID_MAGLIMIT_7) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    cat.m_dMag[1] = kept[0];
    cat.m_dMag[2] = kept[1];

    // A stored step out of range takes the bounds chosen at start-up.
    struct Case
    {
        int stored;
        int step;
        double limit;
    };
    for (const Case& c : {Case{9, 7, 6.7}, Case{-1, 0, 5.3}, Case{0, 0, 5.3}, Case{3, 3, 5.8}})
    {
        ApplyMagLimitStep(c.stored);
        EXPECT_EQ(theState.m_nMagLimit, c.step) << c.stored;
        EXPECT_EQ(MAG_LIMIT_STEPS[theState.m_nMagLimit], c.limit) << c.stored;
    }
    EXPECT_EQ(MagLimitStepOfCommand(ID_WEB_DEDICATE), -1);
    EXPECT_EQ(MagLimitStepOfCommand(ID_MAGLIMIT_7), 7);
}

TEST_F(MenuCommandsTest, PreferencesCommandStoresAndReloadsTheSettings)
{
    WriteProfileInt("Preferences", "EW", 1);
    theState.m_nEW = 0;
    WhenModal<CPreferencesDlg>([](CPreferencesDlg& dlg) { Click(dlg, IDC_PREF_OK); });
    Command(ID_CONFIG_PREFERENCES);
    EXPECT_EQ(GetProfileInt("Preferences", "CHECK", 0), 1u);
    EXPECT_EQ(theState.m_nEW, 1);
    // Cancelled: nothing stored, the settings are read again all the same.
    WriteProfileInt("Preferences", "EW", 0);
    WhenModal<CPreferencesDlg>([](CPreferencesDlg& dlg) { PressEscape(dlg); });
    Command(ID_CONFIG_PREFERENCES);
    EXPECT_EQ(theState.m_nEW, -1);
    EXPECT_EQ(GetProfileInt("Preferences", "EW", 7), 0u);
}

TEST_F(MenuCommandsTest, LanguagePopupListsTheFileLanguagesAndAChoiceIsStored)
{
    ASSERT_EQ(LaInit(LA_FIXTURE_FILE, "fixture", 1031), 1);
    ASSERT_EQ(LaGetLangCount(), 3);
    for (int open = 0; open < 2; ++open)
    {
        HMENU popup = nullptr;
        MenuState(ID_LANGUAGE_FIRST, &popup);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(::GetMenuItemCount(popup), 3);
        for (int i = 0; i < 3; ++i)
        {
            char name[64] = {};
            ::GetMenuString(popup, static_cast<UINT>(i), name, sizeof name, MF_BYPOSITION);
            EXPECT_STREQ(name, LaGetLangName(i, 0)) << i;
            EXPECT_EQ(::GetMenuItemID(popup, i), ID_LANGUAGE_FIRST + static_cast<UINT>(i));
            const bool current = LaGetLang(i) == 1031;
            EXPECT_EQ((::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0, current) << i;
        }
    }
    const int russian = LaGetLang(2) == 1049 ? 2 : (LaGetLang(1) == 1049 ? 1 : 0);
    Command(ID_LANGUAGE_FIRST + static_cast<UINT>(russian));
    EXPECT_EQ(GetProfileInt("Config", "Language", 0), 1049u);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], std::string("You should restart this application in order to change the language|Velmo "
                                      "Razoraridoz|") +
                              std::to_string(MB_OK | MB_ICONERROR));
    HMENU popup = nullptr;
    MenuState(ID_LANGUAGE_FIRST, &popup);
    EXPECT_NE(::GetMenuState(popup, static_cast<UINT>(russian), MF_BYPOSITION) & MF_CHECKED, 0u);
    // An id past the offered languages changes nothing.
    Command(ID_LANGUAGE_FIRST + 5);
    EXPECT_EQ(m_boxes.size(), 1u);
    LaInit("", "", 0);
    // More languages than the command range holds: the menu stops at its last id.
    for (const auto& [count, offered] : {std::pair{0, 0}, {3, 3}, {31, 31}, {32, 31}, {200, 31}, {-1, 0}})
        EXPECT_EQ(OfferedLanguageCount(count), offered) << count;
    EXPECT_EQ(ID_LANGUAGE_FIRST + LANGUAGE_MENU_CAPACITY - 1, static_cast<UINT>(ID_LANGUAGE_LAST));
}

TEST_F(MenuCommandsTest, AboutCommandOpensTheBox)
{
    bool shown = false;
    WhenModal<CAboutDlg>([&](CAboutDlg& dlg) {
        shown = dlg.m_credits.m_scene.m_lines.GetSize() == ABOUT_LINE_COUNT;
        Click(dlg, IDOK);
    });
    Command(ID_APP_ABOUT);
    EXPECT_TRUE(shown);
}

TEST_F(MenuCommandsTest, ConstellationSearchSelectsTheAlphaStarOrPlaceholder)
{
    StartToHorizontalView();
    WhenModal<CConstellationDlg>([](CConstellationDlg& dlg) { PressEscape(dlg); });
    Command(ID_SEARCH_CONSTELLATION);
    EXPECT_EQ(theState.m_nSelStar, 0);

    WhenModal<CConstellationDlg>([](CConstellationDlg& dlg) { Click(dlg, IDC_CONST_SHOW); });
    Command(ID_SEARCH_CONSTELLATION);
    const CString designation = theState.m_catalog.m_strDesignation[theState.m_nSelStar];
    EXPECT_EQ(designation.Right(3), CString("And"));
    EXPECT_GE(designation.Find("Alp"), 0);
}

TEST_F(MenuCommandsTest, StarSearchJumpsAndShowsTheDetails)
{
    // Outside the horizontal view the command is disabled and does nothing.
    EXPECT_NE(MenuState(ID_SEARCH_STAR) & MF_GRAYED, 0u);
    StartToHorizontalView();
    EXPECT_EQ(MenuState(ID_SEARCH_STAR) & MF_GRAYED, 0u);
    std::vector<std::string> detail;
    WhenModal<CStarSearchDlg>([&](CStarSearchDlg& dlg) {
        dlg.SetDlgItemText(IDC_SEARCH_TEXT, "M31");
        Click(dlg, IDC_SEARCH_GO);
        SelectListRow(dlg, IDC_SEARCH_RESULTS, 0);
        WhenModal<CObjectDetailDlg>([&](CObjectDetailDlg& details) {
            for (int row = 0; row < details.m_listDetails.GetItemCount(); ++row)
                detail.push_back(details.m_listDetails.GetItemText(row, 1).Str());
            Click(details, IDOK);
        });
        Click(dlg, IDC_SEARCH_FIND);
    });
    Command(ID_SEARCH_STAR);
    EXPECT_EQ(theState.m_nSelMessier, 30);
    EXPECT_EQ(theState.m_nSelStar, -1);
    ASSERT_EQ(detail.size(), 13u);
    EXPECT_EQ(detail[1], "M31");
    EXPECT_EQ(theState.m_strConstellation, CString(""));
}

namespace {

// The altitude the Object Detail dialog shows ("+ 37° 12' 05.3\"", "- 03° 36' 00.0\""), degrees;
// NaN when the text is not of that form.
double ShownAltitude(const std::vector<std::pair<std::string, std::string>>& rows)
{
    for (const auto& [label, text] : rows)
    {
        int degrees = 0, minutes = 0;
        double seconds = 0.0;
        if (label != "Altitude" || text.size() < 2 ||
            std::sscanf(text.c_str() + 1, " %d° %d' %lf", &degrees, &minutes, &seconds) != 3)
            continue;
        const double magnitude = degrees + minutes / 60.0 + seconds / 3600.0;
        return text[0] == '-' ? -magnitude : magnitude;
    }
    return std::nan("");
}

}  // namespace

// With the places of a first start, all north of 34°, a southern star is found at the first
// "Empty" slot: the view moves there, the place list names no place, and the details show the
// star high. Leaving the view and coming back keeps that sky; a choice in the list takes its
// place, and a star found at a listed place selects that place's entry.
TEST_F(MenuCommandsTest, StarSearchShowsTheStarAtThePlaceItWasFound)
{
    StartToHorizontalView();
    const auto placeList = [this] {
        auto* nav = FindDescendant<CHoriNavigation>(m_frame->m_pCurrentView);
        EXPECT_NE(nav, nullptr);
        if (nav != nullptr)
            nav->SendMessage(WM_TIMER, TIMER_FILL_LOCATIONS, 0);
        return nav;
    };
    const auto search = [this](const char* name) {
        std::vector<std::pair<std::string, std::string>> rows;
        WhenModal<CStarSearchDlg>([&](CStarSearchDlg& dlg) {
            dlg.SetDlgItemText(IDC_SEARCH_TEXT, name);
            Click(dlg, IDC_SEARCH_GO);
            SelectListRow(dlg, IDC_SEARCH_RESULTS, 0);
            WhenModal<CObjectDetailDlg>([&](CObjectDetailDlg& details) {
                for (int row = 0; row < details.m_listDetails.GetItemCount(); ++row)
                    rows.emplace_back(details.m_listDetails.GetItemText(row, 0).Str(),
                                      details.m_listDetails.GetItemText(row, 1).Str());
                Click(details, IDOK);
            });
            Click(dlg, IDC_SEARCH_FIND);
        });
        Command(ID_SEARCH_STAR);
        return ShownAltitude(rows);
    };
    CHoriNavigation* nav = placeList();
    ASSERT_NE(nav, nullptr);
    ASSERT_GE(nav->m_cbLocation.GetCount(), 2);
    ASSERT_EQ(nav->m_cbLocation.GetCurSel(), 0);
    ASSERT_GT(theSky.m_dLatitude, 34.0);

    EXPECT_GT(search("Canopus"), 12.0);
    const int found = theSky.m_nCitySel;
    EXPECT_EQ(theSky.m_strLocName[found], CString("Empty"));
    EXPECT_EQ(theSky.m_strLocation, CString("Empty"));
    EXPECT_EQ(theSky.m_dLatitude, 0.0);
    EXPECT_EQ(theSky.m_dLongitude, 0.0);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 0), static_cast<UINT>(found));
    EXPECT_EQ(nav->m_cbLocation.GetCurSel(), CB_ERR);

    m_frame->SwitchView(VIEW_GEO);
    m_frame->SwitchView(VIEW_HORI);
    nav = placeList();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->m_cbLocation.GetCurSel(), CB_ERR);
    EXPECT_EQ(theSky.m_nCitySel, found);
    EXPECT_EQ(theSky.m_dLatitude, 0.0);

    // A choice in the list, as the user makes it.
    auto* combo = qobject_cast<QComboBox*>(nav->m_cbLocation.GetWidget());
    ASSERT_NE(combo, nullptr);
    CString first;
    nav->m_cbLocation.GetLBText(0, first);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(theSky.m_strLocation, first);
    EXPECT_GT(theSky.m_dLatitude, 34.0);
    EXPECT_EQ(GetProfileInt("Preferences", "CITYSEL", 99), 0u);

    EXPECT_GT(search("Vega"), 12.0);
    const int entry = nav->m_cbLocation.GetCurSel();
    ASSERT_GE(entry, 0);
    CString listed;
    nav->m_cbLocation.GetLBText(entry, listed);
    EXPECT_EQ(listed, theSky.m_strLocation);
    EXPECT_EQ(theSky.m_strLocation, theSky.m_strLocName[theSky.m_nCitySel]);
}
