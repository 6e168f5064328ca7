// Starting programs as argument vectors (never through a shell) and waiting for them,
// with one handling of EINTR, of a program that cannot be started and of a deadline.
//
// Everything the child needs is made ready before the fork; the child only moves its
// standard streams into place, clears its signal mask if asked and calls exec. An exec
// that fails is reported back through a close-on-exec pipe, so the caller can tell a
// program that is missing from one that ran and failed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace quilmar::platform {

// Where one standard stream of a child goes.
struct ChildStream {
  enum class Kind { INHERIT, NULL_DEVICE, DESCRIPTOR, READ_FILE, WRITE_FILE };
  Kind kind = Kind::INHERIT;
  int fd = -1;
  std::string path;

  static ChildStream inherit() { return {}; }
  static ChildStream null_device() { return {Kind::NULL_DEVICE, -1, {}}; }
  // A descriptor of the caller's, which stays the caller's; the null device when fd < 0.
  static ChildStream descriptor(int fd) { return {fd < 0 ? Kind::NULL_DEVICE : Kind::DESCRIPTOR, fd, {}}; }
  static ChildStream read_file(std::string path) { return {Kind::READ_FILE, -1, std::move(path)}; }
  // Created with mode 0600, or emptied when it exists.
  static ChildStream write_file(std::string path) { return {Kind::WRITE_FILE, -1, std::move(path)}; }
};

struct ChildCommand {
  // argv[0] is looked up on PATH unless it holds a '/'.
  std::vector<std::string> argv;
  ChildStream in, out, err;
  // The child starts with no signal blocked (for callers that block signals of their own).
  bool clear_signal_mask = false;
};

// How a child ended.
enum class ChildEnding {
  EXITED,       // value: the exit code
  SIGNALLED,    // value: the signal
  NOT_STARTED,  // value: errno of the exec or of opening a stream's file
  NO_PROCESS,   // value: errno of the fork or the pipe
  TIMED_OUT,    // killed at the deadline
  LOST,         // value: errno of the wait
};

struct ChildStatus {
  ChildEnding ending = ChildEnding::LOST;
  int value = 0;

  bool succeeded() const { return ending == ChildEnding::EXITED && value == 0; }
  // As a shell reports it: the exit code, 128 + the signal, 127 for a program that could
  // not be started, -1 for no process or a lost one.
  int shell_status() const;
};

using ChildClock = std::chrono::steady_clock;

// Starts the command; its process id, or -1 with the reason in `status`.
pid_t start_child(const ChildCommand& command, ChildStatus& status);

// Waits for the child to end, going on after EINTR.
ChildStatus wait_for_child(pid_t child);
// Waits until the deadline; a child still running then is killed and reaped (TIMED_OUT).
ChildStatus wait_for_child(pid_t child, ChildClock::time_point deadline);

// start_child and wait_for_child in one.
ChildStatus run_child(const ChildCommand& command);
ChildStatus run_child(const ChildCommand& command, std::chrono::milliseconds limit);

struct ChildOutput {
  ChildStatus status;
  std::string text;
  // False when the output was cut by the deadline or by the byte limit.
  bool complete = false;
};

// Runs the command with its standard output on a pipe and keeps at most `limit` bytes of
// it; a child that prints more, or has not ended at the time limit, is not waited for
// longer than the limit.
ChildOutput run_child_output(const ChildCommand& command, std::size_t limit, std::chrono::milliseconds time_limit);

// Starts the command as a grandchild that belongs to init at once, so that nobody has to
// wait for it. Waits at most `limit` for the intermediate process; true when the
// program was started.
bool start_detached_child(const ChildCommand& command, std::chrono::milliseconds limit);

}  // namespace quilmar::platform
