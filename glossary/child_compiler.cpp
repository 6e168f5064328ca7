// The glossary compiled by quilmar-dict in a child process (platform/child_process.h: an
// argument vector, no shell reads the paths), its standard output discarded and its error
// stream kept in an unnamed temporary file for the first line of a failure. A
// compiler that has not ended within a minute is stopped: a glossary never blocks a start.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "glossary/glossary.h"
#include "platform/child_process.h"

namespace quilmar::glossary {
namespace {

constexpr std::chrono::milliseconds COMPILE_LIMIT{60'000};

// A temporary file without a name, closed when it goes.
class ScratchFile {
 public:
  ScratchFile() : fd_(::open(std::filesystem::temp_directory_path(ignored_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)) {}
  ~ScratchFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  int fd() const { return fd_; }
  // Its first line (at most a few hundred bytes).
  std::string first_line() const {
    if (fd_ < 0) return {};
    char buffer[512];
    const ssize_t got = ::pread(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) return {};
    const std::string_view text(buffer, static_cast<std::size_t>(got));
    return std::string(text.substr(0, text.find('\n')));
  }

 private:
  std::error_code ignored_;
  int fd_;
};

std::string reason_of(std::string line) {
  const std::string_view prefix = "quilmar-dict: ";
  if (line.starts_with(prefix)) line.erase(0, prefix.size());
  return line;
}

// The reason of a failure, or empty when the compiler succeeded.
std::string run_compiler(const std::string& program, const std::string& source_dir, const std::string& compiled) {
  const ScratchFile errors;
  platform::ChildCommand command;
  command.argv = {program, "build", source_dir, compiled};
  command.in = platform::ChildStream::null_device();
  command.out = platform::ChildStream::null_device();
  command.err = platform::ChildStream::descriptor(errors.fd());
  command.clear_signal_mask = true;
  const platform::ChildStatus status = platform::run_child(command, COMPILE_LIMIT);
  const std::string line = reason_of(errors.first_line());
  if (status.succeeded()) return {};
  switch (status.ending) {
    case platform::ChildEnding::EXITED:
      if (!line.empty()) return line;
      if (status.value == 0) return "the compiler failed";
      return "the compiler failed with exit code " + std::to_string(status.value);
    case platform::ChildEnding::SIGNALLED:
      return "the compiler was ended by signal " + std::to_string(status.value);
    case platform::ChildEnding::TIMED_OUT: return "the compiler did not finish within a minute";
    case platform::ChildEnding::NOT_STARTED:
      return "the compiler " + program + " cannot be started: " + std::strerror(status.value);
    default: return std::string("the compiler cannot be run: ") + std::strerror(status.value);
  }
}

}  // namespace

GlossaryCompiler child_compiler(std::string quilmar_dict) {
  return [program = std::move(quilmar_dict)](const std::string& source_dir, const std::string& compiled,
                                              std::string& error) {
    error = run_compiler(program, source_dir, compiled);
    return error.empty();
  };
}

}  // namespace quilmar::glossary
