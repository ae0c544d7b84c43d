// Dialogs and forms from templates: geometry in dialog units, data exchange and validation,
// the modal loop's keyboard rules, control colours.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "RestTesting.h"
#include "UiTestApp.h"
#include "UiTestRes.h"
#include "platform/res/Resources.h"
#include "platform/ui/Afxwin.h"

namespace {
// A dialog whose members are exchanged with the template's controls. OnOK and OnCancel log a word
// and then call the base, so a test can see which path ended the dialog.
class CTestDialog : public CDialog
{
public:
    CTestDialog() : CDialog(IDD_TEST_DIALOG) {}
    // The values the first exchange shows: "Vega", "12" and "0.25", the check box set, and the
    // radio group at index 1, its second button.
    CString m_strName = "Vega";
    int m_nCount = 12;
    double m_dRatio = 0.25;
    int m_bCheck = 1;
    int m_nRadio = 1;
    // The limit DDV_MaxChars checks on the name. Tests lower it to make a validation fail.
    int m_nMaxName = 30;
    std::vector<std::string> m_log;
    std::function<void(CTestDialog&)> m_onInit;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_T_NAME, m_strName);
        // The check sits directly after the name's exchange, so on failure the focus goes to the
        // name field.
        DDV_MaxChars(pDX, m_strName, m_nMaxName);
        DDX_Text(pDX, IDC_T_COUNT, m_nCount);
        DDX_Text(pDX, IDC_T_RATIO, m_dRatio);
        DDX_Check(pDX, IDC_T_CHECK, m_bCheck);
        // The value is the position among the group's radio buttons that starts at IDC_T_RADIO1;
        // -1 means none is checked.
        DDX_Radio(pDX, IDC_T_RADIO1, m_nRadio);
    }
    BOOL OnInitDialog() override
    {
        // The base runs the first load of the controls, so the hook sees the members already
        // shown.
        CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return TRUE;
    }
    void OnOK() override
    {
        m_log.push_back("ok");
        // The base reads the controls back and ends the dialog only when that read succeeds, as
        // ValidationFailureKeepsTheDialogOpen shows.
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        m_log.push_back("cancel");
        CDialog::OnCancel();
    }
    afx_msg void OnOther() { m_log.push_back("other"); }
    afx_msg void OnNameChange() { m_log.push_back("name change"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_BN_CLICKED(IDC_T_OTHER, OnOther)
ON_EN_CHANGE(IDC_T_NAME, OnNameChange)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each box's text is recorded and the box is answered IDOK, so a validation failure never
        // waits for a user.
        AfxSetMessageBoxAnswerer([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(text.GetString());
            return IDOK;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxAnswerer(nullptr);
        PumpEvents();
    }
    std::vector<std::string> m_boxes;
};

TEST_F(Dialogs, ModelessCreationBuildsTheTemplateAndShowsTheMembers)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    CString text;
    dlg.GetDlgItemText(IDC_T_NAME, text);
    EXPECT_STREQ(text, "Vega");
    dlg.GetDlgItemText(IDC_T_COUNT, text);
    EXPECT_STREQ(text, "12");
    dlg.GetDlgItemText(IDC_T_RATIO, text);
    EXPECT_STREQ(text, "0.25");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_CHECK), 1u);
    // m_nRadio is 1, so the second button of the group is the checked one.
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_RADIO2), 1u);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_T_NAME)->IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsKindOf(RUNTIME_CLASS(CButton)));
    // The first exchange ran with the window's notifications locked out.
    EXPECT_TRUE(dlg.m_log.empty());
    dlg.SetDlgItemText(IDC_T_NAME, "Deneb");
    // From now on, a change made from code raises the edit's change notification.
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"name change"}));
    // Focus starts on the first tab stop (given when the dialog shows).
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_T_NAME));
}

TEST_F(Dialogs, ControlsSitAtTheirDialogUnitPositions)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    const std::optional<DlgTemplate> tpl = FindDialogTemplate(IDD_TEST_DIALOG);
    ASSERT_TRUE(tpl);
    const DialogBaseUnits units = GetTemplateBaseUnits(*tpl);
    // 8-point MS Sans Serif stand-in: about 5 to 7 pixels wide, 13 to 16 high.
    EXPECT_GE(units.cx, 5);
    EXPECT_LE(units.cx, 7);
    EXPECT_GE(units.cy, 12);
    EXPECT_LE(units.cy, 16);
    for (const DlgItemTemplate& item : tpl->items)
    {
        SCOPED_TRACE(item.id);
        CWnd* control = dlg.GetDlgItem(item.id);
        ASSERT_NE(control, nullptr);
        CRect rc;
        control->GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        // Dialog units map to pixels as x * cx / 4 and y * cy / 8. With cx 6, for example, x 10
        // lands at MulDiv(10, 6, 4) = 15. The right edge is the mapped left plus the mapped width,
        // not the mapped right edge, so rounding follows the control's own size.
        const CRect want(MulDiv(item.rect.x, units.cx, 4), MulDiv(item.rect.y, units.cy, 8),
                         MulDiv(item.rect.x, units.cx, 4) + MulDiv(item.rect.cx, units.cx, 4),
                         MulDiv(item.rect.y, units.cy, 8) + MulDiv(item.rect.cy, units.cy, 8));
        EXPECT_EQ(rc, want);
    }
    CRect client;
    dlg.GetClientRect(&client);
    // The template's client area is 200 by 120 dialog units.
    EXPECT_EQ(client.Width(), MulDiv(200, units.cx, 4));
    EXPECT_EQ(client.Height(), MulDiv(120, units.cy, 8));
    CRect mapped(0, 0, 4, 8);
    dlg.MapDialogRect(&mapped);
    // A rectangle of 4 by 8 dialog units maps to exactly one base unit each way.
    EXPECT_EQ(mapped, CRect(0, 0, units.cx, units.cy));
}

