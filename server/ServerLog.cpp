/*
 * Makes a logger that writes each prefixed line to standard error whole, under one mutex every
 * copy shares.
 */
#include "server/ServerLog.h"

#include <iostream>
#include <mutex>

namespace velmo::server {

CServerLog StandardErrorLog()
{
    return [](const std::string& line) {
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        std::cerr << ("velmo-server: " + line + "\n") << std::flush;
    };
}

}  // namespace velmo::server
