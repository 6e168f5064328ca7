// Drawing the main window's frame in its four modes.
#include "lookup/frame.h"

#include <algorithm>
#include <string>

namespace quilmar::lookup {
namespace {

// The separator is longer than the inside, so it meets the border on both sides.
constexpr int SEPARATOR_LENGTH = 75;
// Names of the language rows are cleared from here in the result modes.
constexpr int RESULT_CLEAR_COLUMN = 15;
constexpr std::size_t LABEL_WIDTH = INPUT_COLUMN - LABEL_COLUMN;

void clear_from(screen::WindowKit& kit, int row, int col) {
  kit.window_goto(row, col);
  kit.window_clear_eol();
}

void draw_language_row(LookupContext& context, int mode, int i) {
  screen::WindowKit& kit = context.kit;
  const LookupState& state = context.data.state;
  const ColourScheme& colours = context.colours;
  const int row = FIRST_LANGUAGE_ROW + i;
  const bool target = i == state.target_language;
  const screen::Attribute attr = target ? colours.attr_highlight : colours.attr_normal;

  switch (mode) {
    case FRAME_FULL:
      clear_from(kit, row, MARK_COLUMN);
      kit.window_print(row, LABEL_COLUMN, attr, context.messages.message_line(i));
      break;
    case FRAME_TARGET:
      kit.window_print(row, MARK_COLUMN, colours.attr_normal, " ");
      kit.window_print(row, LABEL_COLUMN, attr, context.messages.message_line(i));
      break;
    default:
      clear_from(kit, row, RESULT_CLEAR_COLUMN);
      break;
  }
  clear_from(kit, row, RESULT_COLUMN);
  kit.window_print(row, RESULT_COLUMN, attr, context.data.result_lines[static_cast<std::size_t>(i)]);
  if (target)
    kit.window_print(row, MARK_COLUMN, colours.attr_highlight, std::string(1, static_cast<char>(TARGET_MARK)));
  else
    kit.window_print(row, MARK_COLUMN, colours.attr_normal, " ");
}

}  // namespace

void draw_frame(LookupContext& context, int mode) {
  screen::WindowKit& kit = context.kit;
  const LookupState& state = context.data.state;
  const ColourScheme& colours = context.colours;
  if (state.input_active) kit.cursor_hide();

  kit.window_centre(TITLE_ROW, colours.attr_normal, TITLE);
  if (mode != FRAME_CANCELLED)
    kit.window_hline(UPPER_SEPARATOR_ROW, 0, SEPARATOR_LENGTH, screen::BorderKind::SINGLE, colours.attr_normal);
  kit.window_print(INPUT_ROW, LABEL_COLUMN, colours.attr_normal, std::string(LABEL_WIDTH, ' '));
  kit.window_print(INPUT_ROW, LABEL_COLUMN, colours.attr_normal,
                   context.messages.message_line(state.source_language).substr(0, LABEL_WIDTH));

  // The dictionary may name more languages than the window has rows for.
  const int rows = std::clamp<int>(state.language_count, 0, LANGUAGE_COUNT);
  for (int i = 0; i < rows; ++i) draw_language_row(context, mode, i);

  kit.window_hline(LOWER_SEPARATOR_ROW, 0, SEPARATOR_LENGTH, screen::BorderKind::SINGLE, colours.attr_normal);
  if (mode != FRAME_RESULTS) {
    kit.window_centre(BOTTOM_ROW_1, colours.attr_normal, context.messages.message_line(MSG_BOTTOM_1));
    const std::string_view second = context.messages.message_line(MSG_BOTTOM_2);
    if (second.size() > 1) kit.window_centre(BOTTOM_ROW_2, colours.attr_normal, second);
  }
  if (state.input_active) kit.cursor_show();
}

bool open_main_window(LookupContext& context) {
  if (!context.kit.window_open({MAIN_TOP, MAIN_LEFT, MAIN_BOTTOM, MAIN_RIGHT}, screen::BorderKind::SINGLE,
                               context.colours.attr_normal, context.colours.attr_normal))
    return false;
  shadow_window(context.kit);
  return true;
}

void shadow_window(screen::WindowKit& kit) { kit.window_shadow(SHADOW_ATTRIBUTE); }

// In the attribute of a field not being edited, so that on a monochrome screen the field
// stays set off from the window's text as the form shows it.
void show_input_word(LookupContext& context, std::string_view word) {
  const screen::Attribute attr =
      context.kit.field_idle_attribute(context.colours.attr_field, context.colours.attr_field_edit);
  context.kit.window_print(INPUT_ROW, INPUT_COLUMN, attr, std::string(INPUT_FIELD_WIDTH, ' '));
  context.kit.window_print(INPUT_ROW, INPUT_COLUMN, attr, word.substr(0, INPUT_FIELD_WIDTH));
}

}  // namespace quilmar::lookup
