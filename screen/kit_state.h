// The window kit's state, private to the kit: the screen, the stack of open windows with
// the screen areas they cover, the stuffed keys and hot-key handlers, and the form being
// set up. One WindowKit owns one of these.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "screen/window_kit.h"

namespace quilmar::screen {

using Rect = ScreenRect;

// The cells under a window (and under its shadow), put back when it closes.
struct SavedArea {
  Rect rect;
  std::vector<Cell> cells;
};

struct Window {
  std::uint64_t id = 0;
  Rect frame;  // the border included
  bool bordered = true;  // false only for the whole screen, which stands in when no window is open
  BorderKind border = BorderKind::SINGLE;
  Attribute border_attr = 0x07;
  Attribute text_attr = 0x07;
  SavedArea saved;
  // Where window_clear_eol starts, set by window_goto; inside positions.
  int text_row = 0;
  int text_col = 0;

  Rect inside() const {
    if (!bordered) return frame;
    return Rect{frame.top + 1, frame.left + 1, frame.bottom - 1, frame.right - 1};
  }
};

struct HandlerEntry {
  KeyCode key;
  KeyHandler handler;
  KeyCode pass_through;
};

// A field as form_field describes it; its position is kept in screen terms, with the
// part that lies inside the window it was placed in.
struct FieldSetup {
  int row = 0;
  int col = 0;
  Rect clip;  // the inside of the window the field was placed in
  std::string* buffer = nullptr;
  std::string field_template;
  FieldCase field_case = FieldCase::AS_TYPED;
  FieldMode mode = FieldMode::BLANK;
  FieldCheck check;
};

struct FormDraft {
  Attribute idle_attr = 0x07;
  Attribute edit_attr = 0x70;
  std::vector<FieldSetup> fields;
  KeySource source;
};

struct KitState {
  KitState(Backend& b, TextInput input) : backend(b), text_input(input) {}

  Backend& backend;
  TextInput text_input;
  bool monochrome = false;
  TextScreen screen;

  std::vector<Window> windows;  // the active one last
  std::uint64_t next_window_id = 1;
  Window whole_screen;          // stands for the active window when none is open

  std::deque<KeyCode> stuffed;
  std::vector<HandlerEntry> handlers;

  FormDraft form;
  bool started = false;         // screen_start was called: the screen is shown from now on

  Attribute map(Attribute attr) const;
  // Shows the screen on the backend once screen_start has been called.
  void present();
  // Writes one cell, the attribute mapped for the display.
  void put(int row, int col, unsigned char ch, Attribute attr);
  // Writes one cell with an attribute as the display shows it (not mapped again).
  void put_shown(int row, int col, unsigned char ch, Attribute shown_attr);
  // Changes one cell's attribute only (mapped).
  void paint(int row, int col, Attribute attr);
  Window& active() { return windows.empty() ? whole_screen : windows.back(); }
  const Window& active() const { return windows.empty() ? whole_screen : windows.back(); }
  Rect inside() const { return active().inside(); }
  // True while the window with this id is the active one.
  bool is_active(std::uint64_t id) const { return !windows.empty() && windows.back().id == id; }
};

}  // namespace quilmar::screen
