// The keyboard in dialogs and forms: Tab through the tab stops in template order, arrows within
// a group, Space on buttons, the focus shown once the keyboard moved it, and keys that belong
// to the focused control never reaching the windows above the dialog.

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "RestTesting.h"
#include "UiTestApp.h"
#include "UiTestRes.h"
#include "platform/core/Clock.h"
#include "platform/ui/Afxwin.h"

namespace {

int FocusId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

QImage Picture(CWnd* wnd)
{
    return wnd->GetWidget()->grab().toImage();
}

// How clearly two pictures of one control differ: the largest difference of a pixel, summed
// over its three channels (0 for the same picture, 765 for black against white).
int Contrast(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 765;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
        {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            most = std::max(
                most, std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()));
        }
    return most;
}

// A top-level window that notes the key-downs its pre-translation sees, as a main frame
// would forward them or look them up in its accelerators.
class CKeyWatcher : public CWnd
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keys.push_back(static_cast<UINT>(pMsg->wParam));
        return FALSE;
    }
    std::vector<UINT> m_keys;
};

class DialogKeys : public ::testing::Test
{
protected:
    void TearDown() override { PumpEvents(); }
};

TEST_F(DialogKeys, TabVisitsTheTabStopsInTemplateOrder)
{
    CDialog dlg(IDD_TEST_KEYS);
    std::vector<int> forward, backward;
    RunModalWith(dlg, [&] {
        forward.push_back(FocusId());
        for (int i = 0; i < 4; ++i)
        {
            TypeKeyAtFocus(Qt::Key_Tab);
            forward.push_back(FocusId());
        }
        for (int i = 0; i < 3; ++i)
        {
            TypeKeyAtFocus(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
            backward.push_back(FocusId());
        }
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(forward, (std::vector<int>{IDC_K_BOLD, IDC_K_TEXT, IDC_K_LIST, IDOK, IDC_K_BOLD}));
    EXPECT_EQ(backward, (std::vector<int>{IDOK, IDC_K_LIST, IDC_K_TEXT}));
}

// Each arrow moves the focus to the next or previous control of the group (from one WS_GROUP
// to the next, wrapping) and selects a radio button it lands on.
TEST_F(DialogKeys, ArrowsMoveWithinTheGroupAndSelectRadioButtons)
{
    CDialog dlg(IDD_TEST_KEYS);
    struct Step
    {
        Qt::Key key;
        int focus;
        int checked;  // the checked radio button of the focused control's group
    };
    const std::vector<Step> want = {
        {Qt::Key_Down, IDC_K_GREEN, IDC_K_GREEN}, {Qt::Key_Down, IDC_K_BOLD, IDC_K_GREEN},
        {Qt::Key_Right, IDC_K_BLUE, IDC_K_BLUE},  {Qt::Key_Down, IDC_K_RED, IDC_K_RED},
        {Qt::Key_Up, IDC_K_BLUE, IDC_K_BLUE},     {Qt::Key_Left, IDC_K_BOLD, IDC_K_BLUE},
    };
    std::vector<Step> got;
    int boldAfter = -1;
    std::vector<int> secondGroup;
    RunModalWith(dlg, [&] {
        dlg.CheckRadioButton(IDC_K_RED, IDC_K_BLUE, IDC_K_RED);
        dlg.GetDlgItem(IDC_K_RED)->SetFocus();
        for (const Step& step : want)
        {
            TypeKeyAtFocus(step.key);
            got.push_back({step.key, FocusId(), dlg.GetCheckedRadioButton(IDC_K_RED, IDC_K_BLUE)});
        }
        boldAfter = static_cast<int>(dlg.IsDlgButtonChecked(IDC_K_BOLD));
        dlg.GetDlgItem(IDC_K_WIDE)->SetFocus();
        for (int i = 0; i < 2; ++i)
        {
            TypeKeyAtFocus(Qt::Key_Down);
            secondGroup.push_back(FocusId());
        }
        dlg.EndDialog(IDOK);
    });
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].focus, want[i].focus);
        EXPECT_EQ(got[i].checked, want[i].checked);
    }
    EXPECT_EQ(boldAfter, 0) << "an arrow only passes over a check box";
    EXPECT_EQ(secondGroup, (std::vector<int>{IDC_K_NARROW, IDC_K_WIDE})) << "the edit starts the next group";
}

