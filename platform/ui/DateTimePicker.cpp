// The date-time picker ("SysDateTimePick32") over a Qt date-time edit, typed into field by
// field as the picker control is: a field (day of the week, month, day, year, hour, minute,
// second, AM/PM) is chosen by a click, by Left and Right, or by the focus arriving (the first
// field); the digits typed into a number field replace it and show as typed; once no further
// digit fits, or the user leaves the field, the field takes the number if the date stays valid
// and in range, and only then does the owner hear of it (DTN_DATETIMECHANGE). Up and Down step
// the chosen field (the day of the week steps the day). A value set by code tells nobody and
// drops what was being typed.

#include "platform/ui/DateTimePicker.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "platform/ui/Controls.h"

using namespace velmo::ui;

namespace {
QDateTime ToQDateTime(const COleDateTime& v)
{
    return QDateTime(QDate(v.GetYear(), v.GetMonth(), v.GetDay()), QTime(v.GetHour(), v.GetMinute(), v.GetSecond()));
}

COleDateTime FromQDateTime(const QDateTime& q)
{
    return COleDateTime(q.date().year(), q.date().month(), q.date().day(), q.time().hour(), q.time().minute(),
                        q.time().second());
}

// ---- The fields of a display format ----

// A part of a display format: literal text, or one format letter repeated `count` times ('A'
// stands for the AM/PM part however it is written).
struct FormatPart
{
    QString literal;
    QChar letter;
    int count = 0;
};

std::vector<FormatPart> ParseFormat(const QString& format)
{
    std::vector<FormatPart> parts;
    const auto addLiteral = [&parts](QChar c) {
        if (parts.empty() || !parts.back().letter.isNull())
            parts.push_back(FormatPart{});
        parts.back().literal += c;
    };
    for (qsizetype i = 0; i < format.size();)
    {
        const QChar c = format[i];
        if (c == '\'')
        {
            const qsizetype close = format.indexOf('\'', i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            for (qsizetype j = i + 1; j < end; ++j)
                addLiteral(format[j]);
            i = end + 1;
        }
        else if (c == 'A' || c == 'a')
        {
            parts.push_back(FormatPart{QString(), QChar('A'), 1});
            i += i + 1 < format.size() && (format[i + 1] == 'P' || format[i + 1] == 'p') ? 2 : 1;
        }
        else if (QStringLiteral("dMyhHmsz").contains(c))
        {
            qsizetype end = i;
            while (end < format.size() && format[end] == c)
                ++end;
            parts.push_back(FormatPart{QString(), c, static_cast<int>(end - i)});
            i = end;
        }
        else
        {
            addLiteral(c);
            ++i;
        }
    }
    return parts;
}

enum class FieldKind
{
    Weekday,  // stepped, not typed
    Month,
    Day,
    Year,
    Hour12,
    Hour24,
    Minute,
    Second,
    AmPm,
    Other,  // milliseconds: shown only
};

// A field of the shown text: its kind, its format letter count and where it stands in the text.
struct Field
{
    FieldKind kind = FieldKind::Other;
    int count = 0;
    int start = 0;
    int length = 0;
};

FieldKind KindOf(const FormatPart& part, bool twelveHour)
{
    switch (part.letter.unicode())
    {
    case 'd': return part.count >= 3 ? FieldKind::Weekday : FieldKind::Day;
    case 'M': return FieldKind::Month;
    case 'y': return FieldKind::Year;
    case 'h': return twelveHour ? FieldKind::Hour12 : FieldKind::Hour24;
    case 'H': return FieldKind::Hour24;
    case 'm': return FieldKind::Minute;
    case 's': return FieldKind::Second;
    case 'A': return FieldKind::AmPm;
    default: return FieldKind::Other;
    }
}

bool IsEditable(FieldKind kind)
{
    return kind != FieldKind::Other;
}

bool TakesDigits(FieldKind kind)
{
    return kind != FieldKind::Weekday && kind != FieldKind::AmPm && kind != FieldKind::Other;
}

// The fields of `text`, the value shown in `format`. Numbers written with one letter take one or
// two digits, with more letters that many; names and AM/PM take letters.
std::vector<Field> LayOutFields(const QString& format, const QString& text)
{
    const std::vector<FormatPart> parts = ParseFormat(format);
    const bool twelveHour =
        std::any_of(parts.begin(), parts.end(), [](const FormatPart& part) { return part.letter == 'A'; });
    std::vector<Field> fields;
    int pos = 0;
    const int size = static_cast<int>(text.size());
    for (const FormatPart& part : parts)
    {
        if (part.letter.isNull())
        {
            pos = std::min(size, pos + static_cast<int>(part.literal.size()));
            continue;
        }
        Field field;
        field.kind = KindOf(part, twelveHour);
        field.count = part.count;
        field.start = pos;
        const bool named = field.kind == FieldKind::Weekday || field.kind == FieldKind::AmPm ||
                           (field.kind == FieldKind::Month && part.count >= 3);
        if (named)
            while (pos < size && text[pos].isLetter())
                ++pos;
        else
        {
            const int most = part.count >= 2 ? part.count : 2;
            while (pos < size && pos - field.start < most && text[pos].isDigit())
                ++pos;
        }
        field.length = pos - field.start;
        fields.push_back(field);
    }
    return fields;
}

// How many digits a field takes, and its largest value on `date`.
int FieldDigits(const Field& field)
{
    return field.kind == FieldKind::Year && field.count >= 3 ? 4 : 2;
}

int FieldMost(const Field& field, const QDate& date)
{
    switch (field.kind)
    {
    case FieldKind::Month: return 12;
    case FieldKind::Day: return date.daysInMonth();
    case FieldKind::Year: return field.count >= 3 ? 9999 : 99;
    case FieldKind::Hour12: return 12;
    case FieldKind::Hour24: return 23;
    case FieldKind::Minute:
    case FieldKind::Second: return 59;
    default: return 0;
    }
}

// The date-time with field `field` set to `number`, or an invalid one when the number does not
// fit the field. A day past the end of a newly chosen month becomes the month's last day.
QDateTime WithField(const QDateTime& value, const Field& field, int number)
{
    QDate date = value.date();
    QTime time = value.time();
    const auto dayIn = [&date](int year, int month) {
        return std::min(date.day(), QDate(year, month, 1).daysInMonth());
    };
    switch (field.kind)
    {
    case FieldKind::Month:
        if (number < 1 || number > 12)
            return QDateTime();
        date = QDate(date.year(), number, dayIn(date.year(), number));
        break;
    case FieldKind::Day:
        if (number < 1 || number > date.daysInMonth())
            return QDateTime();
        date = QDate(date.year(), date.month(), number);
        break;
    case FieldKind::Year:
    {
        const int year = field.count >= 3 ? number : date.year() / 100 * 100 + number;
        if (year < 1)
            return QDateTime();
        date = QDate(year, date.month(), dayIn(year, date.month()));
        break;
    }
    case FieldKind::Hour12:
        if (number < 1 || number > 12)
            return QDateTime();
        time = QTime(number % 12 + (time.hour() >= 12 ? 12 : 0), time.minute(), time.second());
        break;
    case FieldKind::Hour24:
        if (number > 23)
            return QDateTime();
        time = QTime(number, time.minute(), time.second());
        break;
    case FieldKind::Minute:
        if (number > 59)
            return QDateTime();
        time = QTime(time.hour(), number, time.second());
        break;
    case FieldKind::Second:
        if (number > 59)
            return QDateTime();
        time = QTime(time.hour(), time.minute(), number);
        break;
    default: return QDateTime();
    }
    return QDateTime(date, time);
}

// The date-time with field `field` stepped by `steps`: a number goes round within its field
// (the day within its month, the minute within its hour), the day of the week moves the date by
// days, the year by years, AM/PM swaps the half of the day.
QDateTime SteppedField(const QDateTime& value, const Field& field, int steps)
{
    const auto wrap = [](int number, int low, int count) { return low + ((number - low) % count + count) % count; };
    QDate date = value.date();
    QTime time = value.time();
    switch (field.kind)
    {
    case FieldKind::Weekday: date = date.addDays(steps); break;
    case FieldKind::Day:
        date = QDate(date.year(), date.month(), wrap(date.day() + steps, 1, date.daysInMonth()));
        break;
    case FieldKind::Month:
    {
        const int month = wrap(date.month() + steps, 1, 12);
        date = QDate(date.year(), month, std::min(date.day(), QDate(date.year(), month, 1).daysInMonth()));
        break;
    }
    case FieldKind::Year: date = date.addYears(steps); break;
    case FieldKind::Hour12:
    case FieldKind::Hour24: time = QTime(wrap(time.hour() + steps, 0, 24), time.minute(), time.second()); break;
    case FieldKind::Minute: time = QTime(time.hour(), wrap(time.minute() + steps, 0, 60), time.second()); break;
    case FieldKind::Second: time = QTime(time.hour(), time.minute(), wrap(time.second() + steps, 0, 60)); break;
    case FieldKind::AmPm:
        if (steps % 2 != 0)
            time = time.addSecs(time.hour() < 12 ? 12 * 3600 : -12 * 3600);
        break;
    default: return QDateTime();
    }
    return QDateTime(date, time);
}

// ---- The picker widget ----

// Writes the line edit's text and selection without the edit hearing of it: neither its
// validator (which would rewrite a half-typed field) nor the spin box (which would read the text
// back as a value).
class CQuietText
{
public:
    explicit CQuietText(QLineEdit* edit) : m_edit(edit), m_validator(edit->validator()), m_signals(edit)
    {
        m_edit->setValidator(nullptr);
    }
    ~CQuietText() { m_edit->setValidator(m_validator); }
    CQuietText(const CQuietText&) = delete;
    CQuietText& operator=(const CQuietText&) = delete;

private:
    QLineEdit* m_edit;
    const QValidator* m_validator;
    QSignalBlocker m_signals;
};

class CQtDateTime : public TCtrlWidget<QDateTimeEdit>
{
public:
    CQtDateTime(HWND h, QWidget* parent) : TCtrlWidget<QDateTimeEdit>(h, parent)
    {
        lineEdit()->installEventFilter(this);
    }

    bool IsTyping() const { return m_bTyping; }
    // Forgets what the user was typing (code is setting the value).
    void DropTyping()
    {
        m_bTyping = false;
        m_strTyped.clear();
    }

    // Up, Down, the wheel and the spin buttons step the chosen field.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<Field> Fields() const { return LayOutFields(displayFormat(), textFromDateTime(dateTime())); }
    // The editable field nearest to `from` in direction `step` (+1, -1), starting at `from`
    // itself when `inclusive`; -1 when there is none.
    int EditableField(int from, int step, bool inclusive) const;
    int FirstField() const { return EditableField(0, 1, true); }
    int LastField() const { return EditableField(static_cast<int>(Fields().size()) - 1, -1, true); }
    // The editable field at a position of the text, or the one nearest to it.
    int FieldAtPosition(int position) const;
    void SelectField(int index);
    bool ChosenTakesDigits() const;
    void TypeDigit(int digit);
    void ShowTyped();
    void ShowValue();
    void Commit();
    // Takes `value` when it is valid, in range and new (the owner hears of it).
    void Take(const QDateTime& value);

    int m_nField = -1;  // the chosen field, an index into Fields()
    bool m_bTyping = false;
    QString m_strTyped;
};

int CQtDateTime::EditableField(int from, int step, bool inclusive) const
{
    const std::vector<Field> fields = Fields();
    for (int i = inclusive ? from : from + step; i >= 0 && i < static_cast<int>(fields.size()); i += step)
        if (IsEditable(fields[static_cast<size_t>(i)].kind))
            return i;
    return -1;
}

int CQtDateTime::FieldAtPosition(int position) const
{
    const std::vector<Field> fields = Fields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
    {
        const Field& field = fields[static_cast<size_t>(i)];
        if (position <= field.start + field.length)
        {
            const int after = EditableField(i, 1, true);
            return after >= 0 ? after : EditableField(i, -1, true);
        }
    }
    return LastField();
}

void CQtDateTime::SelectField(int index)
{
    const std::vector<Field> fields = Fields();
    if (index < 0 || index >= static_cast<int>(fields.size()))
        return;
    m_nField = index;
    ShowValue();
    const Field& field = fields[static_cast<size_t>(index)];
    const CQuietText quiet(lineEdit());
    lineEdit()->setSelection(field.start, field.length);
}

void CQtDateTime::ShowValue()
{
    const QString text = textFromDateTime(dateTime());
    if (lineEdit()->text() == text)
        return;
    const CQuietText quiet(lineEdit());
    lineEdit()->setText(text);
}

void CQtDateTime::ShowTyped()
{
    const std::vector<Field> fields = Fields();
    if (m_nField < 0 || m_nField >= static_cast<int>(fields.size()))
        return;
    const Field& field = fields[static_cast<size_t>(m_nField)];
    QString text = textFromDateTime(dateTime());
    text.replace(field.start, field.length, m_strTyped);
    // The typed digits stand in the text for the user only: the edit never reads them back.
    const CQuietText quiet(lineEdit());
    lineEdit()->setText(text);
    lineEdit()->setSelection(field.start, static_cast<int>(m_strTyped.size()));
}

bool CQtDateTime::ChosenTakesDigits() const
{
    const std::vector<Field> fields = Fields();
    return m_nField >= 0 && m_nField < static_cast<int>(fields.size()) &&
           TakesDigits(fields[static_cast<size_t>(m_nField)].kind);
}

void CQtDateTime::TypeDigit(int digit)
{
    if (!ChosenTakesDigits())
        return;
    const Field field = Fields()[static_cast<size_t>(m_nField)];
    if (!m_bTyping)
    {
        m_bTyping = true;
        m_strTyped.clear();
    }
    m_strTyped += QChar('0' + digit);
    const int number = m_strTyped.toInt();
    // Complete once no further digit could follow: then on to the next field.
    if (m_strTyped.size() >= FieldDigits(field) || number * 10 > FieldMost(field, dateTime().date()))
    {
        Commit();
        const int next = EditableField(m_nField, 1, false);
        SelectField(next >= 0 ? next : m_nField);
        return;
    }
    ShowTyped();
}

void CQtDateTime::Commit()
{
    if (!m_bTyping)
        return;
    const QString typed = m_strTyped;
    DropTyping();
    const std::vector<Field> fields = Fields();
    if (!typed.isEmpty() && m_nField >= 0 && m_nField < static_cast<int>(fields.size()))
    {
        const Field& field = fields[static_cast<size_t>(m_nField)];
        int number = typed.toInt();
        // A whole year outside the range is taken as the range's nearest year: the owner keeps
        // its own bounds.
        if (field.kind == FieldKind::Year && field.count >= 3)
            number = std::clamp(number, minimumDate().year(), maximumDate().year());
        Take(WithField(dateTime(), field, number));
    }
    ShowValue();
}

void CQtDateTime::Take(const QDateTime& value)
{
    // Anything else keeps the value the field had (a day 31 in June).
    if (value.isValid() && value >= minimumDateTime() && value <= maximumDateTime() && value != dateTime())
        setDateTime(value);
}

void CQtDateTime::stepBy(int steps)
{
    Commit();
    const std::vector<Field> fields = Fields();
    if (m_nField < 0 || m_nField >= static_cast<int>(fields.size()))
        m_nField = FirstField();
    if (m_nField < 0)
        return;
    Take(SteppedField(dateTime(), fields[static_cast<size_t>(m_nField)], steps));
    if (hasFocus())
        SelectField(m_nField);
    else
        ShowValue();
}

void CQtDateTime::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    {
        Commit();
        QDateTimeEdit::keyPressEvent(e);
        return;
    }
    switch (e->key())
    {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(e->key() == Qt::Key_Up ? 1 : -1);
        e->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    {
        // On to the neighbouring field, round from the last to the first and back.
        Commit();
        const bool right = e->key() == Qt::Key_Right;
        const int next = EditableField(m_nField, right ? 1 : -1, false);
        SelectField(next >= 0 ? next : right ? FirstField() : LastField());
        e->accept();
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        Commit();
        SelectField(e->key() == Qt::Key_Home ? FirstField() : LastField());
        e->accept();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Takes back the last digit typed, or clears a number field for new ones.
        if (!ChosenTakesDigits())
        {
            e->accept();
            return;
        }
        if (m_bTyping && e->key() == Qt::Key_Backspace)
            m_strTyped.chop(1);
        else
        {
            m_bTyping = true;
            m_strTyped.clear();
        }
        ShowTyped();
        e->accept();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While typing: Escape takes the digits back, Enter finishes them.
        if (m_bTyping)
        {
            if (e->key() == Qt::Key_Escape)
                DropTyping();
            else
                Commit();
            SelectField(m_nField);
            e->accept();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: Commit(); break;
    default:
    {
        const QString text = e->text();
        if (text.size() == 1 && text[0].isDigit())
        {
            TypeDigit(text[0].digitValue());
            e->accept();
            return;
        }
        const std::vector<Field> fields = Fields();
        const bool amPm = m_nField >= 0 && m_nField < static_cast<int>(fields.size()) &&
                          fields[static_cast<size_t>(m_nField)].kind == FieldKind::AmPm;
        if (amPm && text.size() == 1 && QStringLiteral("aApP").contains(text[0]))
        {
            if ((dateTime().time().hour() >= 12) != (text[0].toUpper() == 'P'))
                stepBy(1);
            e->accept();
            return;
        }
        if (!text.isEmpty() && text[0].isPrint())
        {
            e->accept();  // names are not typed
            return;
        }
        break;
    }
    }
    QDateTimeEdit::keyPressEvent(e);
}

void CQtDateTime::focusInEvent(QFocusEvent* e)
{
    QDateTimeEdit::focusInEvent(e);
    if (e->reason() == Qt::BacktabFocusReason)
        SelectField(LastField());
    else if (e->reason() == Qt::TabFocusReason || m_nField < 0 || m_nField >= static_cast<int>(Fields().size()))
        SelectField(FirstField());
    else
        SelectField(m_nField);
}

void CQtDateTime::focusOutEvent(QFocusEvent* e)
{
    Commit();
    QDateTimeEdit::focusOutEvent(e);
}

bool CQtDateTime::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lineEdit())
        switch (e->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        {
            // A click in the text chooses the field under the pointer, whole.
            auto* mouse = static_cast<QMouseEvent*>(e);
            if (mouse->button() != Qt::LeftButton)
                break;
            Commit();
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            SelectField(FieldAtPosition(lineEdit()->cursorPositionAt(mouse->position().toPoint())));
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton ||
                static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                return true;  // no dragged selections across fields
            break;
        default: break;
        }
    return TCtrlWidget<QDateTimeEdit>::eventFilter(watched, e);
}

// A time-only picker still holds a whole date-time: Qt keeps the date of a time-only editor
// fixed, so the date part lives beside the widget.
QDateTime PickerValue(const QDateTimeEdit* edit)
{
    const QVariant date = edit->property("velmoDate");
    return date.isValid() ? QDateTime(date.toDate(), edit->time()) : edit->dateTime();
}

void SetPickerValue(QDateTimeEdit* edit, const QDateTime& value)
{
    if (auto* picker = dynamic_cast<CQtDateTime*>(edit))
        picker->DropTyping();
    if (edit->property("velmoDate").isValid())
    {
        edit->setProperty("velmoDate", value.date());
        edit->setTime(value.time());
    }
    else
        edit->setDateTime(value);
}

QDateTimeEdit* PickerOf(const CWnd* wnd)
{
    HWND h = LiveHandle(wnd->m_hWnd);
    return h != nullptr ? qobject_cast<QDateTimeEdit*>(h->widget) : nullptr;
}
}  // namespace

namespace velmo::ui {
QWidget* MakeDateTime(HWND h, QWidget* parent, const CString&)
{
    auto* edit = new CQtDateTime(h, parent);
    edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit->setTimeSpec(Qt::LocalTime);
    edit->setDateTimeRange(ToQDateTime(AfxDateTimeMin()), ToQDateTime(AfxDateTimeMax()));
    const DWORD format = h->style & (DTS_LONGDATEFORMAT | DTS_TIMEFORMAT | DTS_SHORTDATECENTURYFORMAT);
    if ((h->style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
    {
        edit->setDisplayFormat("h:mm:ss AP");
        edit->setProperty("velmoDate", QDate::currentDate());
    }
    else if (format == DTS_LONGDATEFORMAT)
        edit->setDisplayFormat("dddd, MMMM d, yyyy");
    else
        edit->setDisplayFormat("M/d/yyyy");
    const bool upDown = (h->style & DTS_UPDOWN) != 0;
    edit->setCalendarPopup(!upDown);
    edit->setButtonSymbols(upDown ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    edit->setAlignment((h->style & DTS_RIGHTALIGN) && false ? Qt::AlignRight : Qt::AlignLeft);
    edit->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    {
        CSilentChange silent(h);
        edit->setDateTime(QDateTime::currentDateTime());
    }
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [h, edit](const QDateTime&) {
        if (!LiveHandle(h) || h->silent)
            return;
        NMDATETIMECHANGE change{};
        change.dwFlags = GDT_VALID;
        change.st = SystemTimeFromOleDateTime(FromQDateTime(PickerValue(edit)));
        NotifyParent(h, DTN_DATETIMECHANGE, &change.nmhdr);
    });
    return edit;
}

bool DateTimeProc(HWND h, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message == WM_GETDLGCODE)
    {
        result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        // While digits are being typed, Enter finishes them and Escape takes them back: the
        // picker's keys, not the dialog's.
        const auto* picker = dynamic_cast<const CQtDateTime*>(h->widget.data());
        if (picker != nullptr && picker->IsTyping() && (wParam == VK_RETURN || wParam == VK_ESCAPE))
            result |= DLGC_WANTALLKEYS;
        return true;
    }
    return false;
}
}  // namespace velmo::ui

// CDateTimeCtrl -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

COleDateTime AfxDateTimeMin()
{
    return COleDateTime(100, 1, 1, 0, 0, 0);
}
COleDateTime AfxDateTimeMax()
{
    return COleDateTime(9999, 12, 31, 23, 59, 59);
}

SYSTEMTIME SystemTimeFromOleDateTime(const COleDateTime& value)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(value.GetYear());
    st.wMonth = static_cast<WORD>(value.GetMonth());
    st.wDayOfWeek = static_cast<WORD>(value.GetDayOfWeek() - 1);
    st.wDay = static_cast<WORD>(value.GetDay());
    st.wHour = static_cast<WORD>(value.GetHour());
    st.wMinute = static_cast<WORD>(value.GetMinute());
    st.wSecond = static_cast<WORD>(value.GetSecond());
    return st;
}

COleDateTime OleDateTimeFromSystemTime(const SYSTEMTIME& st)
{
    return COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysDateTimePick32", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    auto* edit = PickerOf(this);
    if (!edit)
        return FALSE;
    timeDest = FromQDateTime(PickerValue(edit));
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    COleDateTime value;
    if (!pTimeDest || !GetTime(value))
        return static_cast<DWORD>(GDT_ERROR);
    *pTimeDest = SystemTimeFromOleDateTime(value);
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    auto* edit = PickerOf(this);
    if (!edit || timeNew.GetStatus() != COleDateTime::valid)
        return FALSE;
    const QDateTime q = ToQDateTime(timeNew);
    COleDateTime low, high;
    GetRange(&low, &high);
    if (!q.isValid() || q < ToQDateTime(low) || q > ToQDateTime(high))
        return FALSE;
    CSilentChange silent(m_hWnd);
    SetPickerValue(edit, q);
    return TRUE;
}

BOOL CDateTimeCtrl::GetIdealSize(LPSIZE pSize) const
{
    auto* edit = PickerOf(this);
    if (!edit || !pSize)
        return FALSE;
    // Qt's hint measures the format's first and last values in the widget's font.
    const QSize hint = edit->sizeHint();
    pSize->cx = hint.width();
    pSize->cy = hint.height();
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    return pTimeNew ? SetTime(OleDateTimeFromSystemTime(*pTimeNew)) : FALSE;
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    auto* edit = PickerOf(this);
    if (!edit)
        return FALSE;
    CSilentChange silent(m_hWnd);
    const QDateTime low = ToQDateTime(pMinRange ? *pMinRange : AfxDateTimeMin());
    const QDateTime high = ToQDateTime(pMaxRange ? *pMaxRange : AfxDateTimeMax());
    edit->setProperty("velmoMin", low);
    edit->setProperty("velmoMax", high);
    if (!edit->property("velmoDate").isValid())
        edit->setDateTimeRange(low, high);
    return TRUE;
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    auto* edit = PickerOf(this);
    if (!edit)
        return 0;
    const QVariant low = edit->property("velmoMin");
    const QVariant high = edit->property("velmoMax");
    if (pMinRange)
        *pMinRange = low.isValid() ? FromQDateTime(low.toDateTime()) : AfxDateTimeMin();
    if (pMaxRange)
        *pMaxRange = high.isValid() ? FromQDateTime(high.toDateTime()) : AfxDateTimeMax();
    return GDTR_MIN | GDTR_MAX;
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    auto* edit = PickerOf(this);
    if (!edit || !pstrFormat)
        return FALSE;
    // The picker's format letters (d, M, y, h, H, m, s, t) mostly match Qt's; "tt" is AM/PM.
    QString format = QString::fromUtf8(pstrFormat);
    format.replace("tt", "AP").replace("t", "A");
    if (auto* picker = dynamic_cast<CQtDateTime*>(edit))
        picker->DropTyping();
    CSilentChange silent(m_hWnd);
    edit->setDisplayFormat(format);
    return TRUE;
}
