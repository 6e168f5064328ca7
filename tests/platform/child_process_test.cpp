// Child processes: how they end as their callers see it, their streams, the signal mask,
// output through a pipe with its limits, the deadline, and children nobody waits for.
#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace quilmar::platform {
namespace {

using namespace std::chrono_literals;
using test_support::TempDir;

ChildCommand shell(const std::string& script) {
  ChildCommand command;
  command.argv = {"/bin/sh", "-c", script};
  return command;
}

std::string text_of(const test_support::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ChildProcessTest, EndingsAsCallersAndShellsSeeThem) {
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    ChildEnding ending;
    int value;
    int shell_status;
  };
  const std::vector<Case> cases = {
      {"success", {"/bin/sh", "-c", "exit 0"}, ChildEnding::EXITED, 0, 0},
      {"failure code", {"/bin/sh", "-c", "exit 3"}, ChildEnding::EXITED, 3, 3},
      {"killed by a signal", {"/bin/sh", "-c", "kill -TERM $$"}, ChildEnding::SIGNALLED, SIGTERM, 128 + SIGTERM},
      {"found on PATH", {"true"}, ChildEnding::EXITED, 0, 0},
      {"missing program", {"quilmar-no-such-program"}, ChildEnding::NOT_STARTED, ENOENT, 127},
      {"missing path", {"/nonexistent/quilmar"}, ChildEnding::NOT_STARTED, ENOENT, 127},
      {"not a program", {"/dev/null"}, ChildEnding::NOT_STARTED, EACCES, 127},
      {"nothing to run", {}, ChildEnding::NOT_STARTED, ENOENT, 127},
  };
  for (const Case& c : cases) {
    ChildCommand command;
    command.argv = c.argv;
    const ChildStatus status = run_child(command);
    EXPECT_EQ(status.ending, c.ending) << c.what;
    EXPECT_EQ(status.value, c.value) << c.what;
    EXPECT_EQ(status.shell_status(), c.shell_status) << c.what;
    EXPECT_EQ(status.succeeded(), c.shell_status == 0) << c.what;
  }
}

TEST(ChildProcessTest, StreamsGoWhereTheyAreSent) {
  const TempDir dir;
  dir.write("in.txt", "one\ntwo\n");
  ChildCommand command = shell("cat; echo to-error >&2");
  command.in = ChildStream::read_file(dir.file("in.txt").string());
  command.out = ChildStream::write_file(dir.file("out.txt").string());
  command.err = ChildStream::null_device();
  EXPECT_TRUE(run_child(command).succeeded());
  EXPECT_EQ(text_of(dir.read("out.txt")), "one\ntwo\n");

  // An existing output is emptied first; one descriptor can take two streams.
  dir.write("both.txt", "old content that is longer");
  const int fd = ::open(dir.file("both.txt").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ChildCommand both = shell("echo out; echo err >&2");
  both.out = ChildStream::descriptor(fd);
  both.err = ChildStream::descriptor(fd);
  EXPECT_TRUE(run_child(both).succeeded());
  // The caller's descriptor is still its own and still open.
  EXPECT_EQ(::write(fd, "end\n", 4), 4);
  ::close(fd);
  EXPECT_EQ(text_of(dir.read("both.txt")), "out\nerr\nend\n");
}

TEST(ChildProcessTest, AStreamThatCannotBeOpenedStartsNothing) {
  const TempDir dir;
  ChildCommand command = shell("echo ran > " + dir.file("ran").string());
  command.in = ChildStream::read_file(dir.file("missing.txt").string());
  const ChildStatus status = run_child(command);
  EXPECT_EQ(status.ending, ChildEnding::NOT_STARTED);
  EXPECT_EQ(status.value, ENOENT);
  EXPECT_FALSE(dir.exists("ran"));
}

TEST(ChildProcessTest, TheSignalMaskIsClearedOnlyWhenAsked) {
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previous), 0);
  for (const bool clear : {false, true}) {
    // grep itself, with no shell between: a shell may clear its mask as it starts.
    ChildCommand command;
    command.argv = {"grep", "SigBlk", "/proc/self/status"};
    command.clear_signal_mask = clear;
    const ChildOutput output = run_child_output(command, 4096, 5s);
    EXPECT_TRUE(output.status.succeeded());
    EXPECT_EQ(output.text.find("0000000000000000") != std::string::npos, clear) << output.text;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TEST(ChildProcessTest, OutputIsCollectedWithinItsLimits) {
  struct Case {
    const char* what;
    const char* script;
    std::size_t limit;
    std::string text;
    bool complete;
    ChildEnding ending;
  };
  const std::vector<Case> cases = {
      {"all of it", "printf 'a b\\nc'", 100, "a b\nc", true, ChildEnding::EXITED},
      {"nothing", "true", 100, "", true, ChildEnding::EXITED},
      {"exactly the limit", "printf 12345", 5, "12345", true, ChildEnding::EXITED},
      // The child is not left writing: the pipe is closed and it ends on SIGPIPE.
      {"more than the limit", "while :; do echo more; done", 64, "", false, ChildEnding::SIGNALLED},
      {"past the deadline", "echo early; exec sleep 30", 100, "early\n", false, ChildEnding::TIMED_OUT},
  };
  for (const Case& c : cases) {
    const ChildOutput output = run_child_output(shell(c.script), c.limit, 300ms);
    EXPECT_EQ(output.complete, c.complete) << c.what;
    if (c.complete || c.ending == ChildEnding::TIMED_OUT) {
      EXPECT_EQ(output.text, c.text) << c.what;
    }
    EXPECT_LE(output.text.size(), c.limit) << c.what;
    EXPECT_EQ(output.status.ending, c.ending) << c.what;
  }
  ChildCommand missing;
  missing.argv = {"quilmar-no-such-program"};
  EXPECT_EQ(run_child_output(missing, 100, 1s).status.ending, ChildEnding::NOT_STARTED);
}

TEST(ChildProcessTest, AChildPastItsDeadlineIsKilledAndReaped) {
  const ChildStatus status = run_child(shell("exec sleep 30"), 50ms);
  EXPECT_EQ(status.ending, ChildEnding::TIMED_OUT);
  EXPECT_EQ(status.shell_status(), -1);
  // Nothing is left to wait for.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_TRUE(run_child(shell("exit 0"), 5s).succeeded());
}

TEST(ChildProcessTest, ADetachedChildRunsWithoutBeingWaitedFor) {
  const TempDir dir;
  ChildCommand command = shell("echo $PPID > " + dir.file("parent").string() + ".part && mv " +
                               dir.file("parent").string() + ".part " + dir.file("parent").string());
  ASSERT_TRUE(start_detached_child(command, 5s));
  for (int i = 0; i < 500 && !dir.exists("parent"); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(dir.exists("parent"));
  // Not our child: it was handed to init (or a subreaper) when its parent exited.
  EXPECT_NE(std::stoi(text_of(dir.read("parent"))), ::getpid());
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

  ChildCommand missing;
  missing.argv = {"quilmar-no-such-program"};
  EXPECT_FALSE(start_detached_child(missing, 5s));
}

}  // namespace
}  // namespace quilmar::platform
