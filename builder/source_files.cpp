// Source files read with the system's own calls: the kind of file is checked before it is
// opened and again on the open descriptor, so that what is read is what was checked.
#include "builder/source_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quilmar::builder {
namespace {

// What a non-regular file is, for the message.
std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  return "is not a regular file";
}

constexpr std::string_view TOO_LARGE = "is larger than 256 MiB, far more than a dictionary of at most 16 MiB holds";

SourceFileState fail(const std::filesystem::path& path, const std::string& message, std::string& error) {
  error = path.string() + ": " + message;
  return SourceFileState::FAILED;
}

SourceFileState fail_errno(const std::filesystem::path& path, int code, std::string& error) {
  return fail(path, std::string("cannot be read: ") + std::strerror(code), error);
}

// Closes a descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

SourceFileState read_source_file(const std::filesystem::path& path, std::string& text, std::string& error) {
  text.clear();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int code = errno;
    if (code != ENOENT) return fail_errno(path, code, error);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) return fail(path, "is a link to a file that does not exist", error);
    return SourceFileState::MISSING;
  }
  if (!S_ISREG(info.st_mode)) return fail(path, kind_of(info.st_mode), error);

  // Non-blocking, in case the name now leads to a pipe: the check below refuses it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return fail_errno(path, errno, error);
  if (::fstat(file.get(), &info) != 0) return fail_errno(path, errno, error);
  if (!S_ISREG(info.st_mode)) return fail(path, kind_of(info.st_mode), error);
  if (static_cast<std::uint64_t>(info.st_size) > SOURCE_FILE_LIMIT) return fail(path, std::string(TOO_LARGE), error);

  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      text.clear();
      return fail_errno(path, code, error);
    }
    text.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (text.size() > SOURCE_FILE_LIMIT) {
      text.clear();
      return fail(path, std::string(TOO_LARGE), error);
    }
  }
  return SourceFileState::READ;
}

}  // namespace quilmar::builder
