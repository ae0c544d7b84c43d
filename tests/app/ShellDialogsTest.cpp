// The shell's dialogs driven through their controls: Preferences, constellations, star search,
// object detail and the About box, each on a fresh settings file; the frames of every dialog.

#include "AppTestSupport.h"
#include "DialogDriver.h"

#include "app/AboutDlg.h"
#include "app/ConstellationDlg.h"
#include "app/ObjectDetailDlg.h"
#include "app/PreferencesDlg.h"
#include "app/StarSearchDlg.h"
#include "online/dialogs/LocationEditDlg.h"
#include "online/dialogs/PasswordDlg.h"
#include "online/dialogs/SignUpDlg.h"
#include "platform/ui/Afxwin.h"
#include "res/resource.h"
#include "tests/platform/ui/RestTesting.h"

#include <QImage>
#include <QPixmap>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <functional>
#include <map>
#include <memory>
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

TEST_F(ShellDialogsTest, ObjectDetailListShowsItsScrollBarAndReachesItsLastRow)
{
    // A named star with a dedication fills more rows than the list shows: the one with the
    // longest dedication.
    const CSkyCatalog& catalog = theState.m_catalog;
    int star = -1;
    for (int i = 1; i < catalog.m_nStars; ++i)
        if (!catalog.m_strProperName[i].IsEmpty() &&
            catalog.m_strDedMessage[i].GetLength() > (star < 0 ? 0 : catalog.m_strDedMessage[star].GetLength()))
            star = i;
    ASSERT_GT(star, 0);
    theState.m_nSelStar = star;
    theState.m_nSelBody = -1;
    theState.m_nSelMessier = -1;
    CObjectDetailDlg dlg;
    RunModal(dlg, [&] {
        // Closes the dialog however the step ends.
        const std::unique_ptr<CDialog, void (*)(CDialog*)> close(&dlg, [](CDialog* d) { d->EndDialog(IDCANCEL); });
        CListCtrlEx& list = dlg.m_listDetails;
        const int last = list.GetItemCount() - 1;
        ASSERT_GT(last + 1, list.GetCountPerPage());
        EXPECT_EQ(list.GetItemText(last, 0), CString("Star dedication"));
        QScrollBar* bar = nullptr;
        for (QScrollBar* candidate : list.GetWidget()->findChildren<QScrollBar*>())
            if (candidate->orientation() == Qt::Vertical && candidate->isVisible())
                bar = candidate;
        ASSERT_NE(bar, nullptr) << "the list says it holds more rows than it shows";

        // The keyboard reaches the last row, and the bar follows.
        list.SetFocus();
        PressKey(dlg, Qt::Key_End);
        EXPECT_EQ(list.GetTopIndex() + list.GetCountPerPage(), last + 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        // So does the bar, from the top.
        PressKey(dlg, Qt::Key_Home);
        EXPECT_EQ(list.GetTopIndex(), 0);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(list.GetTopIndex() + list.GetCountPerPage(), last + 1);

        // The dedication, longer than its column, shows whole in a tip.
        CRect cell;
        static_cast<CListCtrl&>(list).GetSubItemRect(last, 1, LVIR_LABEL, cell);
        const QPoint at(cell.left + 10, cell.CenterPoint().y);
        QHelpEvent help(QEvent::ToolTip, at, list.GetWidget()->mapToGlobal(at));
        QApplication::sendEvent(list.GetWidget(), &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), catalog.m_strDedMessage[star].Str());
        QToolTip::hideText();
    });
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

TEST_F(ShellDialogsTest, DialogsKeepTheirSizeAndTheirBottomEdgeClean)
{
    theState.m_nSelStar = -1;
    theState.m_nSelBody = -1;
    theState.m_nSelMessier = 0;
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
    } dialogs[] = {
        {"preferences", [] { return std::make_unique<CPreferencesDlg>(); }},
        {"constellations", [] { return std::make_unique<CConstellationDlg>(); }},
        {"star search", [] { return std::make_unique<CStarSearchDlg>(); }},
        {"object detail", [] { return std::make_unique<CObjectDetailDlg>(); }},
        {"about", [] { return std::make_unique<CAboutDlg>(); }},
        {"location editor", [] { return std::make_unique<CLocationEditDlg>(); }},
        {"sign-up", [] { return std::make_unique<CSignUpDlg>(); }},
        {"password", [] { return std::make_unique<CPasswordDlg>(); }},
    };
    for (const auto& row : dialogs)
    {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<CDialog> dlg = row.make();
        RunModal(*dlg, [&] {
            // A frame the user cannot size: the window manager draws no sizing handle along its
            // bottom edge.
            const QWidget* widget = dlg->GetWidget();
            EXPECT_EQ(widget->minimumSize(), widget->size());
            EXPECT_EQ(widget->maximumSize(), widget->size());
            dlg->EndDialog(IDCANCEL);
        });
    }

    // The Preferences dialog's own bottom rows are its background, edge to edge.
    CPreferencesDlg preferences;
    QImage picture;
    RunModal(preferences, [&] {
        picture = preferences.GetWidget()->grab().toImage();
        preferences.EndDialog(IDCANCEL);
    });
    ASSERT_GT(picture.height(), 4);
    for (int y = picture.height() - 4; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), qRgb(170, 170, 255)) << "at " << x << ", " << y;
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
    CAboutDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        CRect credits;
        dlg.m_credits.GetWindowRect(&credits);
        dlg.ScreenToClient(&credits);
        ClickWindowAt(dlg.GetWidget(), QPoint(credits.CenterPoint().x, credits.CenterPoint().y));
        Click(dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(OpenedUrls().size(), 0u);
}
