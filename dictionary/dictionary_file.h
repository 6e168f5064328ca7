// The open QUILMAR.DCT: a read-only file handle with its length, read at absolute
// positions. Reads report how many bytes arrived, so callers can tell a short read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quilmar::dictionary {

class DictionaryFile {
 public:
  DictionaryFile() = default;
  ~DictionaryFile();
  DictionaryFile(DictionaryFile&& other) noexcept;
  DictionaryFile& operator=(DictionaryFile&& other) noexcept;
  DictionaryFile(const DictionaryFile&) = delete;
  DictionaryFile& operator=(const DictionaryFile&) = delete;

  // Opens read-only and learns the length (by seeking to the end). False on failure.
  bool open(const std::string& path);
  void close();
  bool is_open() const { return fd_ >= 0; }
  std::uint64_t length() const { return length_; }

  // Reads up to out.size() bytes from offset; the number of bytes read (fewer at the end
  // of the file), or nullopt when the read fails.
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<std::uint8_t> out);
  // True when exactly out.size() bytes were read.
  bool read_exact(std::uint64_t offset, std::span<std::uint8_t> out);

 private:
  int fd_ = -1;
  std::uint64_t length_ = 0;
};

}  // namespace quilmar::dictionary
