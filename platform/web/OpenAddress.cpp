#include "platform/web/OpenAddress.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/la/La.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Wnd.h"

bool OpenOrShowAddress(const CString& address)
{
    const auto answer =
        reinterpret_cast<ULONG_PTR>(ShellExecuteA(nullptr, nullptr, address, nullptr, nullptr, SW_HIDE));
    if (answer > 32)
        return true;
    const CString notice = answer == SE_ERR_ACCESSDENIED
                               ? LaGetStr("Only web pages and mail links are opened; this address is neither:")
                               : LaGetStr("No program could open this address. You may copy it and open it yourself:");
    const auto show = [notice, address] { AfxMessageBoxWithAddress(notice, address, MB_OK | MB_ICONINFORMATION); };
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return false;
    if (QThread::currentThread() == application->thread())
        show();
    else
        QMetaObject::invokeMethod(application, show, Qt::QueuedConnection);
    return false;
}
