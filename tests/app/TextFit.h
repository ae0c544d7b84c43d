#pragma once
// Whether the texts of a window's controls are whole: each visible static, button, check box,
// radio button and group box below a window holds its text, and each list box and combo box
// shows its entries whole, measured the way the control is drawn. Qt draws the statics, check
// boxes, radio buttons, group boxes, plain buttons and lists: their texts are measured in the
// widget's font, in the room the widget's style leaves for the text. An owner-drawn button
// draws its caption itself, word-wrapped and centred in the whole button (DT_WORDBREAK |
// DT_CENTER) in the button's font: that is measured through a device context.

#include "platform/gdi/Gdi.h"
#include "platform/ui/Afxwin.h"
#include "platform/ui/PaintDC.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace textfit {

// An owner-drawn caption keeps off the one-pixel border that the flat buttons draw around
// themselves.
inline constexpr int OWNER_DRAWN_SIDE = 1;
inline constexpr int OWNER_DRAWN_EDGE = 1;

// A line's cell: ascent and descent, as the drawing layer and the dialog units count it.
inline int CellHeight(const QFontMetrics& fm)
{
    return fm.ascent() + fm.descent();
}

// The block of `text` wrapped at `width`: its widest line and its lines' cells.
inline QSize WrappedBlock(const QFontMetrics& fm, const QString& text, int width, int alignment)
{
    const QRect bound = fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), alignment | Qt::TextWordWrap, text);
    const int lines = std::max(1, (bound.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
    return {bound.width(), lines * CellHeight(fm) + (lines - 1) * fm.leading()};
}

inline CWnd* WndOf(QWidget* widget)
{
    const QVariant handle = widget->property("velmoHwnd");
    return handle.isValid() ? CWnd::FromHandle(reinterpret_cast<HWND>(handle.value<quintptr>())) : nullptr;
}

inline std::string Describe(CWnd& control, const QString& text, QSize need, QSize room)
{
    const CWnd* parent = control.GetParent();
    return std::string(parent != nullptr ? parent->GetRuntimeClass()->m_lpszClassName : "") + " control " +
           std::to_string(control.GetDlgCtrlID()) + " \"" + text.toStdString() + "\" needs " +
           std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
           std::to_string(room.width()) + "x" + std::to_string(room.height());
}

// The wrapped block of an owner-drawn caption, as the button measures it before drawing.
inline QSize OwnerDrawnBlock(CWnd& button, const CString& caption)
{
    CClientDC dc(&button);
    CSaveDC keep(dc);
    if (CFont* font = button.GetFont())
        dc.SelectObject(font);
    CRect client;
    button.GetClientRect(&client);
    CRect block = client;
    dc.DrawText(caption, &block, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    return {block.Width(), block.Height()};
}

// What is wrong with one control's text, or "" when it is whole.
inline std::string CheckControl(QWidget* widget, CWnd& control)
{
    CString caption;
    control.GetWindowText(caption);
    const QString text = QString::fromUtf8(caption.GetString());
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics fm(widget->font());
    QStyle* style = widget->style();
    const QSize size = widget->size();

    if (auto* label = qobject_cast<QLabel*>(widget))
    {
        const QRect room = label->contentsRect();
        const QSize need = label->wordWrap()
                               ? WrappedBlock(fm, text, room.width(), static_cast<int>(label->alignment()))
                               : QSize(fm.horizontalAdvance(text), CellHeight(fm));
        if (need.width() <= room.width() && need.height() <= room.height())
            return {};
        return Describe(control, text, need, room.size()) +
               " (one line: " + std::to_string(fm.horizontalAdvance(text)) + ")";
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget))
    {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = text;
        option.lineWidth = 1;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title stands as far from the right edge as from the left.
        const QSize room(size.width() - 2 * label.left(), size.height());
        return label.width() <= room.width() ? std::string() : Describe(control, text, label.size(), room);
    }
    if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr)
    {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = text;
        const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
        const QRect room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                 &option, widget);
        const QSize need(fm.horizontalAdvance(text), CellHeight(fm));
        return need.width() <= room.width() && need.height() <= size.height()
                   ? std::string()
                   : Describe(control, text, need, QSize(room.width(), size.height()));
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
    {
        if ((control.GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW)
        {
            const QSize need = OwnerDrawnBlock(control, caption);
            const QSize room(size.width() - 2 * OWNER_DRAWN_SIDE, size.height() - 2 * OWNER_DRAWN_EDGE);
            return need.width() <= room.width() && need.height() <= room.height() ? std::string()
                                                                                  : Describe(control, text, need, room);
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize need(fm.horizontalAdvance(text), CellHeight(fm));
        return need.width() <= room.width() && need.height() <= room.height()
                   ? std::string()
                   : Describe(control, text, need, room.size());
    }
    return {};
}

// The room for text in the line edit inside a picker or an editable combo box: its contents less
// the two-pixel margin the line edit keeps at each side.
inline int LineEditRoom(const QLineEdit& edit)
{
    return edit.contentsRect().width() - 2 * 2;
}

// The text of a single-line edit box when the box cannot show it whole; empty when it can. The
// text is measured in the room the style leaves inside the frame, less the line edit's margins.
inline std::string CutEditText(CWnd& control)
{
    auto* edit = qobject_cast<QLineEdit*>(control.GetWidget());
    if (edit == nullptr)
        return "control " + std::to_string(control.GetDlgCtrlID()) + " is no line edit";
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    const QFontMetrics fm(edit->font());
    const QSize need(fm.horizontalAdvance(edit->text()), CellHeight(fm));
    return need.width() <= room ? std::string() : Describe(control, edit->text(), need, QSize(room, contents.height()));
}

// The entries of a list box or combo box that its text area cannot show whole.
inline std::vector<std::string> CutEntries(QWidget* widget, CWnd& control)
{
    std::vector<std::string> cut;
    const QFontMetrics fm(widget->font());
    QStyle* style = widget->style();
    QStringList entries;
    int room = 0;
    if (auto* list = qobject_cast<QListWidget*>(widget))
    {
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        room = list->viewport()->width() - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    }
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
    {
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        room = combo->lineEdit() != nullptr
                   ? LineEditRoom(*combo->lineEdit())
                   : style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    }
    for (const QString& entry : entries)
        if (fm.horizontalAdvance(entry) > room)
            cut.push_back(Describe(control, entry, QSize(fm.horizontalAdvance(entry), CellHeight(fm)),
                                   QSize(room, CellHeight(fm))));
    return cut;
}

// A date or time picker whose widest text does not show whole: the widest of every day of a
// leap year at 12:59:59 and of every hour of a day at 59:59, in the picker's format.
inline std::string CutPickerText(QDateTimeEdit* picker, CWnd& control)
{
    const auto* edit = picker->findChild<QLineEdit*>();
    if (edit == nullptr)
        return {};
    const QFontMetrics fm(picker->font());
    QString widest;
    const auto consider = [&](const QDateTime& when) {
        const QString text = picker->locale().toString(when, picker->displayFormat());
        if (fm.horizontalAdvance(text) > fm.horizontalAdvance(widest))
            widest = text;
    };
    for (QDate day(2028, 1, 1); day.year() == 2028; day = day.addDays(1))
        consider(QDateTime(day, QTime(12, 59, 59)));
    for (int hour = 0; hour < 24; ++hour)
        consider(QDateTime(QDate(2028, 9, 27), QTime(hour, 59, 59)));
    const int need = fm.horizontalAdvance(widest);
    return need <= LineEditRoom(*edit)
               ? std::string()
               : Describe(control, widest, QSize(need, CellHeight(fm)), QSize(LineEditRoom(*edit), CellHeight(fm)));
}

// Every visible control below `root` whose text is cut, one line each.
inline std::vector<std::string> CutTexts(CWnd& root)
{
    std::vector<std::string> cut;
    QWidget* top = root.GetWidget();
    for (QWidget* widget : top->findChildren<QWidget*>())
    {
        CWnd* control = WndOf(widget);
        if (control == nullptr || !widget->isVisibleTo(top))
            continue;
        for (const std::string& entry : CutEntries(widget, *control))
            cut.push_back(entry);
        if (auto* picker = qobject_cast<QDateTimeEdit*>(widget))
            if (const std::string problem = CutPickerText(picker, *control); !problem.empty())
                cut.push_back(problem);
        const std::string problem = CheckControl(widget, *control);
        if (!problem.empty())
            cut.push_back(problem);
    }
    return cut;
}

inline std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

}  // namespace textfit
