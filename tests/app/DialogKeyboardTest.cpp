// The keyboard through the real main frame with the old navigation keys on: keys typed into a
// dialog or a form's field stay with the control that takes them, while the sky pane and the
// controls that do not take a key still pass it on to the navigation form; the preferences'
// tab order and focus; typing in the constellation list.

#include "DialogDriver.h"
#include "MainFrameTest.h"

#include "app/ConstellationDlg.h"
#include "app/PreferencesDlg.h"
#include "app/StarSearchDlg.h"
#include "views/horizontal/HoriNavigation.h"
#include "platform/core/Clock.h"
#include "views/horizontal/HoriView.h"

#include <QImage>

#include <vector>

namespace {

int FocusId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus != nullptr ? focus->GetDlgCtrlID() : 0;
}

QImage Picture(CWnd& dlg, int id)
{
    AfxPumpPendingMessages();
    return dlg.GetDlgItem(id)->GetWidget()->grab().toImage();
}

}  // namespace

class DialogKeyboardTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        StartToHorizontalView();
        theState.m_nOldKeyNav = 1;
    }
    void TearDown() override
    {
        m_frame->StopAnimations();
        MainFrameTest::TearDown();
    }
    static bool Running() { return theState.m_bHoriRunning != 0; }
    // Focus to `wnd`, then `key` typed there.
    static void TypeAt(CWnd* wnd, Qt::Key key, const QString& text = QString())
    {
        wnd->SetFocus();
        TypeKey(key, text);
    }
};

TEST_F(DialogKeyboardTest, KeysTypedIntoTheStarSearchMoveNoSky)
{
    const COleDateTime shown = theState.m_dtCurrent;
    CString field;
    bool runAfterLetter = true;
    int resultsAfterArrows = -1;
    WhenModal<CStarSearchDlg>([&](CStarSearchDlg& dlg) {
        TypeKey(Qt::Key_F, "F", Qt::ShiftModifier);
        runAfterLetter = Running();
        dlg.GetDlgItemText(IDC_SEARCH_TEXT, field);
        dlg.SetDlgItemText(IDC_SEARCH_TEXT, "A");
        TypeKey(Qt::Key_Return);  // "Go !" lists the names starting with the letter
        dlg.m_lbResults.SetCurSel(0);
        dlg.m_lbResults.SetFocus();
        TypeKey(Qt::Key_Down);
        TypeKey(Qt::Key_Down);
        TypeKey(Qt::Key_Right);
        resultsAfterArrows = dlg.m_lbResults.GetCurSel();
        PressEscape(dlg);
    });
    Command(ID_SEARCH_STAR);
    EXPECT_EQ(field, "F");
    EXPECT_FALSE(runAfterLetter);
    EXPECT_EQ(resultsAfterArrows, 2) << "the arrows move in the list";
    EXPECT_EQ(theState.m_dtCurrent, shown) << "and step no sky";

    TypeAt(FindDescendant<CHoriView>(m_frame), Qt::Key_F, "f");
    EXPECT_TRUE(Running()) << "on the sky pane the letter still starts the run";
}

TEST_F(DialogKeyboardTest, PreferencesTabThroughTheirTabStopsAndShowTheFocus)
{
    std::vector<int> order;
    bool runAfterLetter = true;
    int afterArrow = 0;
    UINT planetsBig = 0;
    QImage constellationsAtOpen, constellationsByKeyboard, okFocused, okAway;
    WhenModal<CPreferencesDlg>([&](CPreferencesDlg& dlg) {
        order.push_back(FocusId());
        constellationsAtOpen = Picture(dlg, IDC_PREF_SHOW_CONST);
        for (int i = 0; i < 11; ++i)
        {
            TypeKey(Qt::Key_Tab);
            order.push_back(FocusId());
            if (FocusId() == IDC_PREF_OK)
                okFocused = Picture(dlg, IDC_PREF_OK);
            if (order.size() == 5)
                okAway = Picture(dlg, IDC_PREF_OK);
        }
        constellationsByKeyboard = Picture(dlg, IDC_PREF_SHOW_CONST);
        TypeKey(Qt::Key_F, "f");
        runAfterLetter = Running();
        // "Show Constellations" lies inside the group of the planet symbols.
        TypeKey(Qt::Key_Down);
        afterArrow = FocusId();
        planetsBig = dlg.IsDlgButtonChecked(IDC_PREF_PLANETS_BIG);
        PressEscape(dlg);
    });
    Command(ID_CONFIG_PREFERENCES);
    const std::vector<int> tabStops = {IDC_PREF_SHOW_CONST,    IDC_PREF_NO_STARS, IDC_PREF_OK,
                                       IDC_PREF_EQU_GRID,      IDC_PREF_AZI_GRID, IDC_PREF_EQU_GRID_ANIM,
                                       IDC_PREF_AZI_GRID_ANIM, IDC_PREF_OLD_KEYS, IDC_PREF_ECLIPTIC,
                                       IDC_PREF_ECLIPTIC_ANIM, IDC_PREF_NO_MUSIC, IDC_PREF_SHOW_CONST};
    EXPECT_EQ(order, tabStops);
    EXPECT_FALSE(runAfterLetter);
    EXPECT_EQ(afterArrow, IDC_PREF_PLANETS_BIG);
    EXPECT_EQ(planetsBig, 1u) << "the arrow selects the radio button it lands on";
    EXPECT_NE(constellationsByKeyboard, constellationsAtOpen) << "the check box shows the focus";
    EXPECT_EQ(okFocused, okAway) << "the owner-drawn button draws no focus";
}

TEST_F(DialogKeyboardTest, TheNavigationFormsFieldsKeepTheirKeys)
{
    auto* nav = FindDescendant<CHoriNavigation>(m_frame);
    ASSERT_NE(nav, nullptr);
    TypeAt(&nav->m_cbStep, Qt::Key_B, "b");
    EXPECT_FALSE(Running()) << "a letter typed into the step box";

    // The arrows act on the form once, and not on the picker that has the focus.
    const COleDateTime shown = theState.m_dtCurrent;
    TypeAt(nav->GetDlgItem(IDC_HORI_DATE), Qt::Key_Up);
    EXPECT_EQ(theState.m_dtCurrent, shown);

    TypeAt(&nav->m_btnStop, Qt::Key_F, "f");
    EXPECT_TRUE(Running()) << "a button takes no letters";
    m_frame->StopAnimations();

    TypeAt(FindDescendant<CHoriView>(m_frame), Qt::Key_B, "b");
    EXPECT_TRUE(Running()) << "the sky pane passes the letter on";
}

TEST_F(DialogKeyboardTest, TypingANameInTheConstellationListSelectsIt)
{
    CString picked;
    int selection = -1;
    WhenModal<CConstellationDlg>([&](CConstellationDlg& dlg) {
        DWORD now = 1000;
        SetTickCountForTesting([&now] { return now; });
        TypeKey(Qt::Key_Tab);  // from "Show Constellation" to the list
        TypeText("Cyg");
        now += 2000;  // a pause: the next letters start a new name
        TypeText("Orion");
        SetTickCountForTesting(nullptr);
        dlg.m_listConstellations.GetText(dlg.m_listConstellations.GetCurSel(), picked);
        Click(dlg, IDC_CONST_SHOW);
        selection = dlg.m_nSelection;
    });
    Command(ID_SEARCH_CONSTELLATION);
    EXPECT_EQ(picked.Left(5), "Orion");
    EXPECT_EQ(theState.m_catalog.m_strConstellation[selection].Mid(4), picked);
}
