// Replacing a file whole: the new bytes go to a fresh file beside it, which is synced to
// disk and then renamed over the old one, so that a reader sees the old file or the new
// one and never a part, and an interrupted write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quilmar::platform {

// Writes bytes to path. The temporary file gets a name of its own (path, ".partial-" and
// random letters), created exclusively and without following links, so that a link or
// file planted beside the target is never written through; it is removed on failure.
// A link at path itself is replaced, not followed. False with error ("PATH: cannot be
// written: reason") when the file could not be replaced; the old file is then untouched.
bool replace_file(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace quilmar::platform
