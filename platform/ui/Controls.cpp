#include "platform/ui/Controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/TextLength.h"
#include "platform/ui/WndImpl.h"

using namespace velmo::ui;

namespace {
QString Q(LPCTSTR s)
{
    return QString::fromUtf8(s ? s : "");
}
CString C(const QString& s)
{
    return CString(s.toUtf8().constData());
}

UINT ButtonType(DWORD style)
{
    return style & BS_TYPEMASK;
}

template <class T>
T* WidgetOf(HWND h)
{
    HWND live = LiveHandle(h);
    return live ? qobject_cast<T*>(live->widget) : nullptr;
}

template <class T>
T* WidgetOf(const CWnd* wnd)
{
    return WidgetOf<T>(wnd->m_hWnd);
}

// The control colours the parent asks for, applied before Qt paints the control.
void PaintCtlColors(HWND h, QWidget* w, UINT message)
{
    const CtlColors c = QueryCtlColor(h, message);
    QPalette pal = w->palette();
    const QPalette old = pal;
    pal.setColor(QPalette::WindowText, c.text);
    pal.setColor(QPalette::ButtonText, c.text);
    pal.setColor(QPalette::Text, c.text);
    if (c.hasBrush && !c.hollow)
    {
        pal.setColor(QPalette::Base, c.brush);
        pal.setColor(QPalette::Window, c.brush);
    }
    if (pal != old)
        w->setPalette(pal);
    if (c.hasBrush && !c.hollow && message != WM_CTLCOLOREDIT && message != WM_CTLCOLORLISTBOX)
    {
        QPainter p(w);
        p.fillRect(w->rect(), c.brush);
    }
}

// A control widget that asks its parent for colours before painting.
template <class Base>
class TColoredCtrl : public TCtrlWidget<Base>
{
public:
    template <class... Args>
    explicit TColoredCtrl(HWND h, UINT ctlColorMessage, Args&&... args)
        : TCtrlWidget<Base>(h, std::forward<Args>(args)...), m_message(ctlColorMessage)
    {}

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            if (HWND h = HandleOfWidget(this))
            {
                UINT message = m_message;
                if (message == WM_CTLCOLOREDIT && (h->style & (ES_READONLY | WS_DISABLED)))
                    message = WM_CTLCOLORSTATIC;
                PaintCtlColors(h, this, message);
            }
        return TCtrlWidget<Base>::event(e);
    }
    UINT m_message;
};

// Buttons ------------------------------------------------------------------------------------

class CQtPushButton : public TCtrlWidget<QPushButton>
{
public:
    explicit CQtPushButton(HWND h, QWidget* parent) : TCtrlWidget<QPushButton>(h, parent) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        HWND h = HandleOfWidget(this);
        if (!h || ButtonType(h->style) != BS_OWNERDRAW)
        {
            QPushButton::paintEvent(e);
            return;
        }
        // Owner draw: the parent draws the button into its backing image.
        EnsureBacking(h);
        HDC dc = CreateBackingDC(h, nullptr);
        // The caption is drawn in the button's own font, as the system hands it to the owner.
        if (h->font)
            ::SelectObject(dc, h->font);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = h->id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                        (isEnabled() ? 0 : ODS_DISABLED) | (isDefault() ? ODS_DEFAULT : 0);
        dis.hwndItem = h;
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, width(), height()};
        // The DC is released while the paint is still marked: its release would otherwise ask
        // for another paint, and so on for ever.
        h->inPaintEvent = true;
        if (LiveHandle(h->parent))
            CallWndProc(h->parent, WM_DRAWITEM, h->id, reinterpret_cast<LPARAM>(&dis));
        ::ReleaseDC(h, dc);
        if (!LiveHandle(h))
            return;
        h->inPaintEvent = false;
        BlitBacking(h, this, e->region());
    }
};

// Check boxes and radio buttons; only the automatic kinds change their own state.
class CQtCheckBox : public TColoredCtrl<QCheckBox>
{
public:
    explicit CQtCheckBox(HWND h, QWidget* parent) : TColoredCtrl<QCheckBox>(h, WM_CTLCOLORSTATIC, parent) {}

protected:
    void nextCheckState() override
    {
        HWND h = HandleOfWidget(this);
        const UINT type = h ? ButtonType(h->style) : BS_AUTOCHECKBOX;
        if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE)
            QCheckBox::nextCheckState();
    }
};

