#pragma once
// Counts the atomic saves of one file as the kernel sees them: each save that writes a new copy
// and renames it over the file is one rename onto the file's name in its folder (inotify), so
// the count does not depend on the writer saying what it did. The kernel merges an unread event
// into an identical one before it, so the counter also watches the copies and locks that come
// and go between two renames.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

class CFileSaveCounter
{
public:
    explicit CFileSaveCounter(const std::filesystem::path& file)
        : m_name(file.filename().string()), m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0) << std::strerror(errno);
        if (m_fd >= 0)
        {
            EXPECT_GE(inotify_add_watch(m_fd, file.parent_path().c_str(), IN_MOVED_TO | IN_CREATE | IN_DELETE), 0)
                << std::strerror(errno);
        }
    }
    ~CFileSaveCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileSaveCounter(const CFileSaveCounter&) = delete;
    CFileSaveCounter& operator=(const CFileSaveCounter&) = delete;

    // The saves since the counter started.
    int Saves()
    {
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        ssize_t got = 0;
        while (m_fd >= 0 && (got = ::read(m_fd, buffer, sizeof buffer)) > 0)
        {
            for (char* at = buffer; at < buffer + got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && m_name == event->name)
                    ++m_saves;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_saves;
    }

private:
    std::string m_name;
    int m_fd;
    int m_saves = 0;
};
