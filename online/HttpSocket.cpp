#include "online/HttpSocket.h"

#include "online/HexDigit.h"
#include "online/SocketIo.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Longest chunk-size line (or chunk end line) read through to its line feed.
constexpr int kMaxChunkLine = 1000;

// Reads a chunked body byte by byte out of the socket's buffer, refilling it as it empties.
class CChunkReader
{
public:
    CChunkReader(CHttpSocket& socket, int nSeconds) : m_socket(socket), m_nSeconds(nSeconds) {}

    // Bytes held and not yet taken; refills when none. 0 once the peer has closed.
    int Available()
    {
        if (m_nPos >= m_socket.m_nBuffered && !m_bClosed)
        {
            m_nPos = 0;
            m_socket.m_nBuffered = 0;
            const int received = m_socket.Receive(m_socket.m_pBuffer, CHttpSocket::kBufferSize, m_nSeconds);
            if (received <= 0)
                m_bClosed = true;
            else
                m_socket.m_nBuffered = received;
        }
        return m_socket.m_nBuffered - m_nPos;
    }

    // The bytes of one line through its line feed, of which the first `keep` are kept (their
    // count in *keptLength); false when the peer closed first or the line is longer than
    // kMaxChunkLine.
    bool ReadLine(char* kept, int keep, int* keptLength)
    {
        int length = 0;
        *keptLength = 0;
        while (length < kMaxChunkLine)
        {
            if (Available() <= 0)
                return false;
            const char ch = m_socket.m_pBuffer[m_nPos++];
            if (ch == '\n')
                return true;
            if (length < keep)
                kept[(*keptLength)++] = ch;
            ++length;
        }
        return false;
    }

    // Copies up to `count` bytes; returns how many came before the peer closed.
    int ReadData(char* destination, int count)
    {
        int placed = 0;
        while (placed < count && Available() > 0)
        {
            const int take = std::min(count - placed, m_socket.m_nBuffered - m_nPos);
            std::memcpy(destination + placed, m_socket.m_pBuffer + m_nPos, static_cast<std::size_t>(take));
            m_nPos += take;
            placed += take;
        }
        return placed;
    }

    // Leaves the untaken bytes at the start of the buffer.
    void Finish()
    {
        const int rest = std::max(0, m_socket.m_nBuffered - m_nPos);
        std::memmove(m_socket.m_pBuffer, m_socket.m_pBuffer + m_nPos, static_cast<std::size_t>(rest));
        m_socket.m_nBuffered = rest;
        m_nPos = 0;
    }

private:
    CHttpSocket& m_socket;
    int m_nSeconds;
    int m_nPos = 0;
    bool m_bClosed = false;
};

// The hexadecimal number that begins the line after leading blanks; 0 without one. Large
// values saturate, which the caller's room bounds anyway.
long long ChunkSize(const char* line, int length)
{
    int i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    long long size = 0;
    for (; i < length && velmo::online::HexDigitValue(line[i]) >= 0; ++i)
        size = std::min<long long>(size * 16 + velmo::online::HexDigitValue(line[i]), LLONG_MAX / 32);
    return size;
}

}  // namespace

IMPLEMENT_DYNAMIC(CHttpSocket, CMySocket)

CHttpSocket::CHttpSocket() : m_pBuffer(new char[kBufferSize]) {}

CHttpSocket::~CHttpSocket()
{
    delete[] m_pBuffer;
}

int CHttpSocket::ReadHeaderLine(char* pLine, int nRoom, int nSeconds)
{
    return velmo::online::ReadBufferedLine(
        m_pBuffer, m_nBuffered, kBufferSize, pLine, nRoom,
        [&](char* destination, int room) { return Receive(destination, room, nSeconds); },
        [] { throw new CSocketException("ReadHeaderLine"); });
}

int CHttpSocket::ReadBody(char* pDestination, int nLength, int nSeconds)
{
    return velmo::online::ReadBufferedBody(
        m_pBuffer, m_nBuffered, pDestination, nLength, kBufferSize,
        [&](char* destination, int room) { return Receive(destination, room, nSeconds); });
}

int CHttpSocket::ReadChunkedBody(char* pDestination, int nRoom, int nSeconds)
{
    CChunkReader reader(*this, nSeconds);
    int placed = 0;
    char sizeLine[32];
    int sizeLength = 0;
    // Only the first characters of a size line are kept: more digits saturate anyway.
    while (reader.ReadLine(sizeLine, sizeof sizeLine, &sizeLength))
    {
        const long long size = ChunkSize(sizeLine, sizeLength);
        if (size == 0)
            break;
        const int wanted = static_cast<int>(std::min<long long>(size, nRoom - placed));
        const int got = reader.ReadData(pDestination + placed, wanted);
        placed += got;
        if (got < wanted || size > wanted)
            break;  // the peer closed, or the room is full
        int ignored = 0;
        if (!reader.ReadLine(nullptr, 0, &ignored))
            break;
    }
    reader.Finish();
    return placed;
}
