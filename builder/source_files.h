// Reading the files of a dictionary source from a folder. A file is read only when it is
// a regular file (or a link to one); everything else is an error that names the file and
// says what it is instead, so that a source is never compiled without one of its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quilmar::builder {

enum class SourceFileState {
  READ,     // text holds the whole file
  MISSING,  // no file of that name (a link to nothing is not missing: it is an error)
  FAILED,   // error says why, naming the file
};

// The largest source file read: a compiled dictionary holds at most 16 MiB (its offsets
// have 24 bits), and no source sixteen times that size fits into it save by repeating
// itself, so a larger file is refused before it is read, not after it has filled memory.
inline constexpr std::uint64_t SOURCE_FILE_LIMIT = std::uint64_t{256} << 20;

// Reads path whole into text. Special files (pipes, devices) are refused without being
// opened for reading, so that a pipe in the folder cannot stall the compiler.
SourceFileState read_source_file(const std::filesystem::path& path, std::string& text, std::string& error);

}  // namespace quilmar::builder
