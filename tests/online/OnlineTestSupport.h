#pragma once
// Helpers of the online tests: a temporary settings file, a fake adapter list, and a scripted
// server on a free loopback port.

#include "platform/net/Winsock.h"
#include "platform/netid/NetBios.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace velmo::test {

// Points VELMO_CONFIG (and the user data folder) at a fresh temporary folder for its lifetime.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    std::string Folder() const;

private:
    QTemporaryDir m_dir;
};

// Makes the machine's interface list hold these interfaces for its lifetime.
class FakeInterfaces
{
public:
    explicit FakeInterfaces(std::vector<netid::Interface> interfaces);
    ~FakeInterfaces();
    FakeInterfaces(const FakeInterfaces&) = delete;
    FakeInterfaces& operator=(const FakeInterfaces&) = delete;
};

// Makes the interface list hold built-in adapters with these addresses, named eth2, eth3, ... in
// this order (so the first is the one to bind to).
class FakeAdapters : public FakeInterfaces
{
public:
    explicit FakeAdapters(const std::vector<std::vector<std::uint8_t>>& addresses);
};

// One accepted connection of a ScriptedServer: what the client sent, and the socket to answer on.
struct Connection
{
    ws::SOCKET socket = 0;
    // Reads the request: the header through its empty line, and as many body bytes as its
    // Content-Length announces. Empty when the client closed first.
    std::string ReadRequest();
    void Write(const std::string& bytes);
};

// Listens on 127.0.0.1 at a free port; each accepted connection is handed to the script on the
// server's own thread, then closed. The destructor stops the server: a connection already
// waiting is still served, but no further one is waited for.
class ScriptedServer
{
public:
    using Script = std::function<void(Connection&)>;

    explicit ScriptedServer(Script script, int connections = 1);
    ~ScriptedServer();
    unsigned short Port() const { return m_port; }
    // Waits until the script has served its connections (or the server was stopped).
    void Join();

private:
    ws::SOCKET m_listener = 0;
    unsigned short m_port = 0;
    int m_stop[2] = {-1, -1};  // a pipe: a byte in it ends the wait for the next connection
    std::thread m_thread;
};

// A loopback port on which nothing listens.
unsigned short ClosedPort();

}  // namespace velmo::test
