#include "tests/online/OnlineTestSupport.h"

#include "platform/netid/NetBios.h"
#include "tests/support/LoopbackPort.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace velmo::test {

TempSettings::TempSettings()
{
    setenv("VELMO_CONFIG", (Folder() + "/settings.ini").c_str(), 1);
    setenv("XDG_DATA_HOME", (Folder() + "/data").c_str(), 1);
}

TempSettings::~TempSettings()
{
    unsetenv("VELMO_CONFIG");
    unsetenv("XDG_DATA_HOME");
}

std::string TempSettings::Folder() const
{
    return m_dir.path().toStdString();
}

FakeInterfaces::FakeInterfaces(std::vector<netid::Interface> interfaces)
{
    netid::SetInterfaceSource([list = std::move(interfaces)] { return list; });
}

FakeInterfaces::~FakeInterfaces()
{
    netid::SetInterfaceSource({});
}

namespace {

std::vector<netid::Interface> BuiltinAdapters(const std::vector<std::vector<std::uint8_t>>& addresses)
{
    std::vector<netid::Interface> list;
    int index = 2;
    for (const auto& address : addresses)
    {
        netid::Interface item;
        item.index = index++;
        item.name = "eth" + std::to_string(item.index);
        item.hardwareAddress = address;
        item.kind = netid::AdapterKind::Builtin;
        list.push_back(item);
    }
    return list;
}

}  // namespace

FakeAdapters::FakeAdapters(const std::vector<std::vector<std::uint8_t>>& addresses)
    : FakeInterfaces(BuiltinAdapters(addresses))
{}

namespace {

ws::SOCKADDR_IN Loopback(unsigned short port)
{
    ws::SOCKADDR_IN address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
    return address;
}

// Reads until `text` holds `marker`; false when the peer closed first.
bool ReadUntil(ws::SOCKET s, std::string& text, const std::string& marker)
{
    char buffer[4096];
    while (text.find(marker) == std::string::npos)
    {
        const int n = ws::recv(s, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string Connection::ReadRequest()
{
    std::string text;
    if (!ReadUntil(socket, text, "\r\n\r\n"))
        return text;
    const std::size_t headerEnd = text.find("\r\n\r\n") + 4;
    std::size_t length = 0;
    const std::size_t field = text.find("Content-Length: ");
    if (field != std::string::npos && field < headerEnd)
        length = std::strtoul(text.c_str() + field + 16, nullptr, 10);
    char buffer[4096];
    while (text.size() < headerEnd + length)
    {
        const int n = ws::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void Connection::Write(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size())
    {
        const int n = ws::send(socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

ScriptedServer::ScriptedServer(Script script, int connections)
{
    m_listener = ws::socket(AF_INET, SOCK_STREAM, 0);
    ws::SOCKADDR_IN address = Loopback(0);
    ws::bind(m_listener, reinterpret_cast<ws::SOCKADDR*>(&address), sizeof address);
    ws::listen(m_listener, 5);
    int size = sizeof address;
    ws::getsockname(m_listener, reinterpret_cast<ws::SOCKADDR*>(&address), &size);
    m_port = ntohs(address.sin_port);
    if (pipe(m_stop) != 0)
        m_stop[0] = m_stop[1] = -1;
    m_thread = std::thread([this, script, connections] {
        for (int i = 0; i < connections; ++i)
        {
            // A client waiting wins over the stop; the time-out only guards against a hung test.
            pollfd waits[2] = {{static_cast<int>(m_listener), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            constexpr int kHangGuardMs = 30000;
            if (poll(waits, 2, kHangGuardMs) <= 0 || !(waits[0].revents & POLLIN))
                return;
            Connection connection;
            connection.socket = ws::accept(m_listener, nullptr, nullptr);
            if (connection.socket == ws::INVALID_SOCKET)
                return;
            script(connection);
            ws::closesocket(connection.socket);
        }
    });
}

void ScriptedServer::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

ScriptedServer::~ScriptedServer()
{
    if (m_stop[1] >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(m_stop[1], &byte, 1);
    }
    Join();
    ws::closesocket(m_listener);
    for (const int fd : m_stop)
        if (fd >= 0)
            close(fd);
}

unsigned short ClosedPort()
{
    return static_cast<unsigned short>(ClosedLoopbackPort());
}

}  // namespace velmo::test
