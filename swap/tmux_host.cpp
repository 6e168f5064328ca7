// tmux commands as argument vectors: the runner (a child process with a deadline), the quoting
// of the two shell texts, and the host's orders.
#include "swap/tmux_host.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "platform/child_process.h"
#include "swaplink/socket_multiplex.h"
#include "swap/pane_word.h"

namespace quilmar::swap {

namespace {

// In output() this one limit covers both reading and the wait: after 2900 ms of reading, 100 ms
// are left for the exit.
constexpr std::chrono::milliseconds TMUX_DEADLINE{3000};

}  // namespace

std::string tmux_argument(std::string_view argument) {
  std::string out(argument);
  // "ls;" becomes "ls\;" and a lone ";" becomes "\;", while "a;b" stays as it is.
  if (!out.empty() && out.back() == ';') out.insert(out.size() - 1, 1, '\\');
  return out;
}

std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
    // added and the word reopened: it's gives 'it'\''s'. Empty text gives '', still one word.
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
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would fall under 0x20
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    return c == '#' || b < 0x20 || b == 0x7F;
  });
}

SystemTmux::SystemTmux(std::string server_socket, int error_fd)
    : server_socket_(std::move(server_socket)), error_fd_(error_fd) {}

// Standard input and output on /dev/null, errors to error_fd, the signals the resident
// blocks delivered again.
platform::ChildCommand SystemTmux::child_of(const std::vector<std::string>& command) const {
  platform::ChildCommand child;
  child.argv = {"tmux", "-S", server_socket_};
  for (const std::string& arg : command) child.argv.push_back(tmux_argument(arg));
  child.in = platform::ChildStream::null_device();
  child.out = platform::ChildStream::null_device();
  child.err = platform::ChildStream::descriptor(error_fd_);
  child.clear_signal_mask = true;
  return child;
}

bool SystemTmux::run(const std::vector<std::string>& command) {
  return platform::run_child(child_of(command), TMUX_DEADLINE).succeeded();
}

bool SystemTmux::spawn(const std::vector<std::string>& command) {
  return platform::start_detached_child(child_of(command), TMUX_DEADLINE);
}

std::optional<std::string> SystemTmux::output(const std::vector<std::string>& command) {
  platform::ChildOutput output = platform::run_child_output(child_of(command), OUTPUT_LIMIT, TMUX_DEADLINE);
  if (!output.complete || !output.status.succeeded()) return std::nullopt;
  return std::move(output.text);
}

std::string popup_script(const TmuxHostPaths& paths, const std::string& key) {
  // The two formats stand outside the single quotes because tmux's q: adds backslashes, which the
  // shell would keep literally inside them.
  return "exec " + shell_quote(paths.swap_program) + " --popup " + shell_quote(paths.socket) +
         " #{q:pane_id} #{q:client_name} " + shell_quote(key) + " </dev/null >/dev/null 2>&1";
}

std::string lookup_script(const TmuxHostPaths& paths) { return "exec " + shell_quote(paths.swap_program) + " --lookup"; }

TmuxHost::TmuxHost(TmuxRunner& tmux, TmuxHostPaths paths) : tmux_(tmux), paths_(std::move(paths)) {}

bool TmuxHost::bind_hot_key(const std::string& key) {
  // -n binds the key without tmux's prefix key.
  return tmux_.run({"bind-key", "-n", key, "run-shell", "-b", popup_script(paths_, key)});
}

bool TmuxHost::unbind_hot_key(const std::string& key) { return tmux_.run({"unbind-key", "-n", key}); }

bool TmuxHost::type_text(const std::string& pane, const std::string& utf8) {
  // With -l the text "Enter" is typed as five letters instead of pressing the key, and "--" keeps
  // text starting with '-' from being read as an option.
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
  // The result is dropped, so the caller does not learn of a failed message.
  tmux_.run({"display-message", "-c", client, std::string(message)});
}

CursorWord TmuxHost::cursor_word(const std::string& pane) { return pane_cursor_word(tmux_, pane); }

}  // namespace quilmar::swap
