// libFuzzer target for the readers of the socket layer and of the server: the input is what a
// peer sends, written into a socket pair whose far end then closes. The first byte chooses the
// reader: 0 header lines (then the header parser), 1 a chunked body, 2 a sized body, 3 the
// server's request parser (fed directly, in two pieces).
//
// Build and run (clang):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_FUZZ=ON -DVELMO_BENCH=OFF
//   cmake --build build/fuzz --target online_http_fuzzer
//   build/fuzz/tests/online/online_http_fuzzer -runs=1000000 -max_len=4096 CORPUS

#include "online/HttpRequest.h"
#include "online/HttpSocket.h"
#include "server/ServerRequest.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Fills the pair with the bytes (at most what the pair buffers) and closes the writing end.
bool Feed(const std::uint8_t* data, std::size_t size, int fds[2])
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return false;
    std::size_t sent = 0;
    while (sent < size)
    {
        const ssize_t n = ::write(fds[1], data + sent, size - sent);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const int mode = data[0] % 4;
    if (mode == 3)
    {
        // The server's parser takes the bytes in two pieces, split where the second byte says.
        const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
        const std::size_t split = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % bytes.size();
        velmo::server::CRequestParser parser;
        parser.Feed(bytes.substr(0, split));
        parser.Feed(bytes.substr(split));
        if (parser.State() == velmo::server::EParseState::Failed && parser.FailureStatus() < 400)
            __builtin_trap();
        return 0;
    }
    int fds[2];
    if (!Feed(data + 1, size - 1, fds))
        return 0;
    CHttpSocket socket;
    socket.m_hSocket = fds[0];
    try
    {
        if (mode == 0)
        {
            std::string header;
            char line[500];
            for (int i = 0; i < 64; ++i)
            {
                const int n = socket.ReadHeaderLine(line, sizeof line, 1);
                header.append(line, static_cast<std::size_t>(n));
                if (n == 2 && line[0] == '\r')
                    break;
            }
            CHttpRequest request;
            request.ParseHeaders(header.c_str());
        }
        else if (mode == 1)
        {
            std::vector<char> body(1000 + 100);
            socket.ReadChunkedBody(body.data(), 1000, 1);
        }
        else
        {
            std::vector<char> body(3000);
            socket.ReadBody(body.data(), 3000, 1);
        }
    }
    catch (CSocketException* e)
    {
        e->Delete();
    }
    socket.Close();
    return 0;
}
