// The text screen: a grid of CP437 characters with PC attributes, and the cursor. Writes
// outside the grid are dropped, so drawing code can clip by simply writing.
#include <algorithm>
#include <cstdio>

#include "screen/text_screen.h"
#include "text/codepage.h"

namespace quilmar::screen {
namespace {

// The column needs its own check before an index is formed: row 0, column 80 would give index 80,
// the first cell of row 1.
bool on_screen(int row, int col) {
  return row >= 0 && row < TextScreen::ROWS && col >= 0 && col < TextScreen::COLUMNS;
}

// Limits a dump rectangle to the screen; false when nothing of it is left.
bool clip(int& top, int& left, int& bottom, int& right) {
  // The edges are inclusive and are changed in the caller's variables. Rows 20 to 30 become 20 to
  // 24; rows 30 to 40 become 30 to 24, which counts as empty.
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, TextScreen::ROWS - 1);
  right = std::min(right, TextScreen::COLUMNS - 1);
  return top <= bottom && left <= right;
}

}  // namespace

Cell TextScreen::cell(int row, int col) const {
  if (!on_screen(row, col)) return Cell{};
  return cells_[static_cast<std::size_t>(row * COLUMNS + col)];
}

void TextScreen::set(int row, int col, Cell cell) {
  if (!on_screen(row, col)) return;
  Cell& target = cells_[static_cast<std::size_t>(row * COLUMNS + col)];
  // Writing an equal cell leaves version_ alone, so a backend that watches it sees nothing to
  // redraw.
  if (target == cell) return;
  target = cell;
  ++version_;
}

void TextScreen::set_cursor(CursorPosition position) {
  // Clamping comes before the comparison, so asking for row 30 while the cursor is on row 24 in
  // the same column is no change.
  position.row = std::clamp(position.row, 0, ROWS - 1);
  position.col = std::clamp(position.col, 0, COLUMNS - 1);
  if (position == cursor_) return;
  cursor_ = position;
  ++version_;
}

void TextScreen::set_cursor_visible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  ++version_;
}

std::string TextScreen::dump_chars(int top, int left, int bottom, int right) const {
  std::string out;
  if (!clip(top, left, bottom, right)) return out;
  std::string row_bytes;
  for (int row = top; row <= bottom; ++row) {
    row_bytes.clear();
    for (int col = left; col <= right; ++col) row_bytes.push_back(static_cast<char>(cell(row, col).ch));
    out += text::cp437_glyphs_to_utf8(row_bytes);
    out += '\n';
  }
  return out;
}

std::string TextScreen::dump_attrs(int top, int left, int bottom, int right) const {
  std::string out;
  if (!clip(top, left, bottom, right)) return out;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(cell(row, col).attr));
      if (col > left) out += ' ';
      out += hex;
    }
    out += '\n';
  }
  return out;
}

std::string TextScreen::row_text(int row, int col, int length) const {
  std::string out;
  if (row < 0 || row >= ROWS) return out;
  const int first = std::max(col, 0);
  // The sum is taken in long long because col plus a large length could overflow an int. A
  // negative col uses up part of the length: col -3 with length 5 gives columns 0 and 1.
  const int last = static_cast<int>(std::min<long long>(static_cast<long long>(col) + std::max(length, 0), COLUMNS));
  for (int c = first; c < last; ++c) out.push_back(static_cast<char>(cell(row, c).ch));
  // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

}  // namespace quilmar::screen
