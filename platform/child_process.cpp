// Child processes: fork and exec with the streams prepared by the parent, the exec's
// error sent back through a close-on-exec pipe, waits that go on after EINTR.
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

namespace quilmar::platform {

namespace {

// A descriptor owned by the parent while the child is started.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() { reset(); }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  OwnedFd& operator=(OwnedFd&& other) noexcept {
    reset();
    fd_ = other.fd_;
    other.fd_ = -1;
    return *this;
  }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

int open_retrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The stream as a close-on-exec descriptor of 3 or above, so that moving one stream into
// place in the child never overwrites the source of another; -1 with errno set when it
// cannot be had. `inherit` is set for a stream the child keeps as it is.
int source_of(const ChildStream& stream, int target, bool& inherit) {
  inherit = false;
  int fd = -1;
  bool owned = true;
  switch (stream.kind) {
    case ChildStream::Kind::INHERIT:
      inherit = true;
      return -1;
    case ChildStream::Kind::NULL_DEVICE:
      fd = open_retrying("/dev/null", target == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
      break;
    case ChildStream::Kind::DESCRIPTOR:
      fd = stream.fd;
      owned = false;
      break;
    case ChildStream::Kind::READ_FILE:
      fd = open_retrying(stream.path.c_str(), O_RDONLY, 0);
      break;
    case ChildStream::Kind::WRITE_FILE:
      fd = open_retrying(stream.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
  }
  if (fd < 0) return -1;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  const int saved = errno;
  if (owned) ::close(fd);
  errno = saved;
  return moved;
}

ChildStatus status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return {ChildEnding::EXITED, WEXITSTATUS(wait_status)};
  if (WIFSIGNALED(wait_status)) return {ChildEnding::SIGNALLED, WTERMSIG(wait_status)};
  return {ChildEnding::LOST, 0};
}

void reap(pid_t child) {
  int ignored = 0;
  while (::waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
  }
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void become_program(const ChildCommand& command, const std::array<int, 3>& sources, char* const* argv,
                                 int report_fd) {
  if (command.clear_signal_mask) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
  }
  for (int target = 0; target < 3; ++target) {
    const int source = sources[static_cast<std::size_t>(target)];
    if (source >= 0 && ::dup2(source, target) < 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t sent = ::write(report_fd, &error, sizeof error);
      ::_exit(127);
    }
  }
  ::execvp(argv[0], argv);
  const int error = errno;
  [[maybe_unused]] const ssize_t sent = ::write(report_fd, &error, sizeof error);
  ::_exit(127);
}

// Reads the exec's report: 0 when the program was started, else its errno. The pipe
// ends when the program is started (close-on-exec) or when the child exits.
int read_report(int fd) {
  int error = 0;
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&error);
  while (got < sizeof error) {
    const ssize_t n = ::read(fd, bytes + got, sizeof error - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got == sizeof error ? error : 0;
}

// Starts the command; with `detached`, through an intermediate process that exits at
// once (its pid is returned, to be reaped by the caller).
pid_t launch(const ChildCommand& command, bool detached, ChildStatus& status) {
  if (command.argv.empty()) {
    status = {ChildEnding::NOT_STARTED, ENOENT};
    return -1;
  }
  std::array<OwnedFd, 3> owned;
  std::array<int, 3> sources{-1, -1, -1};
  const std::array<const ChildStream*, 3> streams{&command.in, &command.out, &command.err};
  for (int target = 0; target < 3; ++target) {
    const auto t = static_cast<std::size_t>(target);
    bool inherit = false;
    const int fd = source_of(*streams[t], target, inherit);
    if (inherit) continue;
    if (fd < 0) {
      status = {ChildEnding::NOT_STARTED, errno};
      return -1;
    }
    owned[t] = OwnedFd(fd);
    sources[t] = fd;
  }
  std::vector<std::string> copies = command.argv;
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    status = {ChildEnding::NO_PROCESS, errno};
    return -1;
  }
  OwnedFd report_read(report[0]);
  OwnedFd report_write(report[1]);
  const pid_t child = ::fork();
  if (child < 0) {
    status = {ChildEnding::NO_PROCESS, errno};
    return -1;
  }
  if (child == 0) {
    if (!detached) become_program(command, sources, argv.data(), report[1]);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) become_program(command, sources, argv.data(), report[1]);
    if (grandchild < 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t sent = ::write(report[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  report_write.reset();
  const int error = read_report(report_read.get());
  if (error != 0) {
    reap(child);
    status = {ChildEnding::NOT_STARTED, error};
    return -1;
  }
  status = {ChildEnding::EXITED, 0};
  return child;
}

}  // namespace

int ChildStatus::shell_status() const {
  switch (ending) {
    case ChildEnding::EXITED:
      return value;
    case ChildEnding::SIGNALLED:
      return 128 + value;
    case ChildEnding::NOT_STARTED:
      return 127;
    case ChildEnding::NO_PROCESS:
    case ChildEnding::TIMED_OUT:
    case ChildEnding::LOST:
      break;
  }
  return -1;
}

pid_t start_child(const ChildCommand& command, ChildStatus& status) { return launch(command, false, status); }

ChildStatus wait_for_child(pid_t child) {
  int wait_status = 0;
  while (::waitpid(child, &wait_status, 0) < 0) {
    if (errno != EINTR) return {ChildEnding::LOST, errno};
  }
  return status_of(wait_status);
}

ChildStatus wait_for_child(pid_t child, ChildClock::time_point deadline) {
  // Short pauses first: most children end within a millisecond or two.
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    int wait_status = 0;
    const pid_t done = ::waitpid(child, &wait_status, WNOHANG);
    if (done == child) return status_of(wait_status);
    if (done < 0 && errno != EINTR) return {ChildEnding::LOST, errno};
    if (ChildClock::now() >= deadline) {
      ::kill(child, SIGKILL);
      reap(child);
      return {ChildEnding::TIMED_OUT, 0};
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

ChildStatus run_child(const ChildCommand& command) {
  ChildStatus status;
  const pid_t child = start_child(command, status);
  return child < 0 ? status : wait_for_child(child);
}

ChildStatus run_child(const ChildCommand& command, std::chrono::milliseconds limit) {
  const auto deadline = ChildClock::now() + limit;
  ChildStatus status;
  const pid_t child = start_child(command, status);
  return child < 0 ? status : wait_for_child(child, deadline);
}

ChildOutput run_child_output(const ChildCommand& command, std::size_t limit, std::chrono::milliseconds time_limit) {
  ChildOutput result;
  const auto deadline = ChildClock::now() + time_limit;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    result.status = {ChildEnding::NO_PROCESS, errno};
    return result;
  }
  OwnedFd read_end(pipe_fds[0]);
  OwnedFd write_end(pipe_fds[1]);
  ChildCommand piped = command;
  piped.out = ChildStream::descriptor(write_end.get());
  const pid_t child = start_child(piped, result.status);
  write_end.reset();
  if (child < 0) return result;

  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ChildClock::now());
    if (left.count() <= 0) break;
    pollfd p{read_end.get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t got = ::read(read_end.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    if (got == 0) {
      result.complete = true;
      break;
    }
    if (result.text.size() + static_cast<std::size_t>(got) > limit) break;
    result.text.append(chunk, static_cast<std::size_t>(got));
  }
  // Closed before the wait, so that a child still writing ends on the broken pipe.
  read_end.reset();
  result.status = wait_for_child(child, std::max(deadline, ChildClock::now() + std::chrono::milliseconds(1)));
  return result;
}

bool start_detached_child(const ChildCommand& command, std::chrono::milliseconds limit) {
  const auto deadline = ChildClock::now() + limit;
  ChildStatus status;
  const pid_t intermediate = launch(command, true, status);
  return intermediate >= 0 && wait_for_child(intermediate, deadline).succeeded();
}

}  // namespace quilmar::platform
