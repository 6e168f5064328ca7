// Waiting for one key on a notice: a read that yields 0 (what the keyboard gives for
// Ctrl-Break) costs one more read.
#pragma once

#include "screen/window_kit.h"

namespace quilmar::lookup {

inline screen::KeyCode wait_for_key(screen::WindowKit& kit) {
  const screen::KeyCode key = kit.key_get();
  if (key.is_none()) kit.key_get();
  return key;
}

}  // namespace quilmar::lookup
