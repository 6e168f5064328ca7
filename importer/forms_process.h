// Running the command-line tools that give the importer its word forms (lttoolbox's
// lt-paradigm and lt-proc, hunspell): a program with its standard input and output
// taken from and written to files, through no shell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quilmar::importer {

// A folder of its own under the temporary folder, removed with everything in it when
// the object goes; path() is empty when none could be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs arguments[0] (found on PATH) with the other arguments, input as its standard
// input and its standard output captured; nullopt with error set when the program
// cannot be started, fails, or its output cannot be read. package names the Debian
// package that brings the program, for the error (none when empty).
std::optional<std::string> run_tool(const std::vector<std::string>& arguments, const std::string& input,
                                    const std::string& package, std::string& error);

}  // namespace quilmar::importer
