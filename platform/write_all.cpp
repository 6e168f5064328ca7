// Writing a whole buffer to a file descriptor.
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace quilmar::platform {

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write that takes nothing sets no errno, and going on could loop forever, so the error is
    // supplied here.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    // After a short write only the rest remains: 4 of 10 bytes taken leaves 6.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

bool write_all(int fd, std::string_view text) {
  return write_all(fd, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace quilmar::platform
