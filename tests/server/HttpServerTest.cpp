// The server's HTTP layer with a handler of the test's own: slow and idle clients, deadlines,
// refusals when no worker is free, the close after the reply, the limits on the wire, and the
// program itself (its messages, and running out of descriptors).

#include "server/HttpServer.h"

#include "tests/online/OnlineTestSupport.h"
#include "tests/server/RawClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace velmo::server;
using velmo::test::CRawClient;
using velmo::test::Exchange;
using velmo::test::StatusOf;
using velmo::test::TempSettings;

CServerResponse Reply(const std::string& body)
{
    CServerResponse response;
    response.m_strBody = body;
    return response;
}

// A server with the given handler and limits, running on its own thread while it exists.
class CRunningServer
{
public:
    CRunningServer(CRequestHandler handler, CServerLimits limits, CServerLog log = StandardErrorLog(),
                   CServerClock clock = std::chrono::steady_clock::now)
        : m_server(std::move(handler), limits, std::move(log), std::move(clock))
    {
        std::string error;
        m_bListening = m_server.Listen("127.0.0.1", 0, error);
        EXPECT_TRUE(m_bListening) << error;
        if (m_bListening)
            m_thread = std::thread([this] { m_server.Run(); });
    }
    ~CRunningServer()
    {
        m_server.Stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    unsigned short Port() const { return m_server.Port(); }
    CHttpServer& Server() { return m_server; }

private:
    CHttpServer m_server;
    bool m_bListening = false;
    std::thread m_thread;
};

// Echoes the path and body.
CServerResponse Echo(const CServerRequest& request)
{
    return Reply(request.m_strMethod + " " + request.m_strPath + " [" + request.m_strBody + "]");
}

const std::string kGet = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

TEST(HttpServer, SlowAndIdleClientsLockNobodyOut)
{
    CRunningServer server(Echo, CServerLimits());
    // Far more than any thread-per-connection cap: idle ones and ones stuck in their header.
    std::vector<std::unique_ptr<CRawClient>> held;
    for (int i = 0; i < 300; ++i)
    {
        held.push_back(std::make_unique<CRawClient>(server.Port()));
        ASSERT_TRUE(held.back()->Connected());
        if (i % 2 == 0)
            held.back()->Send("GET / HTTP/1.1\r\nX-Slow: ");
    }
    for (int i = 0; i < 20; ++i)
    {
        const std::string reply = Exchange(server.Port(), kGet);
        EXPECT_EQ(StatusOf(reply), 200) << i;
    }
}

// A handler that fails is the server's own fault: 500, and its cause in the log once.
TEST(HttpServer, AFailingHandlerAnswers500AndLogsItsCause)
{
    std::mutex mutex;
    std::vector<std::string> lines;
    CRunningServer server([](const CServerRequest&) -> CServerResponse { throw std::runtime_error("out of luck"); },
                          CServerLimits(),
                          [&](const std::string& line) {
                              std::lock_guard lock(mutex);
                              lines.push_back(line);
                          });
    EXPECT_EQ(StatusOf(Exchange(server.Port(), kGet)), 500);
    std::lock_guard lock(mutex);
    EXPECT_EQ(lines, std::vector<std::string>{"a request failed: out of luck"});
}

TEST(HttpServer, HeaderAndBodyHaveDeadlinesForTheWholeRequest)
{
    CServerLimits limits;
    limits.m_nHeaderMilliseconds = 300;
    limits.m_nBodyMilliseconds = 300;
    CRunningServer server(Echo, limits);
    struct Row
    {
        const char* name;
        std::string start;
    };
    const Row rows[] = {
        {"header", "GET / HTTP/1.1\r\nX-Slow: "},
        {"body", "POST / HTTP/1.1\r\nContent-Length: 100000\r\n\r\nabc"},
    };
    for (const Row& row : rows)
    {
        CRawClient client(server.Port());
        ASSERT_TRUE(client.Send(row.start));
        // One byte every 50 ms keeps every single wait short; the whole request still has its
        // deadline. Give up after 4 s.
        bool answered = false;
        for (int i = 0; i < 80 && !answered; ++i)
        {
            answered = client.WaitReadable(50);
            if (!answered)
                client.Send("x");
        }
        ASSERT_TRUE(answered) << row.name;
        EXPECT_EQ(StatusOf(client.ReadToEnd()), 408) << row.name;
    }
}

TEST(HttpServer, NoFreeWorkerAnswers503AndServingGoesOn)
{
    std::mutex mutex;
    std::condition_variable changed;
    int entered = 0;
    bool release = false;
    CServerLimits limits;
    limits.m_nWorkers = 1;
    limits.m_nMaxQueued = 1;
    CRunningServer server(
        [&](const CServerRequest& request) {
            if (request.m_strPath == "/slow")
            {
                std::unique_lock lock(mutex);
                ++entered;
                changed.notify_all();
                changed.wait(lock, [&] { return release; });
            }
            return Reply("done");
        },
        limits);
    const std::string slow = "GET /slow HTTP/1.1\r\n\r\n";
    CRawClient first(server.Port());
    first.Send(slow);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return entered == 1; }));
    }
    CRawClient second(server.Port());  // waits in the queue
    second.Send(slow);
    CRawClient third(server.Port());  // finds the queue full
    third.Send(slow);
    EXPECT_EQ(StatusOf(third.ReadToEnd()), 503);
    {
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    }
    EXPECT_EQ(StatusOf(first.ReadToEnd()), 200);
    EXPECT_EQ(StatusOf(second.ReadToEnd()), 200);
    EXPECT_EQ(StatusOf(Exchange(server.Port(), kGet)), 200);
}

