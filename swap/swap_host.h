// SwapHost: what the swapper asks of the terminal multiplexer it lives in, and SwapLog,
// where it notes what it refused. The real host drives tmux (swap/tmux_host.h); tests
// record the orders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "swap/cursor_word.h"
#include "swap/editor_profile.h"

namespace quilmar::swap {

// Opening the look-up program in a popup over a pane.
struct PopupOrder {
  std::string pane;     // tmux pane id, "%3"
  std::string client;   // tmux client the popup shows on
  std::string program;  // the look-up program's file, an absolute path
  int width = 80;       // the popup's size in cells
  int height = 25;
};

// The word at a pane's cursor, as the look-up starts from it.
struct CursorWord {
  std::string word;                // UTF-8; empty when there is none
  std::optional<WordPlace> place;  // where it stands from the cursor; none for a selection
  int cursor_x = 0;                // the pane's cursor when it was read
  int cursor_y = 0;
};

// What a pane is at the moment text is typed into it.
struct PaneNow {
  int cursor_x = 0;
  int cursor_y = 0;
  int height = 0;         // the pane's rows
  std::string mode;       // pane_mode: empty, or copy-mode, ...
  std::string command;    // pane_current_command
  std::string last_line;  // the pane's last line (vim's mode line)
};

struct ClientSize {
  int width = 0;
  int height = 0;
};

class SwapHost {
 public:
  virtual ~SwapHost() = default;
  // Binds the key (a tmux key name) so that it opens the popup over the pane it is
  // pressed in; true when bound.
  virtual bool bind_hot_key(const std::string& key) = 0;
  virtual bool unbind_hot_key(const std::string& key) = 0;
  // Types UTF-8 text into the pane as literal keys.
  virtual bool type_text(const std::string& pane, const std::string& utf8) = 0;
  // Sends one order of an editor profile: its keys (each a tmux key name), or its text.
  virtual bool send_keys(const std::string& pane, const KeyOrder& order) = 0;
  // The pane as text is about to be typed into it; nullopt when tmux does not tell.
  virtual std::optional<PaneNow> pane_now(const std::string& pane) = 0;
  // The size of a client's terminal; nullopt when tmux does not tell.
  virtual std::optional<ClientSize> client_size(const std::string& client) = 0;
  virtual bool open_popup(const PopupOrder& order) = 0;
  // Shows a fixed message of the swapper's own (never text from a caller) on a client.
  virtual void tell(const std::string& client, std::string_view message) = 0;
  // The word at the pane's cursor, or its selection; an empty word when there is none.
  virtual CursorWord cursor_word(const std::string& pane) = 0;
};

class SwapLog {
 public:
  virtual ~SwapLog() = default;
  // One line; the log itself makes controls visible and cuts long lines.
  virtual void note(std::string_view line) = 0;
};

}  // namespace quilmar::swap
