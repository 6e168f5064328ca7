// The swapper's hot key, as the settings hold it (a BIOS shift mask and the scan code of
// one key), in the spelling tmux binds:
//   Alt            M-q        Alt + Shift          M-Q      (either Shift key)
//   Ctrl           C-q        Ctrl + Shift         C-S-q
//   Alt + Ctrl     C-M-q      Alt + Ctrl + Shift   C-M-S-q
// Letters take every combination; digits take those without Shift (M-1, C-1, C-M-1).
// Refused, with a reason: a mask without Alt or Ctrl (the key would be taken from
// every program's typing), bits other than the four, scan codes of other keys, and Ctrl
// with H, I, J or M, which a terminal sends as Backspace, Tab, Ctrl-Enter and Enter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quilmar::swap {

struct TmuxKey {
  std::string name;           // the tmux key, empty when refused
  std::string_view problem;   // why it was refused
  bool ok() const { return !name.empty(); }
};

TmuxKey tmux_key(std::uint8_t shift_mask, std::uint8_t scan_code);

}  // namespace quilmar::swap