TEST_F(DialogKeys, SpaceTogglesTheCheckBoxAndSelectsTheRadioButtonWithTheFocus)
{
    CDialog dlg(IDD_TEST_KEYS);
    std::vector<UINT> bold;
    int checked = 0;
    RunModalWith(dlg, [&] {
        dlg.CheckRadioButton(IDC_K_RED, IDC_K_BLUE, IDC_K_RED);
        for (int i = 0; i < 2; ++i)
        {
            TypeKeyAtFocus(Qt::Key_Space, " ");
            bold.push_back(dlg.IsDlgButtonChecked(IDC_K_BOLD));
        }
        dlg.GetDlgItem(IDC_K_BLUE)->SetFocus();
        TypeKeyAtFocus(Qt::Key_Space, " ");
        checked = dlg.GetCheckedRadioButton(IDC_K_RED, IDC_K_BLUE);
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(bold, (std::vector<UINT>{1, 0}));
    EXPECT_EQ(checked, IDC_K_BLUE);
}

// Standard controls show the focus once the keyboard has moved it; before that they look as
// they look without it.
TEST_F(DialogKeys, FocusShowsOnceTheKeyboardMovedIt)
{
    CDialog dlg(IDD_TEST_KEYS);
    QImage boldBefore, boldAfter, listFocused, listAway;
    RunModalWith(dlg, [&] {
        auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_K_LIST));
        for (const char* item : {"Aries", "Cetus", "Lyra"})
            list->AddString(item);
        list->SetCurSel(1);
        PumpEvents();
        boldBefore = Picture(dlg.GetDlgItem(IDC_K_BOLD));
        TypeKeyAtFocus(Qt::Key_Tab);
        TypeKeyAtFocus(Qt::Key_Tab);
        PumpEvents();
        listFocused = Picture(list);
        TypeKeyAtFocus(Qt::Key_Tab);
        PumpEvents();
        listAway = Picture(list);
        TypeKeyAtFocus(Qt::Key_Tab);
        PumpEvents();
        EXPECT_EQ(FocusId(), IDC_K_BOLD);
        boldAfter = Picture(dlg.GetDlgItem(IDC_K_BOLD));
        dlg.EndDialog(IDOK);
    });
    // A mark one sees, not a shade of the selection's colour.
    EXPECT_GE(Contrast(boldAfter, boldBefore), 150) << "the check box shows the focus";
    EXPECT_GE(Contrast(listFocused, listAway), 150) << "the list shows the focus on its selected entry";
}

// A dialog takes every key typed into it: the edit takes the letters, the list the arrows,
// and nothing reaches the owner's pre-translation.
TEST_F(DialogKeys, KeysTypedIntoADialogStayInIt)
{
    CKeyWatcher owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CDialog dlg(IDD_TEST_KEYS, &owner);
    CString text;
    int selected = -1;
    RunModalWith(dlg, [&] {
        auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_K_LIST));
        for (const char* item : {"Aries", "Cetus", "Lyra"})
            list->AddString(item);
        list->SetCurSel(0);
        dlg.GetDlgItem(IDC_K_TEXT)->SetFocus();
        TypeKeyAtFocus(Qt::Key_F, "f");
        dlg.GetDlgItemText(IDC_K_TEXT, text);
        list->SetFocus();
        TypeKeyAtFocus(Qt::Key_Down);
        selected = list->GetCurSel();
        dlg.GetDlgItem(IDC_K_PLAIN)->SetFocus();
        TypeKeyAtFocus(Qt::Key_B, "b");
        TypeKeyAtFocus(Qt::Key_N, QString(), Qt::ControlModifier);
        TypeKeyAtFocus(Qt::Key_Escape);
    });
    EXPECT_EQ(text, "f");
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(owner.m_keys.empty()) << owner.m_keys.size() << " keys reached the owner";
    owner.DestroyWindow();
}

