// POSIX file access for the dictionary: open read-only, learn the length, read at a
// position. Interrupted reads are resumed; a read stops early only at the end of file.
#include "dictionary/dictionary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace quilmar::dictionary {

DictionaryFile::~DictionaryFile() { close(); }

DictionaryFile::DictionaryFile(DictionaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      length_(std::exchange(other.length_, 0)) {}

DictionaryFile& DictionaryFile::operator=(DictionaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

bool DictionaryFile::open(const std::string& path) {
  close();
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  // A directory opens read-only on POSIX, but it is no dictionary file.
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0 || ::lseek(fd, 0, SEEK_SET) < 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  length_ = static_cast<std::uint64_t>(end);
  return true;
}

void DictionaryFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  length_ = 0;
}

std::optional<std::size_t> DictionaryFile::read_at(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (fd_ < 0) return std::nullopt;
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool DictionaryFile::read_exact(std::uint64_t offset, std::span<std::uint8_t> out) {
  const auto got = read_at(offset, out);
  return got && *got == out.size();
}

}  // namespace quilmar::dictionary
