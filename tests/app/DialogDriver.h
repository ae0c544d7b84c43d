#pragma once
// Driving modal dialogs from a test: a step that runs once the modal loop runs, clicks,
// list selections with their notification, Escape, and the dialog that is modal right now.

#include "platform/ui/Afxwin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void EnsureTestApplication()
{
    if (QApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    // A main window destroyed by an earlier test posted the quit, which would end every modal
    // loop at once: a short run of the application's own loop takes it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Runs `step` once the modal loop of `dlg` runs and answers DoModal's result.
inline INT_PTR RunModal(CDialog& dlg, const std::function<void()>& step)
{
    QTimer::singleShot(0, [step] { step(); });
    return dlg.DoModal();
}

// The window of the modal dialog on screen, or null.
inline CWnd* ModalDialog()
{
    QWidget* widget = QApplication::activeModalWidget();
    if (widget == nullptr)
        return nullptr;
    return CWnd::FromHandle(reinterpret_cast<HWND>(widget->property("velmoHwnd").value<quintptr>()));
}

// Calls `step` with the next modal dialog of class T once it shows (polled every 10 ms); with
// `every`, with each such dialog until the returned timer is deleted.
template <class T>
QTimer* WhenModal(const std::function<void(T&)>& step, bool every = false)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step, every] {
        T* dialog = dynamic_cast<T*>(ModalDialog());
        if (dialog == nullptr || !dialog->IsWindowVisible())
            return;
        if (!every)
        {
            timer->stop();
            timer->deleteLater();
        }
        step(*dialog);
    });
    timer->start();
    return timer;
}

inline void Click(CWnd& dlg, int id)
{
    dlg.GetDlgItem(id)->SendMessage(BM_CLICK);
}

inline void CheckRadio(CWnd& dlg, int id)
{
    Click(dlg, id);
}

// Clicks row `row` of list box `id` as the user does (press and release on the row).
inline void SelectListRow(CWnd& dlg, int id, int row)
{
    auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(id)->GetWidget());
    if (list == nullptr || list->item(row) == nullptr)
        return;
    const QPoint at = list->visualItemRect(list->item(row)).center();
    const QPoint global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// A key press to the control with the focus (or the dialog).
inline void PressKey(CWnd& dlg, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dlg.GetWidget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Press and release of `key` at the widget with the focus, as a keyboard types it.
inline void TypeKey(Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (QWidget* now = QApplication::focusWidget())
    {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(now, &release);
    }
}

// Types `text` (letters and digits) key by key.
inline void TypeText(const QString& text)
{
    for (QChar c : text)
    {
        const QChar upper = c.toUpper();
        const auto key = static_cast<Qt::Key>(upper.isDigit() ? Qt::Key_0 + (upper.unicode() - '0')
                                                              : Qt::Key_A + (upper.unicode() - 'A'));
        TypeKey(key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

inline void PressEscape(CWnd& dlg)
{
    PressKey(dlg, Qt::Key_Escape);
}
