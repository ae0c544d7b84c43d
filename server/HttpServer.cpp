#include "server/HttpServer.h"

#include "online/SocketIo.h"

#include <chrono>
#include <memory>
#include <thread>

namespace velmo::server {

namespace {

void SendResponse(CHttpBlockingSocket& connection, const CServerResponse& response)
{
    const std::string text = response.Serialize();
    connection.SendAll(text.data(), static_cast<int>(text.size()), CHttpServer::kRequestTimeoutSeconds);
}

CServerResponse ErrorResponse(int status)
{
    CServerResponse response;
    response.m_nStatus = status;
    response.m_strBody = std::string(StatusText(status)) + "\n";
    return response;
}

}  // namespace

CHttpServer::~CHttpServer()
{
    m_listener.CloseSilently();
}

bool CHttpServer::Listen(const std::string& host, unsigned short port, std::string& error)
{
    try
    {
        m_listener.Create(SOCK_STREAM);
        const int yes = 1;
        ws::setsockopt(m_listener.m_hSocket, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
        m_listener.Bind(CBlockingSocket::GetHostByName(host.c_str(), port));
        m_listener.Listen();
        ws::SOCKADDR_IN bound{};
        m_listener.GetSockName(bound);
        m_nPort = ntohs(bound.sin_port);
        return true;
    }
    catch (CBlockingSocketException* e)
    {
        char text[256];
        e->GetErrorMessage(text, sizeof text);
        error = text;
        e->Delete();
        m_listener.CloseSilently();
        return false;
    }
}

void CHttpServer::Run()
{
    while (!m_bStop)
    {
        // Wake up now and then to see whether to stop.
        if (!velmo::online::WaitSocketReady(m_listener.m_hSocket, false, 1))
            continue;
        auto connection = std::make_shared<CHttpBlockingSocket>();
        ws::SOCKADDR_IN peer{};
        try
        {
            if (!m_listener.Accept(*connection, peer))
                continue;
        }
        catch (CBlockingSocketException* e)
        {
            e->Delete();
            connection->m_hSocket = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // e.g. out of descriptors
            continue;
        }
        if (m_nActive.load() >= kMaxConnections)
        {
            try
            {
                SendResponse(*connection, ErrorResponse(503));
            }
            catch (CBlockingSocketException* e)
            {
                e->Delete();
            }
            connection->CloseSilently();
            continue;
        }
        ++m_nActive;
        std::thread([this, connection] {
            Serve(*connection);
            connection->CloseSilently();
            --m_nActive;
        }).detach();
    }
    while (m_nActive.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void CHttpServer::Serve(CHttpBlockingSocket& connection)
{
    CServerRequest request;
    const ERequestResult result = ReadServerRequest(connection, request, kRequestTimeoutSeconds);
    try
    {
        switch (result)
        {
        case REQUEST_OK: SendResponse(connection, m_site.Handle(request)); break;
        case REQUEST_BAD: SendResponse(connection, ErrorResponse(400)); break;
        case REQUEST_TOO_LARGE: SendResponse(connection, ErrorResponse(413)); break;
        case REQUEST_UNSUPPORTED_BODY: SendResponse(connection, ErrorResponse(501)); break;
        case REQUEST_CLOSED: return;
        }
        // Let the client read the response before the close: wait (briefly) for it to close
        // first, so that bytes it still sends do not turn the close into a reset.
        char drain[512];
        for (int i = 0; i < 16 && connection.Receive(drain, sizeof drain, 1) > 0; ++i)
        {}
    }
    catch (CBlockingSocketException* e)
    {
        e->Delete();
    }
}

}  // namespace velmo::server
