// Source files: the kind of file is checked before it is opened and again on the open
// descriptor (platform/regular_file), so that what is read is what was checked.
#include "builder/source_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/regular_file.h"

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
  if (static_cast<std::uint64_t>(info.st_size) > SOURCE_FILE_LIMIT) return fail(path, std::string(TOO_LARGE), error);

  // The descriptor is checked again, in case the name now leads to a pipe; a file that
  // grows while it is read is held to the same limit.
  std::optional<std::string> content = platform::read_regular_file(path.string(), SOURCE_FILE_LIMIT);
  if (!content) {
    const int code = errno;
    if (code == EFBIG) return fail(path, std::string(TOO_LARGE), error);
    if (code == EISDIR || code == EINVAL) {
      struct stat now {};
      return fail(path, ::stat(path.c_str(), &now) == 0 ? kind_of(now.st_mode) : "is not a regular file", error);
    }
    return fail_errno(path, code, error);
  }
  text = std::move(*content);
  return SourceFileState::READ;
}

}  // namespace quilmar::builder
