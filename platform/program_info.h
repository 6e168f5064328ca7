// The two informational command lines every Quilmar program answers before it does
// anything else (no terminal taken, no file touched): `PROGRAM --help` (or -h) and
// `PROGRAM --version`, each the only argument.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quilmar::platform {

// The text to print and exit 0 with, or nullopt when the arguments ask for neither.
// help is the program's help text, ending in a line end.
std::optional<std::string> info_request(std::span<const std::string> arguments, std::string_view program,
                                        std::string_view help);

}  // namespace quilmar::platform
