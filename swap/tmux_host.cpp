// tmux commands as argument vectors: the runner (fork, execvp, deadline), the quoting
// of the two shell texts, and the host's orders.
#include "swap/tmux_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>

#include "swaplink/socket_multiplex.h"
#include "swap/pane_word.h"

namespace quilmar::swap {

namespace {

constexpr std::chrono::milliseconds TMUX_DEADLINE{3000};

// In the child, before exec: standard input and output on /dev/null, errors to error_fd,
// the signals the resident blocks delivered again.
void prepare_child(int error_fd) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null_fd = ::open("/dev/null", O_RDWR);
  if (null_fd >= 0) {
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(error_fd >= 0 ? error_fd : null_fd, STDERR_FILENO);
  }
}

std::vector<char*> pointers(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

bool wait_with_deadline(pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

// Reads the pipe until its end, the deadline or more than OUTPUT_LIMIT bytes; true
// when the end was reached.
bool read_to_end(int fd, std::string& out, std::chrono::steady_clock::time_point deadline) {
  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (out.size() + static_cast<std::size_t>(got) > OUTPUT_LIMIT) return false;
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::string tmux_argument(std::string_view argument) {
  std::string out(argument);
  if (!out.empty() && out.back() == ';') out.insert(out.size() - 1, 1, '\\');
  return out;
}

std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

bool tmux_safe_path(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  return std::none_of(path.begin(), path.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return c == '#' || b < 0x20 || b == 0x7F;
  });
}

SystemTmux::SystemTmux(std::string server_socket, int error_fd)
    : server_socket_(std::move(server_socket)), error_fd_(error_fd) {}

std::vector<std::string> SystemTmux::argv_of(const std::vector<std::string>& command) const {
  std::vector<std::string> args{"tmux", "-S", server_socket_};
  for (const std::string& arg : command) args.push_back(tmux_argument(arg));
  return args;
}

bool SystemTmux::run(const std::vector<std::string>& command) {
  std::vector<std::string> args = argv_of(command);
  std::vector<char*> argv = pointers(args);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    prepare_child(error_fd_);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return wait_with_deadline(child, TMUX_DEADLINE);
}

bool SystemTmux::spawn(const std::vector<std::string>& command) {
  std::vector<std::string> args = argv_of(command);
  std::vector<char*> argv = pointers(args);
  // Two forks: the command's process belongs to init at once, so nobody has to wait for it.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      prepare_child(error_fd_);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  return wait_with_deadline(child, TMUX_DEADLINE);
}

std::optional<std::string> SystemTmux::output(const std::vector<std::string>& command) {
  std::vector<std::string> args = argv_of(command);
  std::vector<char*> argv = pointers(args);
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + TMUX_DEADLINE;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    prepare_child(error_fd_);
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  std::string out;
  const bool complete = read_to_end(pipe_fds[0], out, deadline);
  // Closed before the wait, so that a command still writing ends on the broken pipe.
  ::close(pipe_fds[0]);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  const bool ended = wait_with_deadline(child, std::max(left, std::chrono::milliseconds(1)));
  if (!complete || !ended) return std::nullopt;
  return out;
}

std::string popup_script(const TmuxHostPaths& paths, const std::string& key) {
  return "exec " + shell_quote(paths.swap_program) + " --popup " + shell_quote(paths.socket) +
         " #{q:pane_id} #{q:client_name} " + shell_quote(key) + " </dev/null >/dev/null 2>&1";
}

std::string lookup_script(const TmuxHostPaths& paths) { return "exec " + shell_quote(paths.swap_program) + " --lookup"; }

TmuxHost::TmuxHost(TmuxRunner& tmux, TmuxHostPaths paths) : tmux_(tmux), paths_(std::move(paths)) {}

bool TmuxHost::bind_hot_key(const std::string& key) {
  return tmux_.run({"bind-key", "-n", key, "run-shell", "-b", popup_script(paths_, key)});
}

bool TmuxHost::unbind_hot_key(const std::string& key) { return tmux_.run({"unbind-key", "-n", key}); }

bool TmuxHost::type_text(const std::string& pane, const std::string& utf8) {
  return tmux_.run({"send-keys", "-t", pane, "-l", "--", utf8});
}

bool TmuxHost::send_keys(const std::string& pane, const KeyOrder& order) {
  if (order.literal) return type_text(pane, order.text);
  if (order.keys.empty() || order.repeat < 1) return true;
  std::vector<std::string> command{"send-keys", "-t", pane};
  if (order.repeat > 1) {
    command.push_back("-N");
    command.push_back(std::to_string(order.repeat));
  }
  command.insert(command.end(), order.keys.begin(), order.keys.end());
  return tmux_.run(command);
}

std::optional<PaneNow> TmuxHost::pane_now(const std::string& pane) { return pane_now_of(tmux_, pane); }

std::optional<ClientSize> TmuxHost::client_size(const std::string& client) {
  const auto output = tmux_.output({"display-message", "-p", "-c", client, "#{client_width} #{client_height}"});
  if (!output) return std::nullopt;
  ClientSize size;
  const char* const begin = output->data();
  const char* const end = begin + output->size();
  const auto width = std::from_chars(begin, end, size.width);
  if (width.ec != std::errc() || width.ptr == end || *width.ptr != ' ') return std::nullopt;
  const auto height = std::from_chars(width.ptr + 1, end, size.height);
  if (height.ec != std::errc() || size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

bool TmuxHost::open_popup(const PopupOrder& order) {
  if (!tmux_safe_path(order.program)) return false;
  return tmux_.spawn({"display-popup", "-c", order.client, "-t", order.pane, "-E", "-B",
                      "-w", std::to_string(order.width), "-h", std::to_string(order.height),
                      // Over the pane's top left corner where it fits (tmux moves it in
                      // otherwise); -y names the line below the popup.
                      "-x", "#{pane_left}", "-y", "#{e|+:#{pane_top}," + std::to_string(order.height) + "}",
                      "-e", std::string(swaplink::ORIGIN_PANE_VARIABLE) + "=" + order.pane,
                      "-e", std::string(LOOKUP_PROGRAM_VARIABLE) + "=" + order.program,
                      "-e", "XDG_RUNTIME_DIR=" + paths_.runtime_dir,
                      lookup_script(paths_)});
}

void TmuxHost::tell(const std::string& client, std::string_view message) {
  tmux_.run({"display-message", "-c", client, std::string(message)});
}

CursorWord TmuxHost::cursor_word(const std::string& pane) { return pane_cursor_word(tmux_, pane); }

}  // namespace quilmar::swap
