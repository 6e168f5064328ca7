// WindowKit: the text-window kit both programs draw and read keys through.
//
// Windows are drawn on the TextScreen with a saved background that comes back when they
// close; the newest open window is the active one, and window operations use positions
// counted from the first cell inside its border. Keys are read through key_get, which
// takes stuffed keys first and runs the handler registered for a key in the middle of
// the read. Forms edit template fields; pick lists offer a list of items.
//
// Positions passed to window_open, pick_list and the cursor calls are screen positions
// (ScreenRect, CursorPosition); all others are relative to the active window's inside.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "screen/key_code.h"
#include "screen/kit_types.h"
#include "screen/text_screen.h"

namespace quilmar::screen {

enum class FieldCase { AS_TYPED, UPPER, LOWER, MIXED };

using KeyHandler = std::function<void()>;
// Called with the field's text (blank-padded) when the user leaves the field or the form
// is accepted; false keeps the cursor in the field, with a beep.
using FieldCheck = std::function<bool(const std::string& text)>;
// A form's key source: returns the key the form is to process; setting accept to true
// makes the form accept after that key.
using KeySource = std::function<KeyCode(bool& accept)>;
using OnOpen = std::function<void()>;

struct KitState;  // the kit's private state

class WindowKit {
 public:
  WindowKit(Backend& backend, TextInput text_input);
  ~WindowKit();
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

  // Starts the screen: from here on key reads and waits show it (before, a key read
  // leaves the display alone, so text printed to the terminal stays readable). On a
  // monochrome backend every attribute is mapped from here on
  // as the monochrome adapter shows it: backgrounds 2, 3, 6 and 7 become 70h, all others
  // 07h with the intensity bit (dark grey 08h alone becomes 07h); the blink bit is kept.
  void screen_start();
  bool monochrome_mode() const;
  // The attribute as the kit writes it (mapped in monochrome mode, else unchanged).
  Attribute map_attribute(Attribute attr) const;
  TextInput text_input() const;
  // The attributes, as shown, of a form's field being edited and of one not being edited
  // (for a form begun with these attributes). In monochrome mode a field is always set
  // off from plain text: underlined while edited, in reverse video otherwise.
  Attribute field_edit_attribute(Attribute edit_attr) const;
  Attribute field_idle_attribute(Attribute idle_attr, Attribute edit_attr) const;

  // Windows. window_open saves the screen area under the window and its shadow margin,
  // draws the border (single or double box characters) in border_attr,
  // clears the inside in text_attr and makes the window active. It returns false (and
  // opens nothing) when the rectangle does not fit the screen or leaves no inside.
  // window_close puts the saved area back; the window below becomes active again.
  bool window_open(ScreenRect frame, BorderKind border, Attribute border_attr, Attribute text_attr);
  void window_close();
  void window_close_all();
  int open_window_count() const;
  // Inside size of the active window (the whole screen when none is open).
  int window_rows() const;
  int window_columns() const;

  // Blanks the inside in attr.
  void window_clear(Attribute attr);
  // Draws text from (row, col), cut at the right edge; rows outside draw nothing.
  void window_print(int row, int col, Attribute attr, std::string_view text);
  // Column = inside width div 2 - length div 2; a text wider than the inside is not drawn.
  void window_centre(int row, Attribute attr, std::string_view text);
  // Sets where window_clear_eol starts (not the hardware cursor).
  void window_goto(int row, int col);
  // Blanks from the window_goto position to the right edge in the window's text attribute.
  void window_clear_eol();
  // A horizontal line of box characters (single or double), cut at the
  // inside edges. Crossing a vertical line gives a cross; a line reaching the first or the
  // last inside column turns the border cell beside it into a junction (C3h and B4h for a
  // single line in a single border).
  void window_hline(int row, int col, int length, BorderKind kind, Attribute attr);
  // The two columns right of the active window on its rows below the top, and the row
  // below it shifted two columns right, take attr; their characters stay.
  void window_shadow(Attribute attr);
  // The title on the top border: LEFT from the second border cell, CENTRE by the centring
  // rule, RIGHT ending one cell before the right corner. A title wider than the inside is
  // cut.
  void window_title(std::string_view text, TitlePlace place, Attribute attr);

  // The hardware cursor, in screen positions (pulled onto the screen when outside it).
  void cursor_hide();
  void cursor_show();
  CursorPosition cursor_read() const;
  void cursor_move(CursorPosition position);
  bool cursor_visible() const;

