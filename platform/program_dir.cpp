// The program directory: where a program finds its data files, taken from its own path
// the way DOS programs did, with '/' accepted beside ':' and '\'.
#include "platform/program_dir.h"

#include <filesystem>
#include <system_error>

namespace quilmar::platform {
namespace {

bool is_separator(char c) { return c == ':' || c == '\\' || c == '/'; }

// The path with every symbolic link followed, so that a program started through a link
// (an installed bin/ entry) finds the files beside the program itself; a path that
// names no file here (a DOS form) stays as it was given.
std::string resolved(std::string_view path) {
  std::error_code error;
  try {
    const std::filesystem::path real = std::filesystem::canonical(std::filesystem::path(path), error);
    if (!error) return real.string();
  } catch (...) {
  }
  return std::string(path);
}

}  // namespace

std::string program_dir(std::string_view program_path) {
  if (program_path.empty()) return {};
  // Scan backwards from the last character, stopping at a separator or at the first
  // character; a separator in the first position alone gives no directory.
  std::size_t i = program_path.size() - 1;
  while (i > 0 && !is_separator(program_path[i])) --i;
  if (i == 0) return {};
  return std::string(program_path.substr(0, i + 1));
}

std::string own_program_path(const char* argv0) {
  const std::string_view given = argv0 ? argv0 : "";
  for (char c : given)
    if (is_separator(c)) return resolved(given);
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  try {
    return exe.string();
  } catch (...) {
    return {};
  }
}

}  // namespace quilmar::platform
