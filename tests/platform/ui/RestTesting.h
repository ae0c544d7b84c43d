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

// A left click (press and release) at `at` in the widget.
inline void ClickWidget(QWidget* widget, QPointF at = QPointF(4, 4))
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A left double click at `at`, as Qt sends it: press, release, double click, release.
inline void DoubleClickWidget(QWidget* widget, QPointF at = QPointF(4, 4))
{
    ClickWidget(widget, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(widget, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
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
