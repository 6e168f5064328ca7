// The glossary compiled by quilmar-dict in a child process, started from its path with an
// argument vector (no shell reads the paths), its standard output discarded and the first
// line of its error stream kept as the reason of a failure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "glossary/glossary.h"

extern char** environ;

namespace quilmar::glossary {
namespace {

// The whole of what the child writes on the pipe, kept up to a few lines' worth.
std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (text.size() < 4096) text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::string first_line(std::string_view text) {
  const std::size_t end = text.find('\n');
  return std::string(text.substr(0, end));
}

std::optional<std::string> run_compiler(const std::string& program, const std::string& source_dir,
                                        const std::string& compiled) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::string("the compiler cannot be started: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  std::vector<std::string> words = {program, "build", source_dir, compiled};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int started = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (started != 0) {
    ::close(pipe_fds[0]);
    return "the compiler " + program + " cannot be started: " + std::strerror(started);
  }
  const std::string errors = read_all(pipe_fds[0]);
  ::close(pipe_fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::string("the compiler was lost: ") + std::strerror(errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  std::string line = first_line(errors);
  const std::string_view prefix = "quilmar-dict: ";
  if (line.starts_with(prefix)) line.erase(0, prefix.size());
  if (!line.empty()) return line;
  if (WIFSIGNALED(status)) return "the compiler was ended by signal " + std::to_string(WTERMSIG(status));
  return "the compiler failed with exit code " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

GlossaryCompiler child_compiler(std::string quilmar_dict) {
  return [program = std::move(quilmar_dict)](const std::string& source_dir, const std::string& compiled) {
    return run_compiler(program, source_dir, compiled);
  };
}

}  // namespace quilmar::glossary
