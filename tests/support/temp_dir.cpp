// Temporary directories made with mkdtemp, so that the name is unique and the mode 0700.
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace quilmar::test_support {

// mkdtemp writes the final name over the six X's in place, which is why the pattern is a string of
// its own, passed through its writable data().
TempDir::TempDir(std::string_view prefix) {
  // A variable that is set but empty counts as unset; otherwise the directory would land in the
  // root.
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/";
  pattern.append(prefix);
  pattern += "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal, which inside a destructor
  // would end the test program.
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::write(std::string_view name, std::span<const std::uint8_t> bytes) const {
  write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes read_file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A stream that did not open equals the end iterator at once, which gives the empty result.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes TempDir::read(std::string_view name) const { return read_file_bytes(file(name)); }

bool TempDir::exists(std::string_view name) const { return std::filesystem::exists(file(name)); }

// dir_ is declared before path_ and so is built first; path_ needs its name.
TempFile::TempFile(std::span<const std::uint8_t> bytes) : dir_("quilmar-file"), path_(dir_.file(NAME).string()) {
  write(bytes);
}

}  // namespace quilmar::test_support
