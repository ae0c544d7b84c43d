#pragma once
// Where the server tells its operator of a fault of its own: one line each, never a password or
// a request body. Called from any thread.

#include <functional>
#include <string>

namespace velmo::server {

using CServerLog = std::function<void(const std::string& line)>;

// Writes "velmo-server: <line>" to standard error, whole.
CServerLog StandardErrorLog();

}  // namespace velmo::server
