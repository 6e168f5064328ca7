// TerminalBackend: the Backend on the process's terminal. Raw modes (no echo, no line
// editing, no signal keys, so Ctrl-C arrives as a key), the alternate screen, keypad
// transmit and, where the terminal takes it, xterm's modifyOtherKeys; the picture drawn
// by ScreenRenderer, keys decoded by KeyDecoder, resizes through a self-pipe woken by
// SIGWINCH, and the terminal put back by TerminalRestore on every way out.
//
// A terminal larger than 80 x 25 shows the screen at its top left (the rest stays
// blank); a smaller one shows a one-line notice until it is made large enough.
#include "screen/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <optional>

#include "screen/key_decoder.h"
#include "screen/terminal_capabilities.h"
#include "screen/terminal_render.h"
#include "screen/terminal_restore.h"

namespace quilmar::screen {
namespace {

using Clock = std::chrono::steady_clock;

constexpr KeyCode CTRL_C{0x2E03};

// After this many keys of the ending the program has not ended on them: the backend ends
// it rather than spin.
constexpr int MAX_END_OF_INPUT_KEYS = 64;

// xterm's modifyOtherKeys: level 1 reports Ctrl-Enter and other modified keys that have
// no control byte of their own; the reset returns to the terminal's configured value.
constexpr std::string_view MODIFY_KEYS_ON = "\x1b[>4;1m";
constexpr std::string_view MODIFY_KEYS_RESET = "\x1b[>4m";

bool non_empty_env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

Palette choose_palette(const TerminalCapabilities& caps) {
  if (non_empty_env("NO_COLOR") || caps.colours < 8) return Palette::MONOCHROME;
  if (const char* ct = std::getenv("COLORTERM")) {
    const std::string_view v = ct;
    if (v == "truecolor" || v == "24bit") return Palette::VGA_RGB;
  }
  return caps.colours >= 16 ? Palette::ANSI16 : Palette::ANSI8;
}

std::string or_default(const std::string& s, std::string_view fallback) {
  return s.empty() ? std::string(fallback) : s;
}

termios raw_modes(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(const TerminalOptions& options, TerminalCapabilities caps, const termios& found)
      : options_(options),
        caps_(std::move(caps)),
        palette_(choose_palette(caps_)),
        renderer_(palette_, controls()),
        decoder_(caps_.keys) {
    restore_.input_fd = STDIN_FILENO;
    restore_.output_fd = STDOUT_FILENO;
    restore_.found = found;
    restore_.raw = raw_modes(found);
  }

  ~TerminalBackend() override {
    disarm_terminal_restore(restore_);
    if (wake_read_ >= 0) ::close(wake_read_);
    if (wake_write_ >= 0) ::close(wake_write_);
  }

  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Takes the terminal; false with error set when it cannot.
  bool start(std::string& error) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
      error = "cannot create the terminal's wake-up pipe";
      return false;
    }
    wake_read_ = fds[0];
    wake_write_ = fds[1];
    restore_.wake_fd = wake_write_;
    if (!restore_.set_strings(enter_bytes(), leave_bytes())) {
      error = "the terminal's set-up strings are too long";
      return false;
    }
    if (!arm_terminal_restore(restore_)) {
      error = "the terminal is already in use by another screen";
      return false;
    }
    if (::tcsetattr(restore_.input_fd, TCSADRAIN, &restore_.raw) != 0) {
      error = "cannot set the terminal's modes";
      return false;  // the destructor puts back what was sent
    }
    read_size();
    return true;
  }

  bool monochrome() const override { return palette_ == Palette::MONOCHROME; }

  // The terminal is set up (alternate screen, keypad) by the first picture, so that what
  // a program prints before it draws anything stays readable.
  void present(const TextScreen& screen) override {
    last_ = screen;
    if (terminal_gone()) return;
    enter_terminal(restore_);
    draw();
  }

  KeyCode read_key() override {
    for (;;) {
      if (ending()) return ending_key();
      if (!ready_.empty()) break;
      pump(decoder_.pending() ? escape_wait_left() : -1);
    }
    const KeyCode key = ready_.front();
    ready_.pop_front();
    return key;
  }

  bool key_waiting() override {
    if (ready_.empty() && !ending()) pump(0);
    return ending() || !ready_.empty() || decoder_.pending();
  }

  void beep() override {
    if (!terminal_gone()) write_out("\a");
  }

