#pragma once
// Reading a data file that may be anything: the program's data files sit in folders the user
// controls, so a name may stand for a FIFO, a device or a folder. Those must never block or
// feed the program endless bytes: they read as absent.

#include <cstddef>
#include <optional>
#include <string>

// The whole content of `path` when it is a regular file of at most `maxBytes` bytes. Nothing
// (errno set) when it is missing or unreadable (ENOENT, EACCES, ...), not a regular file
// (EINVAL) or larger than `maxBytes` (EFBIG). The file is opened without blocking, so a FIFO
// or a device answers at once.
std::optional<std::string> ReadRegularFile(const char* path, std::size_t maxBytes);
