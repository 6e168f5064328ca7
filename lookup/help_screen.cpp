// The help screen: the prompt language's help lines centred in a window over whatever
// is on screen, until Esc or Space. While it is open the guarded commands refuse, F1
// does nothing and the quit command's Esc closes it.
#include "lookup/help_screen.h"

#include <string_view>
#include <vector>


namespace quilmar::lookup {
namespace {

// Screen rectangle of the help window: an inside of 16 rows by 73 columns.
constexpr int HELP_TOP = 2;
constexpr int HELP_LEFT = 3;
constexpr int HELP_BOTTOM = 19;
constexpr int HELP_RIGHT = 77;

std::vector<std::string_view> collect_help_lines(const MessageTable& messages) {
  std::vector<std::string_view> lines;
  for (int i = 0; i < HELP_LINE_LIMIT; ++i) {
    const auto line = messages.help_line(i);
    if (!line) break;
    lines.push_back(*line);
  }
  return lines;
}

bool leaves_help(screen::KeyCode key) { return key == screen::keys::ESC || key == screen::keys::SPACE; }

}  // namespace

void show_help_screen(LookupContext& context) {
  LookupState& state = context.data.state;
  screen::WindowKit& kit = context.kit;
  if (state.help_open) return;

  const bool saved_commands = state.commands_enabled;
  state.commands_enabled = false;
  if (state.input_active) kit.cursor_hide();

  const std::vector<std::string_view> lines = collect_help_lines(context.messages);
  state.help_open = true;

  const screen::Attribute attr = context.colours.attr_highlight;
  const bool opened =
      kit.window_open({HELP_TOP, HELP_LEFT, HELP_BOTTOM, HELP_RIGHT}, screen::BorderKind::SINGLE, attr, attr);
  const int depth = kit.open_window_count();
  if (opened) {
    // Lines beyond the inside rows are not drawn; a line wider than the inside is refused
    // by the centring and leaves its row blank.
    const std::size_t rows = static_cast<std::size_t>(kit.window_rows());
    for (std::size_t k = 0; k < lines.size() && k < rows; ++k) kit.window_centre(static_cast<int>(k), attr, lines[k]);
  }

  // A read that yields 0 costs one more key and is then refused like any other key.
  while (!leaves_help(screen::wait_for_key(kit))) kit.beep();

  // Only our own window is closed, never one below it.
  if (opened && kit.open_window_count() == depth) kit.window_close();
  state.help_open = false;
  state.commands_enabled = saved_commands;
  if (state.input_active) kit.cursor_show();
}

}  // namespace quilmar::lookup