void CheckAutoRadio(HWND h)
{
    HWND parent = LiveHandle(h->parent);
    if (!parent)
        return;
    // The group: from the control with WS_GROUP at or before h to the next WS_GROUP.
    const auto& c = parent->children;
    auto it = std::find(c.begin(), c.end(), h);
    if (it == c.end())
        return;
    auto first = it;
    while (first != c.begin() && !((*first)->style & WS_GROUP))
        --first;
    for (auto x = first; x != c.end(); ++x)
    {
        if (x != first && ((*x)->style & WS_GROUP))
            break;
        if (ButtonType((*x)->style) == BS_AUTORADIOBUTTON)
            if (auto* r = qobject_cast<QRadioButton*>((*x)->widget))
                r->setChecked(*x == h);
    }
}

class CQtRadioButton : public TColoredCtrl<QRadioButton>
{
public:
    explicit CQtRadioButton(HWND h, QWidget* parent) : TColoredCtrl<QRadioButton>(h, WM_CTLCOLORSTATIC, parent)
    {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override
    {
        HWND h = HandleOfWidget(this);
        if (h && ButtonType(h->style) == BS_AUTORADIOBUTTON)
            CheckAutoRadio(h);
    }
};

QWidget* MakeButton(HWND h, QWidget* parent, const CString& text)
{
    QAbstractButton* b = nullptr;
    switch (ButtonType(h->style))
    {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    {
        auto* cb = new CQtCheckBox(h, parent);
        cb->setTristate(ButtonType(h->style) == BS_3STATE || ButtonType(h->style) == BS_AUTO3STATE);
        b = cb;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: b = new CQtRadioButton(h, parent); break;
    case BS_GROUPBOX:
    {
        auto* g = new TColoredCtrl<QGroupBox>(h, WM_CTLCOLORSTATIC, parent);
        g->setTitle(QString::fromUtf8(text.GetString()));
        g->setFocusPolicy(Qt::NoFocus);
        g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        // A group box frames the controls around it, whatever their order: it stays beneath them.
        g->lower();
        return g;
    }
    default:
    {
        auto* p = new CQtPushButton(h, parent);
        p->setAutoDefault(false);
        p->setDefault(ButtonType(h->style) == BS_DEFPUSHBUTTON);
        b = p;
        break;
    }
    }
    b->setText(QString::fromUtf8(text.GetString()));
    b->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(b, &QAbstractButton::clicked, [h] {
        if (LiveHandle(h))
            NotifyParentCommand(h, BN_CLICKED);
    });
    return b;
}

bool ButtonProc(HWND h, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    auto* b = qobject_cast<QAbstractButton*>(h->widget);
    const UINT type = ButtonType(h->style);
    switch (message)
    {
    case BM_GETCHECK:
        if (auto* cb = qobject_cast<QCheckBox*>(h->widget))
            result = cb->checkState() == Qt::Checked            ? BST_CHECKED
                     : cb->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                : BST_UNCHECKED;
        else
            result = (b && b->isCheckable() && b->isChecked()) ? BST_CHECKED : BST_UNCHECKED;
        return true;
    case BM_SETCHECK:
    {
        CSilentChange silent(h);
        if (auto* cb = qobject_cast<QCheckBox*>(h->widget))
            cb->setCheckState(wParam == BST_CHECKED         ? Qt::Checked
                              : wParam == BST_INDETERMINATE ? (cb->isTristate() ? Qt::PartiallyChecked : Qt::Checked)
                                                            : Qt::Unchecked);
        else if (auto* r = qobject_cast<QRadioButton*>(h->widget))
            r->setChecked(wParam != BST_UNCHECKED);
        result = 0;
        return true;
    }
    case BM_GETSTATE:
        result = (b && b->isDown() ? BST_PUSHED : 0) | (h->widget->hasFocus() ? BST_FOCUS : 0);
        if (b && b->isCheckable() && b->isChecked())
            result |= BST_CHECKED;
        return true;
    case BM_SETSTATE:
        if (b)
            b->setDown(wParam != 0);
        return true;
    case BM_SETSTYLE:
        h->style = (h->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        if (auto* p = qobject_cast<QPushButton*>(h->widget))
            p->setDefault(ButtonType(h->style) == BS_DEFPUSHBUTTON);
        h->widget->update();
        return true;
    case BM_CLICK:
        if (b && b->isEnabled())
            b->click();
        return true;
    case WM_GETDLGCODE:
        switch (type)
        {
        case BS_DEFPUSHBUTTON: result = DLGC_BUTTON | DLGC_DEFPUSHBUTTON; break;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW: result = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON; break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: result = DLGC_BUTTON | DLGC_RADIOBUTTON; break;
        case BS_GROUPBOX: result = DLGC_STATIC; break;
        default: result = DLGC_BUTTON; break;
        }
        return true;
    case WM_CTLCOLORBTN: return false;
    default: return false;
    }
}

// Statics -------------------------------------------------------------------------------------

class CQtFrameStatic : public TCtrlWidget<QWidget>
{
public:
    explicit CQtFrameStatic(HWND h, QWidget* parent) : TCtrlWidget<QWidget>(h, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        HWND h = HandleOfWidget(this);
        if (!h)
            return;
        QPainter p(this);
        const QColor dark(GdiColorToRgb(::GetSysColor(COLOR_BTNSHADOW)));
        const QColor light(GdiColorToRgb(::GetSysColor(COLOR_BTNHIGHLIGHT)));
        const QRect r = rect();
        switch (h->style & SS_TYPEMASK)
        {
        case SS_BLACKRECT: p.fillRect(r, Qt::black); break;
        case SS_GRAYRECT: p.fillRect(r, dark); break;
        case SS_WHITERECT: p.fillRect(r, Qt::white); break;
        case SS_BLACKFRAME:
            p.setPen(Qt::black);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case SS_GRAYFRAME:
            p.setPen(dark);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case SS_WHITEFRAME:
            p.setPen(Qt::white);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case SS_ETCHEDHORZ:
            p.setPen(dark);
            p.drawLine(0, 0, r.width() - 1, 0);
            p.setPen(light);
            p.drawLine(0, 1, r.width() - 1, 1);
            break;
        case SS_ETCHEDVERT:
            p.setPen(dark);
            p.drawLine(0, 0, 0, r.height() - 1);
            p.setPen(light);
            p.drawLine(1, 0, 1, r.height() - 1);
            break;
        default:  // SS_ETCHEDFRAME
            p.setPen(dark);
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(light);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
        }
    }
};

// Without SS_NOTIFY a static is transparent to the mouse: its parent gets the clicks.
void PassClicksUnlessNotify(QWidget* w, DWORD style)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents, (style & SS_NOTIFY) == 0);
}

QWidget* MakeStatic(HWND h, QWidget* parent, const CString& text)
{
    const UINT type = h->style & SS_TYPEMASK;
    QWidget* w = nullptr;
    if ((type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT ||
        type == SS_ETCHEDFRAME)
        w = new CQtFrameStatic(h, parent);
    else
    {
        auto* label = new TColoredCtrl<QLabel>(h, WM_CTLCOLORSTATIC, parent);
        label->setTextFormat(Qt::PlainText);
        Qt::Alignment align = Qt::AlignTop;
        align |= type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
        if (h->style & SS_CENTERIMAGE)
            align = (align & ~Qt::AlignTop) | Qt::AlignVCenter;
        label->setAlignment(align);
        label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
        w = label;
        h->widget = w;
        if (type != SS_BITMAP && type != SS_ICON)
            SetWidgetText(h, text);
    }
    w->setFocusPolicy(Qt::NoFocus);
    PassClicksUnlessNotify(w, h->style);
    return w;
}

bool StaticProc(HWND h, UINT message, WPARAM, LPARAM, LRESULT& result)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        if (h->style & SS_NOTIFY)
            NotifyParentCommand(h, STN_CLICKED);
        return false;
    case WM_LBUTTONDBLCLK:
        if (h->style & SS_NOTIFY)
            NotifyParentCommand(h, STN_DBLCLK);
        return false;
    case WM_GETDLGCODE: result = DLGC_STATIC; return true;
    default: return false;
    }
}

