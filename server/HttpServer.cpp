#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <system_error>

namespace velmo::server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSweepMilliseconds = 50;
constexpr int kStopMilliseconds = 5000;  // for the replies still being written at a stop
constexpr std::size_t kReadChunk = 16384;
constexpr std::size_t kMaxDrained = 1 << 20;

// The system's largest listen backlog (listen() cuts larger values to it anyway).
int SystemBacklog()
{
    std::ifstream file("/proc/sys/net/core/somaxconn");
    int value = 0;
    if (file >> value && value > 0)
        return value;
    return SOMAXCONN;
}

std::string PeerText(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

std::string ErrorReply(int status)
{
    CServerResponse response;
    response.m_nStatus = status;
    response.m_strBody = std::string(StatusText(status)) + "\n";
    if (status == 503)
        response.m_headers.emplace_back("Retry-After", "1");
    return response.Serialize();
}

struct CHttpServer::CConnection
{
    enum class State
    {
        Reading,
        Working,  // the request is with a worker
        Writing,
        Draining,  // the reply is out and the sending side shut
    };
    int m_fd = -1;
    State m_state = State::Reading;
    Clock::time_point m_deadline;
    bool m_bHeaderDeadline = true;
    CRequestParser m_parser;
    std::string m_strPeer;
    std::string m_strOut;
    std::size_t m_nSent = 0;
    std::size_t m_nDrained = 0;
};

CHttpServer::CHttpServer(CVelmoSite& site, CServerLimits limits)
    : CHttpServer([&site](const CServerRequest& request) { return site.Handle(request); }, limits,
                  [&site](const std::string& line) { site.Log(line); })
{}

CHttpServer::CHttpServer(CRequestHandler handler, CServerLimits limits, CServerLog log, CServerClock clock)
    : m_handler(std::move(handler)), m_limits(limits), m_log(log), m_overload(std::move(log), std::move(clock))
{}

CHttpServer::~CHttpServer()
{
    StopWorkers();
    for (auto& [fd, connection] : m_connections)
        ::close(fd);
    for (int fd : {m_listen, m_epoll, m_wake, m_reserve})
        if (fd >= 0)
            ::close(fd);
}

bool CHttpServer::Listen(const std::string& host, unsigned short port, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (lookup != 0)
    {
        error = ::gai_strerror(lookup);
        return false;
    }
    const auto system = [&error] {
        error = std::strerror(errno);
        return false;
    };
    m_listen = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    const bool bound = m_listen >= 0 && ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                       ::bind(m_listen, found->ai_addr, found->ai_addrlen) == 0;
    ::freeaddrinfo(found);
    m_nBacklog = SystemBacklog();
    if (!bound || ::listen(m_listen, m_nBacklog) != 0)
        return system();
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return system();
    m_nPort = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                                  : reinterpret_cast<sockaddr_in&>(address).sin_port);
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (m_epoll < 0 || m_wake < 0)
        return system();
    for (int fd : {m_listen, m_wake})
    {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0)
            return system();
    }
    const int workers = m_limits.m_nWorkers > 0 ? m_limits.m_nWorkers
                                                : std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
    try
    {
        for (int i = 0; i < workers; ++i)
            m_workers.emplace_back([this] { Work(); });
    }
    catch (const std::system_error& e)
    {
        // Serve with the workers there are; none at all is an error.
        if (m_workers.empty())
        {
            error = "cannot start a worker thread: " + e.code().message();
            return false;
        }
    }
    return true;
}

void CHttpServer::Stop()
{
    m_bStop = true;
    if (m_wake >= 0)
    {
        const std::uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
    }
}

