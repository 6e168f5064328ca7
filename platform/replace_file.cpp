// replace_file: a uniquely named sibling created with O_EXCL | O_NOFOLLOW, written in
// full, fsync'ed and renamed over the destination; the directory is synced afterwards so
// that the rename itself survives a crash.
#include "platform/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <random>

#include "platform/write_all.h"

namespace quilmar::platform {
namespace {

// Names tried before giving up: a clash means another writer picked the same name.
constexpr int NAME_TRIES = 16;

std::string reason(std::string_view what, int error) { return std::string(what) + ": " + std::strerror(error); }

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The destination may be missing or a regular file; anything else is left alone (false,
// with the reason in error).
bool destination_allowed(const std::string& path, std::string& error) {
  struct stat found {};
  if (::lstat(path.c_str(), &found) != 0) {
    if (errno == ENOENT) return true;
    error = reason("cannot examine the file", errno);
    return false;
  }
  if (S_ISLNK(found.st_mode)) {
    error = "it is a symbolic link, which is left as it is";
    return false;
  }
  if (!S_ISREG(found.st_mode)) {
    error = "it is not a regular file";
    return false;
  }
  return true;
}

// Creates the new file beside `path`; -1 with errno set when it cannot.
int create_sibling(const std::string& path, std::string& sibling) {
  std::random_device random;
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    sibling = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The process id in a sibling's name: NAME.new-PID-NUMBER; nullopt for any other name.
std::optional<pid_t> sibling_writer(std::string_view entry, std::string_view prefix) {
  if (!entry.starts_with(prefix)) return std::nullopt;
  entry.remove_prefix(prefix.size());
  const std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == entry.size()) return std::nullopt;
  const std::string_view number = entry.substr(dash + 1);
  if (number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + dash, pid);
  if (error != std::errc{} || end != entry.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// Removes the siblings of path that writers which no longer run left behind (killed
// before they could rename or remove them): regular files of this user only, named as
// create_sibling names them after a process that does not exist.
void remove_stale_siblings(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".new-";
  DIR* dir = ::opendir(directory_of(path).c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const auto writer = sibling_writer(entry->d_name, prefix);
    if (!writer || ::kill(*writer, 0) == 0 || errno != ESRCH) continue;
    struct stat found {};
    if (::fstatat(::dirfd(dir), entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode) ||
        found.st_uid != ::geteuid()) {
      continue;
    }
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

void sync_directory(const std::string& path) {
  const int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the data is safe already; a directory that cannot be synced costs nothing more
  ::close(fd);
}

}  // namespace

bool replace_file(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  if (!destination_allowed(path, error)) return false;
  remove_stale_siblings(path);
  std::string sibling;
  const int fd = create_sibling(path, sibling);
  if (fd < 0) {
    error = reason("cannot create a file in its directory", errno);
    return false;
  }

  std::optional<std::string> failure;
  if (!write_all(fd, bytes)) {
    failure = reason("cannot write", errno);
  } else if (::fsync(fd) != 0) {
    failure = reason("cannot write", errno);
  }
  if (::close(fd) != 0 && !failure) failure = reason("cannot write", errno);
  if (!failure && ::rename(sibling.c_str(), path.c_str()) != 0) failure = reason("cannot replace the file", errno);
  if (failure) {
    ::unlink(sibling.c_str());
    error = *failure;
    return false;
  }
  sync_directory(path);
  return true;
}

bool replace_file(const std::string& path, std::string_view text, std::string& error) {
  return replace_file(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace quilmar::platform
