// The daemon that becomes the resident swapper, and the removal of a resident copy.
#include "swap/residency.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>
#include <chrono>
#include <iostream>
#include <thread>

#include "swaplink/multiplex_wire.h"
#include "platform/child_process.h"
#include "platform/write_all.h"
#include "swap/file_log.h"
#include "swap/resident.h"
#include "swap/swap_program.h"
#include "swap/swap_server.h"
#include "swap/tmux_host.h"

namespace quilmar::swap {

namespace {

constexpr std::chrono::seconds REMOVE_WAIT{6};
constexpr char STATUS_OK = '0';
constexpr char STATUS_FAILED = '1';

std::string read_all(int fd) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

void detach_standard_streams() {
  const int null_fd = ::open("/dev/null", O_RDWR);
  if (null_fd < 0) return;
  ::dup2(null_fd, STDIN_FILENO);
  ::dup2(null_fd, STDOUT_FILENO);
  ::dup2(null_fd, STDERR_FILENO);
  if (null_fd > STDERR_FILENO) ::close(null_fd);
}

// Descriptors the starting program handed down (a terminal, pipes) are closed, so that
// the resident copy holds nothing of the process that started it.
void close_inherited_descriptors(int keep_a, int keep_b) {
  std::vector<int> inherited;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error)) {
    int fd = -1;
    const std::string name = entry->path().filename().string();
    std::from_chars(name.data(), name.data() + name.size(), fd);
    if (fd > STDERR_FILENO && fd != keep_a && fd != keep_b) inherited.push_back(fd);
  }
  // The directory's own descriptor is among them; closing it afterwards is harmless.
  for (int fd : inherited) ::close(fd);
}

std::string resident_message(const std::string& key, const ResidencePlan& plan) {
  std::string message = "SWAP resident: " + key + " opens the look-up program in this tmux server.";
  if (!find_lookup_program(plan.settings.lookup_path, plan.program_dir)) {
    message += " (" + log_line(plan.settings.lookup_path) + " is not found yet.)";
  }
  return message;
}

// The resident copy itself: reports on report_fd, then serves; returns its exit status.
int resident_main(const ResidencePlan& plan, int lock_fd, int report_fd) {
  auto fail = [report_fd](const std::string& why) {
    platform::write_all(report_fd, std::string(1, STATUS_FAILED) + "swap: " + why);
    return SWAP_EXIT_FAILED;
  };
  close_inherited_descriptors(lock_fd, report_fd);
  if (::chdir("/") != 0) return fail("cannot change to /");
  ::umask(077);
  if (!block_loop_signals()) return fail("cannot block signals");

  FileLog log(plan.location.log);
  SystemTmux tmux(plan.tmux.socket, log.descriptor());
  TmuxHost host(tmux, {plan.swap_program, plan.location.socket, plan.runtime_dir});
  SwapServer server(host, log, plan.settings, plan.program_dir, plan.editor);

  std::string problem;
  const int listen_fd = open_listening_socket(plan.location.socket, problem);
  if (listen_fd < 0) return fail(problem);
  // The Resident owns the socket from here on and removes it however this ends.
  Resident resident(server, log, listen_fd, plan.location.socket, plan.tmux.pid, ::getuid(),
                    connection_bound(raise_descriptor_limit()));
  if (!server.start(problem)) return fail("the hot key cannot be bound: " + problem);
  platform::write_all(report_fd, std::string(1, STATUS_OK) + resident_message(server.hot_key(), plan));
  ::close(report_fd);
  detach_standard_streams();
  resident.serve();
  return SWAP_EXIT_OK;
}

}  // namespace

int become_resident(const ResidencePlan& plan, int lock_fd, std::ostream& out) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    out << "swap: cannot start: no pipe\n";
    return SWAP_EXIT_FAILED;
  }
  std::cout.flush();
  out.flush();
  const pid_t child = ::fork();
  if (child < 0) {
    out << "swap: cannot start: no process\n";
    return SWAP_EXIT_FAILED;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t resident = ::fork();
    if (resident != 0) ::_exit(resident < 0 ? SWAP_EXIT_FAILED : SWAP_EXIT_OK);
    ::_exit(resident_main(plan, lock_fd, report[1]));
  }
  ::close(report[1]);
  // The resident copy keeps the lock through its own descriptor.
  ::close(lock_fd);
  platform::wait_for_child(child);
  const std::string reply = read_all(report[0]);
  ::close(report[0]);
  if (reply.empty()) {
    out << "swap: the resident copy did not start\n";
    return SWAP_EXIT_FAILED;
  }
  out << reply.substr(1) << '\n';
  return reply[0] == STATUS_OK ? SWAP_EXIT_OK : SWAP_EXIT_FAILED;
}

int remove_resident(const swaplink::SwapSocketLocation& location, int lock_fd, std::ostream& out) {
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::REMOVE;
  const auto frame = swaplink::encode_request(request);
  const auto answer = swaplink::exchange_frame(location, ::getuid(), *frame, REMOVE_WAIT);
  swaplink::WireReply reply;
  if (!answer || swaplink::decode_reply(*answer, reply) != swaplink::WIRE_OK ||
      reply.status != swaplink::WireStatus::ANSWERED) {
    out << "swap: the resident copy does not answer\n";
    return SWAP_EXIT_FAILED;
  }
  // The copy has unbound its key and removed its socket; it ends next, freeing the lock.
  const auto deadline = std::chrono::steady_clock::now() + REMOVE_WAIT;
  while (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      out << "swap: the resident copy has not ended\n";
      return SWAP_EXIT_FAILED;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  out << MESSAGE_REMOVED << '\n';
  return SWAP_EXIT_OK;
}

}  // namespace quilmar::swap