// Edits ---------------------------------------------------------------------------------------

constexpr int kDefaultEditLimit = 30000;

// The edit's text limit, in characters: the user cannot type past it, while text set from code
// may be longer (and may then be shortened by the user).
class CEditLimit : public QValidator
{
public:
    CEditLimit(QLineEdit* edit, bool digitsOnly) : QValidator(edit), m_shown(edit->text()), m_digitsOnly(digitsOnly)
    {
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }
    int m_limit = kDefaultEditLimit;

    // The edit holds the new text already while it asks: the text it showed before is kept.
    // A text no longer in UTF-16 units than the limit is within it in characters too.
    State validate(QString& input, int&) const override
    {
        if (input.size() > m_limit)
        {
            const int length = CharacterCount(input);
            if (length > m_limit && length > CharacterCount(m_shown))
                return Invalid;
        }
        if (m_digitsOnly)
            for (QChar c : input)
                if (!c.isDigit())
                    return Invalid;
        return Acceptable;
    }

private:
    QString m_shown;  // the text the edit showed before the change asked about
    bool m_digitsOnly;
};

constexpr int kNoEditLimit = 0x7FFFFFFE;

// Sets the edit's text limit, on its limit validator or on one made for it.
void SetEditLimit(QLineEdit* edit, int limit)
{
    auto* validator = const_cast<CEditLimit*>(dynamic_cast<const CEditLimit*>(edit->validator()));
    if (validator == nullptr)
    {
        validator = new CEditLimit(edit, false);
        edit->setValidator(validator);
    }
    validator->m_limit = limit;
}

