#include "platform/ui/BusyWork.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>

#include <thread>

void AfxRunBusyWork(const std::function<void()>& work)
{
    if (QCoreApplication::instance() == nullptr)
    {
        work();
        return;
    }
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QEventLoop loop;
    // The quit is queued to the loop's thread, so a worker that ends before exec() starts is not lost.
    std::thread worker([&work, &loop] {
        try
        {
            work();
        }
        catch (...)
        {
            // The work reports through its own results; a throw must not end the program.
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (gui)
        QGuiApplication::restoreOverrideCursor();
}
