// Reading the terminfo entry: strings, numbers and key strings, copied out of tinfo's
// record so nothing else needs <term.h>.
#include "screen/terminal_capabilities.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include <term.h>

namespace quilmar::screen {
namespace {

// Terminals that take xterm's modifyOtherKeys request (or ignore it quietly).
constexpr std::string_view MODIFY_KEYS_TERMINALS[] = {"xterm", "tmux", "screen", "foot", "alacritty",
                                                      "wezterm", "kitty", "contour"};

// One row ties a terminfo string name to the key and modifier bits that read_terminal_capabilities
// records when the entry has that string.
struct KeyCapability {
  const char* name;
  TermKey key;
  unsigned modifiers;
};

constexpr KeyCapability KEY_CAPABILITIES[] = {
    {"kf1", TermKey::F1, 0},       {"kf2", TermKey::F2, 0},       {"kf3", TermKey::F3, 0},
    {"kf4", TermKey::F4, 0},       {"kf5", TermKey::F5, 0},       {"kf6", TermKey::F6, 0},
    {"kf7", TermKey::F7, 0},       {"kf8", TermKey::F8, 0},       {"kf9", TermKey::F9, 0},
    {"kf10", TermKey::F10, 0},     {"kf11", TermKey::F11, 0},     {"kf12", TermKey::F12, 0},
    {"kcuu1", TermKey::UP, 0},     {"kcud1", TermKey::DOWN, 0},   {"kcub1", TermKey::LEFT, 0},
    {"kcuf1", TermKey::RIGHT, 0},  {"khome", TermKey::HOME, 0},   {"kend", TermKey::END, 0},
    {"kpp", TermKey::PGUP, 0},     {"knp", TermKey::PGDN, 0},     {"kich1", TermKey::INS, 0},
    {"kdch1", TermKey::DEL, 0},    {"kb2", TermKey::KEYPAD_5, 0}, {"kent", TermKey::ENTER, 0},
    {"kcbt", TermKey::TAB, MOD_SHIFT},
};

// Padding ("$<5>", "$<2*/>") is for terminals of another age; we send strings as they are.
std::string without_padding(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only a "$<" with a later ">" counts as padding; a lone "$" or an unclosed one is copied as
    // text. For "ab$<5>c", i jumps from 2 to the ">" at 5, the loop steps past it, and the result
    // is "abc".
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const std::size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::string string_capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for a string the entry lacks and (char*)-1 for a name that is not a string
  // capability. Both become an empty string here, so callers test only for empty.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return without_padding(value);
}

int number_capability(const char* name) {
  // tigetnum reports a missing or non-numeric capability as a negative number.
  const int value = tigetnum(name);
  return value < 0 ? 0 : value;
}

}  // namespace

std::string TerminalCapabilities::move_cursor(int row, int col) const {
  if (!cup.empty()) {
    // The position goes in 0-based; a cup string that counts from 1 carries its own %i increment.
    // The ANSI form below has to add 1 itself, so row 0, column 0 becomes ESC[1;1H.
    if (const char* s = tiparm(cup.c_str(), row, col)) return s;
  }
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

std::optional<TerminalCapabilities> read_terminal_capabilities(int fd, std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set, so the terminal type is unknown";
    return std::nullopt;
  }
  int status = 0;
  // With a status pointer setupterm returns an error; with null it would print a message and exit
  // the process.
  if (setupterm(term, fd, &status) != 0) {
    error = status == 0 ? "unknown terminal type \"" + std::string(term) + "\" (no terminfo entry)"
                        : std::string("the terminfo database cannot be found");
    return std::nullopt;
  }
  TerminalCapabilities caps;
  caps.name = term;
  caps.colours = number_capability("colors");
  caps.entry_lines = number_capability("lines");
  caps.entry_columns = number_capability("cols");
  caps.enter_alternate = string_capability("smcup");
  caps.leave_alternate = string_capability("rmcup");
  caps.keypad_on = string_capability("smkx");
  caps.keypad_off = string_capability("rmkx");
  caps.hide_cursor = string_capability("civis");
  caps.show_cursor = string_capability("cnorm");
  caps.clear = string_capability("clear");
  caps.reset_attributes = string_capability("sgr0");
  caps.autowrap_off = string_capability("rmam");
  caps.autowrap_on = string_capability("smam");
  caps.cup = string_capability("cup");
  for (const KeyCapability& k : KEY_CAPABILITIES) {
    std::string bytes = string_capability(k.name);
    if (!bytes.empty()) caps.keys.push_back({std::move(bytes), k.key, k.modifiers});
  }
  for (std::string_view prefix : MODIFY_KEYS_TERMINALS) {
    // A prefix is enough, so a TERM such as xterm-256color matches xterm.
    if (caps.name.starts_with(prefix)) caps.xterm_modify_keys = true;
  }
  // Must follow the last capability lookup: it frees the record that tigetstr's pointers lead
  // into. The strings in caps are copies and outlive it.
  del_curterm(cur_term);  // also clears cur_term
  return caps;
}

}  // namespace quilmar::screen
