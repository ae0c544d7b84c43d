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
    EHttpOutcome outcome = HTTP_NOT_CONNECTED;
    QEventLoop loop;
    std::thread worker([&] {
        reply = SendOnlineRequest(strRequest, host, port, &outcome);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (pOutcome != nullptr)
        *pOutcome = outcome;
    return reply;
}
