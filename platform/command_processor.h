// The command processor: runs one fixed DOS-style command line, such as "SWAP > NUL",
// the way DOS's COMSPEC would.
//
// The line is read as DOS reads it: the first word is the command, found much as DOS finds
// it (one directory first, then each directory of PATH; the name compared without regard to
// case, executable files only). The directory searched first is the calling program's own,
// not the working directory: a program that happens to lie in whatever directory the user
// stands in must not be run in place of ours, the other words are its arguments, and "<",
// ">" and ">>" redirect, with the device NUL standing for /dev/null. The shell named by
// COMSPEC (or /bin/sh when COMSPEC is unset or empty) then runs a script of fixed text,
// "$1" > /dev/null and the like, with every word handed over as a positional argument,
// so no word of the line is ever parsed by the shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quilmar::platform {

class CommandProcessor {
 public:
  virtual ~CommandProcessor() = default;
  // Runs the line and returns its exit status (see run_command_line).
  virtual int run(std::string_view command_line) = 0;
};

// What run_command_line hands to the shell: the script and the words it refers to.
struct ShellCommand {
  std::string script;               // fixed text: "$1", "$2", ... and the redirections
  std::vector<std::string> words;   // $1, $2, ...: the command's path, its arguments, files
};

// The shell form of a DOS command line, or nullopt when the line has no command, a
// redirection has no file, or the command is not found on the search path.
// `search_path` is the value of PATH (':'-separated); `first_dir` (when not empty) is
// searched before it.
std::optional<ShellCommand> translate_command_line(std::string_view command_line, std::string_view first_dir,
                                                   std::string_view search_path);

// Finds a DOS command name: in `first_dir` (when not empty), then in each directory of
// `search_path` (empty entries skipped), an executable regular file whose name equals the
// command without regard to case (exact spelling first). A name with a directory
// separator is not searched.
std::optional<std::string> find_command(std::string_view name, std::string_view first_dir,
                                        std::string_view search_path);

// Runs the line through the command processor: a child running COMSPEC (or /bin/sh)
// with "-c", the script and the words. Returns the exit status; 128 + n when the shell
// was ended by signal n; 127 when the command was not found (nothing is run then);
// -1 when no process could be started.
int run_command_line(std::string_view command_line, std::string_view first_dir);

// The CommandProcessor of a real run; `first_dir` is the program's own directory.
class SystemCommandProcessor final : public CommandProcessor {
 public:
  explicit SystemCommandProcessor(std::string first_dir) : first_dir_(std::move(first_dir)) {}
  int run(std::string_view command_line) override { return run_command_line(command_line, first_dir_); }

 private:
  std::string first_dir_;
};

}  // namespace quilmar::platform
