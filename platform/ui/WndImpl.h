#pragma once
// Inside the window layer: the window record behind an HWND, the widgets that carry windows, and
// the one dispatcher that turns Qt events into window messages. Not for code above the layer.

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Wnd.h"

// The window record: what the system keeps for a window.
struct HWND__
{
    CWnd* pWnd = nullptr;        // the object receiving the window's messages
    QPointer<QWidget> widget;    // the widget showing the window; null once Qt deleted it
    HWND parent = nullptr;       // parent for child windows, owner for top-level ones
    std::vector<HWND> children;  // in creation order (the tab and z order of templates)
    CString className;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HFONT font = nullptr;
    QRegion invalid;                    // the update region
    bool erase = false;                 // the update region wants WM_ERASEBKGND
    QImage backing;                     // what the window painted; the widget shows it
    std::uint64_t backingSessions = 0;  // contexts made on it and images made for it
    QSize lastSize{-1, -1};             // the client size last reported by WM_SIZE
    QPoint lastPos{INT32_MIN, INT32_MIN};
    bool inPaintEvent = false;
    bool destroying = false;
    bool trackLeave = false;    // TrackMouseEvent(TME_LEAVE) is pending
    bool ownsObject = false;    // pWnd was made by the layer and is deleted with the window
    int silent = 0;             // >0 while code changes the control: no notifications
    HFONT ownedFont = nullptr;  // a template's font, deleted with the window
    int scrollPos[2] = {0, 0};  // SB_HORZ, SB_VERT
};

// A code change of a control's value that must not notify the parent.
class CSilentChange
{
public:
    explicit CSilentChange(HWND h) : m_h(h) { ++m_h->silent; }
    ~CSilentChange() { --m_h->silent; }
    CSilentChange(const CSilentChange&) = delete;
    CSilentChange& operator=(const CSilentChange&) = delete;

private:
    HWND m_h;
};

namespace velmo::ui {
// While set, control notifications sent to `h` are eaten (data exchange in progress); answers
// the previous setting.
HWND SetNotifyLockout(HWND h);

// The record of a live handle, or null.
HWND LiveHandle(HWND h);
// The window whose widget is `w` (not its inner parts), or null.
HWND HandleOfWidget(const QWidget* w);
void BindWidget(HWND h, QWidget* w);

// Qt's own handling of the event a message came from, run by DefWindowProc for `message`: the
// message itself, or the press a window passes a double click on as.
using QtDefault = std::function<void(UINT message)>;

// The button-down message of a double-click message, 0 for any other message.
UINT PressOfDoubleClick(UINT message);

// Sends a message to the window's object as the current message; `qtDefault` (may be null) is
// Qt's own handling of the event the message came from, which Default() runs.
LRESULT CallWndProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, const QtDefault* qtDefault = nullptr);

// The dispatcher: turns the Qt event `e` of window `h` into messages. `base` is the widget's
// own Qt handling. Answers the value QWidget::event must return.
bool RouteEvent(HWND h, QEvent* e, const std::function<bool(QEvent*)>& base);

// Sends the input message a PreTranslateMessage holds on to its window now, as the dialog
// manager hands a key to the control it belongs to. The key being routed gets its widget's own
// handling and its characters, and is not sent again when the pre-translation answers TRUE; a
// message of another origin is simply sent.
void DeliverInputMessage(MSG* pMsg);

// A focus asked for while the window was hidden, given when its top-level window shows.
void ApplyPendingFocus(HWND topLevel);

// Focus changes of controls, for their own notifications (EN_SETFOCUS, NM_KILLFOCUS...).
using FocusHook = void (*)(HWND h, bool gained);
void SetControlFocusHook(FocusHook hook);
// Starts turning the application's focus changes into WM_KILLFOCUS/WM_SETFOCUS.
void WatchFocus();

// Painting.
void EnsureBacking(HWND h);
void PaintNow(HWND h);
void BlitBacking(HWND h, QWidget* w, const QRegion& region);
void ScheduleBlit(HWND h, const QRegion& region);
HDC CreateBackingDC(HWND h, const QRegion* clip);

// Window classes ("BUTTON", "EDIT", ...): the factory makes the widget for the record (style,
// text and parent widget are known); the procedure answers the class's own messages (BM_*,
// WM_GETDLGCODE...) before CWnd's defaults, returning true when it took the message; the
// geometry hook adjusts a requested geometry (a combo box shows its closed height).
using WidgetFactory = QWidget* (*)(HWND h, QWidget* parent, const CString& text);
using ClassProc = bool (*)(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
using GeometryHook = QRect (*)(HWND h, const QRect& requested);
struct WindowClass
{
    WidgetFactory factory = nullptr;
    ClassProc proc = nullptr;
    GeometryHook geometry = nullptr;
};
void RegisterWindowClass(const char* className, const WindowClass& wc);
const WindowClass* FindWindowClass(const CString& className);
// Registers the standard controls (Controls.cpp).
void RegisterStandardControls();

// The frame of a top-level window of `style`: a popup with a caption is a dialog frame with a
// title and, with WS_SYSMENU, a close box; the minimise and maximise boxes come with
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX; without WS_THICKFRAME it is a fixed frame.
Qt::WindowFlags TopLevelWindowFlags(DWORD style);

// Text of a window's widget, whatever kind it is.
void SetWidgetText(HWND h, const CString& text);
CString GetWidgetText(HWND h);

// Fonts: the Qt font of a window (its WM_SETFONT font or the default GUI font).
void ApplyFont(HWND h);

// Sends WM_CTLCOLORxxx for a control to its parent and answers the colours to paint with.
struct CtlColors
{
    bool hasBrush = false;
    bool hollow = false;  // a null or hollow brush: the parent shows through
    QColor brush;
    QColor text;
    QColor back;
    bool transparent = false;
};
CtlColors QueryCtlColor(HWND h, UINT message);

// Sends a notification to the parent: WM_COMMAND with `code`, unless the control is silent.
void NotifyParentCommand(HWND h, UINT code);
// Sends a WM_NOTIFY with a plain NMHDR (or the given record, whose header is filled in).
LRESULT NotifyParent(HWND h, UINT code, NMHDR* record = nullptr);

// The widget carrying a plain window: paints from the backing image.
class CWndWidget : public QWidget
{
public:
    CWndWidget(HWND h, QWidget* parent, Qt::WindowFlags flags);
    HWND m_hWnd;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

// A Qt control class carrying a window: every event goes through the dispatcher first.
template <class Q>
class TCtrlWidget : public Q
{
public:
    template <class... Args>
    explicit TCtrlWidget(HWND h, Args&&... args) : Q(std::forward<Args>(args)...), m_hWnd(h)
    {
        BindWidget(h, this);
    }
    HWND m_hWnd;

protected:
    bool event(QEvent* e) override
    {
        return RouteEvent(HandleOfWidget(this), e, [this](QEvent* ev) { return Q::event(ev); });
    }
};
}  // namespace velmo::ui