void CHttpServer::Run()
{
    if (m_epoll < 0)
        return;  // not listening
    bool stopping = false;
    Clock::time_point stopDeadline;
    Clock::time_point nextSweep = Clock::now();
    epoll_event events[256];
    while (true)
    {
        if (m_bStop && !stopping)
        {
            // Take no new connection and no new request; finish the replies already owed.
            stopping = true;
            stopDeadline = Clock::now() + std::chrono::milliseconds(kStopMilliseconds);
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listen, nullptr);
            std::vector<int> unanswered;
            for (const auto& [fd, connection] : m_connections)
                if (connection->m_state == CConnection::State::Reading ||
                    connection->m_state == CConnection::State::Draining)
                    unanswered.push_back(fd);
            for (int fd : unanswered)
                Close(fd);
        }
        if (stopping && (m_connections.empty() || Clock::now() > stopDeadline))
            break;
        const int count = ::epoll_wait(m_epoll, events, 256, kSweepMilliseconds);
        for (int i = 0; i < count; ++i)
        {
            const int fd = events[i].data.fd;
            if (fd == m_listen)
            {
                AcceptAll();
                continue;
            }
            if (fd == m_wake)
            {
                std::uint64_t value = 0;
                (void)!::read(m_wake, &value, sizeof value);
                TakeFinished();
                continue;
            }
            const auto found = m_connections.find(fd);
            if (found == m_connections.end())
                continue;
            CConnection& connection = *found->second;
            if (connection.m_state == CConnection::State::Writing)
                OnWritable(connection);
            else
                OnReadable(connection);
        }
        if (Clock::now() >= nextSweep)
        {
            Sweep();
            nextSweep = Clock::now() + std::chrono::milliseconds(kSweepMilliseconds);
        }
    }
    std::vector<int> left;
    for (const auto& [fd, connection] : m_connections)
        if (connection->m_state != CConnection::State::Working)
            left.push_back(fd);
    for (int fd : left)
        Close(fd);
    m_overload.WriteCounted();
}

void CHttpServer::AcceptAll()
{
    while (true)
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd =
            ::accept4(m_listen, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                RefuseWithReserve();
            return;
        }
        if (static_cast<int>(m_connections.size()) >= m_limits.m_nMaxConnections)
        {
            Refuse(fd, REFUSED_TOO_MANY_OPEN);
            continue;
        }
        try
        {
            auto connection = std::make_unique<CConnection>();
            connection->m_fd = fd;
            connection->m_strPeer = PeerText(address);
            connection->m_deadline = Clock::now() + std::chrono::milliseconds(m_limits.m_nHeaderMilliseconds);
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.fd = fd;
            if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0)
            {
                Refuse(fd, REFUSED_NO_MEMORY);  // the kernel's table of watched descriptors is full
                continue;
            }
            m_connections.emplace(fd, std::move(connection));
        }
        catch (const std::bad_alloc&)
        {
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
            Refuse(fd, REFUSED_NO_MEMORY);
        }
    }
}

// A last word to a client the server cannot take: the reply if the socket takes it at once,
// then the close.
void CHttpServer::Refuse(int fd, ERefusal why)
{
    m_overload.Refused(why);
    static const std::string reply = ErrorReply(503);
    (void)::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

void CHttpServer::RefuseWithReserve()
{
    // Out of descriptors: give up the spare one for a moment to take the waiting client, tell it
    // 503 and close, so that it is not left hanging in the backlog.
    if (m_reserve < 0)
        return;
    ::close(m_reserve);
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0)
        Refuse(fd, REFUSED_NO_DESCRIPTOR);
    m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void CHttpServer::OnReadable(CConnection& connection)
{
    char buffer[kReadChunk];
    while (true)
    {
        const ssize_t n = ::recv(connection.m_fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0)
        {
            Close(connection.m_fd);  // the client closed, or the connection failed
            return;
        }
        if (connection.m_state == CConnection::State::Draining)
        {
            // What the client sends after its answer is read and dropped, up to a bound.
            connection.m_nDrained += static_cast<std::size_t>(n);
            if (connection.m_nDrained > kMaxDrained)
            {
                Close(connection.m_fd);
                return;
            }
            continue;
        }
        try
        {
            const bool hadHeader = connection.m_parser.HeaderComplete();
            const EParseState state = connection.m_parser.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            if (!hadHeader && connection.m_parser.HeaderComplete())
            {
                connection.m_bHeaderDeadline = false;
                connection.m_deadline = Clock::now() + std::chrono::milliseconds(m_limits.m_nBodyMilliseconds);
            }
            if (state == EParseState::Failed)
            {
                Answer(connection, ErrorReply(connection.m_parser.FailureStatus()));
                return;
            }
            if (state == EParseState::Complete)
            {
                Dispatch(connection);
                return;
            }
        }
        catch (const std::bad_alloc&)
        {
            m_overload.Refused(REFUSED_NO_MEMORY);
            Answer(connection, ErrorReply(503));
            return;
        }
    }
}

void CHttpServer::Dispatch(CConnection& connection)
{
    {
        std::lock_guard lock(m_mutex);
        if (static_cast<int>(m_jobs.size()) >= m_limits.m_nMaxQueued)
        {
            m_overload.Refused(REFUSED_NO_WORKER);
            Answer(connection, ErrorReply(503));
            return;
        }
        CServerRequest& request = connection.m_parser.Request();
        request.m_strPeer = connection.m_strPeer;
        m_jobs.push_back(CJob{connection.m_fd, std::move(request)});
    }
    // Out of the poll set while the worker has it: bytes the client still sends wait.
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, connection.m_fd, nullptr);
    connection.m_state = CConnection::State::Working;
    ++m_nWorking;
    m_queued.notify_one();
}