TEST_F(Dialogs, RadioGroupsFollowThePositionAmongTheGroupsRadioButtons)
{
    struct Case
    {
        const char* name;
        int value;
        UINT one, two, three;
        int readBack;
    };
    // For each case, the value written, the three check states and the value read back. Position 2
    // is the third radio button even though a label sits between the buttons. A position with no
    // button clears the group and reads back as -1.
    const Case cases[] = {
        {"first", 0, 1, 0, 0, 0},
        {"second", 1, 0, 1, 0, 1},
        {"third skips the label", 2, 0, 0, 1, 2},
        {"none", -1, 0, 0, 0, -1},
        {"no such button clears", 5, 0, 0, 0, -1},
    };
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    // The first radio button of the next group is checked, so each case can confirm that the
    // exchange stays within its own group.
    dlg.CheckDlgButton(IDC_T_AFTER, BST_CHECKED);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dlg.m_nRadio = c.value;
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_RADIO1), c.one);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_RADIO2), c.two);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_RADIO3), c.three);
        // The next group is not touched.
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_AFTER), 1u);
        // 99 is a value no read can return, so the read back must overwrite it.
        dlg.m_nRadio = 99;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nRadio, c.readBack);
    }
    // A click on an automatic radio button unchecks the rest of its group only.
    dlg.m_nRadio = 0;
    dlg.UpdateData(FALSE);
    // BM_CLICK on an automatic radio button checks it and unchecks the others of its group.
    static_cast<CButton*>(dlg.GetDlgItem(IDC_T_RADIO3))->SendMessage(BM_CLICK);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_RADIO1), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_RADIO3), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_T_AFTER), 1u);
}

TEST_F(Dialogs, DataExchangeReadsBackAndValidates)
{
    struct Case
    {
        const char* name;
        const char* field;
        int id;
        bool ok;
        const char* message;
    };
    // Each case puts text into one field and expects the read back to succeed or to show exactly
    // one box with this message. The limit of 5 makes the long name fail.
    const Case cases[] = {
        {"integer", "-42", IDC_T_COUNT, true, nullptr},
        {"not an integer", "4x2", IDC_T_COUNT, false, "Please enter an integer."},
        {"empty integer", "", IDC_T_COUNT, false, "Please enter an integer."},
        {"not a number", "abc", IDC_T_RATIO, false, "Please enter a number."},
        {"name too long", "Alpha Centauri", IDC_T_NAME, false, "Please enter no more than 5 characters."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        CTestDialog dlg;
        dlg.m_nMaxName = 5;
        // "Sol" fits within the limit of 5, so only the case's own field can fail.
        dlg.m_strName = "Sol";
        ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
        dlg.ShowWindow(SW_SHOW);
        dlg.SetDlgItemText(c.id, c.field);
        // The focus is moved away first, so a failed read is seen moving the focus back to the
        // field.
        dlg.GetDlgItem(IDC_T_CHECK)->SetFocus();
        EXPECT_EQ(dlg.UpdateData(TRUE) != FALSE, c.ok);
        if (c.ok)
        {
            EXPECT_TRUE(m_boxes.empty());
            // The integer case is the only case that succeeds, and its field reads back as -42.
            EXPECT_EQ(dlg.m_nCount, -42);
        }
        else
        {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], c.message);
            // The focus goes to the offending field.
            EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(c.id));
        }
    }
    // Loading with DDV_MaxChars limits the edit.
    CTestDialog dlg;
    dlg.m_nMaxName = 7;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    // Loading a member checked by DDV_MaxChars also sets the edit's typing limit to 7.
    EXPECT_EQ(static_cast<CEdit*>(dlg.GetDlgItem(IDC_T_NAME))->GetLimitText(), 7u);
    dlg.m_dRatio = 1.0 / 3.0;
    dlg.UpdateData(FALSE);
    CString ratio;
    dlg.GetDlgItemText(IDC_T_RATIO, ratio);
    // A double is shown with 15 significant digits: 1/3 becomes "0.333333333333333".
    EXPECT_STREQ(ratio, "0.333333333333333");
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonEvenWhenOkIsHidden)
{
    CTestDialog dlg;
    // RunModalWith runs the lambda while the modal loop is running and returns DoModal's result.
    // No push button has the focus, so Enter presses the default, IDOK.
    const INT_PTR result = RunModalWith(dlg, [] { SendKeyToFocus(QEvent::KeyPress, Qt::Key_Return); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"ok"}));
    // Ending with OK read the fields back; the name is still the "Vega" that was loaded.
    EXPECT_EQ(dlg.m_strName, "Vega");
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

