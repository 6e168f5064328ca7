// The exit status of every command-line tool of our own (quilmar-dict, quilmar-messages,
// quilmar-import-freedict, quilmar-lsp); a tool may add codes of its own above these.
#pragma once

namespace quilmar::platform {

inline constexpr int TOOL_EXIT_OK = 0;
// A failure of the work: a word not found, a file that cannot be read or written.
inline constexpr int TOOL_EXIT_FAILED = 1;
// A command line the tool cannot take.
inline constexpr int TOOL_EXIT_USAGE = 2;

}  // namespace quilmar::platform