  void wait_ms(int milliseconds) override {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!ending()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      pollfd wake{wake_read_, POLLIN, 0};
      if (::poll(&wake, 1, static_cast<int>(left)) > 0) take_wake_ups();
    }
  }

 private:
  TerminalControls controls() const {
    TerminalControls c;
    c.move_cursor = [this](int row, int col) { return caps_.move_cursor(row, col); };
    c.clear_screen = or_default(caps_.clear, "\x1b[H\x1b[2J");
    c.hide_cursor = caps_.hide_cursor;
    c.show_cursor = caps_.show_cursor;
    return c;
  }

  std::string enter_bytes() const {
    std::string s = caps_.enter_alternate + caps_.keypad_on + caps_.autowrap_off + caps_.hide_cursor;
    if (caps_.xterm_modify_keys) s += MODIFY_KEYS_ON;
    return s;
  }

  std::string leave_bytes() const {
    std::string s = or_default(caps_.reset_attributes, "\x1b[0m");
    if (caps_.xterm_modify_keys) s += MODIFY_KEYS_RESET;
    s += caps_.show_cursor + caps_.keypad_off + caps_.autowrap_on;
    // Without an alternate screen our picture would stay: wipe it.
    s += caps_.leave_alternate.empty() ? or_default(caps_.clear, "\x1b[H\x1b[2J") : caps_.leave_alternate;
    return s;
  }

  void write_out(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(restore_.output_fd, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd out{restore_.output_fd, POLLOUT, 0};
        ::poll(&out, 1, 100);
        continue;
      }
      output_failed_ = true;  // the terminal is gone; nothing more is drawn
      return;
    }
  }

  void read_size() {
    winsize ws{};
    if (::ioctl(restore_.output_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      rows_ = ws.ws_row;
      columns_ = ws.ws_col;
    } else {
      rows_ = caps_.entry_lines > 0 ? caps_.entry_lines : TextScreen::ROWS;
      columns_ = caps_.entry_columns > 0 ? caps_.entry_columns : TextScreen::COLUMNS;
    }
  }

  void draw() {
    if (!last_ || !restore_.entered || terminal_gone()) return;
    const int needed = std::clamp(options_.rows_needed, 1, TextScreen::ROWS);
    if (rows_ < needed || columns_ < TextScreen::COLUMNS) {
      write_out(renderer_.render_too_small(rows_, columns_, needed));
    } else {
      write_out(renderer_.render(*last_, std::min(rows_, TextScreen::ROWS)));
    }
  }

  // A resize or a return from a stop: the picture may be anything now, draw it whole.
  void take_wake_ups() {
    char buffer[64];
    bool woken = false;
    while (::read(wake_read_, buffer, sizeof buffer) > 0) woken = true;
    if (!woken) return;
    read_size();
    renderer_.invalidate();
    draw();
  }

  void take(const std::vector<DecodedKey>& decoded) {
    for (const DecodedKey& d : decoded) {
      if (d.refused) {
        beep();
        continue;
      }
      ready_.push_back(d.key == CTRL_C ? options_.interrupt_key : d.key);
    }
  }

  // The program is to end: input has ended or the terminal hung up, or SIGTERM, SIGHUP or SIGINT
  // asked for it.
  bool ending() const { return input_ended_ || restore_.end_requested; }

  // Nobody can see the terminal any more: drawing is skipped.
  bool terminal_gone() const { return input_ended_ || output_failed_ || restore_.hung_up; }

  // While ending, keys typed before are dropped and every read gives the interrupt key
  // and Esc in turn: Esc leaves whatever list, notice or field is open, the interrupt
  // key ends the program in order. A program that keeps reading all the same is ended.
  KeyCode ending_key() {
    ready_.clear();
    if (++ending_keys_ > MAX_END_OF_INPUT_KEYS) {
      restore_terminal(restore_);
      std::exit(1);
    }
    return ending_keys_ % 2 == 1 ? options_.interrupt_key : keys::ESC;
  }

  void end_of_input() { input_ended_ = true; }

  // Milliseconds until held bytes are settled as they stand (0 when due).
  int escape_wait_left() const {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_byte_).count();
    return waited >= ESCAPE_TIMEOUT_MS ? 0 : static_cast<int>(ESCAPE_TIMEOUT_MS - waited);
  }

  // Waits up to timeout_ms (-1: no limit) for input or a wake-up and handles what came.
  void pump(int timeout_ms) {
    pollfd fds[2] = {{restore_.input_fd, POLLIN, 0}, {wake_read_, POLLIN, 0}};
    const int n = ::poll(fds, 2, timeout_ms);
    if (n < 0) return;  // EINTR: a signal, its wake-up byte is read next time
    if (n == 0) {
      if (decoder_.pending() && escape_wait_left() == 0) take(decoder_.timeout());
      return;
    }
    if (fds[1].revents & POLLIN) take_wake_ups();
    if (fds[0].revents & POLLIN) {
      unsigned char buffer[256];
      const ssize_t got = ::read(restore_.input_fd, buffer, sizeof buffer);
      if (got > 0) {
        last_byte_ = Clock::now();
        for (ssize_t i = 0; i < got; ++i) take(decoder_.feed(buffer[i]));
        return;
      }
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
      end_of_input();
      return;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) end_of_input();
  }

  TerminalOptions options_;
  TerminalCapabilities caps_;
  Palette palette_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  RestoreRecord restore_;
  std::deque<KeyCode> ready_;
  std::optional<TextScreen> last_;
  int wake_read_ = -1;
  int wake_write_ = -1;
  int rows_ = TextScreen::ROWS;
  int columns_ = TextScreen::COLUMNS;
  bool input_ended_ = false;
  bool output_failed_ = false;
  int ending_keys_ = 0;
  Clock::time_point last_byte_{};
};

}  // namespace

std::unique_ptr<Backend> open_terminal_backend(const TerminalOptions& options, std::string& error) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  if (terminal_restore_armed()) {
    error = "the terminal is already in use by another screen";
    return nullptr;
  }
  auto caps = read_terminal_capabilities(STDOUT_FILENO, error);
  if (!caps) return nullptr;
  if (caps->cup.empty()) {
    error = "the terminal \"" + caps->name + "\" cannot place the cursor";
    return nullptr;
  }
  termios found{};
  if (::tcgetattr(STDIN_FILENO, &found) != 0) {
    error = "cannot read the terminal's modes";
    return nullptr;
  }
  auto backend = std::make_unique<TerminalBackend>(options, std::move(*caps), found);
  if (!backend->start(error)) return nullptr;
  return backend;
}

}  // namespace quilmar::screen
