// The pane's cursor and selection from display-message, its text from capture-pane, and
// the word chosen from them.
#include "swap/pane_word.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "swap/cursor_word.h"

namespace quilmar::swap {
namespace {

// One display-message gives the pane's state, parse_pane_state turns it into a PaneState, and
// pane_cursor_word picks the text by mode. The copy-mode line is already in that state, while the
// pane's own line and a selection need a capture-pane. Columns are then resolved by the cell
// functions of cursor_word. A failure at any step ends in an empty word.
constexpr int NUMBER_LIMIT = 1000000;
constexpr std::size_t STATE_FIELDS = 12;

std::optional<int> number(std::string_view text) {
  // tmux leaves a format empty when it does not apply, as the copy-mode fields are in a pane
  // without a mode, so empty means 0.
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be digits: "12a" stops before the "a" and is refused. The upper limit
  // also keeps the later sums and differences of these values within int.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > NUMBER_LIMIT) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A final line end adds no empty line: "a\n" gives one line, "a\n\n" gives two.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool is_copy_mode(const std::string& mode) { return mode == "copy-mode" || mode == "view-mode"; }

// Lines first..last of the pane, counted from the top of the visible screen (history
// lines are negative), as capture-pane gives them.
std::optional<std::string> capture(TmuxRunner& tmux, const std::string& pane, int first, int last) {
  return tmux.output({"capture-pane", "-p", "-t", pane, "-S", std::to_string(first), "-E", std::to_string(last)});
}

std::string selected_text(TmuxRunner& tmux, const std::string& pane, const PaneState& state) {
  int first_y = state.start_y, first_x = state.start_x, last_y = state.end_y, last_x = state.end_x;
  // The end may lie before the start when the selection was made backwards; the code below needs
  // them in text order.
  if (last_y < first_y || (last_y == first_y && last_x < first_x)) {
    std::swap(first_y, last_y);
    std::swap(first_x, last_x);
  }
  // The later end is a selected cell in vi keys only.
  int stop = state.vi_keys ? last_x + 1 : last_x;
  if (last_y - first_y >= SELECTION_LINE_LIMIT) {
    last_y = first_y + SELECTION_LINE_LIMIT - 1;
    stop = -1;
  }
  const auto text = capture(tmux, pane, first_y - state.history, last_y - state.history);
  if (!text) return {};
  const std::vector<std::string_view> lines = split_lines(*text);
  const std::size_t count = static_cast<std::size_t>(last_y - first_y + 1);
  // This also keeps lines[i] below in range.
  if (lines.size() < count) return {};
  std::string selected;
  for (std::size_t i = 0; i < count; ++i) {
    // For a selection within one line, i = 0 is both first and last, so both limits apply to it.
    const int from = i == 0 ? first_x : 0;
    const int to = i + 1 == count ? stop : -1;
    if (i > 0) selected += '\n';
    selected += cells_between(lines[i], from, to);
  }
  return selection_word(selected);
}

}  // namespace

std::optional<PaneState> parse_pane_state(std::string_view output) {
  if (!output.empty() && output.back() == '\n') output.remove_suffix(1);
  std::vector<std::string_view> fields;
  // Splits at the first 11 tabs only; later ones stay in the copy-mode line.
  while (fields.size() + 1 < STATE_FIELDS) {
    const std::size_t tab = output.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields.push_back(output.substr(0, tab));
    output.remove_prefix(tab + 1);
  }
  fields.push_back(output);  // the copy-mode line, which may hold anything

  PaneState state;
  state.mode = std::string(fields[0]);
  // Positions match those in fields; the two null entries are the mode and the selection flag,
  // which is why the loop starts at 2.
  int* const numbers[] = {nullptr,         nullptr,        &state.cursor_x, &state.cursor_y,
                          &state.copy_x,   &state.start_x, &state.start_y,  &state.end_x,
                          &state.end_y,    &state.history};
  for (std::size_t i = 2; i < std::size(numbers); ++i) {
    const auto value = number(fields[i]);
    if (!value) return std::nullopt;
    *numbers[i] = *value;
  }
  if (fields[1] != "" && fields[1] != "0" && fields[1] != "1") return std::nullopt;
  state.selection = fields[1] == "1";
  state.vi_keys = fields[10] == "vi";
  state.copy_line = std::string(fields[11]);
  return state;
}

CursorWord pane_cursor_word(TmuxRunner& tmux, const std::string& pane) {
  const auto output = tmux.output({"display-message", "-p", "-t", pane, std::string(PANE_STATE_FORMAT)});
  if (!output) return {};
  const auto state = parse_pane_state(*output);
  if (!state) return {};
  CursorWord found;
  found.cursor_x = state->cursor_x;
  found.cursor_y = state->cursor_y;
  // A word of copy mode has no place: the copy-mode cursor is not where the pane types.
  if (is_copy_mode(state->mode)) {
    found.word = state->selection ? selected_text(tmux, pane, *state) : word_at_column(state->copy_line, state->copy_x);
    return found;
  }
  if (!state->mode.empty()) return found;
  const auto line = capture(tmux, pane, state->cursor_y, state->cursor_y);
  if (!line) return found;
  const std::vector<std::string_view> lines = split_lines(*line);
  if (lines.empty()) return found;
  if (auto placed = placed_word_at_column(lines.front(), state->cursor_x)) {
    found.word = std::move(placed->word);
    found.place = placed->place;
  }
  return found;
}

std::optional<PaneNow> pane_now_of(TmuxRunner& tmux, const std::string& pane) {
  const auto output = tmux.output({"display-message", "-p", "-t", pane, std::string(PANE_NOW_FORMAT)});
  if (!output) return std::nullopt;
  std::string_view text = *output;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::vector<std::string_view> fields;
  for (int i = 0; i < 4; ++i) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields.push_back(text.substr(0, tab));
    text.remove_prefix(tab + 1);
  }
  const auto x = number(fields[0]);
  const auto y = number(fields[1]);
  const auto height = number(fields[2]);
  if (!x || !y || !height || *height == 0) return std::nullopt;
  PaneNow now;
  now.cursor_x = *x;
  now.cursor_y = *y;
  now.height = *height;
  now.mode = std::string(fields[3]);
  now.command = std::string(text);  // the last field, which may hold anything
  if (const auto last = capture(tmux, pane, *height - 1, *height - 1)) {
    const std::vector<std::string_view> lines = split_lines(*last);
    if (!lines.empty()) now.last_line = std::string(lines.front());
  }
  return now;
}

}  // namespace quilmar::swap
