#pragma once
// Helpers for tests of windows at rest: a paint counter over every widget, a left click and a
// double click, keys at the focus, a modal dialog driven by a step, and rounds of the idle
// message loop.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Dialog.h"
#include "platform/ui/Wnd.h"

// Counts the paint events of every widget while it lives.
class CPaintCounter : public QObject
{
public:
    CPaintCounter() { QApplication::instance()->installEventFilter(this); }
    ~CPaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    CPaintCounter(const CPaintCounter&) = delete;
    CPaintCounter& operator=(const CPaintCounter&) = delete;
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType())
            ++m_nPaints;
        return false;
    }
};

// A left-button mouse event of `type` at `at` in the widget.
inline void SendLeftButton(QWidget* widget, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// A left click (press and release) at `at` in the widget.
inline void ClickWidget(QWidget* widget, QPointF at = QPointF(4, 4))
{
    SendLeftButton(widget, QEvent::MouseButtonPress, at);
    SendLeftButton(widget, QEvent::MouseButtonRelease, at);
}

// A left double click at `at`, as Qt sends it: press, release, double click, release.
inline void DoubleClickWidget(QWidget* widget, QPointF at = QPointF(4, 4))
{
    ClickWidget(widget, at);
    SendLeftButton(widget, QEvent::MouseButtonDblClick, at);
    SendLeftButton(widget, QEvent::MouseButtonRelease, at);
}

// A left click at `at` in `window`, delivered as Qt's window system delivers it: to the child
// under the point, passing over children transparent to the mouse.
inline void ClickWindowAt(QWidget* window, QPoint at)
{
    QWidget* target = window->childAt(at) != nullptr ? window->childAt(at) : window;
    ClickWidget(target, target->mapFrom(window, QPointF(at)));
}

// A key event of `type` for `key` (typing `text`) to the widget with the focus.
inline void SendKeyToFocus(QEvent::Type type, Qt::Key key, const QString& text = QString(),
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent e(type, key, modifiers, text);
    QApplication::sendEvent(target, &e);
}

// Press and release of `key` as a keyboard types it: the release goes to the widget that has
// the focus after the press, if any.
inline void TypeKeyAtFocus(Qt::Key key, const QString& text = QString(),
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendKeyToFocus(QEvent::KeyPress, key, text, modifiers);
    if (QApplication::focusWidget() != nullptr)
        SendKeyToFocus(QEvent::KeyRelease, key, text, modifiers);
}

// Runs `step` once the modal loop of `dlg` runs and answers DoModal's result.
inline INT_PTR RunModalWith(CDialog& dlg, const std::function<void()>& step)
{
    QTimer::singleShot(0, step);
    return dlg.DoModal();
}

// Runs the queued events and messages `rounds` times, as the idle message loop would.
inline void RunIdleRounds(int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        QApplication::processEvents();
        AfxPumpPendingMessages();
    }
}
