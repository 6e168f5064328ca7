// DOS-style paths on this machine's file system.
//
// swapsetup keeps the look-up program's path as DOS wrote it: upper case, '\' between
// the parts, perhaps a drive "X:", ending in "QUILMAR.EXE". Linux names are
// case-sensitive and the look-up program is called `quilmar` here, so such a path is
// found by matching it against what is really on the disk:
//   - '\' and '/' both separate parts; empty parts ("A\\B") are skipped.
//   - A drive prefix "X:" names no drive here (there is one file system): it is dropped,
//     and the rest is read as DOS reads it on the current drive: from the root when it
//     begins with a separator, else from the current directory.
//   - Each part is matched against the entries of its directory, exact spelling first,
//     then without regard to case (ASCII letters); every candidate is tried in name order.
//   - The last part "QUILMAR.EXE" (in any case) also matches the executable `quilmar`
//     (in any case).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmar::platform {

// The file on this machine that the DOS path names, or nullopt when there is none.
// `current_dir` is where a relative path starts (empty: the process's current directory).
std::optional<std::string> resolve_dos_path(std::string_view dos_path, std::string_view current_dir = {});

// True when the DOS path names a regular file that can be opened for reading.
bool dos_file_exists(std::string_view dos_path, std::string_view current_dir = {});

}  // namespace quilmar::platform