TEST_F(Dialogs, EscapeAndTheCloseBoxCancel)
{
    CTestDialog esc;
    EXPECT_EQ(RunModalWith(esc, [] { SendKeyToFocus(QEvent::KeyPress, Qt::Key_Escape); }), IDCANCEL);
    EXPECT_EQ(esc.m_log, (std::vector<std::string>{"cancel"}));

    CTestDialog closed;
    // Closing the window from Qt goes through OnCancel, just as Escape does.
    EXPECT_EQ(RunModalWith(closed, [&closed] { closed.GetWidget()->close(); }), IDCANCEL);
    EXPECT_EQ(closed.m_log, (std::vector<std::string>{"cancel"}));
}

TEST_F(Dialogs, EnterOnAFocusedPushButtonPressesThatButton)
{
    CTestDialog dlg;
    const INT_PTR result = RunModalWith(dlg, [&dlg] {
        dlg.GetDlgItem(IDC_T_OTHER)->SetFocus();
        // Enter presses the focused button, logging "other", without ending the dialog; the test
        // then ends it with 77.
        SendKeyToFocus(QEvent::KeyPress, Qt::Key_Return);
        dlg.EndDialog(77);
    });
    EXPECT_EQ(result, 77);
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"other"}));
}

TEST_F(Dialogs, ValidationFailureKeepsTheDialogOpen)
{
    CTestDialog dlg;
    dlg.m_nMaxName = 2;
    const INT_PTR result = RunModalWith(dlg, [&dlg] {
        // "Vega" has 4 characters, more than the limit of 2, so OnOK's read fails and the window
        // stays open.
        SendKeyToFocus(QEvent::KeyPress, Qt::Key_Return);
        EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
        dlg.EndDialog(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Please enter no more than 2 characters."}));
}

// A length limit counts the characters the user sees, however many bytes they take.
TEST_F(Dialogs, LengthLimitsCountCharacters)
{
    struct Row
    {
        const char* name;
        const char* text;
        int limit;
        bool accepted;
    };
    const Row rows[] = {
        {"30 letters, two of them umlauts", "Sankt Gallen \u00d6lberg S\u00fcdhang AB", 30, true},
        {"16 Cyrillic letters",
         "\u0415\u043a\u0430\u0442\u0435\u0440\u0438\u043d\u0431\u0443\u0440\u0433\u0441\u043a\u0438\u0439", 16, true},
        {"letter with a combining accent", "Caf\u0065\u0301", 4, true},
        {"two emoji", "\U0001F30D\U0001F319", 2, true},
        {"one character too many", "Sankt Gallen \u00d6lberg S\u00fcdhang ABC", 30, false},
        {"an accented letter and one more", "Caf\u0065\u0301s", 4, false},
        {"three emoji", "\U0001F30D\U0001F319\U0001F30D", 2, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        CTestDialog dlg;
        dlg.m_nMaxName = row.limit;
        ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
        dlg.SetDlgItemText(IDC_T_NAME, row.text);
        // The read checks the name against the limit; a refused text shows exactly one box.
        EXPECT_EQ(dlg.UpdateData(TRUE), row.accepted);
        EXPECT_EQ(m_boxes.empty(), row.accepted);
        // Each row gets a fresh window, so the next Create starts from the members again.
        dlg.DestroyWindow();
    }

    // Typing stops at the limit in the same characters: the third emoji is taken, the fourth is not.
    CTestDialog dlg;
    dlg.m_nMaxName = 3;
    dlg.m_strName = "";
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG));
    dlg.ShowWindow(SW_SHOW);
    dlg.GetDlgItem(IDC_T_NAME)->SetFocus();
    // Each key carries an emoji only as its text; the key code is unknown, so only the text is
    // typed.
    for (int i = 0; i < 4; ++i)
        SendKeyToFocus(QEvent::KeyPress, Qt::Key_unknown, QString::fromUtf8("\U0001F30D"));
    CString typed;
    dlg.GetDlgItemText(IDC_T_NAME, typed);
    EXPECT_EQ(typed, "\U0001F30D\U0001F30D\U0001F30D");
    dlg.DestroyWindow();
}

// Keys typed at the end of an edit field or a combo box's field: "\b" is Backspace, anything
// else is typed as it stands. The field's limit refuses typing past it, while a longer text set
// from code can still be shortened one key at a time, and not grow again.
TEST_F(Dialogs, EditLimitsStopTypingButLetALongerTextShrink)
{
    struct Row
    {
        const char* name;
        bool combo;
        const char* text;  // set from code before the keys
        int limit;
        std::vector<const char*> keys;
        const char* expected;
    };
    // For each row, the field kind, the text set from code, the limit, the keys typed and the text
    // expected. Text set from code may exceed the limit, and Backspace shortens it one character
    // at a time. A letter is refused until the text is below the limit, so "abcdef" with a limit
    // of 3 goes to "abcde", and a following "x" is refused. A limit of 0 sets no limit.
    const Row rows[] = {
        {"edit: the last letter within the limit", false, "", 3, {"a", "b", "c"}, "abc"},
        {"edit: the first letter past it", false, "", 3, {"a", "b", "c", "d"}, "abc"},
        {"edit: three past the limit, one Backspace", false, "abcdef", 3, {"\b"}, "abcde"},
        {"edit: Backspace, then a letter again", false, "abcdef", 3, {"\b", "x"}, "abcde"},
        {"edit: down to the limit and one more", false, "abcdef", 3, {"\b", "\b", "\b", "x"}, "abc"},
        {"combo: the first letter past the limit", true, "", 3, {"a", "b", "c", "d"}, "abc"},
        {"combo: limit set on a longer text, one Backspace", true, "abcdef", 3, {"\b"}, "abcde"},
        {"combo: Backspace, then a letter again", true, "abcdef", 3, {"\b", "x"}, "abcde"},
        {"edit: a limit of one", false, "", 1, {"a", "b"}, "a"},
        {"edit: a limit of 0 is none", false, "", 0, {"a", "b", "c", "d"}, "abcd"},
        {"combo: a limit of 0 is none", true, "", 0, {"a", "b", "c", "d"}, "abcd"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CWnd parent;
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        CEdit edit;
        CComboBox combo;
        CWnd* field = nullptr;
        if (row.combo)
        {
            // The combo gets its limit after its text, and the edit before its text. Either way,
            // the text set from code is kept whole.
            ASSERT_TRUE(combo.Create(CBS_DROPDOWN | WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 100), &parent, 1));
            combo.SetWindowText(row.text);
            ASSERT_TRUE(combo.LimitText(row.limit));
            field = &combo;
        }
        else
        {
            ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 25), &parent, 1));
            edit.SetLimitText(static_cast<UINT>(row.limit));
            edit.SetWindowText(row.text);
            field = &edit;
        }
        field->SetFocus();
        // End puts the caret after the text, so letters append and Backspace removes the last
        // character.
        TypeKeyAtFocus(Qt::Key_End);
        for (const char* key : row.keys)
        {
            // key is a pointer, so it is compared as a string.
            if (std::string(key) == "\b")
                TypeKeyAtFocus(Qt::Key_Backspace);
            else
                TypeKeyAtFocus(Qt::Key_unknown, QString::fromUtf8(key));
        }
        CString shown;
        field->GetWindowText(shown);
        EXPECT_EQ(shown, row.expected);
        // Destroying the parent each row also destroys its child field.
        parent.DestroyWindow();
    }
}

