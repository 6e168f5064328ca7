// --help and --version as the only argument.
#include "platform/program_info.h"

#include "platform/program_version.h"

namespace quilmar::platform {

std::optional<std::string> info_request(std::span<const std::string> arguments, std::string_view program,
                                        std::string_view help) {
  // Anything but a lone argument is left to the caller, so "--help" followed by a file name gives
  // nullopt. The test also guarantees that front() has an element.
  if (arguments.size() != 1) return std::nullopt;
  const std::string& argument = arguments.front();
  if (argument == "--help" || argument == "-h") return std::string(help);
  if (argument == "--version") return version_text(program);
  return std::nullopt;
}

}  // namespace quilmar::platform
