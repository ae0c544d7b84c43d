// Typing into the date-time pickers through key events, as a user does: field by field, the
// digits replacing the chosen field, the owner told once the field holds a valid value, and a
// value set by code telling nobody.

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RestTesting.h"
#include "UiTestApp.h"
#include "UiTestRes.h"
#include "platform/ui/Afxwin.h"

namespace {
// An owner as the navigation forms are: on every change it reads both pickers, moves a year
// before 1760 to 1760's first moment and shows its values again.
class CPickerForm : public CFormView
{
public:
    CPickerForm() : CFormView(IDD_TEST_FORM) {}
    // Both members are bound to the pickers in DoDataExchange, so UpdateData copies them in either
    // direction; `m_log` collects one formatted line per notification for the tests to compare.
    COleDateTime m_dtDate;
    COleDateTime m_dtTime;
    std::vector<std::string> m_log;

protected:
    // Binds IDC_T_DATE and IDC_T_TIME to the two members; UpdateData(TRUE) fills the members from
    // the controls and UpdateData(FALSE) fills the controls from the members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CFormView::DoDataExchange(pDX);
        DDX_DateTimeCtrl(pDX, IDC_T_DATE, m_dtDate);
        DDX_DateTimeCtrl(pDX, IDC_T_TIME, m_dtTime);
    }
    // Left empty so destroying the window does nothing to the C++ object, which lives as a member
    // of the fixture rather than on the heap.
    void PostNcDestroy() override {}
    // Reached through the message map when the date picker reports a change; `*pResult` is set to
    // 0 as the notification's result.
    afx_msg void OnDateChange(NMHDR*, LRESULT* pResult)
    {
        Note("date", m_dtDate);
        *pResult = 0;
    }
    afx_msg void OnTimeChange(NMHDR*, LRESULT* pResult)
    {
        Note("time", m_dtTime);
        *pResult = 0;
    }
    // Logs one line per change notification and then pushes the form's rule back into both
    // pickers; `value` refers to one of the two members, so it holds the picker's new value only
    // after the read on the next line. For example, typing year 1700 logs "date 1700-06-20
    // 12:53:08", and the date picker then shows January 1, 1760. The year check looks at
    // `m_dtDate` even when the time picker raised the notification.
    void Note(const char* what, COleDateTime& value)
    {
        // Reads both pickers first, so the logged value is the one just typed and not the member's
        // stale copy.
        UpdateData(TRUE);
        m_log.push_back(std::string(what) + " " + value.Format("%Y-%m-%d %H:%M:%S").GetString());
        if (m_dtDate.GetYear() < 1760)
            m_dtDate = COleDateTime(1760, 1, 1, 0, 0, 0);
        // Writes both members back to the pickers; the single log entries the tests expect rely on
        // this write raising no further change notification.
        UpdateData(FALSE);
    }
    DECLARE_MESSAGE_MAP()
};
// Routes DTN_DATETIMECHANGE from each picker id to its own handler, so the log prefix tells which
// picker spoke.
BEGIN_MESSAGE_MAP(CPickerForm, CFormView)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_T_DATE, OnDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_T_TIME, OnTimeChange)
END_MESSAGE_MAP()

class CHost : public CWnd
{};

