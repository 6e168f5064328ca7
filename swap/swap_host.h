// SwapHost: what the swapper asks of the terminal multiplexer it lives in, and SwapLog,
// where it notes what it refused. The real host drives tmux (swap/tmux_host.h); tests
// record the orders.
#pragma once

#include <string>
#include <string_view>

namespace quilmar::swap {

// Opening the look-up program in a popup over a pane.
struct PopupOrder {
  std::string pane;     // tmux pane id, "%3"
  std::string client;   // tmux client the popup shows on
  std::string program;  // the look-up program's file, an absolute path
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
  virtual bool open_popup(const PopupOrder& order) = 0;
  // Shows a fixed message of the swapper's own (never text from a caller) on a client.
  virtual void tell(const std::string& client, std::string_view message) = 0;
  // The word at the pane's cursor, or its selection (UTF-8); empty when there is none.
  virtual std::string word_at_cursor(const std::string& pane) = 0;
};

class SwapLog {
 public:
  virtual ~SwapLog() = default;
  // One line; the log itself makes controls visible and cuts long lines.
  virtual void note(std::string_view line) = 0;
};

}  // namespace quilmar::swap
