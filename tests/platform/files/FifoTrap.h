#pragma once
// A FIFO in place of a data file, for tests that a reader does not wait on it. Only the reading
// end is ever opened by the code under test, so a blocking reader would wait forever; the trap
// gives it a few seconds, then frees it by opening and closing the writing end.

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Creates a FIFO at `path`, runs `read` and answers whether it returned without waiting on it.
inline bool ReturnsWithoutWaitingOnFifo(const std::string& path, const std::function<void()>& read)
{
    ::unlink(path.c_str());
    if (::mkfifo(path.c_str(), 0600) != 0)
    {
        ADD_FAILURE() << "mkfifo " << path;
        return false;
    }
    auto reader = std::async(std::launch::async, read);
    const bool returned = reader.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Free a reader blocked in open() or read(): a writer that comes and goes gives it an end.
    while (reader.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    {
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.get();
    ::unlink(path.c_str());
    return returned;
}
