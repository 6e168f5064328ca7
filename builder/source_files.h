// Reading the files of a dictionary source from a folder. A file is read only when it is
// a regular file (or a link to one); everything else is an error that names the file and
// says what it is instead, so that a source is never compiled without one of its files.
#pragma once

#include <filesystem>
#include <string>

namespace quilmar::builder {

enum class SourceFileState {
  READ,     // text holds the whole file
  MISSING,  // no file of that name (a link to nothing is not missing: it is an error)
  FAILED,   // error says why, naming the file
};

// Reads path whole into text. Special files (pipes, devices) are refused without being
// opened for reading, so that a pipe in the folder cannot stall the compiler.
SourceFileState read_source_file(const std::filesystem::path& path, std::string& text, std::string& error);

}  // namespace quilmar::builder
