// TerminalCapabilities: what the terminfo entry of the terminal (TERM) says about it,
// read once with ncurses' tinfo library and kept as plain strings: the set-up and
// restore strings, the colour count and the key strings for the key decoder. (Member
// names differ from terminfo's long names, which <term.h> defines as macros.)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/key_decoder.h"

namespace quilmar::screen {

struct TerminalCapabilities {
  std::string name;                 // TERM
  int colours = 0;                  // "colors", 0 when the entry has none
  int entry_lines = 0;              // the entry's size, for when the tty reports none
  int entry_columns = 0;

  // Strings, padding removed; empty when the terminal lacks them.
  std::string enter_alternate;      // smcup
  std::string leave_alternate;      // rmcup
  std::string keypad_on;            // smkx
  std::string keypad_off;           // rmkx
  std::string hide_cursor;          // civis
  std::string show_cursor;          // cnorm
  std::string clear;                // clear
  std::string reset_attributes;     // sgr0
  std::string autowrap_off;         // rmam
  std::string autowrap_on;          // smam

  // The terminal understands xterm's modifyOtherKeys request (so Ctrl-Enter can be told
  // from Enter).
  bool xterm_modify_keys = false;

  std::vector<KeySequence> keys;

  // The cup string for a 0-based row and column (ANSI when the entry's string fails).
  std::string move_cursor(int row, int col) const;

  std::string cup;                  // cup, its parameters unexpanded
};

// Reads the terminfo entry for TERM; on failure returns nullopt and sets error to one
// line saying why.
std::optional<TerminalCapabilities> read_terminal_capabilities(int fd, std::string& error);

}  // namespace quilmar::screen