// Every test starts from pickers holding 2025-06-20 12:53:08 and an empty log; Open and Close can
// also be called inside a test to start again from another value.
class PickerTyping : public ::testing::Test
{
protected:
    void SetUp() override { Open(COleDateTime(2025, 6, 20, 12, 53, 8)); }
    void TearDown() override { Close(); }
    // Sets the members before the windows exist, so the data exchange run on WM_INITIALUPDATE puts
    // them into the pickers. Clearing the log keeps one case's notifications out of the next.
    void Open(const COleDateTime& start)
    {
        m_form.m_dtDate = m_form.m_dtTime = start;
        m_form.m_log.clear();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(m_form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_host, 1, nullptr));
        // Sent by hand because no document or frame sends it to this form.
        m_form.SendMessage(WM_INITIALUPDATE);
        PumpEvents();
    }
    void Close()
    {
        // The guard lets Close run more than once, as the case loop and TearDown both call it;
        // destroying the host takes the form's window with it.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PumpEvents();
    }
    // The picker's CWnd wraps a QDateTimeEdit; qobject_cast yields null if the widget is of
    // another type.
    QDateTimeEdit* Picker(int id) { return qobject_cast<QDateTimeEdit*>(m_form.GetDlgItem(id)->GetWidget()); }
    // The editor's inner line edit carries the shown text and the selected field the tests check.
    QLineEdit* Line(int id) { return Picker(id)->findChild<QLineEdit*>(); }
    // A key as the user presses it: a name ("Right", "Backspace"...) or the character typed.
    static void Press(const std::string& key)
    {
        // Names map to their Qt keys; any other string is taken as one typed character, using only
        // `key[0]`. For example, "7" becomes Qt::Key_0 + 7 and "a" becomes Qt::Key_A with the text
        // "a".
        static const std::map<std::string, Qt::Key> named = {
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},         {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down}, {"Backspace", Qt::Key_Backspace}, {"Escape", Qt::Key_Escape},
        };
        const auto found = named.find(key);
        const Qt::Key code = found != named.end() ? found->second
                             : std::isdigit(static_cast<unsigned char>(key[0]))
                                 ? static_cast<Qt::Key>(Qt::Key_0 + (key[0] - '0'))
                                 : static_cast<Qt::Key>(Qt::Key_A + (std::toupper(key[0]) - 'A'));
        // Only typed characters carry text; named keys are sent with an empty string.
        TypeKeyAtFocus(code, found != named.end() ? QString() : QString::fromStdString(key));
        PumpEvents();
    }
    void Type(int id, const std::vector<std::string>& keys)
    {
        // Focus comes first, and the events are pumped before the keys, so the picker has chosen a
        // field before the first key arrives.
        m_form.GetDlgItem(id)->SetFocus();
        PumpEvents();
        for (const std::string& key : keys)
            Press(key);
    }
    // The focus goes elsewhere (as Tab takes it), which ends the typing.
    void Leave(int id)
    {
        // Moving the focus to the other picker ends the typing, which is what commits a field
        // still waiting for a digit (as in the case "hour 1 ends when the field is left").
        m_form.GetDlgItem(id == IDC_T_DATE ? IDC_T_TIME : IDC_T_DATE)->SetFocus();
        PumpEvents();
    }
    // A click on `part` of the picker's text.
    void ClickOn(int id, const QString& part)
    {
        QLineEdit* line = Line(id);
        const QString text = line->text();
        // indexOf finds the first occurrence, so `part` must be chosen to come first in the text;
        // a missing part gives -1 and fails the assertion below.
        const int at = static_cast<int>(text.indexOf(part));
        ASSERT_GE(at, 0);
        // Clicks at the width of the text up to and including the part's first character plus 3
        // pixels, at mid-height. For "2025" in "Friday, June 20, 2025", `at` is 17, so x is the
        // width of the first 18 characters plus 3.
        ClickWidget(line, QPointF(line->fontMetrics().horizontalAdvance(text.left(at + 1)) + 3, line->height() / 2));
        PumpEvents();
    }
    COleDateTime Value(int id)
    {
        COleDateTime value;
        // Reads the stored value through the control, not the owner's member, so the value the
        // picker holds is checked on its own.
        EXPECT_TRUE(dynamic_cast<CDateTimeCtrl*>(m_form.GetDlgItem(id))->GetTime(value));
        return value;
    }
    std::string Text(int id) { return Line(id)->text().toStdString(); }

    CHost m_host;
    CPickerForm m_form;
};

