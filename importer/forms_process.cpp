// Running a tool with files for its standard input and output.
#include "importer/forms_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "importer/freedict_archive.h"

extern char** environ;

namespace quilmar::importer {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quilmar-forms-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> run_tool(const std::vector<std::string>& arguments, const std::string& input,
                                    const std::string& package, std::string& error) {
  if (arguments.empty()) {
    error = "no program to run";
    return std::nullopt;
  }
  const ScratchFolder folder;
  if (folder.path().empty()) {
    error = "cannot make a temporary folder";
    return std::nullopt;
  }
  const std::filesystem::path in_file = folder.path() / "input.txt";
  const std::filesystem::path out_file = folder.path() / "output.txt";
  {
    std::ofstream out(in_file, std::ios::binary);
    out << input;
    if (!out.flush()) {
      error = "cannot write " + in_file.string();
      return std::nullopt;
    }
  }
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = "cannot run " + arguments[0] + " (Debian package " + package + ")";
    return std::nullopt;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = arguments[0] + " failed on " + arguments.back();
    return std::nullopt;
  }
  std::optional<std::string> output = read_whole_file(out_file);
  if (!output) error = "cannot read what " + arguments[0] + " wrote";
  return output;
}

}  // namespace quilmar::importer
