// The temporary file, its writing and syncing, the rename and the sync of the directory.
#include "platform/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace quilmar::platform {
namespace {

constexpr int NAME_ATTEMPTS = 64;
constexpr int RANDOM_LETTERS = 8;

std::string random_suffix(std::mt19937_64& random) {
  static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof LETTERS - 2);
  std::string out;
  for (int i = 0; i < RANDOM_LETTERS; ++i) out += LETTERS[pick(random)];
  return out;
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(wrote));
  }
  return true;
}

// Creates a temporary file beside path; its descriptor, or -1 with errno set.
int create_temporary(const std::string& path, std::string& temporary) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^ static_cast<std::uint64_t>(::getpid()));
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    temporary = path + ".partial-" + random_suffix(random);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool replace_file(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  const auto fail = [&](int code) {
    error = path + ": cannot be written: " + std::strerror(code);
    return false;
  };
  std::string temporary;
  const int fd = create_temporary(path, temporary);
  if (fd < 0) return fail(errno);
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  int code = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return fail(code);
  }
  // The rename itself lasts once the directory is on disk too; a directory that cannot be
  // synced leaves a replaced file all the same.
  const int directory = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return true;
}

}  // namespace quilmar::platform