void CHttpServer::TakeFinished()
{
    std::vector<CDone> done;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    for (CDone& reply : done)
    {
        const auto found = m_connections.find(reply.m_fd);
        if (found == m_connections.end())
            continue;
        --m_nWorking;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = reply.m_fd;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, reply.m_fd, &event) != 0)
        {
            m_connections.erase(found);
            ::close(reply.m_fd);
            continue;
        }
        Answer(*found->second, std::move(reply.m_strReply));
    }
}

void CHttpServer::Answer(CConnection& connection, std::string reply)
{
    connection.m_state = CConnection::State::Writing;
    connection.m_strOut = std::move(reply);
    connection.m_nSent = 0;
    connection.m_deadline = Clock::now() + std::chrono::milliseconds(m_limits.m_nBodyMilliseconds);
    OnWritable(connection);
}

void CHttpServer::OnWritable(CConnection& connection)
{
    while (connection.m_nSent < connection.m_strOut.size())
    {
        const ssize_t n = ::send(connection.m_fd, connection.m_strOut.data() + connection.m_nSent,
                                 connection.m_strOut.size() - connection.m_nSent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            WatchForWriting(connection.m_fd, true);
            return;
        }
        if (n <= 0)
        {
            Close(connection.m_fd);
            return;
        }
        connection.m_nSent += static_cast<std::size_t>(n);
    }
    // All out: end the sending side at once, so that a client reading to the end of the
    // stream has its answer now, then take in what it still sends before the close (closing
    // with unread bytes would reset the connection and could lose the reply).
    ::shutdown(connection.m_fd, SHUT_WR);
    connection.m_strOut = std::string();
    connection.m_state = CConnection::State::Draining;
    connection.m_deadline = Clock::now() + std::chrono::milliseconds(m_limits.m_nLingerMilliseconds);
    WatchForWriting(connection.m_fd, false);
    OnReadable(connection);
}

void CHttpServer::WatchForWriting(int fd, bool writing)
{
    epoll_event event{};
    event.events = writing ? EPOLLOUT : EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
}

void CHttpServer::Sweep()
{
    m_overload.Tick();
    const Clock::time_point now = Clock::now();
    std::vector<CConnection*> late;
    for (const auto& [fd, connection] : m_connections)
        if (connection->m_state != CConnection::State::Working && now >= connection->m_deadline)
            late.push_back(connection.get());
    for (CConnection* connection : late)
    {
        if (connection->m_state == CConnection::State::Reading)
            Answer(*connection, ErrorReply(408));  // the header or the body came too slowly
        else
            Close(connection->m_fd);
    }
}

void CHttpServer::Close(int fd)
{
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    m_connections.erase(fd);
}

void CHttpServer::Work()
{
    while (true)
    {
        CJob job;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_bWorkersStop || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::string reply;
        try
        {
            reply = m_handler(job.m_request).Serialize();
        }
        catch (const std::bad_alloc&)
        {
            m_overload.Refused(REFUSED_NO_MEMORY);
            reply = ErrorReply(503);
        }
        catch (const std::exception& e)
        {
            m_log(std::string("a request failed: ") + e.what());
            reply = ErrorReply(500);
        }
        catch (...)
        {
            m_log("a request failed: an exception of unknown type");
            reply = ErrorReply(500);
        }
        {
            std::lock_guard lock(m_mutex);
            m_done.push_back(CDone{job.m_fd, std::move(reply)});
        }
        const std::uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
    }
}

void CHttpServer::StopWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_bWorkersStop = true;
    }
    m_queued.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
}

}  // namespace velmo::server
