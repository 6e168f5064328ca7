// The command processor: a DOS command line turned into a fixed shell script plus
// positional words, run as a child process, and the DOS search for the command.
#include "platform/command_processor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/child_process.h"
#include "text/charmap.h"

namespace quilmar::platform {

namespace {

namespace fs = std::filesystem;
using text::equal_ignoring_ascii_case;

bool is_null_device(std::string_view word) {
  return equal_ignoring_ascii_case(word, "NUL") || equal_ignoring_ascii_case(word, "NUL:");
}

// Words of a DOS command line: blanks and tabs separate, and the redirection signs are
// words of their own even when written against a name ("SWAP>NUL").
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  auto finish = [&] {
    // Empty words are not stored, so runs of blanks add nothing. The clear that follows gives the
    // moved-from string a known state.
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      finish();
    } else if (c == '>' || c == '<') {
      // The pending word is closed before the sign is stored, so "SWAP>NUL" becomes "SWAP", ">"
      // and "NUL".
      finish();
      // A doubled sign is taken as one word and its second character skipped; ">>>" therefore
      // gives ">>" and ">".
      if (c == '>' && i + 1 < line.size() && line[i + 1] == '>') {
        words.emplace_back(">>");
        ++i;
      } else {
        words.emplace_back(1, c);
      }
    } else {
      word += c;
    }
  }
  finish();
  return words;
}

bool is_redirection(std::string_view word) { return word == ">" || word == ">>" || word == "<"; }

bool is_executable_file(const fs::path& path) {
  // With an error code the test does not throw on a file system error; a file that cannot be
  // examined just counts as not executable.
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> find_in_directory(std::string_view name, const fs::path& dir) {
  if (is_executable_file(dir / name)) return (dir / name).string();
  std::error_code error;
  fs::directory_iterator entries(dir, error);
  // A directory that cannot be listed counts as having no match, so find_command goes on to the
  // next one.
  if (error) return std::nullopt;
  std::vector<fs::path> matches;
  for (const auto& entry : entries) {
    const std::string entry_name = entry.path().filename().string();
    if (equal_ignoring_ascii_case(entry_name, name) && is_executable_file(entry.path()))
      matches.push_back(entry.path());
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified; sorting makes the choice repeatable when several names differ
  // only in case, "SWAP" coming before "Swap".
  std::sort(matches.begin(), matches.end());
  return matches.front().string();
}

}  // namespace

std::optional<std::string> find_command(std::string_view name, std::string_view first_dir,
                                        std::string_view search_path) {
  // The colon is refused too, so a name with a drive such as "C:SWAP" is not looked for.
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos || name == "." || name == "..") {
    return std::nullopt;
  }
  if (!first_dir.empty()) {
    if (auto found = find_in_directory(name, fs::path(first_dir))) return found;
  }
  std::size_t start = 0;
  // With "/bin:/usr/bin" (13 characters) start goes 0, 5, 14. The last entry has no colon, so its
  // end is the size, and stepping past that ends the loop.
  while (start <= search_path.size()) {
    std::size_t end = search_path.find(':', start);
    if (end == std::string_view::npos) end = search_path.size();
    const std::string_view dir = search_path.substr(start, end - start);
    // An empty entry of PATH would mean the working directory, which is not searched.
    if (!dir.empty()) {
      if (auto found = find_in_directory(name, fs::path(dir))) return found;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<ShellCommand> translate_command_line(std::string_view command_line, std::string_view first_dir,
                                                   std::string_view search_path) {
  const std::vector<std::string> words = split_words(command_line);
  // A line that opens with a redirection is refused, since its first word must be the command.
  if (words.empty() || is_redirection(words[0])) return std::nullopt;
  ShellCommand command;
  auto positional = [&command](std::string word) {
    command.words.push_back(std::move(word));
    return "\"$" + std::to_string(command.words.size()) + "\"";
  };
  auto program = find_command(words[0], first_dir, search_path);
  if (!program) return std::nullopt;
  // The exec makes the program take the shell's place, so the status that run_command_line waits
  // for is the program's own.
  command.script = "exec " + positional(*program);
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (is_redirection(words[i])) {
      // One incomplete redirection refuses the whole line, so a command never runs with part of
      // its redirections missing.
      if (i + 1 >= words.size() || is_redirection(words[i + 1])) return std::nullopt;
      const std::string& file = words[++i];
      // The index now stands on the file, so the sign is one place back. "SWAP > NUL" gives the
      // script exec "$1" > /dev/null with the path of SWAP as its only word; another file name
      // would become "$2".
      command.script += " " + words[i - 1] + " " + (is_null_device(file) ? std::string("/dev/null") : positional(file));
    } else {
      command.script += " " + positional(words[i]);
    }
  }
  return command;
}

int run_command_line(std::string_view command_line, std::string_view first_dir) {
  const char* path = std::getenv("PATH");
  const auto command = translate_command_line(command_line, first_dir, path ? path : "");
  if (!command) return 127;

  const char* comspec = std::getenv("COMSPEC");
  const std::string shell = (comspec && *comspec) ? comspec : "/bin/sh";
  ChildCommand child;
  child.argv = {shell, "-c", command->script, "command"};
  child.argv.insert(child.argv.end(), command->words.begin(), command->words.end());
  return run_child(child).shell_status();
}

}  // namespace quilmar::platform