// A dialog whose template names IDC_T_GO as the default push button. The button's handler counts
// the clicks and ends the dialog with the button's own ID.
class CDefButtonDialog : public CDialog
{
public:
    CDefButtonDialog() : CDialog(IDD_TEST_DEFBUTTON) {}
    int m_nGo = 0;

protected:
    afx_msg void OnGo()
    {
        ++m_nGo;
        EndDialog(IDC_T_GO);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDefButtonDialog, CDialog)
ON_BN_CLICKED(IDC_T_GO, OnGo)
END_MESSAGE_MAP()

TEST_F(Dialogs, EnterGoesToTheTemplatesDefaultPushButton)
{
    CDefButtonDialog dlg;
    // Enter goes to the template's default button, so the result is IDC_T_GO and not IDOK.
    EXPECT_EQ(RunModalWith(dlg, [] { SendKeyToFocus(QEvent::KeyPress, Qt::Key_Return); }), IDC_T_GO);
    EXPECT_EQ(dlg.m_nGo, 1);
}

// A dialog's frame has a title and a close box and keeps its size; resizing and the minimise
// and maximise boxes come only with the template's styles. Message boxes have the fixed frame.
TEST_F(Dialogs, FramesFollowTheTemplateStyle)
{
    struct Row
    {
        const char* name;
        UINT idd;
        bool sizable;
    };
    for (const Row& row :
         {Row{"modal frame", IDD_TEST_DIALOG, false}, Row{"thick frame, boxes", IDD_TEST_SIZABLE, true}})
    {
        SCOPED_TRACE(row.name);
        CDialog dlg(row.idd);
        Qt::WindowFlags flags;
        QSize size, minimum, maximum;
        RunModalWith(dlg, [&] {
            QWidget* w = dlg.GetWidget();
            flags = w->windowFlags();
            size = w->size();
            minimum = w->minimumSize();
            maximum = w->maximumSize();
            dlg.EndDialog(IDOK);
        });
        // Only the window-type bits are compared, because the flags also hold the button hints.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), row.sizable);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), row.sizable);
        // A fixed frame shows as a minimum size and a maximum size both equal to the current size.
        EXPECT_EQ(minimum == size && maximum == size, !row.sizable);
    }

    const struct
    {
        const char* name;
        std::function<void()> open;
    } boxes[] = {
        {"message box", [] { ::MessageBox(nullptr, "Text", "Caption", MB_OK); }},
        {"box naming an address",
         [] { AfxMessageBoxWithAddress("Text", "https://example.org/a/rather/long/address/to/copy", MB_OK); }},
    };
    // The answerer is removed so that real boxes open; the zero timer finds each box and closes it
    // from inside the box's loop.
    AfxSetMessageBoxAnswerer(nullptr);
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.name);
        Qt::WindowFlags flags;
        bool fixed = false;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            flags = shown->windowFlags();
            fixed = shown->minimumSize() == shown->size() && shown->maximumSize() == shown->size();
            shown->close();
        });
        // open blocks until the timer's lambda has closed the box, so flags and fixed are filled
        // by the time it returns.
        box.open();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the buttons are told, not left to the window manager";
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(fixed);
    }
}

