#pragma once
// A plain blocking TCP client on 127.0.0.1 for the server's tests: sends bytes as they are and
// reads what comes back, every wait bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace velmo::test {

class CRawClient
{
public:
    explicit CRawClient(unsigned short port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~CRawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CRawClient(const CRawClient&) = delete;
    CRawClient& operator=(const CRawClient&) = delete;

    bool Connected() const { return m_bConnected; }
    int Fd() const { return m_fd; }

    // False when the server has closed or reset the connection.
    bool Send(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads until the server ends its side or `milliseconds` pass; m_bEnded tells which.
    std::string ReadToEnd(int milliseconds = 3000)
    {
        std::string text;
        m_bEnded = false;
        char buffer[4096];
        while (WaitReadable(milliseconds))
        {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
            {
                m_bEnded = true;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    bool Ended() const { return m_bEnded; }

    bool WaitReadable(int milliseconds)
    {
        pollfd item{m_fd, POLLIN, 0};
        return ::poll(&item, 1, milliseconds) > 0;
    }

private:
    int m_fd = -1;
    bool m_bConnected = false;
    bool m_bEnded = false;
};

// The status of a reply text, 0 when there is none.
inline int StatusOf(const std::string& reply)
{
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
}

// One whole exchange: connect, send, read to the end.
inline std::string Exchange(unsigned short port, const std::string& request)
{
    CRawClient client(port);
    client.Send(request);
    return client.ReadToEnd();
}

}  // namespace velmo::test
