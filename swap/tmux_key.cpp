// Hot key to tmux key name: the key's character from the keyboard table, the modifier
// prefixes in tmux's order.
#include "swap/tmux_key.h"

#include "swaplink/key_tables.h"

namespace quilmar::swap {

namespace {

using swaplink::SHIFT_ALT;
using swaplink::SHIFT_CTRL;
using swaplink::SHIFT_LEFT;
using swaplink::SHIFT_RIGHT;

constexpr std::uint8_t KNOWN_BITS = SHIFT_ALT | SHIFT_CTRL | SHIFT_LEFT | SHIFT_RIGHT;

TmuxKey refused(std::string_view problem) { return {{}, problem}; }

bool is_letter(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

TmuxKey tmux_key(std::uint8_t shift_mask, std::uint8_t scan_code) {
  if ((shift_mask & ~KNOWN_BITS) != 0) return refused("the shift mask has bits other than Alt, Ctrl and Shift");
  const bool alt = (shift_mask & SHIFT_ALT) != 0;
  const bool ctrl = (shift_mask & SHIFT_CTRL) != 0;
  const bool shift = (shift_mask & (SHIFT_LEFT | SHIFT_RIGHT)) != 0;
  if (!alt && !ctrl) return refused("a hot key needs Alt or Ctrl");

  const std::uint8_t c = swaplink::scan_to_letter(scan_code);
  if (c == swaplink::NO_KEY || (!is_letter(c) && !is_digit(c))) return refused("the scan code is not a letter or digit key");
  if (is_digit(c) && shift) return refused("Shift with a digit key has no tmux key");
  if (ctrl && (c == 'h' || c == 'i' || c == 'j' || c == 'm')) {
    return refused("Ctrl with H, I, J or M is Backspace, Tab, Ctrl-Enter or Enter on a terminal");
  }

  std::string name;
  if (ctrl) name += "C-";
  if (alt) name += "M-";
  if (shift && ctrl) name += "S-";
  // Alt with Shift arrives from the terminal as Esc and the capital letter.
  name += static_cast<char>(shift && !ctrl ? c - 'a' + 'A' : c);
  return {name, {}};
}

}  // namespace quilmar::swap
