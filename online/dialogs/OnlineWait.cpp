#include "online/dialogs/OnlineWait.h"

#include <QEventLoop>
#include <QMetaObject>
#include <thread>

#include "online/OnlineRequests.h"
#include "online/OnlineServer.h"
#include "platform/ui/WaitCursor.h"

CString SendOnlineRequestWhileWaiting(const CString& strRequest, EHttpOutcome* pOutcome)
{
    // The settings are read here, on the interface thread; the worker only talks to the socket.
    const CString host = GetOnlineServerHost();
    const USHORT port = GetOnlineServerPort();
    CWaitCursor busy;
    CString reply;
    QEventLoop loop;
    // Joined before the return, so the worker may write the caller's *pOutcome.
    std::thread worker([&] {
        reply = SendOnlineRequest(strRequest, host, port, pOutcome);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return reply;
}
