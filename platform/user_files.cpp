// The user's files of an installed copy: where they live, and their first write.
#include "platform/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"
#include "platform/write_all.h"

namespace quilmar::platform {
namespace {

// The installed defaults are a few hundred bytes; anything far larger is not one of them.
constexpr std::size_t DEFAULT_FILE_LIMIT = 1 << 20;

bool is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// stat follows symbolic links, so a link to a regular file counts as the file; a directory, a
// dangling link or a path that cannot be examined counts as absent.
bool file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string with_slash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Makes every missing directory of the path, each with mode 0700.
bool make_directories(const std::string& dir, std::string& error) {
  for (std::size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1)) {
    const std::string part = dir.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = dir + " is not a directory";
    return false;
  }
  return true;
}

// Copies the default to target unless target exists: written whole under a name of its
// own first, then linked into place, so that a reader never sees half a file and a copy
// another process made meanwhile is kept.
bool copy_default(const std::string& from, const std::string& target, std::string& error) {
  const auto content = read_regular_file(from, DEFAULT_FILE_LIMIT);
  if (!content) {
    error = "cannot read " + from;
    return false;
  }
  const std::string temporary = target + ".new-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = write_all(fd, std::string_view(content->data(), content->size())) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  const bool linked = written && closed && (::link(temporary.c_str(), target.c_str()) == 0 || errno == EEXIST);
  if (!linked) error = "cannot write " + target + ": " + std::strerror(errno);
  ::unlink(temporary.c_str());
  return linked;
}

}  // namespace

UserDirSources user_dir_sources_here() {
  UserDirSources sources;
  // getenv returns null for an unset variable, which a std::string cannot be assigned from; the
  // field then stays empty and file_places passes over it as not absolute.
  if (const char* value = std::getenv("XDG_CONFIG_HOME")) sources.config_home = value;
  if (const char* value = std::getenv("HOME")) sources.home = value;
  return sources;
}

FilePlaces file_places(std::string program_dir, const UserDirSources& sources) {
  FilePlaces places;
  places.program_dir = std::move(program_dir);
  // The marker is tested before the environment, so without it neither variable matters. With it
  // and no absolute path in either, user_dir stays nullopt: reading still works from program_dir,
  // but dir_to_write refuses.
  if (!file_exists(places.program_dir + std::string(INSTALLED_MARKER))) {
    places.user_dir = places.program_dir;
  } else if (is_absolute(sources.config_home)) {
    places.user_dir = with_slash(sources.config_home) + "quilmar/";
  } else if (is_absolute(sources.home)) {
    places.user_dir = with_slash(sources.home) + ".config/quilmar/";
  }
  return places;
}

std::string dir_to_read(const FilePlaces& places, std::string_view name) {
  if (places.user_dir && file_exists(*places.user_dir + std::string(name))) return *places.user_dir;
  return places.program_dir;
}

std::optional<std::string> dir_to_write(const FilePlaces& places, std::string_view name, std::string& error) {
  if (!places.user_dir) {
    error = "no home directory to keep your files in";
    return std::nullopt;
  }
  const std::string& dir = *places.user_dir;
  if (dir == places.program_dir) return dir;
  if (!make_directories(dir, error)) return std::nullopt;
  const std::string target = dir + std::string(name);
  const std::string installed = places.program_dir + std::string(name);
  if (!file_exists(target) && file_exists(installed) && !copy_default(installed, target, error)) {
    return std::nullopt;
  }
  return dir;
}

}  // namespace quilmar::platform
