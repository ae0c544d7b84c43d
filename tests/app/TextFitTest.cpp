// Every text the dialogs, the views' forms, the menu bar and the status bar show is whole, in
// every language of the program's language file: each control holds its text in its own font
// (tests/app/TextFit.h says how each kind is measured), each dialog is as wide as its title
// needs, and the menu bar shows every menu at the smallest screen width.

#include "AppTestSupport.h"
#include "DialogDriver.h"
#include "TextFit.h"

#include "app/AboutDlg.h"
#include "app/ConstellationDlg.h"
#include "app/MainFrame.h"
#include "app/ObjectDetailDlg.h"
#include "app/PreferencesDlg.h"
#include "app/StartUp.h"
#include "app/StarSearchDlg.h"
#include "app/VelmoRazoraridoz.h"
#include "controls/SystemDlg.h"
#include "online/dialogs/DlsCountryList.h"
#include "online/dialogs/LocationEditDlg.h"
#include "online/dialogs/LoginFields.h"
#include "online/dialogs/OnlineWait.h"
#include "online/dialogs/PasswordDlg.h"
#include "online/dialogs/SignUpDlg.h"
#include "platform/files/DataFiles.h"
#include "platform/frame/Menu.h"
#include "platform/gdi/GdiQt.h"
#include "platform/la/La.h"
#include "res/resource.h"

#include <QFont>
#include <QFontMetrics>
#include <QMenuBar>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A title bar as the common window managers draw it: the title in a bold sans face of 9 points,
// beside the window icon and three buttons of at most 24 pixels each and an 8-pixel margin at
// each end.
constexpr int TITLE_POINTS = 9;
constexpr int TITLE_BAR_BUTTONS = 4 * 24 + 2 * 8;

// The client width of the main window maximised on an 800 x 600 screen, less a border.
constexpr int SMALLEST_CLIENT_WIDTH = 796;

int TitleBarWidth(const CString& title)
{
    QFont font(QStringLiteral("Sans Serif"), TITLE_POINTS, QFont::Bold);
    return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(title.GetString())) + TITLE_BAR_BUTTONS;
}

// Every language of the program's language file, English first.
std::vector<unsigned short> Languages()
{
    LaInit(GetAssetFilePath("velmorazoraridoz.la").GetString(), GetLanguagePassWord().GetString(), 0);
    std::vector<unsigned short> ids;
    for (int i = 0; i < LaGetLangCount(); ++i)
        ids.push_back(LaGetLang(i));
    return ids;
}

void UseLanguage(unsigned short id)
{
    LaInit(GetAssetFilePath("velmorazoraridoz.la").GetString(), GetLanguagePassWord().GetString(), id);
}

}  // namespace

class TextFitTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        EnsureTestApplication();
        m_frame = StartMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
        CStartUp().Run();  // the catalogue, the first-run places and the first sky
        m_languages = Languages();
        ASSERT_GE(m_languages.size(), 5u) << "English and the four translations";
    }

    void TearDown() override
    {
        EndMainFrame(m_app);
        UseLanguage(0);
        AppTest::TearDown();
    }

    // The language and a catalogue filled in it, as a start in that language fills it.
    static void UseLanguageAndCatalogue(unsigned short id)
    {
        UseLanguage(id);
        theState.m_catalog.m_bFilled = 0;
        theState.m_catalog.Fill();
        theState.m_catalog.FillDedications();
    }

    CVelmoRazoraridozApp m_app;
    CMainFrame* m_frame = nullptr;
    std::vector<unsigned short> m_languages;
};

