#include "platform/files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every path out, keeping the errno of the failure being reported.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
        {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const char* path, std::size_t maxBytes)
{
    if (!path || !*path)
    {
        errno = ENOENT;
        return std::nullopt;
    }
    const CFileDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        return std::nullopt;
    struct stat info = {};
    if (::fstat(file.Get(), &info) != 0)
        return std::nullopt;
    if (!S_ISREG(info.st_mode))
    {
        errno = EINVAL;
        return std::nullopt;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
    {
        errno = EFBIG;
        return std::nullopt;
    }

    // The file may change while it is read: read until its end, but never past the limit.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    for (;;)
    {
        if (got == bytes.size())
        {
            if (bytes.size() > maxBytes)
            {
                errno = EFBIG;
                return std::nullopt;
            }
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes)
    {
        errno = EFBIG;
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}
