#pragma once
// The HTTP/1.1 server on the blocking socket classes: one thread per connection (at most
// kMaxConnections at once), one request per connection, every wait bounded.

#include "online/BlockingSocket.h"
#include "server/VelmoSite.h"

#include <atomic>
#include <string>

namespace velmo::server {

class CHttpServer
{
public:
    static constexpr int kMaxConnections = 32;
    static constexpr int kRequestTimeoutSeconds = 10;

    explicit CHttpServer(CVelmoSite& site) : m_site(site) {}
    ~CHttpServer();
    CHttpServer(const CHttpServer&) = delete;
    CHttpServer& operator=(const CHttpServer&) = delete;

    // Binds and listens; port 0 takes a free one. False with the reason in `error`.
    bool Listen(const std::string& host, unsigned short port, std::string& error);
    unsigned short Port() const { return m_nPort; }
    // Accepts and serves connections until Stop; waits for the connections still served.
    void Run();
    // May be called from any thread (or a signal handler).
    void Stop() { m_bStop = true; }

private:
    void Serve(CHttpBlockingSocket& connection);

    CVelmoSite& m_site;
    CBlockingSocket m_listener;
    unsigned short m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nActive{0};
};

}  // namespace velmo::server
