// The version of the Quilmar programs, shown by their version screen and --version.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::platform {

inline constexpr std::string_view QUILMAR_VERSION = "1.10";

// What `PROGRAM --version` prints: the program's name and the version, then a line end.
inline std::string version_text(std::string_view program) {
  return std::string(program) + " " + std::string(QUILMAR_VERSION) + "\n";
}

}  // namespace quilmar::platform
