#pragma once
// Shared fixture of the application tests: a fresh settings file and data folder, local time
// UTC, a fixed clock, web addresses recorded instead of opened, the version check pointed at a
// loopback port, and the global records reset.

#include "app/MainFrame.h"
#include "app/VelmoRazoraridoz.h"
#include "app/Version.h"
#include "online/VersionCheck.h"
#include "platform/audio/WWaveOut.h"
#include "platform/core/Clock.h"
#include "platform/settings/Profile.h"
#include "platform/shell/Shell.h"
#include "platform/shell/Thread.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "tests/support/LoopbackPort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-shot HTTP server on 127.0.0.1: answers one request with `body` and keeps the request.
class LoopbackReplyServer
{
public:
    explicit LoopbackReplyServer(std::string body) : m_body(std::move(body))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackReplyServer()
    {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
    }
    int Port() const { return m_port; }
    std::string Request()
    {
        std::lock_guard lock(m_mutex);
        return m_request;
    }

private:
    void Serve()
    {
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(m_mutex);
            m_request = request;
        }
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(m_body.size()) +
            "\r\nConnection: close\r\n\r\n" + m_body;
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    std::string m_body;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::string m_request;
    std::thread m_thread;
};

// 2026-03-20 21:30:15 UTC.
inline constexpr std::time_t APP_TEST_NOW = 1774042215;

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        std::string pattern = (std::filesystem::temp_directory_path() / "apptest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        setenv("VELMO_CONFIG", (m_dir / "settings.conf").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        SetClockForTesting([] { return APP_TEST_NOW; });
        SetUrlOpener([this](const CString& url) {
            std::lock_guard lock(m_urlMutex);
            m_urls.push_back(url.Str());
            return true;
        });
        CVersionCheck::SetWaitForTesting(3000);
        WWaveOut::SetOutput("null");  // music goes nowhere, whatever the environment says
        PointServerAt(velmo::test::ClosedLoopbackPort());
        ResetGlobals();
    }

    void TearDown() override
    {
        AfxJoinWorkerThreads();
        SetUrlOpener({});
        SetClockForTesting({});
        CVersionCheck::SetWaitForTesting(0);
        unsetenv("VELMO_CONFIG");
        unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    static void PointServerAt(int port)
    {
        WriteProfileString("Online", "Host", "127.0.0.1");
        WriteProfileInt("Online", "Port", port);
    }

    // The global records as a fresh process has them, with what the main frame's constructor sets.
    static void ResetGlobals()
    {
        theSky = CSkyState();
        theState.m_usage = CUsageData();
        theState.m_bWebOpened = 0;
        theState.m_bNoUpdatePending = 0;
        theState.m_bMusicOn = 0;
        theState.m_bNoMusic = 0;
        theState.m_nMagLimit = 0;
        theState.m_nVisibleStars = 0;
        theState.m_nViewMode = 0;
        theState.m_nOldKeyNav = 0;
        theState.m_wLangId = 0;
        theState.m_nSelStar = 0;
        theState.m_nSelMessier = 0;
        theState.m_nBuildNumber = APP_BUILD_NUMBER;
        theState.m_strVersion = APP_VERSION_CODE;
    }

    std::vector<std::string> OpenedUrls()
    {
        AfxJoinWorkerThreads();
        std::lock_guard lock(m_urlMutex);
        return m_urls;
    }

    std::filesystem::path m_dir;
    std::mutex m_urlMutex;
    std::vector<std::string> m_urls;
};

// Starts `app` as the program starts, reading the data files of the build, and stops the main
// frame's own timers (the tests send their messages). Answers the main frame, null on failure.
inline CMainFrame* StartMainFrame(CVelmoRazoraridozApp& app)
{
    setenv("VELMO_DATA_DIR", VELMO_BINARY_DIR, 1);
    if (!app.InitInstance())
        return nullptr;
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    if (frame == nullptr)
        return nullptr;
    for (UINT timer : {TIMER_STARTUP, TIMER_USAGE, TIMER_SAVE_STATS})
        frame->KillTimer(timer);
    AfxPumpPendingMessages();
    return frame;
}

// Closes the main window of `app` and forgets the data folder StartMainFrame named.
inline void EndMainFrame(CVelmoRazoraridozApp& app)
{
    if (CWnd* main = app.m_pMainWnd)
        main->DestroyWindow();
    AfxPumpPendingMessages();
    unsetenv("VELMO_DATA_DIR");
}

// Sizes `frame` so that its client area is `width` x `height`: the window size for the wanted
// client size, corrected by what the layout made of it.
inline void SizeFrameClient(CMainFrame& frame, int width, int height)
{
    CRect window;
    frame.GetWindowRect(&window);
    int w = window.Width(), h = window.Height();
    for (int pass = 0; pass < 3; ++pass)
    {
        w += width - frame.GetClientWidth();
        h += height - frame.GetClientHeight();
        frame.MoveWindow(0, 0, w, h);
        AfxPumpPendingMessages();
    }
}

// The first window of class T below `root`, depth first in child order; null when none is.
template <class T>
T* FindDescendant(CWnd* root)
{
    for (CWnd* child = root->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindDescendant<T>(child))
            return found;
    }
    return nullptr;
}
