// The dispatcher: Qt events of a window's widget become window messages. Input messages pass
// through the PreTranslateMessage chain first, as in a message loop; the widget's own Qt
// handling is what Default() does for them.

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <array>

#include "platform/ui/WndImpl.h"
#include "platform/ui/CursorImpl.h"
#include "platform/ui/KeyLocks.h"
#include "platform/ui/ModalWindow.h"

using namespace velmo::ui;

namespace {
HWND g_capture = nullptr;
// The widget the last mouse message went to: SetCursor shapes it. Guarded, since the window
// may go while the pointer is still over it.
QPointer<QWidget> g_cursorWidget;
HCURSOR g_currentCursor = nullptr;
std::array<bool, 256> g_keyDown{};
Qt::KeyboardModifiers g_modifiers;
AfxMessageBoxAnswerer g_answerer;
CString g_appTitle;
FocusHook g_focusHook = nullptr;
HWND g_pendingFocus = nullptr;

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PointParam(const QPoint& p)
{
    return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

void NoteModifiers(Qt::KeyboardModifiers modifiers)
{
    g_modifiers = modifiers;
    g_keyDown[VK_SHIFT] = modifiers & Qt::ShiftModifier;
    g_keyDown[VK_CONTROL] = modifiers & Qt::ControlModifier;
    g_keyDown[VK_MENU] = modifiers & Qt::AltModifier;
}

// The messages of each mouse button: left, right, middle.
struct ButtonMessages
{
    UINT down;
    UINT up;
    UINT dbl;
};
constexpr ButtonMessages BUTTON_MESSAGES[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

// The message of a mouse event, 0 for none.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button)
{
    const int index = button == Qt::LeftButton     ? 0
                      : button == Qt::RightButton  ? 1
                      : button == Qt::MiddleButton ? 2
                                                   : -1;
    if (type == QEvent::MouseMove)
        return WM_MOUSEMOVE;
    if (index < 0)
        return 0;
    const ButtonMessages& messages = BUTTON_MESSAGES[index];
    switch (type)
    {
    case QEvent::MouseButtonPress: return messages.down;
    case QEvent::MouseButtonRelease: return messages.up;
    case QEvent::MouseButtonDblClick: return messages.dbl;
    default: return 0;
    }
}

bool PreTranslate(MSG& msg)
{
    return CWnd::WalkPreTranslateTree(nullptr, &msg);
}

bool RouteMouse(HWND h, QMouseEvent* e, const std::function<bool(QEvent*)>& base)
{
    const UINT message = MouseMessage(e->type(), e->button());
    if (!message)
        return base(e);
    NoteModifiers(e->modifiers());
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        g_keyDown[e->button() == Qt::LeftButton    ? VK_LBUTTON
                  : e->button() == Qt::RightButton ? VK_RBUTTON
                                                   : VK_MBUTTON] = true;
    else if (e->type() == QEvent::MouseButtonRelease)
        g_keyDown[e->button() == Qt::LeftButton    ? VK_LBUTTON
                  : e->button() == Qt::RightButton ? VK_RBUTTON
                                                   : VK_MBUTTON] = false;

    HWND target = h;
    QPoint pos = e->position().toPoint();
    HWND capture = LiveHandle(g_capture);
    if (capture && capture != h && capture->widget)
    {
        target = capture;
        pos = capture->widget->mapFromGlobal(e->globalPosition().toPoint());
    }
    g_cursorWidget = target->widget;
    const UINT flags = MouseFlags(e->buttons(), e->modifiers());
    if (!capture)
        CallWndProc(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
    if (!LiveHandle(target))
        return true;
    MSG msg{target, message, flags, PointParam(pos), GetTickCount(), {0, 0}};
    if (!PreTranslate(msg))
    {
        bool baseResult = true;
        const QtDefault qtDefault = [&](UINT as) {
            if (as == message)
            {
                baseResult = base(e);
                return;
            }
            QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(),
                              e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
            baseResult = base(&press);
        };
        CallWndProc(target, message, flags, PointParam(pos), target == h ? &qtDefault : nullptr);
    }
    e->accept();
    return true;
}

UINT VirtualKeyOf(const QKeyEvent* e)
{
    const int key = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? static_cast<UINT>(VK_NUMPAD0 + (key - Qt::Key_0)) : static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    switch (key)
    {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Semicolon: return VK_OEM_1;
    default: break;
    }
    // Shifted digits on a US keyboard.
    static const char shifted[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (key == shifted[i])
            return static_cast<UINT>('0' + i);
    return 0;
}

// The key message being routed, with what its delivery needs: the pre-translation may deliver
// it itself (a dialog hands a key to its control) or change its key code.
struct CRoutedKey
{
    MSG* msg;
    UINT vk;
    QKeyEvent* event;
    const std::function<bool(QEvent*)>* base;
    bool alt;
    bool delivered;
};
std::vector<CRoutedKey*> g_routedKeys;

void Deliver(CRoutedKey& key)
{
    if (key.delivered)
        return;
    key.delivered = true;
    HWND h = LiveHandle(key.msg->hwnd);
    if (!h)
        return;
    const UINT message = key.msg->message;
    const LPARAM lp = key.msg->lParam;
    // A key code the pre-translation changed (an arrow a form acted on becomes 0) reaches the
    // window as changed, without the widget's own handling of the original key.
    if (key.msg->wParam != key.vk)
    {
        CallWndProc(h, message, key.msg->wParam, lp);
        return;
    }
    const QtDefault qtDefault = [&key](UINT) { (*key.base)(key.event); };
    CallWndProc(h, message, key.vk, lp, &qtDefault);
    const bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const QString text = key.event->text();
    if (press && LiveHandle(h) && !text.isEmpty() && !(key.event->modifiers() & Qt::ControlModifier))
        for (QChar c : text)
            if (LiveHandle(h))
                CallWndProc(h, key.alt ? WM_SYSCHAR : WM_CHAR, c.unicode(), lp);
}

bool RouteKey(HWND h, QKeyEvent* e, const std::function<bool(QEvent*)>& base)
{
    const UINT vk = VirtualKeyOf(e);
    if (!vk)
        return base(e);
    const bool press = e->type() == QEvent::KeyPress;
    NoteModifiers(e->modifiers());
    g_keyDown[vk] = press;
    const bool alt = (e->modifiers() & Qt::AltModifier) && vk != VK_MENU;
    const UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    DWORD lp = 1;
    lp |= (e->nativeScanCode() & 0xffu) << 16;
    if (alt)
        lp |= 1u << 29;
    if (e->isAutoRepeat() || !press)
        lp |= 1u << 30;
    if (!press)
        lp |= 1u << 31;
    MSG msg{h, message, vk, static_cast<LPARAM>(lp), GetTickCount(), {0, 0}};
    CRoutedKey key{&msg, vk, e, &base, alt, false};
    g_routedKeys.push_back(&key);
    struct Pop
    {
        ~Pop() { g_routedKeys.pop_back(); }
    } pop;
    if (!PreTranslate(msg))
        Deliver(key);
    e->accept();
    return true;
}
}  // namespace

namespace {
// The window holding widget `w` (the widget itself or an ancestor), or null.
HWND WindowOfWidget(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (HWND h = HandleOfWidget(w))
            return h;
    return nullptr;
}

// Focus moves between windows: WM_KILLFOCUS to the old one, then WM_SETFOCUS to the new one.
// Watching the application catches the focus of the inner parts of composite controls too.
void OnFocusChanged(QWidget* old, QWidget* now)
{
    HWND from = WindowOfWidget(old);
    HWND to = WindowOfWidget(now);
    if (from == to)
        return;
    if (from && from->pWnd && !from->destroying)
    {
        CallWndProc(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
        if (g_focusHook && LiveHandle(from))
            g_focusHook(from, false);
    }
    to = LiveHandle(to);
    if (to && to->pWnd && !to->destroying)
    {
        CallWndProc(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(LiveHandle(from)), 0);
        if (g_focusHook && LiveHandle(to))
            g_focusHook(to, true);
    }
}
}  // namespace

namespace velmo::ui {
UINT PressOfDoubleClick(UINT message)
{
    for (const ButtonMessages& messages : BUTTON_MESSAGES)
        if (messages.dbl == message)
            return messages.down;
    return 0;
}

void DeliverInputMessage(MSG* pMsg)
{
    if (!g_routedKeys.empty() && g_routedKeys.back()->msg == pMsg)
    {
        Deliver(*g_routedKeys.back());
        return;
    }
    if (HWND h = LiveHandle(pMsg->hwnd))
        CallWndProc(h, pMsg->message, pMsg->wParam, pMsg->lParam);
}

void SetControlFocusHook(FocusHook hook)
{
    g_focusHook = hook;
}

void WatchFocus()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &OnFocusChanged);
}

bool RouteEvent(HWND h, QEvent* e, const std::function<bool(QEvent*)>& base)
{
    if (!h || !h->pWnd || h->destroying)
        return base(e);
    switch (e->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return RouteMouse(h, static_cast<QMouseEvent*>(e), base);
    case QEvent::Wheel:
    {
        auto* we = static_cast<QWheelEvent*>(e);
        const UINT flags = MouseFlags(we->buttons(), we->modifiers());
        const int delta = we->angleDelta().y();
        MSG msg{h,
                WM_MOUSEWHEEL,
                MAKEWPARAM(flags, static_cast<WORD>(delta)),
                PointParam(we->globalPosition().toPoint()),
                GetTickCount(),
                {0, 0}};
        if (!PreTranslate(msg))
        {
            const QtDefault qtDefault = [&](UINT) { base(e); };
            CallWndProc(h, msg.message, msg.wParam, msg.lParam, &qtDefault);
        }
        e->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return RouteKey(h, static_cast<QKeyEvent*>(e), base);
    case QEvent::Resize:
    {
        const bool r = base(e);
        if (h->widget && h->widget->size() != h->lastSize && h->lastSize.width() >= 0)
        {
            h->lastSize = h->widget->size();
            ::InvalidateRect(h, nullptr, TRUE);
            CallWndProc(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(h->lastSize.width(), h->lastSize.height()));
        }
        return r;
    }
    case QEvent::Leave:
    {
        const bool r = base(e);
        if (h->trackLeave)
        {
            h->trackLeave = false;
            CallWndProc(h, WM_MOUSELEAVE, 0, 0);
        }
        return r;
    }
    case QEvent::Close:
        if (h->widget && h->widget->isWindow())
        {
            e->ignore();
            CallWndProc(h, WM_CLOSE, 0, 0);
            return true;
        }
        return base(e);
    case QEvent::ContextMenu:
    {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        CallWndProc(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), PointParam(ce->globalPos()));
        e->accept();
        return true;
    }
    default: return base(e);
    }
}
}  // namespace velmo::ui

// ---------------------------------------------------------------------------------------------
// Focus, capture, keys, cursors

HWND GetFocus()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (HWND h = HandleOfWidget(w))
            return h;
    return nullptr;
}

HWND SetFocus(HWND hWnd)
{
    HWND old = GetFocus();
    HWND h = LiveHandle(hWnd);
    if (!h || !h->widget)
    {
        if (!hWnd)
            if (QWidget* f = QApplication::focusWidget())
                f->clearFocus();
        return old;
    }
    QWidget* top = h->widget->window();
    if (!top->isVisible())
    {
        g_pendingFocus = h;
        return old;
    }
    g_pendingFocus = nullptr;
    if (QApplication::activeWindow() != top)
        QApplication::setActiveWindow(top);
    h->widget->setFocus(Qt::OtherFocusReason);
    return old;
}

namespace velmo::ui {
void ApplyPendingFocus(HWND topLevel)
{
    HWND pending = LiveHandle(g_pendingFocus);
    if (!pending || !pending->widget || pending->widget->window() != topLevel->widget)
        return;
    ::SetFocus(pending);
}
}  // namespace velmo::ui

HWND GetCapture()
{
    return LiveHandle(g_capture);
}

HWND SetCapture(HWND hWnd)
{
    HWND old = LiveHandle(g_capture);
    g_capture = LiveHandle(hWnd);
    if (old && old != g_capture)
        CallWndProc(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(g_capture));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = LiveHandle(g_capture);
    g_capture = nullptr;
    if (old)
        CallWndProc(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (!lpEventTrack)
        return FALSE;
    HWND h = LiveHandle(lpEventTrack->hwndTrack);
    if (!h)
        return FALSE;
    if (lpEventTrack->dwFlags & TME_LEAVE)
        h->trackLeave = !(lpEventTrack->dwFlags & TME_CANCEL);
    return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    return TrackMouseEvent(lpEventTrack);
}

SHORT GetKeyState(int nVirtKey)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    const unsigned lock = nVirtKey == VK_CAPITAL   ? velmo::ui::KEY_LOCK_CAPS
                          : nVirtKey == VK_NUMLOCK ? velmo::ui::KEY_LOCK_NUM
                          : nVirtKey == VK_SCROLL  ? velmo::ui::KEY_LOCK_SCROLL
                                                   : 0;
    // The high bit: the key is down; the low bit: its lock is on.
    const bool down = g_keyDown[static_cast<size_t>(nVirtKey)];
    const bool toggled = lock != 0 && (velmo::ui::KeyLocksOn() & lock) != 0;
    return static_cast<SHORT>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

SHORT GetAsyncKeyState(int nVirtKey)
{
    return GetKeyState(nVirtKey);
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    const QPoint p = QCursor::pos();
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}

HCURSOR AfxLoadStandardCursor(LPCTSTR lpszCursorName)
{
    static const std::pair<ULONG_PTR, Qt::CursorShape> shapes[] = {
        {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
        {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
        {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},
        {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
        {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
    };
    static std::array<HCURSOR__, std::size(shapes)> cursors = [] {
        std::array<HCURSOR__, std::size(shapes)> all;
        for (size_t i = 0; i < std::size(shapes); ++i)
            all[i].cursor = QCursor(shapes[i].second);
        return all;
    }();
    const auto id = reinterpret_cast<ULONG_PTR>(lpszCursorName);
    for (size_t i = 0; i < std::size(shapes); ++i)
        if (shapes[i].first == id)
            return &cursors[i];
    return &cursors[0];
}

HCURSOR LoadCursor(HINSTANCE, LPCTSTR lpCursorName)
{
    return AfxLoadStandardCursor(lpCursorName);
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR old = g_currentCursor;
    g_currentCursor = hCursor;
    if (g_cursorWidget && HandleOfWidget(g_cursorWidget))
    {
        if (hCursor)
            g_cursorWidget->setCursor(hCursor->cursor);
        else
            g_cursorWidget->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor()
{
    return g_currentCursor;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

void AfxSetMessageBoxAnswerer(AfxMessageBoxAnswerer answerer)
{
    g_answerer = std::move(answerer);
}
void AfxSetAppTitle(const CString& title)
{
    g_appTitle = title;
}
const CString& AfxGetAppTitle()
{
    return g_appTitle;
}

namespace {

// The icon of each MB_ICON* style, for message boxes and for boxes of our own.
struct BoxIcon
{
    UINT style;
    QMessageBox::Icon icon;
    QStyle::StandardPixmap pixmap;
};
constexpr BoxIcon BOX_ICONS[] = {
    {MB_ICONHAND, QMessageBox::Critical, QStyle::SP_MessageBoxCritical},
    {MB_ICONQUESTION, QMessageBox::Question, QStyle::SP_MessageBoxQuestion},
    {MB_ICONEXCLAMATION, QMessageBox::Warning, QStyle::SP_MessageBoxWarning},
    {MB_ICONASTERISK, QMessageBox::Information, QStyle::SP_MessageBoxInformation},
};

// The icon of `uType`, or null for none.
const BoxIcon* BoxIconOf(UINT uType)
{
    for (const BoxIcon& icon : BOX_ICONS)
        if ((uType & MB_ICONMASK) == icon.style)
            return &icon;
    return nullptr;
}

CString DefaultCaption()
{
    return g_appTitle.IsEmpty() ? CString("Error") : g_appTitle;
}

// The window a box of the application belongs to: the main window's, when there is one.
QWidget* MainWindowWidget()
{
    CWnd* main = AfxGetMainWnd();
    const HWND h = LiveHandle(main != nullptr ? main->m_hWnd : nullptr);
    return h != nullptr && h->widget != nullptr ? h->widget->window() : nullptr;
}

}  // namespace

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    const CString text(lpText ? lpText : "");
    const CString caption = lpCaption ? CString(lpCaption) : DefaultCaption();
    if (g_answerer)
        return g_answerer(text, caption, uType);
    QMessageBox box;
    const Qt::WindowFlags frame = TopLevelWindowFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    if (HWND h = LiveHandle(hWnd); h && h->widget)
        box.setParent(h->widget->window(), frame);
    else
        box.setWindowFlags(frame);
    box.setWindowTitle(QString::fromUtf8(caption.GetString()));
    box.setText(QString::fromUtf8(text.GetString()));
    if (const BoxIcon* icon = BoxIconOf(uType))
        box.setIcon(icon->icon);
    struct Choice
    {
        const char* text;
        QMessageBox::ButtonRole role;
        int id;
    };
    std::vector<Choice> choices;
    switch (uType & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        choices = {{"OK", QMessageBox::AcceptRole, IDOK}, {"Cancel", QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{"&Abort", QMessageBox::RejectRole, IDABORT},
                   {"&Retry", QMessageBox::AcceptRole, IDRETRY},
                   {"&Ignore", QMessageBox::DestructiveRole, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        choices = {{"&Yes", QMessageBox::YesRole, IDYES},
                   {"&No", QMessageBox::NoRole, IDNO},
                   {"Cancel", QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{"&Yes", QMessageBox::YesRole, IDYES}, {"&No", QMessageBox::NoRole, IDNO}}; break;
    case MB_RETRYCANCEL:
        choices = {{"&Retry", QMessageBox::AcceptRole, IDRETRY}, {"Cancel", QMessageBox::RejectRole, IDCANCEL}};
        break;
    default: choices = {{"OK", QMessageBox::AcceptRole, IDOK}}; break;
    }
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices)
        buttons.push_back(box.addButton(QString::fromUtf8(c.text), c.role));
    const size_t def = (uType & MB_DEFBUTTON3) ? 2 : (uType & MB_DEFBUTTON2) ? 1 : 0;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def]);
    const CModalWindowKeeper keeper(&box);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return choices[i].id;
    return (uType & MB_TYPEMASK) == MB_YESNO ? IDNO : (uType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWnd* main = AfxGetMainWnd();
    return ::MessageBox(main ? main->m_hWnd : nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

int AfxMessageBoxWithAddress(LPCTSTR lpszText, LPCTSTR lpszAddress, UINT nType)
{
    const CString text(lpszText ? lpszText : "");
    const CString address(lpszAddress ? lpszAddress : "");
    if (g_answerer)
        return g_answerer(text + "\n\n" + address, DefaultCaption(), nType);
    // The frame of the message boxes: a title and a close box, and a size of its own.
    QDialog dialog(MainWindowWidget(), TopLevelWindowFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    dialog.setWindowTitle(QString::fromUtf8(DefaultCaption().GetString()));
    auto* grid = new QGridLayout(&dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    if (const BoxIcon* icon = BoxIconOf(nType))
    {
        const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
        auto* picture = new QLabel(&dialog);
        picture->setPixmap(dialog.style()->standardIcon(icon->pixmap, nullptr, &dialog).pixmap(size, size));
        grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    }
    auto* notice = new QLabel(QString::fromUtf8(text.GetString()), &dialog);
    notice->setWordWrap(true);
    grid->addWidget(notice, 0, 1);
    // The whole address, broken anywhere to fit, and ready to be selected and copied.
    auto* field = new QPlainTextEdit(QString::fromUtf8(address.GetString()), &dialog);
    field->setReadOnly(true);
    field->setWordWrapMode(QTextOption::WrapAnywhere);
    constexpr int FIELD_WIDTH = 480;  // pixels
    constexpr int MOST_LINES = 8;
    const QFontMetrics metrics(field->font());
    const int lineWidth = FIELD_WIDTH - field->verticalScrollBar()->sizeHint().width();
    const int advance = metrics.horizontalAdvance(field->toPlainText());
    const int lines = std::clamp((advance + lineWidth - 1) / lineWidth, 1, MOST_LINES);
    const int margins = 2 * (field->frameWidth() + static_cast<int>(field->document()->documentMargin()));
    constexpr int SLACK = 4;  // pixels, so that the last line never needs the scroll bar
    field->setFixedSize(FIELD_WIDTH + margins, lines * metrics.lineSpacing() + margins + SLACK);
    grid->addWidget(field, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    grid->addWidget(buttons, 2, 0, 1, 2);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    const CModalWindowKeeper keeper(&dialog);
    dialog.exec();
    return IDOK;
}
