// The terminal backend: the kit's 80 x 25 screen on a real terminal (alternate screen,
// CP437 glyphs as Unicode, PC colours) and BIOS key codes decoded from what the terminal
// sends. The terminal is put back as it was on every way out: destruction, std::exit,
// the signal SIGQUIT, a crash of ours (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) and a stop (SIGTSTP; set up again on SIGCONT). The alternate screen is taken
// with the first picture shown, not before.
//
// The terminal is described by its terminfo entry (TERM). Colours: the VGA palette
// exactly when COLORTERM is "truecolor" or "24bit", else the terminal's sixteen (or
// eight) colours; monochrome() is true, and the monochrome adapter's attributes are
// shown, when the entry has fewer than eight colours or NO_COLOR is set and not empty.
// A larger terminal shows the screen at its top left. A program whose windows never
// reach the last rows asks for fewer (TerminalOptions::rows_needed): a terminal of at
// least that many shows the rows that fit. A smaller one shows a one-line notice asking
// for 80 x rows_needed until it is resized. Output is UTF-8.
//
// Keys: see key_decoder.h. Ctrl-C is a key here, not a signal. Refused input (a typed
// character CP437 lacks, an unknown sequence) beeps and is not delivered.
//
// Ending in order: when input ends (the terminal hangs up, end of file) or SIGTERM,
// SIGHUP or SIGINT arrives, keys not read yet are dropped, key_waiting() is true, waits return at
// once, and every read gives the interrupt key and Esc in turn, so the program leaves
// what is open and ends the way its quit key ends it. The signal's handler does no more
// than note it and wake the read. After a hang-up (SIGHUP, end of input, a failed
// write) nothing is drawn any more. A program still reading after 64 such keys is ended
// with status 1, the terminal restored.
// Only one terminal backend can be open at a time.
#pragma once

#include <memory>
#include <string>

#include "screen/backend.h"

namespace quilmar::screen {

struct TerminalOptions {
  // The key Ctrl-C (and the ending described above) is turned into, so that it ends the
  // program in order the way the program's own quit key does.
  KeyCode interrupt_key = keys::ESC;
  // The fewest terminal rows the program can be used in (1 to 25): the screen's rows
  // below them are never drawn on.
  int rows_needed = TextScreen::ROWS;
};

// Opens the controlling terminal (standard input and output). On failure returns null
// and sets error to one line saying why.
std::unique_ptr<Backend> open_terminal_backend(const TerminalOptions& options, std::string& error);

}  // namespace quilmar::screen
