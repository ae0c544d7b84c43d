// libFuzzer target for the whole reply reader of the HTTP client: CHttpRequest::Send talks to a
// peer on 127.0.0.1 that answers every request with the input and closes. Header lines, the
// header fields, redirection, sized, open and chunked bodies are all read the way the program
// reads them.
//
// Build as HttpReadFuzz.cpp says, target online_http_reply_fuzzer.

#include "online/HttpRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A loopback peer that lives as long as the fuzzer: each connection gets the current input.
class CReplyPeer
{
public:
    CReplyPeer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            __builtin_trap();
        m_port = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    void SetReply(std::string reply)
    {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }
    unsigned short Port() const { return m_port; }

private:
    void Serve()
    {
        for (;;)
        {
            const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            std::string reply;
            {
                std::lock_guard lock(m_mutex);
                reply = m_reply;
            }
            std::size_t sent = 0;
            while (sent < reply.size())
            {
                const ssize_t n = ::send(peer, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(peer, SHUT_WR);
            // Take in the request so that closing does not reset the connection under the reader.
            char sink[4096];
            timeval wait{1, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            while (::recv(peer, sink, sizeof sink, 0) > 0)
            {}
            ::close(peer);
        }
    }

    int m_listener = -1;
    unsigned short m_port = 0;
    std::mutex m_mutex;
    std::string m_reply;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CHttpRequest::SetTimeoutsForTesting(2, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    static CReplyPeer peer;
    peer.SetReply(std::string(reinterpret_cast<const char*>(data), size));

    CHttpRequest request;
    std::snprintf(request.m_szRequest, sizeof request.m_szRequest,
                  "GET /version.php  HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    request.Send("127.0.0.1", peer.Port());

    // The promises the callers rely on: a body of at most the limit, zero-terminated within
    // its spare bytes, and every header field a terminated text.
    if (!request.m_pBody || request.m_nContentLength < 0 || request.m_nContentLength > CHttpRequest::kMaxBody)
        __builtin_trap();
    if (::strnlen(request.m_pBody, std::size_t(request.m_nContentLength) + CHttpRequest::kBodySpare) >
        std::size_t(request.m_nContentLength))
        __builtin_trap();
    const char* fields[] = {request.m_szHeaders,      request.m_szTransferEncoding, request.m_szExpires,
                            request.m_szLastModified, request.m_szCacheControl,     request.m_szContentEncoding,
                            request.m_szETag,         request.m_szSetCookie,        request.m_szServer,
                            request.m_szDate,         request.m_szContentType,      request.m_szConnection,
                            request.m_szLocation};
    for (const char* field : fields)
        if (::strnlen(field, 2048) == 2048)
            __builtin_trap();
    return 0;
}