// The dialogs as they open, and the texts they show later in their status and online lines.
TEST_F(TextFitTest, EveryDialogHoldsItsTextsAndTitleInEveryLanguage)
{
    struct Row
    {
        const char* name;
        UINT idd;
        std::function<std::unique_ptr<CDialog>()> make;
        // Shows the later texts one after the other, calling `check` after each.
        std::function<void(CDialog&, const std::function<void()>& check)> later;
    };
    const auto none = [](CDialog&, const std::function<void()>&) {};
    const std::vector<Row> rows = {
        {"about", IDD_ABOUTBOX, [] { return std::make_unique<CAboutDlg>(); }, none},
        {"preferences", IDD_PREFERENCES, [] { return std::make_unique<CPreferencesDlg>(); }, none},
        {"constellations", IDD_CONSTELLATIONS, [] { return std::make_unique<CConstellationDlg>(); }, none},
        {"object detail", IDD_OBJECT_DETAIL, [] { return std::make_unique<CObjectDetailDlg>(); }, none},
        {"star search", IDD_STAR_SEARCH, [] { return std::make_unique<CStarSearchDlg>(); }, none},
        {"system", IDD_SYSTEM, [] { return std::make_unique<CSystemDlg>(); }, none},
        {"log-in", IDD_PASSWORD, [] { return std::make_unique<CPasswordDlg>(); }, none},
        {"sign-up", IDD_SIGNUP, [] { return std::make_unique<CSignUpDlg>(); },
         [](CDialog& dlg, const std::function<void()>& check) {
             for (const char* status : {SIGNUP_STATUS_FILL, SIGNUP_STATUS_EMAIL, SIGNUP_STATUS_SHORT,
                                        SIGNUP_STATUS_MISMATCH, SIGNUP_STATUS_WAIT, SIGNUP_STATUS_NO_ANSWER,
                                        "Please check your e-mail to confirm and finish registration.",
                                        "someone.somewhere@example.org is already registered !"})
             {
                 dlg.SetDlgItemText(IDC_SIGNUP_STATUS, status);
                 check();
             }
             for (const ELoginFieldFit fit : {LOGIN_EMAIL_TOO_LONG, LOGIN_PASSWORD_TOO_LONG})
             {
                 dlg.SetDlgItemText(IDC_SIGNUP_STATUS, LoginFieldRefusal(fit, LOGIN_REFUSAL_ENGLISH));
                 check();
             }
         }},
        {"location editor", IDD_LOCATION_EDIT,
         [] {
             auto dlg = std::make_unique<CLocationEditDlg>();
             dlg->CopySlots(theSky);
             return dlg;
         },
         [](CDialog& dialog, const std::function<void()>& check) {
             auto& dlg = static_cast<CLocationEditDlg&>(dialog);
             for (const char* status : {"Downloading ...", "Can't connect to server.", "Username/Password wrong !",
                                        "The server sent no location list.", "The location list could not be saved.",
                                        "Update OK", ONLINE_STATUS_NO_ANSWER})
             {
                 dlg.SetDlgItemText(IDC_LOC_STATUS, LaGetStr(status));
                 check();
             }
             // The widest zones the zone box shows, whole.
             for (const char* zone : {"12.75", "-12.8", "-10.5", "-14.0"})
             {
                 dlg.SetDlgItemText(IDC_LOC_TIMEZONE, zone);
                 EXPECT_EQ(textfit::CutEditText(*dlg.GetDlgItem(IDC_LOC_TIMEZONE)), "");
             }
             // An online place with the widest numbers, under each country of the list.
             theSky.m_strLocName[FIRST_ONLINE_SLOT] = "Place";
             theSky.m_dLocLongitude[FIRST_ONLINE_SLOT] = -179.9999;
             theSky.m_dLocLatitude[FIRST_ONLINE_SLOT] = -89.9999;
             theSky.m_dLocTimeZone[FIRST_ONLINE_SLOT] = -10.5;
             dlg.m_lbOnline.ResetContent();
             dlg.m_lbOnline.AddString("Place");
             dlg.m_lbOnline.SetCurSel(0);
             for (const CDlsCountry& country : DLS_COUNTRIES)
             {
                 theSky.m_nLocDLSId[FIRST_ONLINE_SLOT] = country.wId;
                 dlg.OnSelectOnline();
                 check();
             }
         }},
    };
    theState.m_nSelStar = 0;  // the object detail shows a star
    for (const unsigned short language : m_languages)
    {
        UseLanguageAndCatalogue(language);
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + ", language " + std::to_string(language));
            std::unique_ptr<CDialog> dlg = row.make();
            ASSERT_TRUE(dlg->Create(row.idd, m_frame));
            dlg->ShowWindow(SW_SHOW);  // lists lay out their rows when shown
            AfxPumpPendingMessages();
            std::vector<std::string> cut = textfit::CutTexts(*dlg);
            row.later(*dlg, [&] {
                for (const std::string& line : textfit::CutTexts(*dlg))
                    cut.push_back(line);
            });
            EXPECT_TRUE(cut.empty()) << "cut:\n" << textfit::Lines(cut);

            CString title;
            dlg->GetWindowText(title);
            CRect window;
            dlg->GetWindowRect(&window);
            EXPECT_GE(window.Width(), TitleBarWidth(title)) << "title \"" << title.GetString() << "\"";
            dlg->DestroyWindow();
        }
    }
}