QWidget* MakeEdit(HWND h, QWidget* parent, const CString& text)
{
    QWidget* w = nullptr;
    if (h->style & ES_MULTILINE)
    {
        auto* edit = new TColoredCtrl<QPlainTextEdit>(h, WM_CTLCOLOREDIT, parent);
        edit->setReadOnly(h->style & ES_READONLY);
        edit->setLineWrapMode((h->style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                         : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((h->style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((h->style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setPlainText(QString::fromUtf8(text.GetString()).replace("\r\n", "\n"));
        QObject::connect(edit, &QPlainTextEdit::textChanged, [h] { NotifyParentCommand(h, EN_CHANGE); });
        w = edit;
    }
    else
    {
        auto* edit = new TColoredCtrl<QLineEdit>(h, WM_CTLCOLOREDIT, parent);
        edit->setMaxLength(32767);
        edit->setValidator(new CEditLimit(edit, (h->style & ES_NUMBER) != 0));
        edit->setText(QString::fromUtf8(text.GetString()));
        edit->setReadOnly(h->style & ES_READONLY);
        if (h->style & ES_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        edit->setAlignment((h->style & ES_CENTER)  ? Qt::AlignHCenter | Qt::AlignVCenter
                           : (h->style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        edit->setFrame((h->exStyle & WS_EX_CLIENTEDGE) || (h->style & WS_BORDER));
        QObject::connect(edit, &QLineEdit::textChanged, [h] { NotifyParentCommand(h, EN_CHANGE); });
        w = edit;
    }
    w->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return w;
}

bool EditProc(HWND h, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message)
    {
    case WM_GETDLGCODE:
        result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        if ((h->style & ES_MULTILINE) && (h->style & ES_WANTRETURN))
            result |= DLGC_WANTALLKEYS;
        return true;
    case 0x00C5:  // EM_LIMITTEXT
        if (auto* edit = qobject_cast<QLineEdit*>(h->widget))
            SetEditLimit(edit, wParam ? static_cast<int>(std::min<WPARAM>(wParam, kNoEditLimit)) : kNoEditLimit);
        return true;
    default: return false;
    }
}

// Combo boxes ---------------------------------------------------------------------------------

// A chosen text longer than the edit field shows its beginning, not its end.
void ShowTextFromItsStart(QComboBox* combo)
{
    if (QLineEdit* edit = combo->lineEdit(); edit != nullptr && !edit->hasFocus())
        edit->setCursorPosition(0);
}

class CQtComboBox : public TColoredCtrl<QComboBox>
{
public:
    explicit CQtComboBox(HWND h, QWidget* parent) : TColoredCtrl<QComboBox>(h, WM_CTLCOLOREDIT, parent) {}
    int m_droppedHeight = 0;

    void showPopup() override
    {
        if (HWND h = HandleOfWidget(this))
            NotifyParentCommand(h, CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (HWND h = HandleOfWidget(this))
            NotifyParentCommand(h, CBN_CLOSEUP);
    }
};

int ComboEditHeight(const QWidget* w)
{
    return QFontMetrics(w->font()).height() + 8;
}

QRect ComboGeometry(HWND h, const QRect& requested)
{
    auto* combo = dynamic_cast<CQtComboBox*>(h->widget.data());
    if (!combo)
        return requested;
    // The height asked for is that of the dropped list; the control shows its edit height.
    const int edit = ComboEditHeight(combo);
    combo->m_droppedHeight = requested.height();
    const int item = std::max(1, QFontMetrics(combo->font()).height() + 2);
    combo->setMaxVisibleItems(std::max(1, (requested.height() - edit) / item));
    return QRect(requested.topLeft(), QSize(requested.width(), edit));
}

QWidget* MakeComboBox(HWND h, QWidget* parent, const CString&)
{
    auto* combo = new CQtComboBox(h, parent);
    const UINT kind = h->style & 0x3;
    combo->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), [h, combo](int) {
        ShowTextFromItsStart(combo);
        NotifyParentCommand(h, CBN_SELCHANGE);
    });
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [h] { NotifyParentCommand(h, CBN_EDITCHANGE); });
    return combo;
}

bool ComboProc(HWND h, UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message == WM_GETDLGCODE)
    {
        result = DLGC_WANTCHARS | DLGC_WANTARROWS;
        if (auto* combo = qobject_cast<QComboBox*>(h->widget); combo && combo->view()->isVisible())
            result |= DLGC_WANTALLKEYS;
        return true;
    }
    return false;
}

// List boxes ----------------------------------------------------------------------------------

// Letters typed within this many milliseconds of the one before extend the search prefix.
constexpr DWORD LIST_TYPING_PAUSE_MS = 1000;

// The list box widget; its search by typed letters is the window's own (ListProc). Once the
// keyboard has moved the focus, the entry with the focus wears a dotted frame, on a selected
// entry as on any other.
class CQtListBox : public TColoredCtrl<QListWidget>
{
public:
    explicit CQtListBox(HWND h, QWidget* parent) : TColoredCtrl<QListWidget>(h, WM_CTLCOLORLISTBOX, parent) {}
    void keyboardSearch(const QString&) override {}

    QString m_typed;
    DWORD m_lastTyped = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        TColoredCtrl<QListWidget>::paintEvent(e);
        QListWidgetItem* item = currentItem();
        if (!item || !hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter p(viewport());
        QPen pen(palette().color(item->isSelected() ? QPalette::HighlightedText : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(visualItemRect(item).adjusted(0, 0, -1, -1));
    }
};

// A character typed into a list box: the first entry that starts with the letters typed so
// far is selected, as a click selects it.
void TypeIntoList(HWND h, QChar c)
{
    auto* list = dynamic_cast<CQtListBox*>(h->widget.data());
    if (!list || !c.isPrint() || list->selectionMode() == QAbstractItemView::NoSelection)
        return;
    const DWORD now = GetTickCount();
    if (now - list->m_lastTyped > LIST_TYPING_PAUSE_MS)
        list->m_typed.clear();
    list->m_typed += c;
    list->m_lastTyped = now;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(list->m_typed, Qt::CaseInsensitive))
        {
            if (row != list->currentRow() || !list->currentItem()->isSelected())
                list->setCurrentRow(row);
            list->scrollToItem(list->item(row));
            return;
        }
}

QWidget* MakeListBox(HWND h, QWidget* parent, const CString&)
{
    auto* list = new CQtListBox(h, parent);
    list->setSelectionMode((h->style & LBS_NOSEL) ? QAbstractItemView::NoSelection
                                                  : QAbstractItemView::SingleSelection);
    list->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    list->setVerticalScrollBarPolicy((h->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((h->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setFrameShape((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                  : QFrame::NoFrame);
    // A click moves the current row before it selects it: the notice waits for the selection,
    // so that the parent's GetCurSel answers the new row.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [h, list] {
        if (LiveHandle(h) && (h->style & LBS_NOTIFY) && list->currentItem() != nullptr &&
            list->currentItem()->isSelected())
            NotifyParentCommand(h, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [h](QListWidgetItem*) {
        if (LiveHandle(h) && (h->style & LBS_NOTIFY))
            NotifyParentCommand(h, LBN_DBLCLK);
    });
    return list;
}

bool ListProc(HWND h, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message)
    {
    case WM_GETDLGCODE: result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_CHAR:
        TypeIntoList(h, QChar(static_cast<char16_t>(wParam)));
        result = 0;
        return true;
    default: return false;
    }
}

QWidget* MakeScrollBar(HWND h, QWidget* parent, const CString&)
{
    auto* bar = new TCtrlWidget<QScrollBar>(h, (h->style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    return bar;
}

// Focus notifications of the controls.
void ControlFocusChanged(HWND h, bool gained)
{
    const CString& cls = h->className;
    if (cls.CompareNoCase("EDIT") == 0)
        NotifyParentCommand(h, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    else if (cls.CompareNoCase("COMBOBOX") == 0)
        NotifyParentCommand(h, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
    else if (cls.CompareNoCase("LISTBOX") == 0)
        NotifyParentCommand(h, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    else if (cls.CompareNoCase("BUTTON") == 0)
    {
        if (h->style & BS_NOTIFY)
            NotifyParentCommand(h, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    }
    else if (cls.CompareNoCase("SysDateTimePick32") == 0)
        NotifyParent(h, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}
}  // namespace

// ---------------------------------------------------------------------------------------------

namespace velmo::ui {
void RegisterStandardControls()
{
    RegisterWindowClass("BUTTON", {&MakeButton, &ButtonProc, nullptr});
    RegisterWindowClass("STATIC", {&MakeStatic, &StaticProc, nullptr});
    RegisterWindowClass("EDIT", {&MakeEdit, &EditProc, nullptr});
    RegisterWindowClass("COMBOBOX", {&MakeComboBox, &ComboProc, &ComboGeometry});
    RegisterWindowClass("LISTBOX", {&MakeListBox, &ListProc, nullptr});
    RegisterWindowClass("SysDateTimePick32", {&MakeDateTime, &DateTimeProc, nullptr});
    RegisterWindowClass("SCROLLBAR", {&MakeScrollBar, nullptr, nullptr});
    SetControlFocusHook(&ControlFocusChanged);
}

void NotifyParentCommand(HWND h, UINT code)
{
    if (!LiveHandle(h) || h->silent || h->destroying || !LiveHandle(h->parent))
        return;
    CallWndProc(h->parent, WM_COMMAND, MAKEWPARAM(h->id, code), reinterpret_cast<LPARAM>(h));
}

LRESULT NotifyParent(HWND h, UINT code, NMHDR* record)
{
    if (!LiveHandle(h) || h->destroying || !LiveHandle(h->parent))
        return 0;
    NMHDR plain{};
    NMHDR* hdr = record ? record : &plain;
    hdr->hwndFrom = h;
    hdr->idFrom = h->id;
    hdr->code = code;
    return CallWndProc(h->parent, WM_NOTIFY, h->id, reinterpret_cast<LPARAM>(hdr));
}
}  // namespace velmo::ui

// CButton -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
UINT CButton::GetState() const
{
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL bHighlight)
{
    SendMessage(BM_SETSTATE, bHighlight);
}
UINT CButton::GetButtonStyle() const
{
    return GetStyle() & 0xFFFFu;
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    auto* b = WidgetOf<QAbstractButton>(this);
    if (!b)
        return nullptr;
    HBITMAP old = reinterpret_cast<HBITMAP>(b->property("velmoBitmap").value<quintptr>());
    b->setProperty("velmoBitmap", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(hBitmap)));
    const QImage image = hBitmap ? GdiBitmapToImage(hBitmap) : QImage();
    b->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    b->setIconSize(image.size());
    return old;
}

HBITMAP CButton::GetBitmap() const
{
    auto* b = WidgetOf<QAbstractButton>(this);
    return b ? reinterpret_cast<HBITMAP>(b->property("velmoBitmap").value<quintptr>()) : nullptr;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// CStatic -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::PreSubclassWindow()
{
    if (QWidget* w = GetWidget())
        PassClicksUnlessNotify(w, GetStyle());
    CWnd::PreSubclassWindow();
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    auto* label = WidgetOf<QLabel>(this);
    if (!label)
        return nullptr;
    HBITMAP old = GetBitmap();
    label->setProperty("velmoBitmap", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(hBitmap)));
    const QImage image = hBitmap ? GdiBitmapToImage(hBitmap) : QImage();
    label->setPixmap(QPixmap::fromImage(image));
    if (!(m_hWnd->style & SS_CENTERIMAGE) && !image.isNull())
        label->resize(image.size());
    return old;
}

HBITMAP CStatic::GetBitmap() const
{
    auto* label = WidgetOf<QLabel>(this);
    return label ? reinterpret_cast<HBITMAP>(label->property("velmoBitmap").value<quintptr>()) : nullptr;
}

// CEdit ---------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax)
{
    SendMessage(0x00C5, nMax);
}

UINT CEdit::GetLimitText() const
{
    auto* edit = WidgetOf<QLineEdit>(this);
    const auto* limit = edit ? dynamic_cast<const CEditLimit*>(edit->validator()) : nullptr;
    return limit ? static_cast<UINT>(limit->m_limit) : 0;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
    {
        const int len = static_cast<int>(edit->text().size());
        if (nStartChar < 0)
        {
            edit->deselect();
            return;
        }
        const int end = (nEndChar < 0 || nEndChar > len) ? len : nEndChar;
        edit->setSelection(std::min(nStartChar, len), end - std::min(nStartChar, len));
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (auto* edit = WidgetOf<QLineEdit>(this))
    {
        if (edit->hasSelectedText())
        {
            nStartChar = edit->selectionStart();
            nEndChar = nStartChar + static_cast<int>(edit->selectedText().size());
        }
        else
            nStartChar = nEndChar = edit->cursorPosition();
    }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->insert(Q(lpszNewText));
    else if (auto* multi = WidgetOf<QPlainTextEdit>(this))
        multi->insertPlainText(Q(lpszNewText));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    HWND h = LiveHandle(m_hWnd);
    if (!h)
        return FALSE;
    h->style = bReadOnly ? (h->style | ES_READONLY) : (h->style & ~static_cast<DWORD>(ES_READONLY));
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->setReadOnly(bReadOnly);
    else if (auto* multi = WidgetOf<QPlainTextEdit>(this))
        multi->setReadOnly(bReadOnly);
    return TRUE;
}

void CEdit::SetPasswordChar(TCHAR ch)
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
}

int CEdit::GetLineCount() const
{
    if (auto* multi = WidgetOf<QPlainTextEdit>(this))
        return multi->document()->blockCount();
    return 1;
}

void CEdit::Clear()
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->del();
}
void CEdit::Copy()
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->copy();
}
void CEdit::Cut()
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->cut();
}
void CEdit::Paste()
{
    if (auto* edit = WidgetOf<QLineEdit>(this))
        edit->paste();
}

// CComboBox -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
// The index at which a sorted list keeps `text`: after every entry that does not sort after it.
int SortedPosition(int count, const std::function<QString(int)>& at, const QString& text)
{
    int i = 0;
    while (i < count && QString::compare(at(i), text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

// Search in the order the system uses: from after `start`, wrapping; -1 when absent.
int FindIn(int count, const std::function<QString(int)>& at, int start, const QString& text, bool exact)
{
    if (count <= 0)
        return -1;
    if (start < -1 || start >= count)
        start = -1;
    for (int k = 1; k <= count; ++k)
    {
        const int i = (start + k) % count;
        const QString item = at(i);
        const bool match =
            exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return -1;
}
}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo)
        return CB_ERR;
    int index = combo->count();
    if (GetStyle() & CBS_SORT)
        index = SortedPosition(
            combo->count(), [combo](int i) { return combo->itemText(i); }, Q(lpszString));
    return InsertString(index, lpszString);
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo || nIndex > combo->count())
        return CB_ERR;
    if (nIndex < 0)
        nIndex = combo->count();
    CSilentChange silent(m_hWnd);
    const int current = combo->currentIndex();
    combo->insertItem(nIndex, Q(lpszString));
    // The system keeps no selection when the list changes under an empty one.
    if (current < 0)
        combo->setCurrentIndex(-1);
    return nIndex;
}

int CComboBox::DeleteString(UINT nIndex)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo || static_cast<int>(nIndex) >= combo->count())
        return CB_ERR;
    CSilentChange silent(m_hWnd);
    combo->removeItem(static_cast<int>(nIndex));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (auto* combo = WidgetOf<QComboBox>(this))
    {
        CSilentChange silent(m_hWnd);
        combo->clear();
    }
}

int CComboBox::GetCount() const
{
    auto* combo = WidgetOf<QComboBox>(this);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    auto* combo = WidgetOf<QComboBox>(this);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo)
        return CB_ERR;
    CSilentChange silent(m_hWnd);
    if (nSelect < 0 || nSelect >= combo->count())
    {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        return CB_ERR;
    }
    combo->setCurrentIndex(nSelect);
    ShowTextFromItsStart(combo);
    return nSelect;
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    CString text;
    GetLBText(nIndex, text);
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    std::copy(text.GetString(), text.GetString() + text.GetLength() + 1, lpszText);
    return text.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    auto* combo = WidgetOf<QComboBox>(this);
    rString = (combo && nIndex >= 0 && nIndex < combo->count()) ? C(combo->itemText(nIndex)) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    CString text;
    GetLBText(nIndex, text);
    return text.GetLength();
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    combo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData));
    return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(combo->itemData(nIndex).value<qulonglong>());
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo)
        return CB_ERR;
    return FindIn(
        combo->count(), [combo](int i) { return combo->itemText(i); }, nStartAfter, Q(lpszString), false);
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo)
        return CB_ERR;
    return FindIn(
        combo->count(), [combo](int i) { return combo->itemText(i); }, nIndexStart, Q(lpszFind), true);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    const int index = FindString(nStartAfter, lpszString);
    if (index >= 0)
        SetCurSel(index);
    return index;
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (auto* combo = WidgetOf<QComboBox>(this))
    {
        if (bShowIt)
            combo->showPopup();
        else
            combo->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    auto* combo = WidgetOf<QComboBox>(this);
    return combo && combo->view()->isVisible();
}

int CComboBox::GetDroppedHeight() const
{
    HWND h = LiveHandle(m_hWnd);
    auto* combo = h ? dynamic_cast<CQtComboBox*>(h->widget.data()) : nullptr;
    return combo ? combo->m_droppedHeight : 0;
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo || !combo->lineEdit())
        return FALSE;
    SetEditLimit(combo->lineEdit(), nMaxChars > 0 ? nMaxChars : kNoEditLimit);
    return TRUE;
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    auto* combo = WidgetOf<QComboBox>(this);
    if (!combo || !combo->lineEdit())
        return FALSE;
    QLineEdit* edit = combo->lineEdit();
    const int len = static_cast<int>(edit->text().size());
    if (nStartChar < 0)
        edit->deselect();
    else
        edit->setSelection(std::min(nStartChar, len),
                           (nEndChar < 0 ? len : std::min(nEndChar, len)) - std::min(nStartChar, len));
    return TRUE;
}

// CListBox ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list)
        return LB_ERR;
    int index = list->count();
    if (GetStyle() & LBS_SORT)
        index = SortedPosition(
            list->count(), [list](int i) { return list->item(i)->text(); }, Q(lpszItem));
    return InsertString(index, lpszItem);
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || nIndex > list->count())
        return LB_ERR;
    if (nIndex < 0)
        nIndex = list->count();
    CSilentChange silent(m_hWnd);
    list->insertItem(nIndex, Q(lpszItem));
    return nIndex;
}

int CListBox::DeleteString(UINT nIndex)
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || static_cast<int>(nIndex) >= list->count())
        return LB_ERR;
    CSilentChange silent(m_hWnd);
    delete list->takeItem(static_cast<int>(nIndex));
    return list->count();
}

void CListBox::ResetContent()
{
    if (auto* list = WidgetOf<QListWidget>(this))
    {
        CSilentChange silent(m_hWnd);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    auto* list = WidgetOf<QListWidget>(this);
    return list ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || list->currentRow() < 0 || !list->currentItem() || !list->currentItem()->isSelected())
        return LB_ERR;
    return list->currentRow();
}

int CListBox::SetCurSel(int nSelect)
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list)
        return LB_ERR;
    // -1 clears the selection; any other position that is no entry fails and changes nothing.
    if (nSelect != -1 && (nSelect < 0 || nSelect >= list->count()))
        return LB_ERR;
    CSilentChange silent(m_hWnd);
    if (nSelect == -1)
    {
        list->setCurrentRow(-1);
        list->clearSelection();
        return 0;
    }
    list->setCurrentRow(nSelect);
    return nSelect;
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return LB_ERR;
    CString text;
    GetText(nIndex, text);
    std::copy(text.GetString(), text.GetString() + text.GetLength() + 1, lpszBuffer);
    return text.GetLength();
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    auto* list = WidgetOf<QListWidget>(this);
    rString = (list && nIndex >= 0 && nIndex < list->count()) ? C(list->item(nIndex)->text()) : CString();
}

int CListBox::GetTextLen(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return LB_ERR;
    CString text;
    GetText(nIndex, text);
    return text.GetLength();
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
    return LB_OKAY;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(list->item(nIndex)->data(Qt::UserRole).value<qulonglong>());
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list)
        return LB_ERR;
    return FindIn(
        list->count(), [list](int i) { return list->item(i)->text(); }, nStartAfter, Q(lpszItem), false);
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list)
        return LB_ERR;
    return FindIn(
        list->count(), [list](int i) { return list->item(i)->text(); }, nIndexStart, Q(lpszFind), true);
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    const int index = FindString(nStartAfter, lpszItem);
    if (index >= 0)
        SetCurSel(index);
    return index;
}

int CListBox::GetTopIndex() const
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || list->count() == 0)
        return 0;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    auto* list = WidgetOf<QListWidget>(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