// Some window managers offer to minimise a modal window whatever it asks for, and take its
// owner with it: both come back at once, so the program never leaves a screen without a panel.
TEST_F(Dialogs, AModalWindowMinimisedAnywayComesBackWithItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    // The main window is set here because neither the dialog nor the boxes are given an owner, yet
    // each is expected to be owned by this window.
    AfxSetMainWnd(&owner);
    AfxSetMessageBoxAnswerer(nullptr);
    QWidget* ownerWidget = owner.GetWidget();
    const struct
    {
        const char* name;
        std::function<void()> run;  // until the window is closed
    } kinds[] = {
        {"dialog",
         [] {
             CDialog dlg(IDD_TEST_DIALOG);
             dlg.DoModal();
         }},
        {"message box", [] { AfxMessageBox("Text", MB_OK); }},
        {"box naming an address", [] { AfxMessageBoxWithAddress("Text", "https://example.org/", MB_OK); }},
    };
    // Which window the test minimises in a case: the modal one, its owner, or both.
    enum class EMinimised
    {
        Modal,
        Owner,
        Both,
    };
    for (const auto& kind : kinds)
        for (const EMinimised minimised : {EMinimised::Modal, EMinimised::Owner, EMinimised::Both})
        {
            SCOPED_TRACE(std::string(kind.name) + (minimised == EMinimised::Modal   ? ", the window minimised"
                                                   : minimised == EMinimised::Owner ? ", its owner minimised"
                                                                                    : ", both minimised"));
            // Minimised again and again, the same window comes back every time.
            constexpr int TIMES = 3;
            int modalBack = 0, ownerBack = 0;
            bool ownedByTheOwner = false;
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                // The modal window counts as owned when its parent widget's top-level window is
                // the owner's widget.
                ownedByTheOwner = modal->parentWidget() != nullptr && modal->parentWidget()->window() == ownerWidget;
                for (int time = 0; time < TIMES; ++time)
                {
                    if (minimised != EMinimised::Modal)
                        ownerWidget->setWindowState(ownerWidget->windowState() | Qt::WindowMinimized);
                    if (minimised != EMinimised::Owner)
                        modal->setWindowState(modal->windowState() | Qt::WindowMinimized);
                    // The idle rounds give the layer its chance to restore the windows. A round
                    // counts only if a window is visible and not minimised afterwards.
                    RunIdleRounds(3);
                    modalBack += modal->isVisible() && !modal->isMinimized() ? 1 : 0;
                    ownerBack += ownerWidget->isVisible() && !ownerWidget->isMinimized() ? 1 : 0;
                }
                // Closing the modal window ends kind.run, which lets the checks below run.
                modal->close();
            });
            kind.run();
            EXPECT_TRUE(ownedByTheOwner);
            EXPECT_EQ(modalBack, TIMES);
            EXPECT_EQ(ownerBack, TIMES);
        }
    // Once no modal window is open, the owner minimises as it is told.
    ownerWidget->setWindowState(Qt::WindowMinimized);
    RunIdleRounds(3);
    EXPECT_TRUE(ownerWidget->isMinimized());
    AfxSetMainWnd(nullptr);
    owner.DestroyWindow();
}

TEST_F(Dialogs, DoModalRefusesToRunTwiceAndMissingTemplates)
{
    CTestDialog dlg;
    INT_PTR nested = 0;
    dlg.m_onInit = [&nested](CTestDialog& self) {
        // A second DoModal on a dialog whose loop is already running returns -1 at once; the outer
        // loop then ends with IDCANCEL.
        nested = self.DoModal();
        self.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nested, -1);
    CDialog missing(4242);
    // No template has the ID 4242, so DoModal fails with -1 without showing anything.
    EXPECT_EQ(missing.DoModal(), -1);
}

// A form: colours of the dialog background and of a control through WM_CTLCOLOR.
class CColourForm : public CFormView
{
public:
    // The brush is created once and held by the form; OnCtlColor hands out its handle without
    // giving up ownership.
    CColourForm() : CFormView(IDD_TEST_FORM) { m_brush.CreateSolidBrush(RGB(0, 128, 0)); }
    CBrush m_brush;
    // Attached to the IDC_T_OWNER control by DDX_Control during the form's first exchange.
    CButton m_owner;
    int m_nSync = 1;
    std::vector<std::string> m_log;
    // OnDrawItem records one entry in each of these lists per draw, so back() is always the latest
    // draw.
    std::vector<UINT> m_drawStates;
    std::vector<HGDIOBJ> m_drawFonts;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CFormView::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_T_OWNER, m_owner);
        DDX_Check(pDX, IDC_T_SYNC, m_nSync);
    }
    // Left empty so the form, a member of the fixture, is not deleted when its window is
    // destroyed.
    void PostNcDestroy() override {}
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // CTLCOLOR_DLG asks for the form's own background, which is painted green.
        if (nCtlColor == CTLCOLOR_DLG)
            return static_cast<HBRUSH>(m_brush.GetSafeHandle());
        if (pWnd->GetDlgCtrlID() == IDC_T_STATIC)
        {
            pDC->SetTextColor(RGB(255, 255, 0));
            pDC->SetBkMode(TRANSPARENT);
            // A hollow brush leaves the static's background unpainted, so the form's green shows
            // behind the yellow text.
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        }
        return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
    {
        m_drawStates.push_back(lpDIS->itemState);
        // The font selected into the drawing context when the draw request arrives.
        m_drawFonts.push_back(::GetCurrentObject(lpDIS->hDC, OBJ_FONT));
        if (nIDCtl == IDC_T_OWNER)
        {
            CDC* dc = CDC::FromHandle(lpDIS->hDC);
            // The owner-drawn button is filled with solid magenta; the return skips the base's
            // drawing.
            dc->FillSolidRect(&lpDIS->rcItem, RGB(200, 0, 200));
            return;
        }
        CFormView::OnDrawItem(nIDCtl, lpDIS);
    }
    afx_msg void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The cast relies on NMHDR being the first member of NMDATETIMECHANGE.
        const auto* change = reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR);
        m_log.push_back("date change " + std::to_string(change->st.wYear));
        *pResult = 0;
    }
    afx_msg void OnDateFocus(NMHDR*, LRESULT*) { m_log.push_back("date focus"); }
    afx_msg void OnTimeChange(NMHDR* pNMHDR, LRESULT*)
    {
        m_log.push_back("time change " + std::to_string(reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR)->st.wHour));
    }
    afx_msg void OnStepChange() { m_log.push_back("step change"); }
    afx_msg void OnListChange()
    {
        // The parent reads the new selection while handling the notice.
        const int selected = static_cast<CListBox*>(GetDlgItem(IDC_T_LIST))->GetCurSel();
        m_log.push_back("list change " + std::to_string(selected));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourForm, CFormView)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_T_DATE, OnDateChange)
