// Drawing message boxes, and notices that wait for a key.
#include "swapsetup/screen_helpers.h"

namespace quilmar::swapsetup {

// Puts a notice on the screen in two steps, so that a caller who needs the box to stay open can
// take the first one alone.
bool open_message_box(screen::WindowKit& kit, const MessageBox& box) {
  if (!kit.window_open({box.top, box.left, box.bottom, box.right}, screen::BorderKind::DOUBLE, box.attr, box.attr)) {
    return false;
  }
  kit.window_shadow(ATTR_SHADOW);
  for (const BoxLine& line : box.lines) kit.window_print(line.row, 3, box.attr, line.text);
  return true;
}

void show_message_box(screen::WindowKit& kit, const MessageBox& box) {
  // Without this return, window_close would run with no box of its own to close.
  if (!open_message_box(kit, box)) return;
  screen::wait_for_key(kit);
  kit.window_close();
}

}  // namespace quilmar::swapsetup
