// TextScreen: the 80 x 25 text screen of cells, each a CP437 character and a PC text
// attribute (background x 16 + foreground), with the hardware cursor. Every window-kit
// operation draws here; a backend shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quilmar::screen {

using Attribute = std::uint8_t;

struct Cell {
  unsigned char ch = ' ';
  Attribute attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorPosition {
  int row = 0;
  int col = 0;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

class TextScreen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLUMNS = 80;

  // Cells outside the screen read as a blank in 07h and ignore writes.
  Cell cell(int row, int col) const;
  void set(int row, int col, Cell cell);

  CursorPosition cursor() const { return cursor_; }
  // The cursor may be put anywhere on the screen; positions outside it are pulled in.
  void set_cursor(CursorPosition position);
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible);

  // One line per row, characters as UTF-8 glyphs; rows and columns may be limited to a
  // rectangle. For tests that compare pictures.
  std::string dump_chars(int top = 0, int left = 0, int bottom = ROWS - 1, int right = COLUMNS - 1) const;
  // One line per row, each cell's attribute as two upper-case hex digits, cells separated
  // by one blank ("1F 1F 08").
  std::string dump_attrs(int top = 0, int left = 0, int bottom = ROWS - 1, int right = COLUMNS - 1) const;
  // The row's characters from col on, as CP437 bytes with trailing blanks removed.
  std::string row_text(int row, int col = 0, int length = COLUMNS) const;

  // Incremented on every change of a cell or of the cursor; backends redraw what changed
  // since they last looked.
  std::uint64_t version() const { return version_; }

 private:
  std::array<Cell, ROWS * COLUMNS> cells_{};
  CursorPosition cursor_{};
  bool cursor_visible_ = true;
  std::uint64_t version_ = 0;
};

}  // namespace quilmar::screen