  void beep();
  // Shows the screen, then waits.
  void wait_ms(int milliseconds);

  // Keys. key_get returns a stuffed key first (oldest first, no handler runs for it);
  // otherwise it shows the screen and reads the keyboard, and for a key with a handler
  // runs the handler (the cursor's position and visibility are put back afterwards) and
  // returns its pass-through key, or, when there is none, reads on (stuffed keys first).
  // Handlers may use the whole kit, key_get and the handler list included.
  KeyCode key_get();
  // A stuffed key or a key pressed and not read yet; does not wait.
  bool key_waiting();
  // Registers the handler for a key, replacing an earlier registration of the same key.
  void key_handler_set(KeyCode key, KeyHandler handler, KeyCode pass_through = keys::NONE);
  void key_handlers_clear();
  void key_stuff(KeyCode key);

  // Forms. form_begin starts a new form; form_field adds a field at a position of the
  // active window, editing `buffer`, which must outlive form_read. Templates: '?' any
  // character, 'F' any but * ? ; , = + < > | / [ ] and the double quote, "<...>" one of
  // the listed characters (tested after the case change); one position each.
  // BLANK starts the field blank; SHOW shows the buffer's text (cut or blank-padded to
  // the field) with the cursor behind its last non-blank; SHOW_UNTIL_TYPED does the same,
  // and a first key that is a character (not an editing or movement key) empties the
  // field before it is taken.
  // Typed characters: TextInput::ASCII takes codes 20h to 7Eh and changes case in ASCII;
  // CP437 takes any nonzero code, changes case with the accent-aware maps, and takes the
  // key CLEAR_FIELD to blank the field and home the cursor. Editing: Left, Right, Home, End,
  // Backspace, Del, and Ins switching between insert (at the start) and overwrite; a
  // refused character (template, full field in insert mode) beeps.
  // form_read returns ACCEPTED on Enter on the last field, Ctrl-Enter on any, or the key
  // source's accept flag once its key is processed, every buffer then holding its field's
  // text blank-padded to the field's length; ESCAPED on Esc, the buffers unchanged.
  // Tab, Down and Enter go to the next field, Up and Shift-Tab back (both wrap round).
  // A field's check runs when the field is left and, for every field, when the form is
  // accepted; a refusal beeps and puts the cursor in that field. Without a key source the
  // form reads with key_get. In monochrome mode (see field_edit_attribute) the field being
  // edited is underlined and the others are in reverse video.
  void form_begin(Attribute idle_attr, Attribute edit_attr);
  void form_field(int row, int col, std::string& buffer, std::string_view field_template,
                  FieldCase field_case, FieldMode mode, FieldCheck check = {});
  void form_key_source(KeySource source);
  FormResult form_read();

  // A list of items in a window at the given screen rectangle, border included (right
  // -1: as wide as the longest item plus the border), drawn in the style's border and
  // attributes, laid out in (width - 2) div
  // (longest + 2) columns, at least one, filled row by row, scrolling when there are more
  // rows of items than inside rows. The bar (bar_attr) starts on `first` and moves with
  // the arrows, Home, End, PgUp and PgDn; a typed character moves it to the next item
  // whose first non-blank character is the same letter (case ignored), wrapping round.
  // An empty item is a separator: drawn as a line across its cell, passed over by the bar
  // and by the letter search, never returned.
  // Enter returns the selected index; Esc returns -1, as do a list without an item to
  // choose, items too wide for the window and a window that does not fit the screen (the
  // last three without reading keys). on_open runs right after the window opens (for a shadow or a title).
  // Keys are read with key_get, so hot keys work inside the list; if a handler closes the
  // list's window, the list ends with -1.
  int pick_list(ScreenRect frame, const PickListStyle& style, const std::vector<std::string>& items, int first,
                OnOpen on_open = {});

  // The rows of items a pick list with these columns and items lays out (before any
  // scrolling): the count of items divided by the columns, rounded up.
  static int pick_list_item_rows(int left, int right, const std::vector<std::string>& items);

  const TextScreen& screen() const;

 private:
  std::unique_ptr<KitState> impl_;
};

// Reads one key the way a notice or a prompt waits for it, with key_get: a read that
// yields 0 (what the keyboard gives for Ctrl-Break) costs one more read. Returns the
// first key read, so a 0 followed by any key is still 0 to the caller.
KeyCode wait_for_key(WindowKit& kit);

}  // namespace quilmar::screen
