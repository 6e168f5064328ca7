// Replacing a small file whole, so that a reader sees the old content or the new one and
// never a part: the bytes go to a new file beside it, which is synced and then renamed
// over the old name.
//
// The new file has a unique name and is created exclusively, without following links,
// so nothing planted under that name is written through. A symbolic link (or anything
// else that is not a regular file) at the destination is refused and left as it is: the
// file it points to is never written, and the link is not quietly turned into a file.
// New files that earlier writers left beside the destination when they were killed
// (NAME.new-PID-NUMBER of a process that no longer runs) are removed first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quilmar::platform {

// Writes `bytes` as the file at `path`. False on failure, with one short phrase saying
// why in error (the old file, if any, is then unchanged and no new file is left behind).
bool replace_file(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
bool replace_file(const std::string& path, std::string_view text, std::string& error);

}  // namespace quilmar::platform
