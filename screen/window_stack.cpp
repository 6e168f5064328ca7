// The stack of open windows. Opening a window saves the screen area it covers, with the
// margin its shadow may take (one row below, two columns to the right), draws the border
// and clears the inside; closing puts the area back, so the window below shows again as
// it was. Windows close in the reverse order of opening.
#include <algorithm>

#include "screen/box_chars.h"
#include "screen/kit_state.h"

namespace quilmar::screen {
namespace {

constexpr int SHADOW_ROWS = 1;
constexpr int SHADOW_COLUMNS = 2;

SavedArea save_area(const TextScreen& screen, const Rect& frame) {
  SavedArea saved;
  saved.rect = Rect{frame.top, frame.left, std::min(frame.bottom + SHADOW_ROWS, TextScreen::ROWS - 1),
                    std::min(frame.right + SHADOW_COLUMNS, TextScreen::COLUMNS - 1)};
  saved.cells.reserve(static_cast<std::size_t>(saved.rect.rows() * saved.rect.columns()));
  for (int row = saved.rect.top; row <= saved.rect.bottom; ++row) {
    for (int col = saved.rect.left; col <= saved.rect.right; ++col) saved.cells.push_back(screen.cell(row, col));
  }
  return saved;
}

void restore_area(TextScreen& screen, const SavedArea& saved) {
  std::size_t i = 0;
  for (int row = saved.rect.top; row <= saved.rect.bottom; ++row) {
    for (int col = saved.rect.left; col <= saved.rect.right; ++col) screen.set(row, col, saved.cells[i++]);
  }
}

bool fits_screen(const Rect& frame) {
  return frame.top >= 0 && frame.left >= 0 && frame.bottom < TextScreen::ROWS && frame.right < TextScreen::COLUMNS &&
         frame.bottom - frame.top >= 2 && frame.right - frame.left >= 2;
}

}  // namespace

bool WindowKit::window_open(ScreenRect frame, BorderKind border, Attribute border_attr, Attribute text_attr) {
  if (!fits_screen(frame)) return false;
  const auto [top, left, bottom, right] = frame;
  KitState& kit = *impl_;
  Window window;
  window.id = kit.next_window_id++;
  window.frame = frame;
  window.border = border;
  window.border_attr = border_attr;
  window.text_attr = text_attr;
  window.saved = save_area(kit.screen, frame);

  const BorderChars box = border_chars(border);
  for (int col = left + 1; col < right; ++col) {
    kit.put(top, col, box.horizontal, border_attr);
    kit.put(bottom, col, box.horizontal, border_attr);
  }
  for (int row = top + 1; row < bottom; ++row) {
    kit.put(row, left, box.vertical, border_attr);
    kit.put(row, right, box.vertical, border_attr);
    for (int col = left + 1; col < right; ++col) kit.put(row, col, ' ', text_attr);
  }
  kit.put(top, left, box.top_left, border_attr);
  kit.put(top, right, box.top_right, border_attr);
  kit.put(bottom, left, box.bottom_left, border_attr);
  kit.put(bottom, right, box.bottom_right, border_attr);

  kit.windows.push_back(std::move(window));
  return true;
}

void WindowKit::window_close() {
  KitState& kit = *impl_;
  if (kit.windows.empty()) return;
  restore_area(kit.screen, kit.windows.back().saved);
  kit.windows.pop_back();
}

void WindowKit::window_close_all() {
  while (!impl_->windows.empty()) window_close();
}

int WindowKit::open_window_count() const { return static_cast<int>(impl_->windows.size()); }

int WindowKit::window_rows() const { return impl_->inside().rows(); }

int WindowKit::window_columns() const { return impl_->inside().columns(); }

}  // namespace quilmar::screen