// Clients turned away for want of room reach the log: the first at once, the rest of a flood in
// one line when its minute is over.
// Clients turned away are logged once a minute, and those turned away after the last line are
// told when the server stops.
TEST(HttpServer, ClientsTurnedAwayAreLoggedOnceAMinuteAndAtTheStop)
{
    std::mutex mutex;
    std::condition_variable logged;
    std::vector<std::string> lines;
    std::atomic<int> seconds{0};
    CServerLimits limits;
    limits.m_nMaxConnections = 1;
    {
        CRunningServer server(
            Echo, limits,
            [&](const std::string& line) {
                std::lock_guard lock(mutex);
                lines.push_back(line);
                logged.notify_all();
            },
            [&seconds] { return std::chrono::steady_clock::time_point{} + std::chrono::seconds(seconds.load()); });
        CRawClient held(server.Port());
        ASSERT_TRUE(held.Send("GET / HTTP/1.1\r\n"));
        const auto turnAway = [&](int clients) {
            for (int i = 0; i < clients; ++i)
            {
                CRawClient client(server.Port());
                EXPECT_EQ(StatusOf(client.ReadToEnd()), 503) << i;
            }
        };
        turnAway(20);
        std::unique_lock lock(mutex);
        EXPECT_EQ(lines,
                  std::vector<std::string>{"overloaded: 1 client turned away with 503 (too many connections open: 1)"});
        seconds = 60;
        ASSERT_TRUE(logged.wait_for(lock, std::chrono::seconds(5), [&] { return lines.size() >= 2; }));
        EXPECT_EQ(lines.back(), "overloaded: 19 clients turned away with 503 (too many connections open: 19)");
        lock.unlock();
        turnAway(2);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "overloaded: 2 clients turned away with 503 (too many connections open: 2)");
}