// The forms of the three views in the large layout, the small screen's layout and with the
// small templates that the size warning chooses.
TEST_F(TextFitTest, EveryFormHoldsItsTextsInEveryLayoutAndLanguage)
{
    struct Layout
    {
        const char* name;
        int width, height;
        int smallDialog;
    };
    const Layout layouts[] = {
        {"large", 1280, 900, 0},
        {"small screen", 1000, 560, 0},
        {"small templates", 1280, 900, 1},
    };
    for (const Layout& layout : layouts)
    {
        SizeFrameClient(*m_frame, layout.width, layout.height);
        theState.m_nSmallDialog = layout.smallDialog;
        for (const unsigned short language : m_languages)
        {
            UseLanguage(language);
            for (const int view : {VIEW_HORI, VIEW_GEO, VIEW_HELIO})
            {
                SCOPED_TRACE(std::string(layout.name) + ", view " + std::to_string(view) + ", language " +
                             std::to_string(language));
                m_frame->SwitchView(VIEW_INTRO);
                m_frame->SwitchView(view);
                AfxPumpPendingMessages();
                const std::vector<std::string> cut = textfit::CutTexts(*m_frame);
                EXPECT_TRUE(cut.empty()) << "cut:\n" << textfit::Lines(cut);
            }
        }
    }
    m_frame->SwitchView(VIEW_INTRO);
}

// The About box's credit lines scroll whole across its panel.
TEST_F(TextFitTest, AboutCreditsFitTheirPanel)
{
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX, m_frame));
    CRect panel;
    dlg.m_credits.GetClientRect(&panel);
    CClientDC dc(&dlg.m_credits);
    CSelectGuard keep(dc, dlg.m_credits.m_scene.m_font);
    for (int i = 0; i < ABOUT_LINE_COUNT; ++i)
    {
        const CString line = AboutLine(i, APP_VERSION_NAME);
        EXPECT_LE(dc.GetTextExtent(line).cx, panel.Width() - 2 * CCreditsScene::kSideMargin) << line.GetString();
    }
    EXPECT_GE(dlg.m_credits.m_scene.m_nFontHeight, 24) << "the credits stay large letters";
    dlg.DestroyWindow();
}

// The object detail's cells hold every label and every value the catalogue and the bodies give
// them: each star, each constellation name, each Messier object and each body; and both columns
// are in sight. The dedication's
// name and message are the dedicator's own words and may end in an ellipsis.
TEST_F(TextFitTest, ObjectDetailCellsHoldTheirTexts)
{
    for (const unsigned short language : m_languages)
    {
        SCOPED_TRACE("language " + std::to_string(language));
        UseLanguageAndCatalogue(language);
        theState.m_nSelStar = 0;
        theState.m_nSelMessier = -1;
        theState.m_nSelBody = -1;
        CObjectDetailDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_OBJECT_DETAIL, m_frame));
        dlg.ShowWindow(SW_SHOW);
        AfxPumpPendingMessages();
        CListCtrl& list = dlg.m_listDetails;
        CRect label;
        ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, label));
        // The label cell keeps 2 pixels at each side, a value cell 6.
        const int labelRoom = label.Width() - 2 * 2;
        const int valueRoom = list.GetColumnWidth(1) - 2 * 6;
        CRect client;
        list.GetClientRect(&client);
        EXPECT_LE(list.GetColumnWidth(0) + list.GetColumnWidth(1), client.Width()) << "both columns in sight";
        CClientDC dc(&list);
        CSelectGuard keep(dc, *list.GetFont());
        const CString dedicator = LaGetStr("Velmo Razoraridoz");
        const CString dedication = LaGetStr("Star dedication");

        std::set<std::string> cut;
        const auto measure = [&] {
            for (const DetailRow& row : BuildDetailRows(theState, theSky))
            {
                const int labelWidth = dc.GetTextExtent(row.label).cx;
                if (labelWidth > labelRoom)
                    cut.insert("label \"" + row.label.Str() + "\", " + std::to_string(labelWidth) + " pixels");
                const int valueWidth = dc.GetTextExtent(row.value).cx;
                if (row.label != dedicator && row.label != dedication && valueWidth > valueRoom)
                    cut.insert("value \"" + row.value.Str() + "\" of \"" + row.label.Str() + "\", " +
                               std::to_string(valueWidth) + " pixels");
            }
        };
        const CSkyCatalog& cat = theState.m_catalog;
        // Star names are the same in every language: every star once, the first star after.
        for (int star = language == m_languages.front() ? 0 : cat.m_nStars - 1; star < cat.m_nStars; ++star)
        {
            theState.m_nSelStar = star;
            measure();
        }
        theState.m_nSelStar = 0;
        for (int row = 0; row < cat.m_nConstellations; ++row)
        {
            theState.m_strConstellation = cat.m_strConstellation[row].Left(3);
            measure();
        }
        theState.m_nSelStar = -1;
        for (int m = 0; m < cat.m_nMessier; ++m)
        {
            theState.m_nSelMessier = m;
            measure();
        }
        theState.m_nSelMessier = -1;
        for (int body = 0; body < NUM_BODIES; ++body)
        {
            theState.m_nSelBody = body;
            measure();
        }
        std::string lines;
        for (const std::string& line : cut)
            lines += "  " + line + "\n";
        EXPECT_TRUE(cut.empty()) << "label room " << labelRoom << ", value room " << valueRoom << ", cut:\n" << lines;
        dlg.DestroyWindow();
    }
}

