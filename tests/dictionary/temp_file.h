// A file in the temporary directory holding given bytes, removed when the object goes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quilmar::dictionary::testing {

// Creates a uniquely named file, fills it with the given bytes and removes it on destruction, so
// the path is good only while the object lives.
class TempFile {
 public:
  explicit TempFile(std::span<const std::uint8_t> bytes) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/quilmar-dct-XXXXXX";
    // mkstemp writes the chosen name over the X's in pattern, so path_ is taken from it
    // afterwards.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    ::close(fd);
    path_ = pattern;
    write(bytes);
  }
  ~TempFile() { std::remove(path_.c_str()); }
  // A copy's destructor would remove the file while the other object still names it.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Replaces the whole content, so shorter bytes leave no old tail.
  void write(std::span<const std::uint8_t> bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quilmar::dictionary::testing
