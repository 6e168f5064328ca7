// Horizontal lines in a window. A line is cut at the inside edges; where it crosses a
// vertical line it becomes a cross, and where it reaches the border the border cell
// becomes a junction, so that a separator across the whole inside joins both sides.
#include <algorithm>

#include "screen/box_chars.h"
#include "screen/kit_state.h"

namespace quilmar::screen {
namespace {

// The character a line of this kind leaves in a cell: the cell's vertical arms stay.
unsigned char line_cell(unsigned char existing, Arm line) {
  BoxArms arms;
  if (auto old = box_arms(existing)) arms = BoxArms{old->up, old->down, Arm::NONE, Arm::NONE};
  arms.left = line;
  arms.right = line;
  if (auto joined = box_char(arms)) return *joined;
  return *box_char(BoxArms{Arm::NONE, Arm::NONE, line, line});
}

// A border cell that a line meets from the inside: the border gets an arm towards it.
unsigned char junction(unsigned char border, Arm line, bool line_on_right) {
  auto arms = box_arms(border);
  if (!arms) return border;
  (line_on_right ? arms->right : arms->left) = line;
  return box_char(*arms).value_or(border);
}

}  // namespace

void WindowKit::window_hline(int row, int col, int length, BorderKind kind, Attribute attr) {
  KitState& kit = *impl_;
  const Window& window = kit.active();
  const Rect in = window.inside();
  if (row < 0 || row >= in.rows() || length <= 0) return;
  const long long first = std::max<long long>(col, 0);
  const long long last = std::min<long long>(static_cast<long long>(col) + length - 1, in.columns() - 1);
  if (first > last) return;

  const Arm line = arm_of_kind(kind);
  const int screen_row = in.top + row;
  for (long long c = first; c <= last; ++c) {
    const int screen_col = in.left + static_cast<int>(c);
    kit.put(screen_row, screen_col, line_cell(kit.screen.cell(screen_row, screen_col).ch, line), attr);
  }
  if (!window.bordered) return;
  // The border keeps its own colour; only its character changes.
  const auto join = [&](int screen_col, bool line_on_right) {
    const Cell cell = kit.screen.cell(screen_row, screen_col);
    kit.screen.set(screen_row, screen_col, Cell{junction(cell.ch, line, line_on_right), cell.attr});
  };
  if (first == 0) join(window.frame.left, true);
  if (last == in.columns() - 1) join(window.frame.right, false);
}

}  // namespace quilmar::screen
