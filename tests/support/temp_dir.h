// Temporary directories and files for tests: each made fresh and private (mode 0700,
// a name no other test or process has), and removed with everything in it when the
// object goes, so that tests run side by side never share a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmar::test_support {

using Bytes = std::vector<std::uint8_t>;

// The whole of a file; empty when it cannot be read.
Bytes read_file_bytes(const std::filesystem::path& file);

class TempDir {
 public:
  // Under $TMPDIR when it is set, else /tmp; `prefix` starts the directory's name.
  explicit TempDir(std::string_view prefix = "quilmar-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The directory with a trailing '/', as a program directory is written.
  std::string dir() const { return path_.string() + "/"; }
  std::filesystem::path file(std::string_view name) const { return path_ / name; }

  // Writes (creating or emptying first) the file `name`, which may name a subfolder that exists.
  void write(std::string_view name, std::string_view bytes) const;
  void write(std::string_view name, std::span<const std::uint8_t> bytes) const;
  // The whole file; empty when it cannot be read.
  Bytes read(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// One file of given bytes in a directory of its own.
class TempFile {
 public:
  explicit TempFile(std::span<const std::uint8_t> bytes);
  // Rewrites the file with other bytes.
  void write(std::span<const std::uint8_t> bytes) const { dir_.write(NAME, bytes); }
  const std::string& path() const { return path_; }

 private:
  static constexpr std::string_view NAME = "file.bin";
  TempDir dir_;
  std::string path_;
};

}  // namespace quilmar::test_support
