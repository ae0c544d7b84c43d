#pragma once
// Helpers for tests of windows at rest: a paint counter over every widget, a left click and a
// double click, and
// rounds of the idle message loop.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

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

// Runs the queued events and messages `rounds` times, as the idle message loop would.
inline void RunIdleRounds(int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        QApplication::processEvents();
        AfxPumpPendingMessages();
    }
}
