#pragma once
// The HTTP/1.1 server: one event thread over epoll holds every connection (an idle or slow
// client costs a descriptor, not a thread) and a fixed pool of worker threads runs the site.
// One request per connection; the header must arrive within its deadline and the body within
// its own; after the reply the server shuts its sending side, reads what the client still
// sends for a short while and closes. When a descriptor, memory or a free worker is lacking,
// the client gets 503 and the server goes on serving; the log tells of it at most once a minute
// (COverloadLog, on the given clock). A request whose handling fails gets 500, and its cause goes
// to the site's log (standard error for a bare handler).

#include "server/OverloadLog.h"
#include "server/ServerRequest.h"
#include "server/VelmoSite.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace velmo::server {

struct CServerLimits
{
    int m_nHeaderMilliseconds = 10000;  // from the accept to the end of the header
    int m_nBodyMilliseconds = 30000;    // from the end of the header to the end of the body
    int m_nLingerMilliseconds = 2000;   // reading what the client sends after the reply
    int m_nMaxConnections = 100000;     // open at once; more get 503 (descriptors run out first)
    int m_nWorkers = 0;                 // threads running the site; 0: one per core, at least 4
    int m_nMaxQueued = 4096;            // requests waiting for a worker; more get 503
};

using CRequestHandler = std::function<CServerResponse(const CServerRequest&)>;

class CHttpServer
{
public:
    explicit CHttpServer(CVelmoSite& site, CServerLimits limits = CServerLimits());
    CHttpServer(CRequestHandler handler, CServerLimits limits, CServerLog log = StandardErrorLog(),
                CServerClock clock = std::chrono::steady_clock::now);
    ~CHttpServer();
    CHttpServer(const CHttpServer&) = delete;
    CHttpServer& operator=(const CHttpServer&) = delete;

    // Binds and listens with the system's largest backlog and starts the workers; port 0 takes
    // a free one. False with the system's reason in `error` ("Address already in use").
    bool Listen(const std::string& host, unsigned short port, std::string& error);
    unsigned short Port() const { return m_nPort; }
    int Backlog() const { return m_nBacklog; }
    // Serves until Stop; then answers the requests already taken and returns.
    void Run();
    // May be called from any thread or a signal handler.
    void Stop();

private:
    struct CConnection;
    struct CJob
    {
        int m_fd;
        CServerRequest m_request;
    };
    struct CDone
    {
        int m_fd;
        std::string m_strReply;
    };

    void AcceptAll();
    void Refuse(int fd, ERefusal why);
    void RefuseWithReserve();
    void OnReadable(CConnection& connection);
    void OnWritable(CConnection& connection);
    void Answer(CConnection& connection, std::string reply);
    void Dispatch(CConnection& connection);
    void TakeFinished();
    void Sweep();
    void Close(int fd);
    void WatchForWriting(int fd, bool writing);
    void Work();
    void StopWorkers();

    CRequestHandler m_handler;
    CServerLimits m_limits;
    CServerLog m_log;  // a request whose handling failed
    COverloadLog m_overload;
    int m_listen = -1;
    int m_epoll = -1;
    int m_wake = -1;     // eventfd: a reply is ready or Stop was called
    int m_reserve = -1;  // a spare descriptor, given up to answer 503 when descriptors run out
    unsigned short m_nPort = 0;
    int m_nBacklog = 0;
    std::atomic<bool> m_bStop{false};
    std::unordered_map<int, std::unique_ptr<CConnection>> m_connections;
    int m_nWorking = 0;  // connections whose request is with a worker

    std::mutex m_mutex;  // guards the queues and m_bWorkersStop
    std::condition_variable m_queued;
    std::deque<CJob> m_jobs;
    std::vector<CDone> m_done;
    bool m_bWorkersStop = false;
    std::vector<std::thread> m_workers;
};

// The reply text of an error status: a short plain-text body.
std::string ErrorReply(int status);

}  // namespace velmo::server
