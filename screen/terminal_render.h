// ScreenRenderer: the bytes that bring a terminal from the picture it shows to a new
// TextScreen. It remembers what it last drew and sends only the cells that changed, then
// places and shows or hides the cursor. Pure: no terminal needed, so tests read its
// output directly.
//
// Colours. A cell's attribute is background x 16 + foreground in the PC order (0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 their bright
// forms). The palette says how the terminal gets them:
//   VGA_RGB     the VGA text-mode palette exactly, as 24-bit SGR colours;
//   ANSI16      the terminal's own sixteen colours, bright foregrounds as SGR 90-97;
//   ANSI8       eight colours, bright foregrounds as bold (what such terminals show);
//   MONOCHROME  the monochrome adapter's rules: 70h reverse, foreground 1 on black
//               underlined, the intensity bit bold, black on black invisible, all other
//               attributes normal text.
// Bit 7 of the attribute is blink, as a PC shows it after start-up; the background then
// takes its low three bits. Each attribute change sends a whole SGR (reset first), so no
// earlier bold or blink can leak into the next cell.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "screen/text_screen.h"

namespace quilmar::screen {

enum class Palette { MONOCHROME, ANSI8, ANSI16, VGA_RGB };

// The terminal's strings for what SGR does not cover. The defaults are the ANSI ones.
struct TerminalControls {
  // Moves the cursor to a 0-based row and column.
  std::function<std::string(int row, int col)> move_cursor;
  std::string clear_screen = "\x1b[H\x1b[2J";
  std::string hide_cursor = "\x1b[?25l";
  std::string show_cursor = "\x1b[?25h";
};

// The SGR sequence that selects the attribute in the palette.
std::string attribute_sgr(Attribute attr, Palette palette);

// The text shown instead of the screen on a terminal smaller than 80 x rows_needed.
std::string too_small_notice(int rows, int columns, int rows_needed);

class ScreenRenderer {
 public:
  ScreenRenderer(Palette palette, TerminalControls controls);

  // Forgets what the terminal shows; the next render clears it and draws every cell.
  void invalidate();

  // The bytes that make the terminal show the screen, its cursor included: its first
  // `rows` rows (a terminal of fewer than 25 rows gets no line it would scroll for; a
  // cursor below them is hidden).
  std::string render(const TextScreen& screen, int rows = TextScreen::ROWS);

  // The bytes that replace the picture by the notice for a terminal of this size (none
  // when the same notice already stands). The next render draws everything afresh.
  std::string render_too_small(int rows, int columns, int rows_needed = TextScreen::ROWS);

 private:
  void move_to(std::string& out, int row, int col);
  void draw_cell(std::string& out, Cell cell);

  Palette palette_;
  TerminalControls controls_;
  std::array<std::string, 256> glyphs_;
  std::array<std::string, 256> sgr_;

  // What the terminal shows, as far as we know.
  bool valid_ = false;
  std::array<Cell, TextScreen::ROWS * TextScreen::COLUMNS> shown_{};
  int shown_attr_ = -1;       // -1: unknown
  int term_row_ = -1;         // where the terminal's cursor is; -1: unknown
  int term_col_ = -1;
  int cursor_shown_ = -1;     // -1 unknown, 0 hidden, 1 visible
  int notice_rows_ = -1;      // size the notice was drawn for, -1 when none stands
  int notice_columns_ = -1;
};

}  // namespace quilmar::screen