// At the width of an 800-pixel screen the menu bar shows every menu in every language, with no
// menu pushed out of sight.
TEST_F(TextFitTest, MenuBarShowsEveryMenuAtTheSmallestScreen)
{
    SizeFrameClient(*m_frame, SMALLEST_CLIENT_WIDTH, 560);
    ASSERT_EQ(m_frame->GetClientWidth(), SMALLEST_CLIENT_WIDTH);
    HMENU original = ::GetMenu(m_frame->GetSafeHwnd());
    for (const unsigned short language : m_languages)
    {
        SCOPED_TRACE("language " + std::to_string(language));
        UseLanguage(language);
        HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
        ASSERT_NE(menu, nullptr);
        ::SetMenu(m_frame->GetSafeHwnd(), menu);
        LaUpdateWndMenu(m_frame->GetSafeHwnd());
        m_frame->RecalcLayout();
        auto* bar = m_frame->GetWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->actions().size(), ::GetMenuItemCount(menu));
        for (QAction* action : bar->actions())
        {
            const QRect at = bar->actionGeometry(action);
            EXPECT_TRUE(at.isValid() && at.right() < bar->width())
                << action->text().toStdString() << " at " << at.left() << ".." << at.right() << " of " << bar->width();
        }
        ::SetMenu(m_frame->GetSafeHwnd(), original);
        ::DestroyMenu(menu);
    }
}

// At the same width the message pane of the status bar holds the idle text and every command's
// prompt, and each key pane its key's name.
TEST_F(TextFitTest, StatusBarPanesHoldTheirTexts)
{
    SizeFrameClient(*m_frame, SMALLEST_CLIENT_WIDTH, 560);
    ASSERT_EQ(m_frame->GetClientWidth(), SMALLEST_CLIENT_WIDTH);
    CStatusBar& bar = m_frame->m_wndStatusBar;
    std::vector<UINT> commands;
    const std::function<void(HMENU)> collect = [&](HMENU menu) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        {
            if (HMENU popup = ::GetSubMenu(menu, i))
                collect(popup);
            else if (const UINT id = ::GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1))
                commands.push_back(id);
        }
    };
    collect(::GetMenu(m_frame->GetSafeHwnd()));
    ASSERT_GT(commands.size(), 10u);

    CFont font;
    const LOGFONT barFont = GdiDefaultGuiLogFont();
    font.CreateFontIndirect(&barFont);
    CClientDC dc(&bar);
    CSelectGuard keep(dc, font);
    // A pane's text keeps four pixels from each edge.
    const auto room = [&](int pane) {
        CRect rect;
        bar.GetItemRect(pane, &rect);
        return rect.Width() - 2 * 4;
    };
    CString idle;
    m_frame->GetMessageString(AFX_IDS_IDLEMESSAGE, idle);
    EXPECT_LE(dc.GetTextExtent(idle).cx, room(0)) << idle.GetString();
    for (const UINT id : commands)
    {
        CString prompt;
        m_frame->GetMessageString(id, prompt);
        EXPECT_LE(dc.GetTextExtent(prompt).cx, room(0)) << prompt.GetString();
    }
    for (const UINT key : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
    {
        CString name;
        ASSERT_TRUE(name.LoadString(key));
        EXPECT_LE(dc.GetTextExtent(name).cx, room(bar.CommandToIndex(key))) << name.GetString();
    }
}