ON_NOTIFY(NM_SETFOCUS, IDC_T_DATE, OnDateFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_T_TIME, OnTimeChange)
ON_CBN_SELCHANGE(IDC_T_COMBO, OnStepChange)
ON_LBN_SELCHANGE(IDC_T_LIST, OnListChange)
END_MESSAGE_MAP()

class CHost : public CWnd
{};

// Every form test runs on a visible popup host with the colour form as its child.
class Forms : public Dialogs
{
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(m_form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_host, 1, nullptr));
        // The initial update runs the form's first data exchange, which attaches m_owner and loads
        // the check box.
        m_form.SendMessage(WM_INITIALUPDATE);
    }
    void TearDown() override
    {
        // Destroying the host destroys the form's window too. The form object stays until the
        // fixture is destroyed, because its PostNcDestroy is empty.
        m_host.DestroyWindow();
        Dialogs::TearDown();
    }
    CHost m_host;
    CColourForm m_form;
};

TEST_F(Forms, CtlColorPaintsTheFormAndTheControlText)
{
    // Grabbing the host paints it, and the painting asks OnCtlColor for the colours.
    const QImage image = m_host.GetWidget()->grab().toImage();
    // The form's background is the WM_CTLCOLORDLG brush; the hollow static shows it through.
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(0, 128, 0));
    CRect rc;
    m_form.GetDlgItem(IDC_T_STATIC)->GetWindowRect(&rc);
    m_host.ScreenToClient(&rc);
    // A pixel near the static's bottom-right corner, where no text falls, shows the form's green
    // through the hollow brush.
    EXPECT_EQ(QColor(image.pixel(rc.right - 2, rc.bottom - 2)), QColor(0, 128, 0));
    bool yellowText = false;
    // Any yellow pixel inside the static proves the text colour set in OnCtlColor was used.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            yellowText = yellowText || QColor(image.pixel(x, y)) == QColor(255, 255, 0);
    EXPECT_TRUE(yellowText);
}

TEST_F(Forms, OwnerDrawnButtonsDrawThroughTheirParent)
{
    // DDX_Control attached m_owner to the very window the form holds for that ID.
    ASSERT_EQ(m_form.m_owner.GetSafeHwnd(), m_form.GetDlgItem(IDC_T_OWNER)->GetSafeHwnd());
    const QImage image = m_host.GetWidget()->grab().toImage();
    CRect rc;
    m_form.m_owner.GetWindowRect(&rc);
    m_host.ScreenToClient(&rc);
    EXPECT_EQ(QColor(image.pixel(rc.left + 3, rc.top + 3)), QColor(200, 0, 200));
    ASSERT_FALSE(m_form.m_drawStates.empty());
    // The first draw has no selected state. After SetState(TRUE), a grab draws again, and the
    // latest state carries ODS_SELECTED.
    EXPECT_EQ(m_form.m_drawStates.back() & ODS_SELECTED, 0u);
    m_form.m_owner.SetState(TRUE);
    m_host.GetWidget()->grab();
    EXPECT_NE(m_form.m_drawStates.back() & ODS_SELECTED, 0u);
    // The owner draws with the button's font, the form's template font, in the context it gets.
    ASSERT_NE(m_form.m_owner.GetFont(), nullptr);
    EXPECT_EQ(m_form.m_drawFonts.back(), m_form.m_owner.GetFont()->GetSafeHandle());
}