// Each case says where the typing starts, which keys go to which picker, and then what the picker
// stores, what it shows and what the owner heard.
TEST_F(PickerTyping, FieldByFieldTheOwnerHearsOfEachFinishedField)
{
    struct Case
    {
        const char* name;
        COleDateTime start;
        int picker;
        std::vector<std::string> keys;
        COleDateTime want;
        std::string text;
        std::vector<std::string> log;
    };
    const COleDateTime june20(2025, 6, 20, 12, 53, 8);
    // From the expected results, the date picker's fields run weekday, month, day, year, and focus
    // chooses the first field: two Rights reach the day, and Left goes round to the year. Cases
    // typing a year before 1760 log the typed year but store 1760's first moment, because of Note.
    const Case cases[] = {
        {"day typed as two digits",
         june20,
         IDC_T_DATE,
         {"Right", "Right", "1", "4"},
         COleDateTime(2025, 6, 14, 12, 53, 8),
         "Saturday, June 14, 2025",
         {"date 2025-06-14 12:53:08"}},
        {"year cleared and typed anew",
         june20,
         IDC_T_DATE,
         {"Left", "Backspace", "2", "0", "2", "6"},
         COleDateTime(2026, 6, 20, 12, 53, 8),
         "Saturday, June 20, 2026",
         {"date 2026-06-20 12:53:08"}},
        {"month typed as a number keeps the day inside the month",
         COleDateTime(2025, 1, 31, 8, 0, 0),
         IDC_T_DATE,
         {"Right", "2"},
         COleDateTime(2025, 2, 28, 8, 0, 0),
         "Friday, February 28, 2025",
         {"date 2025-02-28 08:00:00"}},
        {"the month's last day",
         june20,
         IDC_T_DATE,
         {"Right", "Right", "3", "0"},
         COleDateTime(2025, 6, 30, 12, 53, 8),
         "Monday, June 30, 2025",
         {"date 2025-06-30 12:53:08"}},
        {"a day the month lacks keeps the day",
         june20,
         IDC_T_DATE,
         {"Right", "Right", "3", "1"},
         june20,
         "Friday, June 20, 2025",
         {}},
        // The picker takes every year the date type holds and leaves the bounds to its owner.
        {"a year before 1760 reaches the owner",
         june20,
         IDC_T_DATE,
         {"Left", "1", "7", "0", "0"},
         COleDateTime(1760, 1, 1, 0, 0, 0),
         "Tuesday, January 1, 1760",
         {"date 1700-06-20 12:53:08"}},
        {"the first year the date type holds",
         june20,
         IDC_T_DATE,
         {"Left", "0", "1", "0", "0"},
         COleDateTime(1760, 1, 1, 0, 0, 0),
         "Tuesday, January 1, 1760",
         {"date 100-06-20 12:53:08"}},
        {"a year before it is taken as that year",
         june20,
         IDC_T_DATE,
         {"Left", "0", "0", "9", "9"},
         COleDateTime(1760, 1, 1, 0, 0, 0),
         "Tuesday, January 1, 1760",
         {"date 100-06-20 12:53:08"}},
        {"the last year",
         june20,
         IDC_T_DATE,
         {"Left", "9", "9", "9", "9"},
         COleDateTime(9999, 6, 20, 12, 53, 8),
         "Sunday, June 20, 9999",
         {"date 9999-06-20 12:53:08"}},
        {"Escape takes the typing back",
         june20,
         IDC_T_DATE,
         {"Right", "Right", "1", "Escape"},
         june20,
         "Friday, June 20, 2025",
         {}},
        {"Up steps the day of the week by a day",
         june20,
         IDC_T_DATE,
         {"Up"},
         COleDateTime(2025, 6, 21, 12, 53, 8),
         "Saturday, June 21, 2025",
         {"date 2025-06-21 12:53:08"}},
        {"hour 12 becomes 9",
         june20,
         IDC_T_TIME,
         {"9"},
         COleDateTime(2025, 6, 20, 21, 53, 8),
         "9:53:08 PM",
         {"time 2025-06-20 21:53:08"}},
        {"hour 1 ends when the field is left",
         june20,
         IDC_T_TIME,
         {"1", "Right"},
         COleDateTime(2025, 6, 20, 13, 53, 8),
         "1:53:08 PM",
         {"time 2025-06-20 13:53:08"}},
        {"13 is no hour of the 12-hour clock", june20, IDC_T_TIME, {"1", "3"}, june20, "12:53:08 PM", {}},
        {"minute 59 typed",
         june20,
         IDC_T_TIME,
         {"Right", "5", "9"},
         COleDateTime(2025, 6, 20, 12, 59, 8),
         "12:59:08 PM",
         {"time 2025-06-20 12:59:08"}},
        {"minutes, then seconds",
         june20,
         IDC_T_TIME,
         {"Right", "0", "5", "4", "2"},
         COleDateTime(2025, 6, 20, 12, 5, 42),
         "12:05:42 PM",
         {"time 2025-06-20 12:05:08", "time 2025-06-20 12:05:42"}},
        {"A in the AM/PM field",
         june20,
         IDC_T_TIME,
         {"Right", "Right", "Right", "a"},
         COleDateTime(2025, 6, 20, 0, 53, 8),
         "12:53:08 AM",
         {"time 2025-06-20 00:53:08"}},
        {"Up steps the chosen field",
         june20,
         IDC_T_TIME,
         {"Right", "Up"},
         COleDateTime(2025, 6, 20, 12, 54, 8),
         "12:54:08 PM",
         {"time 2025-06-20 12:54:08"}},
        {"12 typed in the morning is midnight's hour",
         COleDateTime(2025, 6, 20, 8, 53, 8),
         IDC_T_TIME,
         {"1", "2"},
         COleDateTime(2025, 6, 20, 0, 53, 8),
         "12:53:08 AM",
         {"time 2025-06-20 00:53:08"}},
        {"12 typed in the evening is noon's hour",
         COleDateTime(2025, 6, 20, 20, 53, 8),
         IDC_T_TIME,
         {"1", "2"},
         COleDateTime(2025, 6, 20, 12, 53, 8),
         "12:53:08 PM",
         {"time 2025-06-20 12:53:08"}},
        {"Up from June 30 goes round to the 1st",
         COleDateTime(2025, 6, 30, 8, 0, 0),
         IDC_T_DATE,
         {"Right", "Right", "Up"},
         COleDateTime(2025, 6, 1, 8, 0, 0),
         "Sunday, June 1, 2025",
         {"date 2025-06-01 08:00:00"}},
        {"Down from June 1 goes round to the 30th",
         COleDateTime(2025, 6, 1, 8, 0, 0),
         IDC_T_DATE,
         {"Right", "Right", "Down"},
         COleDateTime(2025, 6, 30, 8, 0, 0),
         "Monday, June 30, 2025",
         {"date 2025-06-30 08:00:00"}},
        {"Down from February 1 goes round to the 28th",
         COleDateTime(2025, 2, 1, 8, 0, 0),
         IDC_T_DATE,
         {"Right", "Right", "Down"},
         COleDateTime(2025, 2, 28, 8, 0, 0),
         "Friday, February 28, 2025",
         {"date 2025-02-28 08:00:00"}},
        {"Up from February 28 of a leap year reaches the 29th",
         COleDateTime(2024, 2, 28, 8, 0, 0),
         IDC_T_DATE,
         {"Right", "Right", "Up"},
         COleDateTime(2024, 2, 29, 8, 0, 0),
         "Thursday, February 29, 2024",
         {"date 2024-02-29 08:00:00"}},
        {"Up to minute 59",
         COleDateTime(2025, 6, 20, 12, 58, 8),
         IDC_T_TIME,
         {"Right", "Up"},
         COleDateTime(2025, 6, 20, 12, 59, 8),
         "12:59:08 PM",
         {"time 2025-06-20 12:59:08"}},
        {"Down from minute 0 goes round to 59 in the same hour",
         COleDateTime(2025, 6, 20, 12, 0, 8),
         IDC_T_TIME,
         {"Right", "Down"},
         COleDateTime(2025, 6, 20, 12, 59, 8),
         "12:59:08 PM",
         {"time 2025-06-20 12:59:08"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reopening for each case discards the previous window, value and log, so every case
        // starts from its own `start`.
        Close();
        Open(c.start);
        Type(c.picker, c.keys);
        // Leaving before checking commits any field still waiting for more digits.
        Leave(c.picker);
        EXPECT_EQ(Value(c.picker), c.want);
        EXPECT_EQ(Text(c.picker), c.text);
        EXPECT_EQ(m_form.m_log, c.log);
    }
}

TEST_F(PickerTyping, DigitsShowAsTypedAndTellNobodyUntilTheFieldIsFinished)
{
    // Left and Backspace choose the year and clear it, leaving the separator text in place.
    Type(IDC_T_DATE, {"Left", "Backspace"});
    EXPECT_EQ(Text(IDC_T_DATE), "Friday, June 20, ");
    for (const char* digit : {"2", "0", "2"})
        Press(digit);
    EXPECT_EQ(Text(IDC_T_DATE), "Friday, June 20, 202");
    EXPECT_EQ(Line(IDC_T_DATE)->selectedText().toStdString(), "202");
    // Three digits are no finished year, so they are shown and selected but not yet sent to the
    // owner.
    EXPECT_TRUE(m_form.m_log.empty());
    Press("Backspace");
    EXPECT_EQ(Text(IDC_T_DATE), "Friday, June 20, 20");
    Press("3");
    Press("0");
    // The weekday is recomputed once the year is complete, changing Friday to Thursday for 2030.
    EXPECT_EQ(Text(IDC_T_DATE), "Thursday, June 20, 2030");
    EXPECT_EQ(m_form.m_log, (std::vector<std::string>{"date 2030-06-20 12:53:08"}));
    // The next field is chosen once one is finished: in the time picker, 9 leaves the hour.
    Type(IDC_T_TIME, {"9"});
    // A 9 can begin no two-digit hour, so the hour is finished at once and the minutes become the
    // chosen field.
    EXPECT_EQ(Line(IDC_T_TIME)->selectedText().toStdString(), "53");
}

TEST_F(PickerTyping, AClickChoosesTheFieldUnderThePointer)
{
    // Focus is given before the click, so the click only chooses the field under the pointer.
    m_form.GetDlgItem(IDC_T_DATE)->SetFocus();
    PumpEvents();
    ClickOn(IDC_T_DATE, "2025");
    EXPECT_EQ(Line(IDC_T_DATE)->selectedText().toStdString(), "2025");
    for (const char* digit : {"1", "9", "9", "9"})
        Press(digit);
    EXPECT_EQ(Value(IDC_T_DATE), COleDateTime(1999, 6, 20, 12, 53, 8));
    // The trailing comma picks out the day's "20" from the rest of the text.
    ClickOn(IDC_T_DATE, "20,");
    EXPECT_EQ(Line(IDC_T_DATE)->selectedText().toStdString(), "20");
}

TEST_F(PickerTyping, AValueSetByCodeDropsTheTypingAndTellsNobody)
{
    // Leaves the day field waiting after one digit, so the next step tests what code does to
    // unfinished typing.
    Type(IDC_T_DATE, {"Right", "Right", "1"});
    auto* date = dynamic_cast<CDateTimeCtrl*>(m_form.GetDlgItem(IDC_T_DATE));
    ASSERT_TRUE(date->SetTime(COleDateTime(2024, 3, 5, 6, 7, 8)));
    EXPECT_EQ(Text(IDC_T_DATE), "Tuesday, March 5, 2024");
    Leave(IDC_T_DATE);
    // Leaving would normally commit the pending digit; the stored value shows the code's value
    // won, and the empty log shows neither step notified the owner.
    EXPECT_EQ(Value(IDC_T_DATE), COleDateTime(2024, 3, 5, 6, 7, 8));
    EXPECT_TRUE(m_form.m_log.empty());
}
}  // namespace
