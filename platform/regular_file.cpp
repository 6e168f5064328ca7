// Opening and reading files that must be regular files, without blocking on one that is not.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quilmar::platform {
namespace {

// Reads from fd until end of file or until more than limit bytes have come; false on a
// read error. content holds what came, at most limit + 1 bytes.
bool read_up_to(int fd, std::size_t limit, std::string& content) {
  char buffer[65536];
  while (content.size() <= limit) {
    // One byte past the limit tells a longer file from one of exactly limit bytes.
    const std::size_t left = limit - content.size();
    const std::size_t room = left < sizeof buffer ? left + 1 : sizeof buffer;
    const ssize_t got = ::read(fd, buffer, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// Reads the regular file at path; the bool is true when it held more than limit bytes.
std::optional<std::string> read_bounded(const std::string& path, std::size_t limit, bool& longer) {
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    content.reserve(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
  }
  const bool read = read_up_to(fd, limit, content);
  const int error = errno;
  ::close(fd);
  if (!read) {
    errno = error;
    return std::nullopt;
  }
  longer = content.size() > limit;
  if (longer) content.resize(limit);
  return content;
}

}  // namespace

int open_regular_file(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat info {};
  int refusal = 0;
  if (::fstat(fd, &info) != 0) {
    refusal = errno;
  } else if (S_ISDIR(info.st_mode)) {
    refusal = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = EINVAL;
  } else {
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) refusal = errno;
  }
  if (refusal != 0) {
    ::close(fd);
    errno = refusal;
    return -1;
  }
  return fd;
}

std::optional<std::string> read_regular_file(const std::string& path, std::size_t limit) {
  bool longer = false;
  auto content = read_bounded(path, limit, longer);
  if (!content || !longer) return content;
  errno = EFBIG;
  return std::nullopt;
}

std::optional<std::string> read_regular_file_head(const std::string& path, std::size_t limit) {
  bool longer = false;
  return read_bounded(path, limit, longer);
}

}  // namespace quilmar::platform