TEST_F(Forms, ComboBoxesKeepOrderAndNotifyOnlyForTheUser)
{
    CComboBox combo;
    // The form's combo is subclassed to reach it as a CComboBox; UnsubclassWindow at the end
    // detaches it before the local object goes away.
    combo.SubclassDlgItem(IDC_T_COMBO, &m_form);
    combo.AddString("Mars");
    combo.AddString("earth");
    combo.AddString("Venus");
    combo.InsertString(-1, "Aaa at the end");
    combo.InsertString(0, "Zzz first");
    // The combo keeps items in insertion order, not alphabetical order: AddString appends,
    // InsertString at -1 appends, and InsertString at 0 puts the item first.
    const char* want[] = {"Zzz first", "earth", "Mars", "Venus", "Aaa at the end"};
    ASSERT_EQ(combo.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_STREQ(text, want[i]);
    }
    // The exact search ignores case but needs the whole text; FindString also ignores case and
    // matches a prefix.
    EXPECT_EQ(combo.FindStringExact(-1, "MARS"), 2);
    EXPECT_EQ(combo.FindStringExact(-1, "Mar"), CB_ERR);
    EXPECT_EQ(combo.FindString(-1, "Mar"), 2);
    EXPECT_EQ(combo.FindString(-1, "aaa"), 4) << "the last item";
    EXPECT_EQ(combo.FindStringExact(-1, "Aaa at the end"), 4);
    // The search starts after index 3, runs to the end and wraps round to find index 0.
    EXPECT_EQ(combo.FindString(3, "Zzz"), 0) << "round from the end";
    EXPECT_EQ(combo.SetItemData(3, 0xBEEF), CB_OKAY);
    EXPECT_EQ(combo.GetItemData(3), 0xBEEFu);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(4), 4) << "the last item";
    EXPECT_EQ(combo.GetCurSel(), 4);
    // An index past the last item fails and also clears the selection.
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR) << "one past the last item";
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.SetCurSel(1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // Changing the selection from code raised no notification.
    EXPECT_TRUE(m_form.m_log.empty());
    // The user moves the selection with the keyboard.
    combo.SetFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo.GetWidget(), &down);
    // Down moves the selection from 1 to 2 and notifies the parent once.
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(m_form.m_log, (std::vector<std::string>{"step change"}));
    // The template's height is the dropped list's; the control shows an edit's height.
    CRect rc;
    combo.GetWindowRect(&rc);
    EXPECT_LT(rc.Height(), 40);
    // The template's height sets the dropped list's height, while the control itself is only an
    // edit's height.
    EXPECT_GT(combo.GetDroppedHeight(), 100);
    // Typing stops at the limit, counted in characters: the third emoji is taken, the fourth is not.
    ASSERT_TRUE(combo.LimitText(3));
    QLineEdit* edit = static_cast<QComboBox*>(combo.GetWidget())->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    for (int i = 0; i < 4; ++i)
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\U0001F30D"));
        QApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(edit->text(), QString::fromUtf8("\U0001F30D\U0001F30D\U0001F30D"));
    combo.UnsubclassWindow();
}

