// WindowKit: the text-window kit both programs draw and read keys through.
//
// Windows are drawn on the TextScreen with a saved background that comes back when they
// close; the newest open window is the active one, and window operations use positions
// counted from the first cell inside its border. Keys are read through key_get, which
// takes stuffed keys first and runs the handler registered for a key in the middle of
// the read. Forms edit template fields; pick lists offer a list of items.
//
// Positions passed to window_open, pick_list and the cursor calls are screen positions
// (row 0 to 24, column 0 to 79); all others are relative to the active window's inside.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "screen/key_code.h"
#include "screen/text_screen.h"

namespace quilmar::screen {

// How typed characters are taken. The look-up program takes every character code and
// changes case with the accent-aware maps; other programs take 20h to 7Eh only.
enum class KitFlavour { STANDARD, QUILMAR };

enum class FieldCase { AS_TYPED, UPPER, LOWER, MIXED };

// Border kinds of window_open and line kinds of window_hline.
inline constexpr int BORDER_SINGLE = 0;
inline constexpr int BORDER_DOUBLE = 1;

// Places of window_title.
inline constexpr int TITLE_LEFT = 1;
inline constexpr int TITLE_CENTRE = 2;

using KeyHandler = std::function<void()>;
// Called with the field's text (blank-padded) when the user leaves the field or the form
// is accepted; false keeps the cursor in the field, with a beep.
using FieldCheck = std::function<bool(const std::string& text)>;
// A form's key source: returns the key the form is to process; setting accept to true
// makes the form accept after that key.
using KeySource = std::function<KeyCode(bool& accept)>;
using OnOpen = std::function<void()>;

class WindowKit {
 public:
  WindowKit(Backend& backend, KitFlavour flavour);
  ~WindowKit();
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

  // Starts the screen; on a monochrome backend every attribute is mapped from here on
  // as the monochrome adapter shows it.
  void screen_start();
  bool monochrome_mode() const;
  Attribute map_attribute(Attribute attr) const;

  // Windows. window_open returns false (and opens nothing) when the rectangle does not
  // fit the screen or leaves no inside.
  bool window_open(int top, int left, int bottom, int right, int border, Attribute border_attr,
                   Attribute text_attr);
  void window_close();
  void window_close_all();
  int open_window_count() const;
  // Inside size of the active window (the whole screen when none is open).
  int window_rows() const;
  int window_columns() const;

  void window_clear(Attribute attr);
  void window_print(int row, int col, Attribute attr, std::string_view text);
  // Column = inside width div 2 - length div 2; a text wider than the inside is not drawn.
  void window_centre(int row, Attribute attr, std::string_view text);
  void window_goto(int row, int col);
  void window_clear_eol();
  void window_hline(int row, int col, int length, int kind, Attribute attr);
  void window_shadow(Attribute attr);
  void window_title(std::string_view text, int place, Attribute attr);

  // The hardware cursor, in screen positions.
  void cursor_hide();
  void cursor_show();
  CursorPosition cursor_read() const;
  void cursor_move(CursorPosition position);

  void beep();
  void wait_ms(int milliseconds);

  // Keys. key_get returns a stuffed key first (oldest first, no handler runs for it);
  // otherwise it reads the keyboard, and for a key with a handler runs the handler (the
  // cursor is put back afterwards) and returns its pass-through key, or reads on when
  // there is none.
  KeyCode key_get();
  bool key_waiting();
  void key_handler_set(KeyCode key, KeyHandler handler, KeyCode pass_through = keys::NONE);
  void key_handlers_clear();
  void key_stuff(KeyCode key);

  // Forms. Templates: '?' any character, 'F' any but * ? ; , = + < > | / [ ] and the
  // double quote, "<...>" one of the listed characters; one position each.
  // Mode 0 starts the field blank; mode 2 shows the buffer's text with the cursor behind
  // it, and a first key that is not an editing key empties the field before it is taken.
  // form_read returns 0 when accepted (Enter on the last field, Ctrl-Enter, or the key
  // source's accept flag), the buffers then holding the blank-padded text; 1 on Esc, the
  // buffers unchanged. Tab and Down go to the next field, Up back.
  void form_begin(Attribute idle_attr, Attribute edit_attr);
  void form_field(int row, int col, std::string& buffer, std::string_view field_template,
                  FieldCase field_case, int mode, FieldCheck check = {});
  void form_key_source(KeySource source);
  int form_read();

  // A list of items in a window at the given screen rectangle (right -1: as wide as the
  // longest item), laid out in (width - 2) div (longest + 2) columns, at least one, filled
  // row by row. Enter returns the selected index; Esc, or items too wide for the window,
  // return -1. A typed character moves to the next item that begins with it. on_open runs
  // once the window is open, before the first key is read.
  int pick_list(int top, int left, int bottom, int right, int kind, Attribute border_attr,
                Attribute text_attr, Attribute bar_attr, const std::vector<std::string>& items, int first,
                OnOpen on_open = {});

  const TextScreen& screen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quilmar::screen