// A form inside a window passes on only the keys its focused control does not take: a letter
// typed into the combo box's field stays there, a letter on a check box or a key with Ctrl goes
// on to the window above.
TEST_F(DialogKeys, AFormPassesOnOnlyTheKeysItsControlDoesNotTake)
{
    CKeyWatcher host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    auto* form = new CFormView(IDD_TEST_FORM);  // a view deletes itself with its window
    ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1, nullptr));
    form->SendMessage(WM_INITIALUPDATE);
    PumpEvents();

    form->GetDlgItem(IDC_T_COMBO)->SetFocus();
    TypeKeyAtFocus(Qt::Key_B, "b");
    CString combo;
    form->GetDlgItem(IDC_T_COMBO)->GetWindowText(combo);
    EXPECT_EQ(combo, "b");
    EXPECT_TRUE(host.m_keys.empty());

    TypeKeyAtFocus(Qt::Key_N, QString(), Qt::ControlModifier);
    EXPECT_EQ(host.m_keys, (std::vector<UINT>{'N'})) << "accelerators still see Ctrl keys";

    host.m_keys.clear();
    auto* sync = static_cast<CButton*>(form->GetDlgItem(IDC_T_SYNC));
    sync->SetFocus();
    const int before = sync->GetCheck();
    TypeKeyAtFocus(Qt::Key_Space, " ");
    EXPECT_NE(sync->GetCheck(), before);
    EXPECT_TRUE(host.m_keys.empty()) << "the check box takes Space";
    TypeKeyAtFocus(Qt::Key_B, "b");
    EXPECT_EQ(host.m_keys, (std::vector<UINT>{'B'}));
    host.DestroyWindow();
}

// A dialog that notes the list's selection changes, as its parent hears of them.
class CListDialog : public CDialog
{
public:
    CListDialog() : CDialog(IDD_TEST_KEYS) {}
    std::vector<int> m_changes;

protected:
    afx_msg void OnListChange() { m_changes.push_back(static_cast<CListBox*>(GetDlgItem(IDC_K_LIST))->GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
ON_LBN_SELCHANGE(IDC_K_LIST, OnListChange)
END_MESSAGE_MAP()

// Typing in a list box selects the first entry that starts with the letters typed: letters
// typed quickly extend the prefix, after a pause a new prefix starts, and the parent hears of
// each change as of a click.
TEST_F(DialogKeys, TypingInAListSelectsTheFirstEntryStartingWithTheLetters)
{
    DWORD now = 5000;
    SetTickCountForTesting([&now] { return now; });
    struct Step
    {
        const char* name;
        DWORD pause;  // milliseconds since the letter before
        char letter;
        int selected;
    };
    const Step steps[] = {
        {"first letter", 0, 'a', 0},
        {"quickly after", 300, 'q', 2},
        {"prefix grows", 300, 'u', 2},
        {"aqui", 300, 'i', 3},
        {"after a pause", 2000, 'o', 4},
        {"capital, quickly", 300, 'R', 6},
        {"nothing starts so", 2000, 'z', 6},
        {"new prefix again", 2000, 'C', 1},
        {"o after a pause", 2000, 'o', 4},
        {"op at the pause exactly", 1000, 'p', 5},
        {"a millisecond past the pause", 1001, 'a', 0},
    };
    CListDialog dlg;
    std::vector<int> selected;
    RunModalWith(dlg, [&] {
        auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_K_LIST));
        for (const char* item : {"Andromeda", "Cetus", "Aquarius", "Aquila", "Octans", "Ophiuchus", "Orion"})
            list->AddString(item);
        list->SetFocus();
        for (const Step& step : steps)
        {
            now += step.pause;
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(step.letter)));
            TypeKeyAtFocus(static_cast<Qt::Key>(Qt::Key_A + (upper - 'A')), QString(QChar(step.letter)),
                           std::isupper(static_cast<unsigned char>(step.letter)) ? Qt::ShiftModifier : Qt::NoModifier);
            selected.push_back(list->GetCurSel());
        }
        dlg.EndDialog(IDOK);
    });
    SetTickCountForTesting(nullptr);
    ASSERT_EQ(selected.size(), std::size(steps));
    for (std::size_t i = 0; i < selected.size(); ++i)
        EXPECT_EQ(selected[i], steps[i].selected) << steps[i].name;
    EXPECT_EQ(dlg.m_changes, (std::vector<int>{0, 2, 3, 4, 6, 1, 4, 5, 0}));
}

}  // namespace
