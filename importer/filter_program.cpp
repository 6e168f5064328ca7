// A program run through temporary files for its input and output.
#include "importer/filter_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "importer/freedict_archive.h"

extern char** environ;

namespace quilmar::importer {

namespace {

// A folder of our own for the two files, removed when done.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilmar-filter-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::optional<std::string> run_filter(const std::vector<std::string>& argv, std::string_view input, std::string& error) {
  if (argv.empty()) {
    error = "no program to run";
    return std::nullopt;
  }
  ScratchFolder folder;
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
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments = argv;
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = "cannot run " + argv[0];
    return std::nullopt;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = argv[0] + " failed";
    return std::nullopt;
  }
  std::optional<std::string> output = read_whole_file(out_file);
  if (!output) error = "cannot read what " + argv[0] + " wrote";
  return output;
}

}  // namespace quilmar::importer
