// The window kit's words as types: border and line kinds, title places, how a form field
// starts, how a form ends, which typed text the kit takes, screen rectangles and the
// look of a pick list.
//
// Positions: a ScreenRect (and the cursor's CursorPosition) counts on the whole screen,
// row 0 to 24 and column 0 to 79; every other row and column the kit takes is an inside
// position, counted from the first cell inside the active window's border.
#pragma once

#include "screen/text_screen.h"

namespace quilmar::screen {

// Border kinds of window_open and pick_list, line kinds of window_hline.
enum class BorderKind { SINGLE = 0, DOUBLE = 1 };

// Places of window_title on the top border.
enum class TitlePlace { LEFT = 1, CENTRE = 2, RIGHT = 3 };

// How form_field starts a field.
enum class FieldMode {
  BLANK = 0,             // the field starts blank
  SHOW = 1,              // the buffer's text, the cursor behind its last non-blank
  SHOW_UNTIL_TYPED = 2,  // the same, and a first key that is a character empties it first
};

// How form_read ended.
enum class FormResult {
  ACCEPTED = 0,  // every buffer holds its field's text, blank-padded
  ESCAPED = 1,   // Esc: the buffers are unchanged
};

// Which typed characters the kit's fields and pick lists take, and how they change case.
enum class TextInput {
  ASCII,  // codes 20h to 7Eh, ASCII case maps
  CP437,  // every nonzero code page 437 code, the accent-aware case maps, and the key
          // CLEAR_FIELD to blank a field
};

// A rectangle of screen positions, edges included.
struct ScreenRect {
  int top = 0;
  int left = 0;
  int bottom = -1;
  int right = -1;

  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
  bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
};

// The look of a pick list: its border and the attributes of border, items and bar.
struct PickListStyle {
  BorderKind kind = BorderKind::SINGLE;
  Attribute border_attr = 0x07;
  Attribute text_attr = 0x07;
  Attribute bar_attr = 0x70;
};

}  // namespace quilmar::screen
