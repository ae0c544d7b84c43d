// velmo-server under load on loopback: while 1,000 idle connections and 100 trickling ones are
// held open (reopened whenever the server's deadlines close them), 64 well-behaved clients send
// one request per connection as fast as they are answered, for a few seconds. Counters: answers
// per second, latency percentiles (connect to end of reply), refused (no connection or 503) and
// lost (no whole reply).
//
//   build/bench/bench/server_load_bench --benchmark_counters_tabular=true

#include "server/HttpServer.h"
#include "server/ServerDatabase.h"
#include "server/VelmoSite.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace velmo::server;
using Clock = std::chrono::steady_clock;

constexpr int kIdle = 1000;
constexpr int kTrickling = 100;
constexpr int kClients = 64;
constexpr auto kRunTime = std::chrono::seconds(3);

// Descriptors for both ends of every connection, within the hard limit.
void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = 2 * (kIdle + kTrickling + kClients) + 512;
    if (limit.rlim_cur < wanted)
    {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int Connect(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The server with its site on a fresh database, and the idle and trickling connections kept
// open beside it until it goes.
class CLoadedServer
{
public:
    CLoadedServer()
    {
        RaiseDescriptorLimit();
        m_folder = std::filesystem::temp_directory_path() / ("velmo-server-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        if (!m_db.Open((m_folder / "server.sqlite").string()))
            std::abort();
        m_site = std::make_unique<CVelmoSite>(m_db);
        m_server = std::make_unique<CHttpServer>(*m_site);
        std::string error;
        if (!m_server->Listen("127.0.0.1", 0, error))
            std::abort();
        m_thread = std::thread([this] { m_server->Run(); });
        m_keeper = std::thread([this] { KeepSlowClients(); });
    }
    ~CLoadedServer()
    {
        m_bStop = true;
        m_keeper.join();
        m_server->Stop();
        m_thread.join();
        m_site.reset();
        std::filesystem::remove_all(m_folder);
    }
    unsigned short Port() const { return m_server->Port(); }
    int HeldOpen() const { return m_nHeld.load(); }
    std::size_t UsageRecords()
    {
        m_site->FlushUsage();
        return m_db.UsageRecords().size();
    }

private:
    // Opens the idle and trickling connections, sends each trickling one a byte a second, and
    // opens a new one for each that the server closes.
    void KeepSlowClients()
    {
        std::vector<int> fds(kIdle + kTrickling, -1);
        auto lastByte = Clock::now();
        while (!m_bStop)
        {
            int held = 0;
            for (std::size_t i = 0; i < fds.size(); ++i)
            {
                if (fds[i] >= 0)
                {
                    char buffer[512];
                    const ssize_t n = ::recv(fds[i], buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                    {
                        ::close(fds[i]);
                        fds[i] = -1;
                    }
                }
                if (fds[i] < 0)
                {
                    fds[i] = Connect(Port());
                    if (fds[i] >= 0 && i >= kIdle)
                        ::send(fds[i], "GET / HTTP/1.1\r\nX-Slow: ", 24, MSG_NOSIGNAL);
                }
                held += fds[i] >= 0;
            }
            m_nHeld = held;
            if (Clock::now() - lastByte >= std::chrono::seconds(1))
            {
                lastByte = Clock::now();
                for (std::size_t i = kIdle; i < fds.size(); ++i)
                    if (fds[i] >= 0)
                        ::send(fds[i], "x", 1, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }

    std::filesystem::path m_folder;
    CServerDatabase m_db;
    std::unique_ptr<CVelmoSite> m_site;
    std::unique_ptr<CHttpServer> m_server;
    std::thread m_thread;
    std::thread m_keeper;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nHeld{0};
};

struct CTally
{
    std::vector<double> m_latencies;  // milliseconds
    long m_nRefused = 0;
    long m_nLost = 0;
};

// One request on a new connection, read to the end. Records its latency or its failure.
void OneRequest(unsigned short port, const std::string& request, CTally& tally)
{
    const auto start = Clock::now();
    const int fd = Connect(port);
    if (fd < 0)
    {
        ++tally.m_nRefused;
        return;
    }
    std::string reply;
    bool sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    char buffer[4096];
    ssize_t n = 0;
    while (sent && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        reply.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    const std::size_t end = reply.find("\r\n\r\n");
    const std::size_t length = reply.find("Content-Length: ");
    const bool whole = sent && n == 0 && end != std::string::npos && length != std::string::npos &&
                       reply.size() - end - 4 == std::strtoul(reply.c_str() + length + 16, nullptr, 10);
    if (reply.rfind("HTTP/1.1 503", 0) == 0)
        ++tally.m_nRefused;
    else if (!whole || reply.rfind("HTTP/1.1 200", 0) != 0)
        ++tally.m_nLost;
    else
        tally.m_latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void RunClients(benchmark::State& state, const std::string& request)
{
    static CLoadedServer server;  // one for the whole program, its slow clients held throughout
    // Let the slow clients fill up before measuring.
    for (int i = 0; i < 100 && server.HeldOpen() < kIdle + kTrickling; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (auto _ : state)
    {
        const std::size_t recordsBefore = server.UsageRecords();
        std::vector<CTally> tallies(kClients);
        std::vector<std::thread> clients;
        const auto start = Clock::now();
        const auto end = start + kRunTime;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                while (Clock::now() < end)
                    OneRequest(server.Port(), request, tallies[static_cast<std::size_t>(c)]);
            });
        for (std::thread& client : clients)
            client.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        CTally all;
        for (const CTally& tally : tallies)
        {
            all.m_latencies.insert(all.m_latencies.end(), tally.m_latencies.begin(), tally.m_latencies.end());
            all.m_nRefused += tally.m_nRefused;
            all.m_nLost += tally.m_nLost;
        }
        std::sort(all.m_latencies.begin(), all.m_latencies.end());
        const auto percentile = [&](double p) {
            return all.m_latencies.empty()
                       ? 0.0
                       : all.m_latencies[static_cast<std::size_t>(p * static_cast<double>(all.m_latencies.size() - 1))];
        };
        state.counters["answers"] = static_cast<double>(all.m_latencies.size());
        state.counters["answers_per_s"] = static_cast<double>(all.m_latencies.size()) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["max_ms"] = percentile(1.0);
        state.counters["refused"] = static_cast<double>(all.m_nRefused);
        state.counters["lost"] = static_cast<double>(all.m_nLost);
        state.counters["slow_held"] = server.HeldOpen();
        state.counters["records_stored"] = static_cast<double>(server.UsageRecords() - recordsBefore);
    }
}

void BM_HomePage(benchmark::State& state)
{
    RunClients(state, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

void BM_VersionCheckWithUsageRecord(benchmark::State& state)
{
    RunClients(state,
               "GET /versioncheck/versioncheck.php HTTP/1.1\r\nAccept: */*\r\nReferer: "
               "http://127.0.0.1:8080/AbCd01zz0P@:0000001234\r\nAccept-Language: en-us\r\n"
               "User-Agent: Razoraridoz\r\nHost: 127.0.0.1\r\n\r\n");
}

BENCHMARK(BM_HomePage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VersionCheckWithUsageRecord)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