// A chosen text longer than the edit field shows its beginning, as a place name should.
TEST_F(Forms, AChosenLongTextShowsItsBeginning)
{
    CComboBox combo;
    combo.SubclassDlgItem(IDC_T_COMBO, &m_form);
    combo.AddString("Thousand Oaks, California, USA, a name far longer than the field");
    combo.SetCurSel(0);
    auto* box = qobject_cast<QComboBox*>(combo.GetWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    // Cursor position 0 means the field is scrolled to the start of the chosen text.
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    combo.UnsubclassWindow();
}

// DDX_CBIndex / DDX_LBIndex on the form's box `id`, which the layer made a TBox.
template <class TBox>
void CheckSelectionExchange(CWnd& form, UINT id, void (*exchange)(CDataExchange*, int, int&))
{
    // If the layer built the control as some other class, the cast gives null and the helper stops
    // at the assertion.
    auto* box = dynamic_cast<TBox*>(form.GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(box, nullptr);
    for (const char* item : {"a", "b", "c"})
        box->AddString(item);
    // show loads the controls from the members, and save reads the controls back into them.
    CDataExchange show(&form, FALSE);
    CDataExchange save(&form, TRUE);
    int index = 2;
    exchange(&show, static_cast<int>(id), index);
    EXPECT_EQ(box->GetCurSel(), 2);
    box->SetCurSel(1);
    exchange(&save, static_cast<int>(id), index);
    EXPECT_EQ(index, 1);
    // A missing control leaves the member alone.
    exchange(&save, 9999, index);
    EXPECT_EQ(index, 1);
}

TEST_F(Forms, DataExchangeOfTheSelectedPositionOfComboAndListBoxes)
{
    {
        SCOPED_TRACE("combo box");
        CheckSelectionExchange<CComboBox>(m_form, IDC_T_COMBO, DDX_CBIndex);
    }
    {
        SCOPED_TRACE("list box");
        CheckSelectionExchange<CListBox>(m_form, IDC_T_LIST, DDX_LBIndex);
    }
}

TEST_F(Forms, ListBoxesSortAndNotifyWithLbsNotify)
{
    CListBox list;
    list.SubclassDlgItem(IDC_T_LIST, &m_form);
    // The list sorts its entries ignoring case, so "b", "C", "a" end up as "a", "b", "C".
    list.AddString("b");
    list.AddString("C");
    list.AddString("a");
    CString text;
    list.GetText(0, text);
    EXPECT_STREQ(text, "a");
    list.GetText(2, text);
    EXPECT_STREQ(text, "C");
    list.SetCurSel(0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.FindString(-1, "c"), 2) << "the last item";
    EXPECT_EQ(list.FindStringExact(0, "C"), 2);
    // The last entry is taken; a position past it or below -1 fails and the selection stays;
    // -1 clears it.
    const struct
    {
        int position;
        int answer;
        int selected;
    } positions[] = {{2, 2, 2}, {3, LB_ERR, 2}, {-2, LB_ERR, 2}, {-1, 0, LB_ERR}, {0, 0, 0}};
    for (const auto& p : positions)
    {
        EXPECT_EQ(list.SetCurSel(p.position), p.answer) << p.position;
        EXPECT_EQ(list.GetCurSel(), p.selected) << p.position;
    }
    // None of the selections set from code notified the parent.
    EXPECT_TRUE(m_form.m_log.empty());
    // Without WS_HSCROLL the list shows no horizontal scroll bar, however long a row.
    list.AddString("a row far wider than the list box that shows it, wider still");
    EXPECT_EQ(static_cast<QListWidget*>(list.GetWidget())->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    list.SetFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list.GetWidget(), &down);
    // Down moves the selection from 0 to 1; this is the notice "list change 1" in the log below.
    EXPECT_EQ(list.GetCurSel(), 1);
    // A click on a row: the notice comes once the row is selected.
    auto* widget = static_cast<QListWidget*>(list.GetWidget());
    // The centre of the third row, in the viewport's coordinates where the press is sent.
    const QPoint at = widget->visualItemRect(widget->item(2)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget->viewport(), &press);
    // Only a press is sent, and the notice already reports row 2, so the parent sees the new
    // selection while handling the notice.
    EXPECT_EQ(m_form.m_log, (std::vector<std::string>{"list change 1", "list change 2"}));
    list.UnsubclassWindow();
}

TEST_F(Forms, DateTimePickersNotifyUserChangesAndFocus)
{
    auto* date = dynamic_cast<CDateTimeCtrl*>(m_form.GetDlgItem(IDC_T_DATE));
    ASSERT_NE(date, nullptr);
    // The picker holds every moment the date type holds; its owner keeps its own bounds.
    COleDateTime value;
    // The extremes and a middle value of the date type's range, from year 100 to 9999, each read
    // back unchanged.
    for (const COleDateTime& moment :
         {COleDateTime(100, 1, 1, 0, 0, 0), COleDateTime(1700, 1, 1, 0, 0, 0), COleDateTime(9999, 12, 31, 23, 59, 59)})
    {
        EXPECT_TRUE(date->SetTime(moment));
        ASSERT_TRUE(date->GetTime(value));
        EXPECT_EQ(value, moment);
    }
    EXPECT_TRUE(date->SetTime(COleDateTime(2001, 2, 3, 4, 5, 6)));
    // A year of 99 lies outside the date type's range; SetTime refuses it and leaves the earlier
    // value.
    EXPECT_FALSE(date->SetTime(COleDateTime(99, 12, 31, 23, 59, 59))) << "no date of the type";
    ASSERT_TRUE(date->GetTime(value));
    EXPECT_EQ(value, COleDateTime(2001, 2, 3, 4, 5, 6));
    COleDateTime low, high;
    // The picker reports the whole range of the date type as its own range.
    date->GetRange(&low, &high);
    EXPECT_EQ(low, COleDateTime(100, 1, 1, 0, 0, 0));
    EXPECT_EQ(high, COleDateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_TRUE(m_form.m_log.empty());
    date->SetFocus();
    // Setting values from code raised no change notice; taking the focus raised exactly one
    // NM_SETFOCUS.
    EXPECT_EQ(m_form.m_log, (std::vector<std::string>{"date focus"}));
    m_form.m_log.clear();
    // The time picker's spin buttons: the user steps the hour.
    auto* time = dynamic_cast<CDateTimeCtrl*>(m_form.GetDlgItem(IDC_T_TIME));
    ASSERT_NE(time, nullptr);
    time->SetTime(COleDateTime(2001, 2, 3, 4, 5, 6));
    time->SetFocus();
    // Up steps the hour from 4 to 5, with one change notice that carries the new hour.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(time->GetWidget(), &up);
    COleDateTime stepped;
    time->GetTime(stepped);
    EXPECT_EQ(stepped, COleDateTime(2001, 2, 3, 5, 5, 6));
    EXPECT_EQ(m_form.m_log, (std::vector<std::string>{"time change 5"}));
    // The long-date picker steps its day with the arrow keys too.
    m_form.m_log.clear();
    date->SetFocus();
    // The log is cleared again after SetFocus, so the focus notice does not count as part of the
    // change.
    m_form.m_log.clear();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(date->GetWidget(), &down);
    ASSERT_TRUE(date->GetTime(value));
    // Down steps the day back from 3 to 2, and the notice carries the year.
    EXPECT_EQ(value, COleDateTime(2001, 2, 2, 4, 5, 6));
    EXPECT_EQ(m_form.m_log, (std::vector<std::string>{"date change 2001"}));
}

TEST_F(Forms, HiddenDisabledButtonsExistButStayHidden)
{
    CWnd* hidden = m_form.GetDlgItem(IDC_T_HIDDEN);
    ASSERT_NE(hidden, nullptr);
    // The hidden, disabled button has a window, but it is neither visible nor enabled.
    EXPECT_FALSE(hidden->IsWindowVisible());
    EXPECT_FALSE(hidden->IsWindowEnabled());
    EXPECT_TRUE(m_form.GetDlgItem(IDC_T_SYNC)->IsWindowVisible());
    EXPECT_EQ(m_form.IsDlgButtonChecked(IDC_T_SYNC), 1u);
}
}  // namespace