TEST(HttpServer, EndsItsSideAfterTheReplyWithoutWaitingForTheClient)
{
    CRunningServer server(Echo, CServerLimits());
    for (int i = 0; i < 5; ++i)
    {
        CRawClient client(server.Port());
        client.Send(kGet);  // and keeps its own side open, as an HTTP/1.0 client waiting for the end
        const std::string reply = client.ReadToEnd(3000);
        EXPECT_TRUE(client.Ended()) << i;
        EXPECT_EQ(StatusOf(reply), 200);
        EXPECT_NE(reply.find("GET / []"), std::string::npos);
    }
}

TEST(HttpServer, TakesTheProgramsRequestsAndRefusesWhatBreaksTheLimits)
{
    CRunningServer server(Echo, CServerLimits());
    struct Row
    {
        const char* name;
        std::string request;
        int status;
        const char* body;
    };
    const Row rows[] = {
        {"the program's POST: double blank, CR LF after the body",
         "POST /PHP/cppgetlist.php  HTTP/1.1\r\nReferer: GetData\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Host: 127.0.0.1\r\nContent-Length: 14\r\nCache-Control: no-cache\r\n\r\n&modus=getdata\r\n",
         200, "POST /PHP/cppgetlist.php [&modus=getdata]"},
        {"request line over the limit", "GET /" + std::string(kMaxLineBytes, 'a') + " HTTP/1.1\r\n\r\n", 414, ""},
        {"header line over the limit", "GET / HTTP/1.1\r\nX: " + std::string(kMaxLineBytes, 'b') + "\r\n\r\n", 431, ""},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400, ""},
        {"body over the limit", "POST / HTTP/1.1\r\nContent-Length: 900000\r\n\r\n", 413, ""},
        {"transfer coding", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501, ""},
    };
    for (const Row& row : rows)
    {
        CRawClient client(server.Port());
        client.Send(row.request);
        const std::string reply = client.ReadToEnd();
        EXPECT_TRUE(client.Ended()) << row.name;
        EXPECT_EQ(StatusOf(reply), row.status) << row.name;
        EXPECT_NE(reply.find(row.body), std::string::npos) << row.name;
        EXPECT_NE(reply.find("X-Content-Type-Options: nosniff\r\n"), std::string::npos) << row.name;
    }
}

TEST(HttpServer, ListensWithTheSystemsLargestBacklog)
{
    CRunningServer server(Echo, CServerLimits());
    std::ifstream file("/proc/sys/net/core/somaxconn");
    int somaxconn = 0;
    if (!(file >> somaxconn))
        GTEST_SKIP() << "no /proc/sys/net/core/somaxconn";
    EXPECT_EQ(server.Server().Backlog(), somaxconn);
}

// ---- The program ----

