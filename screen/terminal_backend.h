// The terminal backend: the kit's 80 x 25 screen on a real terminal (alternate screen,
// CP437 glyphs as Unicode, PC colours) and BIOS key codes decoded from what the terminal
// sends. The terminal is put back as it was on every way out: destruction, the usual
// termination signals and a crash of ours.
#pragma once

#include <memory>
#include <string>

#include "screen/backend.h"

namespace quilmar::screen {

struct TerminalOptions {
  // The key Ctrl-C (and a hang-up of the terminal) is turned into, so that it ends the
  // program in order the way the program's own quit key does.
  KeyCode interrupt_key = keys::ESC;
};

// Opens the controlling terminal (standard input and output). On failure returns null
// and sets error to one line saying why.
std::unique_ptr<Backend> open_terminal_backend(const TerminalOptions& options, std::string& error);

}  // namespace quilmar::screen
