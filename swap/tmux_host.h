// TmuxHost: the swapper's orders carried out by tmux commands.
//
// tmux is always run as an argument vector (a child process running "tmux", -S and the server's
// socket, the command and its arguments), never through a shell; text to type is one
// argument after "--" of send-keys -l. tmux reads an argument that ends in ';' as the
// end of a command, so such an argument gets a '\' before that ';', which tmux turns
// back into the ';'.
//
// Two commands run a shell, and they hold only fixed text and the swapper's own paths,
// single-quoted for the shell:
//   the hot key:  bind-key -n KEY run-shell -b
//                   "exec 'SWAP' --popup 'SOCKET' #{q:pane_id} #{q:client_name} ..."
//                 run-shell expands the two formats (tmux's own names of the pane and
//                 the client, quoted by tmux) and runs `swap --popup`, which asks the
//                 resident swapper to open the popup;
//   the popup:    display-popup -c CLIENT -t PANE -E -B -w 80 -h 24|25 ... -e VAR=value
//                   "exec 'SWAP' --lookup"
//                 over the pane, borderless, closed when the look-up program ends; the
//                 origin pane, the look-up program and XDG_RUNTIME_DIR reach it through
//                 its environment, and `swap --lookup` executes the program directly.
// tmux reads '#' as the start of a format, so paths holding '#' or a control character
// are not used (tmux_safe_path).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_process.h"
#include "swap/swap_host.h"

namespace quilmar::swap {

inline constexpr std::string_view LOOKUP_PROGRAM_VARIABLE = "QUILMAR_LOOKUP_PROGRAM";
// The look-up program's screen: the popup is this size where the client has room, and
// never smaller than the least the program can be used in.
inline constexpr int POPUP_WIDTH = 80;
inline constexpr int POPUP_HEIGHT = 25;
inline constexpr int POPUP_LEAST_HEIGHT = 24;

// Runs tmux commands on one server.
class TmuxRunner {
 public:
  virtual ~TmuxRunner() = default;
  // Runs the command and waits for it; true when it ended with status 0.
  virtual bool run(const std::vector<std::string>& command) = 0;
  // Starts the command without waiting for it (display-popup waits for its popup).
  virtual bool spawn(const std::vector<std::string>& command) = 0;
  // Runs the command and gives what it printed; nullopt when it failed, did not end in
  // time, or printed more than OUTPUT_LIMIT bytes.
  virtual std::optional<std::string> output(const std::vector<std::string>& command) = 0;
};

inline constexpr std::size_t OUTPUT_LIMIT = 64 * 1024;

// The tmux client of a real run: a child running "tmux -S SOCKET command...", with standard
// input and output on /dev/null (output() reads a pipe instead), errors to error_fd (or
// /dev/null when -1), the signal mask cleared, and a deadline of 3 seconds for run()
// and output().
class SystemTmux final : public TmuxRunner {
 public:
  SystemTmux(std::string server_socket, int error_fd);
  bool run(const std::vector<std::string>& command) override;
  bool spawn(const std::vector<std::string>& command) override;
  std::optional<std::string> output(const std::vector<std::string>& command) override;

 private:
  platform::ChildCommand child_of(const std::vector<std::string>& command) const;

  std::string server_socket_;
  int error_fd_;
};

// The argument as tmux's command parser gives it back.
std::string tmux_argument(std::string_view argument);
// The text as one word for /bin/sh, in single quotes.
std::string shell_quote(std::string_view text);
// True for an absolute path without '#' and control characters.
bool tmux_safe_path(std::string_view path);

struct TmuxHostPaths {
  std::string swap_program;  // the swapper's own executable, absolute
  std::string socket;        // the swapper's socket
  std::string runtime_dir;   // XDG_RUNTIME_DIR as the swapper has it (may be empty)
};

// The shell text the hot key runs (it names the key, so that a popup request that finds
// the swapper gone can unbind it), and the popup's.
std::string popup_script(const TmuxHostPaths& paths, const std::string& key);
std::string lookup_script(const TmuxHostPaths& paths);

class TmuxHost final : public SwapHost {
 public:
  // The paths must satisfy tmux_safe_path (runtime_dir too, unless empty).
  TmuxHost(TmuxRunner& tmux, TmuxHostPaths paths);

  bool bind_hot_key(const std::string& key) override;
  bool unbind_hot_key(const std::string& key) override;
  bool type_text(const std::string& pane, const std::string& utf8) override;
  bool send_keys(const std::string& pane, const KeyOrder& order) override;
  std::optional<PaneNow> pane_now(const std::string& pane) override;
  std::optional<ClientSize> client_size(const std::string& client) override;
  bool open_popup(const PopupOrder& order) override;
  void tell(const std::string& client, std::string_view message) override;
  CursorWord cursor_word(const std::string& pane) override;

 private:
  TmuxRunner& tmux_;
  TmuxHostPaths paths_;
};

}  // namespace quilmar::swap
