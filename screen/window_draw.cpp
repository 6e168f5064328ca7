// Drawing into the active window: positions count from the first cell inside the border,
// and nothing is drawn outside the inside (text is cut at the right edge). The shadow and
// the title are the two operations that draw outside: beside and on the border.
#include <algorithm>

#include "screen/kit_state.h"

namespace quilmar::screen {

void WindowKit::window_clear(Attribute attr) {
  KitState& kit = *impl_;
  const Rect in = kit.inside();
  for (int row = in.top; row <= in.bottom; ++row) {
    for (int col = in.left; col <= in.right; ++col) kit.put(row, col, ' ', attr);
  }
  kit.active().text_row = 0;
  kit.active().text_col = 0;
}

void WindowKit::window_print(int row, int col, Attribute attr, std::string_view text) {
  KitState& kit = *impl_;
  const Rect in = kit.inside();
  if (row < 0 || row >= in.rows()) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const long long c = static_cast<long long>(col) + static_cast<long long>(i);
    if (c >= in.columns()) break;
    if (c < 0) continue;
    kit.put(in.top + row, in.left + static_cast<int>(c), static_cast<unsigned char>(text[i]), attr);
  }
}

void WindowKit::window_centre(int row, Attribute attr, std::string_view text) {
  const int width = impl_->inside().columns();
  if (text.size() > static_cast<std::size_t>(width)) return;
  const int length = static_cast<int>(text.size());
  window_print(row, width / 2 - length / 2, attr, text);
}

void WindowKit::window_goto(int row, int col) {
  impl_->active().text_row = row;
  impl_->active().text_col = col;
}

void WindowKit::window_clear_eol() {
  KitState& kit = *impl_;
  const Window& window = kit.active();
  const Rect in = window.inside();
  if (window.text_row < 0 || window.text_row >= in.rows()) return;
  for (int col = std::max(window.text_col, 0); col < in.columns(); ++col) {
    kit.put(in.top + window.text_row, in.left + col, ' ', window.text_attr);
  }
}

void WindowKit::window_shadow(Attribute attr) {
  KitState& kit = *impl_;
  if (kit.windows.empty()) return;
  const Rect frame = kit.windows.back().frame;
  for (int row = frame.top + 1; row <= frame.bottom; ++row) {
    kit.paint(row, frame.right + 1, attr);
    kit.paint(row, frame.right + 2, attr);
  }
  for (int col = frame.left + 2; col <= frame.right + 2; ++col) kit.paint(frame.bottom + 1, col, attr);
}

void WindowKit::window_title(std::string_view text, TitlePlace place, Attribute attr) {
  KitState& kit = *impl_;
  if (kit.windows.empty()) return;
  const Window& window = kit.windows.back();
  const int width = window.inside().columns();
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
  // One border cell is left free at either end unless the title needs it.
  int start = 0;
  if (place == TitlePlace::LEFT) {
    start = 1;
  } else if (place == TitlePlace::CENTRE) {
    start = width / 2 - length / 2;
  } else {  // RIGHT, and any other value
    start = width - 1 - length;
  }
  start = std::clamp(start, 0, width - length);
  for (int i = 0; i < length; ++i) {
    kit.put(window.frame.top, window.frame.left + 1 + start + i, static_cast<unsigned char>(text[static_cast<std::size_t>(i)]),
            attr);
  }
}

}  // namespace quilmar::screen
