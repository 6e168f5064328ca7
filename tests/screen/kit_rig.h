// A window kit on the headless backend, with helpers for drawing backgrounds and taking
// pictures of parts of the screen.
#pragma once

#include <string>

#include "screen/headless_backend.h"
#include "screen/window_kit.h"

namespace quilmar::screen::testing {

struct KitRig {
  explicit KitRig(TextInput text_input = TextInput::ASCII, bool monochrome = false)
      : backend(monochrome), kit(backend, text_input) {
    kit.screen_start();
  }

  // Fills the top-left rows x columns of the screen with one character (no window open).
  void background(int rows, int columns, char ch = '.', Attribute attr = 0x07) {
    for (int row = 0; row < rows; ++row) kit.window_print(row, 0, attr, std::string(static_cast<std::size_t>(columns), ch));
  }

  std::string chars(int top, int left, int bottom, int right) const {
    return kit.screen().dump_chars(top, left, bottom, right);
  }
  std::string attrs(int top, int left, int bottom, int right) const {
    return kit.screen().dump_attrs(top, left, bottom, right);
  }

  HeadlessBackend backend;
  WindowKit kit;
};

}  // namespace quilmar::screen::testing
