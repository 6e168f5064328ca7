// Small screen steps the configurator's windows share: message boxes (a bordered window
// with a shadow and lines printed from column 3) and their colours.
#pragma once

#include <span>
#include <string_view>

#include "screen/window_kit.h"

namespace quilmar::swapsetup {

inline constexpr screen::Attribute ATTR_YELLOW_ON_BLUE = 0x1E;
inline constexpr screen::Attribute ATTR_WHITE_ON_BLUE = 0x1F;
inline constexpr screen::Attribute ATTR_WHITE_ON_RED = 0x4F;
inline constexpr screen::Attribute ATTR_SHADOW = 0x07;

struct BoxLine {
  int row;
  std::string_view text;
};

struct MessageBox {
  int top, left, bottom, right;
  screen::Attribute attr;
  std::span<const BoxLine> lines;
};

// Opens the box (double border, border and text in its attribute, shadow 07h) and prints
// its lines; the box stays open and active. False when it could not be opened.
bool open_message_box(screen::WindowKit& kit, const MessageBox& box);

// A notice: the box opened as above, one key waited for (wait_for_key), the box closed.
// Nothing is shown and no key is read when the box cannot be opened.
void show_message_box(screen::WindowKit& kit, const MessageBox& box);

}  // namespace quilmar::swapsetup
