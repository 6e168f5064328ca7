// Drawing message boxes.
#include "swapsetup/screen_helpers.h"

namespace quilmar::swapsetup {

bool open_message_box(screen::WindowKit& kit, const MessageBox& box) {
  if (!kit.window_open(box.top, box.left, box.bottom, box.right, screen::BORDER_DOUBLE, box.attr, box.attr)) {
    return false;
  }
  kit.window_shadow(ATTR_SHADOW);
  for (const BoxLine& line : box.lines) kit.window_print(line.row, 3, box.attr, line.text);
  return true;
}

}  // namespace quilmar::swapsetup
