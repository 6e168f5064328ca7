// The help texts of quilmar-dict: the usage line, the whole help and the help of each
// command, as --help prints them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmar::tools {

// One line naming every command and its arguments.
std::string_view dict_usage();
// The usage line followed by a paragraph per command.
std::string dict_help();
// The help of one command (build, lookup, dump, stats); nullopt for another name.
std::optional<std::string_view> command_help(std::string_view command);

}  // namespace quilmar::tools