// velmo-server started through the shell (for its descriptor limit), its standard error read
// through a pipe.
class CServerProcess
{
public:
    CServerProcess(const std::string& arguments, int maxDescriptors = 0)
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0)
            return;
        const std::string command = (maxDescriptors > 0 ? "ulimit -n " + std::to_string(maxDescriptors) + "; " : "") +
                                    "exec " VELMO_SERVER_PROGRAM " " + arguments;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&m_pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        m_err = pipeFds[0];
    }
    ~CServerProcess()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_err >= 0)
            ::close(m_err);
    }

    // Reads standard error until it holds `text` or 30 s pass.
    bool WaitFor(const std::string& text, std::size_t from = 0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_strErr.find(text, from) == std::string::npos && std::chrono::steady_clock::now() < end)
        {
            pollfd item{m_err, POLLIN, 0};
            if (::poll(&item, 1, 100) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::read(m_err, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_strErr.append(buffer, static_cast<std::size_t>(n));
        }
        return m_strErr.find(text, from) != std::string::npos;
    }
    const std::string& Err() const { return m_strErr; }

    // The port from "listening on 127.0.0.1:<port>".
    unsigned short Port()
    {
        if (!WaitFor("listening on 127.0.0.1:"))
            return 0;
        const std::size_t at = m_strErr.find("listening on 127.0.0.1:") + 23;
        if (!WaitFor("\n", at))
            return 0;
        return static_cast<unsigned short>(std::atoi(m_strErr.c_str() + at));
    }

    // Sends `signal` (none: 0) and waits at most 20 s for the exit code; -1 when it did not end
    // normally in that time (it is killed then).
    int Wait(int signal = 0)
    {
        if (m_pid <= 0)
            return -1;
        if (signal)
            ::kill(m_pid, signal);
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 2000 && ended == 0; ++i)
        {
            ended = ::waitpid(m_pid, &status, WNOHANG);
            if (ended == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended == 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        if (ended <= 0 || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

private:
    pid_t m_pid = -1;
    int m_err = -1;
    std::string m_strErr;
};

TEST(VelmoServerProgram, PortInUseIsReportedInPlainEnglish)
{
    const int busy = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(busy, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(busy, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(busy, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));

    TempSettings folder;
    CServerProcess server("--host 127.0.0.1 --port " + port + " --db " + folder.Folder() + "/server.sqlite");
    EXPECT_EQ(server.Wait(), 1);
    server.WaitFor("\n");
    EXPECT_EQ(server.Err(), "velmo-server: cannot listen on 127.0.0.1:" + port + ": Address already in use\n");
    ::close(busy);
}

TEST(VelmoServerProgram, RefusesPathsAboveTheRootAndGoesOn)
{
    // In a process of its own, so that a server that falls over on such a path fails the
    // expectation instead of taking the tests with it.
    TempSettings folder;
    CServerProcess server("--host 127.0.0.1 --port 0 --db " + folder.Folder() + "/server.sqlite");
    const unsigned short port = server.Port();
    ASSERT_NE(port, 0) << server.Err() << " exit " << server.Wait();
    for (const char* path : {"/..", "/../etc/passwd", "/PHP/../../etc/passwd", "/PHP/%2e%2e/%2E%2E/etc/passwd"})
        EXPECT_EQ(StatusOf(Exchange(port, "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")), 400)
            << path;
    EXPECT_EQ(StatusOf(Exchange(port, "GET /PHP/../manual.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")), 200);
    EXPECT_EQ(server.Wait(SIGTERM), 0) << server.Err();
}

TEST(VelmoServerProgram, OutOfDescriptorsAnswers503AndGoesOn)
{
    TempSettings folder;
    CServerProcess server("--host 127.0.0.1 --port 0 --db " + folder.Folder() + "/server.sqlite", 64);
    const unsigned short port = server.Port();
    ASSERT_NE(port, 0) << server.Err() << " exit " << server.Wait();
    // More connections than the server has descriptors; each begins a request and waits.
    std::vector<std::unique_ptr<CRawClient>> clients;
    for (int i = 0; i < 100; ++i)
    {
        clients.push_back(std::make_unique<CRawClient>(port));
        clients.back()->Send("GET / HTTP/1.1\r\n");
    }
    // Those the server cannot hold get their answer at once; wait until no more arrive.
    std::vector<pollfd> items;
    for (auto& client : clients)
        items.push_back(pollfd{client->Fd(), POLLIN, 0});
    int answered = -1;
    for (int round = 0; round < 20; ++round)
    {
        const int now = ::poll(items.data(), items.size(), 300);
        if (now > 0 && now == answered)
            break;
        answered = now;
    }
    int refused = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].revents & POLLIN)
            refused += StatusOf(clients[i]->ReadToEnd(1000)) == 503;
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 100);
    EXPECT_TRUE(server.WaitFor("velmo-server: overloaded: 1 client turned away with 503 (no descriptor left: 1)\n"))
        << server.Err();
    clients.clear();
    // With the descriptors free again, the server answers as before.
    int status = 0;
    for (int i = 0; i < 20 && status != 200; ++i)
    {
        status = StatusOf(Exchange(port, kGet));
        if (status != 200)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status, 200);
    EXPECT_EQ(server.Wait(SIGTERM), 0) << server.Err();
}

}  // namespace
