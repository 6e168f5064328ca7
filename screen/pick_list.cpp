// Pick lists: items in a window, in as many columns as fit, filled row by row, with a bar
// on the selected item; empty items are separator lines the bar passes over. The window
// scrolls by rows of items when they do not all fit.
// The list reads keys through key_get, so hot-key handlers run inside it; they may even
// open lists of their own, which close before the handler returns.
#include <algorithm>
#include <limits>
#include <optional>

#include "screen/box_chars.h"
#include "screen/form_template.h"
#include "screen/kit_state.h"

namespace quilmar::screen {
namespace {

// Where the items go in the list's window, and which part of them is in view.
struct ListLayout {
  int count = 0;
  int columns = 1;
  int cell_width = 1;   // inside columns per list column
  int pad = 0;          // blanks before an item in its cell
  int inside_rows = 1;
  int top_row = 0;      // first row of items in view

  int item_rows() const { return (count + columns - 1) / columns; }

  void scroll_to(int item) {
    const int row = item / columns;
    if (row < top_row) top_row = row;
    if (row >= top_row + inside_rows) top_row = row - inside_rows + 1;
  }
};

bool is_separator(const std::string& item) { return item.empty(); }

// The longest item, at least 1 wide.
int longest_item(const std::vector<std::string>& items) {
  std::size_t longest = 1;
  for (const std::string& item : items) longest = std::max(longest, item.size());
  return static_cast<int>(std::min<std::size_t>(longest, std::numeric_limits<int>::max() / 4));
}

// (width - 2) div (longest + 2) columns, at least one.
int list_columns(int left, int right, int longest) { return std::max(1, (right - left + 1 - 2) / (longest + 2)); }

// The item nearest to target that can be chosen, looking first in the direction the bar
// moves (from selected towards target), then the other way; selected when there is none.
int choosable_near(const std::vector<std::string>& items, int selected, int target) {
  const int count = static_cast<int>(items.size());
  const int step = target < selected ? -1 : 1;
  for (const int direction : {step, -step})
    for (int i = target; i >= 0 && i < count; i += direction)
      if (!is_separator(items[static_cast<std::size_t>(i)])) return i;
  return selected;
}

// The first character of an item that is not a blank (items are often padded).
unsigned char leading_char(const std::string& item) {
  const std::size_t first = item.find_first_not_of(' ');
  return first == std::string::npos ? ' ' : static_cast<unsigned char>(item[first]);
}

bool starts_list_search(unsigned char ch) { return ch > 0x20 && ch != 0x7F; }

// The item a key other than Enter and Esc moves the bar to (the selected one when it goes
// nowhere), or nullopt for a key the list refuses: one it has no use for, or a letter no
// item starts with.
std::optional<int> bar_target(const ListLayout& layout, int selected, KeyCode key,
                              const std::vector<std::string>& items, TextInput text_input) {
  const int page = layout.inside_rows * layout.columns;
  if (key == keys::UP) return selected >= layout.columns ? selected - layout.columns : selected;
  if (key == keys::DOWN) {
    if (selected + layout.columns < layout.count) return selected + layout.columns;
    if (selected / layout.columns + 1 < layout.item_rows()) return layout.count - 1;  // a short last row
    return selected;
  }
  if (key == keys::LEFT) return std::max(selected - 1, 0);
  if (key == keys::RIGHT) return std::min(selected + 1, layout.count - 1);
  if (key == keys::HOME) return 0;
  if (key == keys::END) return layout.count - 1;
  if (key == keys::PGUP) return std::max(selected - page, selected % layout.columns);
  if (key == keys::PGDN) return std::min(selected + page, layout.count - 1);
  if (!starts_list_search(key.character())) return std::nullopt;
  const unsigned char wanted = upper_char(text_input, key.character());
  for (int step = 1; step <= layout.count; ++step) {
    const int index = (selected + step) % layout.count;
    const std::string& item = items[static_cast<std::size_t>(index)];
    if (!is_separator(item) && upper_char(text_input, leading_char(item)) == wanted) return index;
  }
  return std::nullopt;
}

// The list's layout in the frame, or nullopt when the frame is off the screen or too
// narrow for the longest item, or there is nothing to choose. A right edge of -1 makes
// the window as wide as the longest item needs.
std::optional<ListLayout> layout_in(ScreenRect& frame, const std::vector<std::string>& items) {
  const auto on_screen = [](int value, int limit) { return value >= 0 && value < limit; };
  if (items.empty()) return std::nullopt;
  if (!on_screen(frame.top, TextScreen::ROWS) || !on_screen(frame.bottom, TextScreen::ROWS) ||
      !on_screen(frame.left, TextScreen::COLUMNS) || !(frame.right == -1 || on_screen(frame.right, TextScreen::COLUMNS))) {
    return std::nullopt;
  }
  if (std::all_of(items.begin(), items.end(), is_separator)) return std::nullopt;
  const int longest = longest_item(items);
  if (longest > TextScreen::COLUMNS) return std::nullopt;
  if (frame.right == -1) frame.right = frame.left + longest + 1;
  const int inside_width = frame.right - frame.left - 1;
  if (longest > inside_width) return std::nullopt;
  if (items.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) return std::nullopt;

  ListLayout layout;
  layout.count = static_cast<int>(items.size());
  layout.columns = list_columns(frame.left, frame.right, longest);
  layout.cell_width = inside_width / layout.columns;
  layout.pad = layout.cell_width > longest ? 1 : 0;
  layout.inside_rows = frame.bottom - frame.top - 1;
  return layout;
}

// The text of the cell of item `index`: the item after its pad, a line for a separator,
// blanks past the last item.
std::string cell_text(const ListLayout& layout, const std::vector<std::string>& items, int index, BorderKind kind) {
  std::string cell(static_cast<std::size_t>(layout.cell_width), ' ');
  if (index >= layout.count) return cell;
  const std::string& item = items[static_cast<std::size_t>(index)];
  if (is_separator(item))
    cell.assign(cell.size(), static_cast<char>(border_chars(kind).horizontal));
  else
    cell.replace(static_cast<std::size_t>(layout.pad), item.size(), item);
  return cell;
}

}  // namespace

int WindowKit::pick_list(ScreenRect frame, const PickListStyle& style, const std::vector<std::string>& items,
                         int first, OnOpen on_open) {
  KitState& kit = *impl_;
  std::optional<ListLayout> fitted = layout_in(frame, items);
  if (!fitted) return -1;
  ListLayout& layout = *fitted;

  if (!window_open(frame, style.kind, style.border_attr, style.text_attr)) return -1;
  const std::uint64_t window_id = kit.windows.back().id;
  const CursorPosition cursor = kit.screen.cursor();
  const bool cursor_shown = kit.screen.cursor_visible();
  kit.screen.set_cursor_visible(false);
  if (on_open) {
    const OnOpen hook = on_open;
    hook();
  }

  const int first_item = std::clamp(first, 0, layout.count - 1);
  int selected = choosable_near(items, first_item, first_item);
  layout.scroll_to(selected);

  const auto draw = [&] {
    for (int r = 0; r < layout.inside_rows; ++r) {
      for (int c = 0; c < layout.columns; ++c) {
        const int index = (layout.top_row + r) * layout.columns + c;
        window_print(r, c * layout.cell_width, index == selected ? style.bar_attr : style.text_attr,
                     cell_text(layout, items, index, style.kind));
      }
    }
  };

  const auto leave = [&](int result) {
    if (kit.is_active(window_id)) window_close();
    kit.screen.set_cursor(cursor);
    kit.screen.set_cursor_visible(cursor_shown);
    return result;
  };
  if (!kit.is_active(window_id)) return leave(-1);  // the hook closed the window

  int result = -1;
  for (;;) {
    draw();
    const KeyCode key = key_get();
    if (!kit.is_active(window_id)) return leave(-1);  // a handler closed the list under us
    if (key == keys::ENTER) {
      result = selected;
      break;
    }
    if (key == keys::ESC) break;
    const std::optional<int> target = bar_target(layout, selected, key, items, kit.text_input);
    if (!target) {
      beep();
      continue;
    }
    selected = choosable_near(items, selected, *target);
    layout.scroll_to(selected);
  }
  return leave(result);
}

int WindowKit::pick_list_item_rows(int left, int right, const std::vector<std::string>& items) {
  const int longest = longest_item(items);
  if (right == -1) right = left + longest + 1;
  const int columns = list_columns(left, right, longest);
  return static_cast<int>((items.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
}

}  // namespace quilmar::screen
