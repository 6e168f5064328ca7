// The look-up program's path as the settings keep it: a directory, upper-cased, with
// "\QUILMAR.EXE" behind it; and the directory shown again from a stored path.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::swaplink {

inline constexpr std::string_view LOOKUP_PROGRAM_NAME = "QUILMAR.EXE";
// The settings hold a path of at most this many characters.
inline constexpr std::size_t LOOKUP_PATH_LIMIT = 79;

// The directory in upper case, a '\' unless it already ends with one, then "QUILMAR.EXE".
// An empty directory gives "\QUILMAR.EXE".
std::string make_lookup_path(std::string_view directory);

// The stored path in upper case, cut at its last '\' (which goes too); a path without
// '\' stays whole.
std::string lookup_dir_of(std::string_view stored_path);

// The text without trailing blanks, tabs, carriage returns, line feeds, vertical tabs and
// form feeds.
std::string trim_trailing_space(std::string_view text);

}  // namespace quilmar::swaplink
