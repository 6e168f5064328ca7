// Opening and reading files that must be regular files, without ever waiting on one that
// is not. A name that leads to a FIFO without a writer, a terminal, a device or a socket
// would block a plain open or read; here the name is opened non-blocking and the
// descriptor itself is checked, so a name swapped between a check and the open cannot
// slip through either.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace quilmar::platform {

// Opens path with flags (O_RDONLY, O_WRONLY or O_RDWR, plus O_NOFOLLOW, O_APPEND, O_CREAT
// with mode and the like; O_CLOEXEC and O_NOCTTY are always added) when it is a regular
// file, and returns the descriptor in blocking mode. -1 otherwise, with errno set: the
// open's own error, EISDIR for a directory, EINVAL for anything else that is not a
// regular file.
int open_regular_file(const std::string& path, int flags, mode_t mode = 0);

// The whole of the regular file at path; nullopt when it cannot be opened, is not a
// regular file, fails to read or holds more than limit bytes (errno EFBIG then).
std::optional<std::string> read_regular_file(const std::string& path, std::size_t limit);

// At most limit bytes from the start of the regular file at path; nullopt when it cannot
// be opened, is not a regular file or fails to read.
std::optional<std::string> read_regular_file_head(const std::string& path, std::size_t limit);

}  // namespace quilmar::platform
