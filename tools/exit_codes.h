// The exit codes of quilmar-dict, one list for every command (the manual page gives them).
// The first three are those of every tool of ours.
#pragma once

#include "platform/tool_exit.h"

namespace quilmar::tools {

inline constexpr int EXIT_OK = platform::TOOL_EXIT_OK;
inline constexpr int EXIT_ABSENT = platform::TOOL_EXIT_FAILED;  // lookup: a word was not found; build: the source was refused
inline constexpr int EXIT_FAILED = platform::TOOL_EXIT_FAILED;
inline constexpr int EXIT_USAGE = platform::TOOL_EXIT_USAGE;    // bad arguments, or a file that cannot be opened
inline constexpr int EXIT_DAMAGED = 3;  // the dictionary is damaged or is no dictionary
inline constexpr int EXIT_NO_WORD = 4;  // lookup: a line of standard input holds no word
inline constexpr int EXIT_OUTPUT = 5;   // standard output cannot be written (a closed pipe, a full disk)

}  // namespace quilmar::tools
