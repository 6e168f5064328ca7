// Terminal restore: the active record (the one process-wide pointer), the signal
// handlers and the exit handler.
#include "screen/terminal_restore.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quilmar::screen {
namespace {

// The record of the terminal backend in use, or null. Read by the handlers, which get no
// argument; written only by arm_terminal_restore and disarm_terminal_restore.
std::atomic<RestoreRecord*> active_record{nullptr};
static_assert(std::atomic<RestoreRecord*>::is_always_lock_free, "handlers need a lock-free pointer");

void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

int signal_index(int sig) {
  for (std::size_t i = 0; i < RESTORE_SIGNAL_COUNT; ++i)
    if (RESTORE_SIGNALS[i] == sig) return static_cast<int>(i);
  return -1;
}

void put_terminal_back(RestoreRecord& r) {
  if (r.entered) write_all(r.output_fd, r.leave.data(), r.leave_length);
  ::tcsetattr(r.input_fd, TCSANOW, &r.found);
}

void take_terminal_again(RestoreRecord& r) {
  ::tcsetattr(r.input_fd, TCSANOW, &r.raw);
  if (r.entered) write_all(r.output_fd, r.enter.data(), r.enter_length);
}

void wake_backend(const RestoreRecord& r) {
  const char byte = 'w';
  if (r.wake_fd >= 0) (void)!::write(r.wake_fd, &byte, 1);  // a full pipe already wakes it
}

// Termination and crash: put the terminal back, then let the signal do what it did
// before we came (normally the default action: end the process, maybe with a core).
void on_fatal_signal(int sig, siginfo_t* info, void*) {
  RestoreRecord* r = active_record.load();
  const int index = signal_index(sig);
  if (r != nullptr && index >= 0) {
    if (!r->restored) {
      r->restored = 1;
      put_terminal_back(*r);
    }
    ::sigaction(sig, &r->previous[static_cast<std::size_t>(index)], nullptr);
  } else {
    ::signal(sig, SIG_DFL);
  }
  // A fault raised by an instruction happens again when the handler returns, now with
  // the earlier action; any other signal is sent again (delivered once we return).
  const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
  if (fault && info != nullptr && info->si_code > 0) return;
  ::raise(sig);
}

// SIGTERM, SIGHUP, SIGINT: the program is asked to end; it does so from its main flow.
void on_end_request(int sig) {
  const int saved_errno = errno;
  if (RestoreRecord* r = active_record.load()) {
    if (sig == SIGHUP) r->hung_up = 1;
    r->end_requested = 1;
    wake_backend(*r);
  }
  errno = saved_errno;
}

// Ctrl-Z from outside (our terminal does not generate it): stop with the terminal put
// back; on_continue sets it up again.
void on_stop(int sig) {
  const int saved_errno = errno;
  RestoreRecord* r = active_record.load();
  if (r != nullptr && !r->restored) put_terminal_back(*r);
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);  // stops here until SIGCONT
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  struct sigaction again {};
  again.sa_handler = on_stop;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  ::sigaction(sig, &again, nullptr);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  RestoreRecord* r = active_record.load();
  if (r != nullptr && !r->restored) {
    take_terminal_again(*r);
    wake_backend(*r);
  }
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  if (RestoreRecord* r = active_record.load()) wake_backend(*r);
  errno = saved_errno;
}

void restore_at_exit() {
  if (RestoreRecord* r = active_record.load()) restore_terminal(*r);
}

void install_handlers(RestoreRecord& r) {
  for (std::size_t i = 0; i < RESTORE_SIGNAL_COUNT; ++i) {
    const int sig = RESTORE_SIGNALS[i];
    r.installed[i] = false;
    if (::sigaction(sig, nullptr, &r.previous[i]) != 0) continue;
    const bool ignored = !(r.previous[i].sa_flags & SA_SIGINFO) && r.previous[i].sa_handler == SIG_IGN;
    if (ignored && sig != SIGWINCH && sig != SIGCONT) continue;  // e.g. SIGHUP under nohup
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (sig == SIGTSTP) {
      action.sa_handler = on_stop;
      action.sa_flags = SA_RESTART;
    } else if (sig == SIGCONT) {
      action.sa_handler = on_continue;
      action.sa_flags = SA_RESTART;
    } else if (sig == SIGWINCH) {
      action.sa_handler = on_resize;
      action.sa_flags = SA_RESTART;
    } else if (sig == SIGTERM || sig == SIGHUP || sig == SIGINT) {
      action.sa_handler = on_end_request;
      action.sa_flags = SA_RESTART;
    } else {
      sigfillset(&action.sa_mask);  // no second signal in the middle of the restore
      action.sa_sigaction = on_fatal_signal;
      action.sa_flags = SA_SIGINFO;
    }
    r.installed[i] = ::sigaction(sig, &action, nullptr) == 0;
  }
}

}  // namespace

bool RestoreRecord::set_strings(std::string_view enter_bytes, std::string_view leave_bytes) {
  if (enter_bytes.size() > enter.size() || leave_bytes.size() > leave.size()) return false;
  std::memcpy(enter.data(), enter_bytes.data(), enter_bytes.size());
  enter_length = enter_bytes.size();
  std::memcpy(leave.data(), leave_bytes.data(), leave_bytes.size());
  leave_length = leave_bytes.size();
  return true;
}

bool arm_terminal_restore(RestoreRecord& record) {
  RestoreRecord* expected = nullptr;
  if (!active_record.compare_exchange_strong(expected, &record)) return false;
  // Registered once per process; it finds the record through active_record.
  static const bool exit_handler_registered = std::atexit(restore_at_exit) == 0;
  (void)exit_handler_registered;
  record.restored = 0;
  record.entered = 0;
  record.end_requested = 0;
  record.hung_up = 0;
  install_handlers(record);
  return true;
}

void enter_terminal(RestoreRecord& record) {
  if (record.entered || record.restored) return;
  record.entered = 1;
  write_all(record.output_fd, record.enter.data(), record.enter_length);
}

void restore_terminal(RestoreRecord& record) {
  if (record.restored) return;
  record.restored = 1;
  put_terminal_back(record);
}

void disarm_terminal_restore(RestoreRecord& record) {
  if (active_record.load() != &record) return;  // never armed: the terminal is not ours
  restore_terminal(record);
  for (std::size_t i = 0; i < RESTORE_SIGNAL_COUNT; ++i)
    if (record.installed[i]) ::sigaction(RESTORE_SIGNALS[i], &record.previous[i], nullptr);
  active_record.store(nullptr);
}

bool terminal_restore_armed() { return active_record.load() != nullptr; }

}  // namespace quilmar::screen
