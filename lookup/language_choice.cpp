// The three variants of the language pick list and the first-run choice.
#include "lookup/language_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lookup/config_place.h"
#include "lookup/frame.h"

namespace quilmar::lookup {
namespace {

constexpr int LIST_TOP = 5;
constexpr int LIST_LEFT = 35;
constexpr int LIST_BOTTOM = 11;
constexpr int INSTRUCTION_ROW_1 = 11;
constexpr int INSTRUCTION_ROW_2 = 12;

std::vector<std::string> language_items(const MessageTable& messages) {
  std::vector<std::string> items;
  for (int i = 0; i < LANGUAGE_COUNT; ++i) {
    const auto line = messages.find_line(i);
    // Stopping at the first gap keeps each item's index equal to its language number; skipping a
    // missing name would shift the ones after it.
    if (!line) break;
    items.emplace_back(*line);
  }
  return items;
}

void clear_row(screen::WindowKit& kit, int row, int col) {
  kit.window_goto(row, col);
  kit.window_clear_eol();
}

// Clears the message row and the bottom rows and shows the two instruction lines.
void show_instructions(LookupContext& context, int first_line) {
  screen::WindowKit& kit = context.kit;
  clear_row(kit, MESSAGE_ROW, 0);
  clear_row(kit, INSTRUCTION_ROW_1, 0);
  clear_row(kit, INSTRUCTION_ROW_2, 0);
  kit.window_centre(INSTRUCTION_ROW_1, context.colours.attr_highlight, context.messages.message_line(first_line));
  const std::string_view second = context.messages.message_line(first_line + 1);
  if (second.size() > 1) kit.window_centre(INSTRUCTION_ROW_2, context.colours.attr_highlight, second);
}

// Loads the chosen prompt language's section; when it cannot be loaded, the section in
// use is loaded again and false is returned.
bool reload_prompts(CommandContext& context, int chosen) {
  LookupContext& lookup = context.lookup;
  const std::string path = message_file_path(lookup.data.program_dir);
  lookup.messages.release_message_lines();
  if (lookup.messages.load_message_section(chosen, path) == MESSAGE_LOADED) return true;
  // config.prompt_language still holds the old language here, because choose_language changes it
  // only after this function has returned true.
  lookup.messages.load_message_section(context.config.prompt_language, path);
  lookup.kit.beep();
  return false;
}

}  // namespace

int choose_language(CommandContext& context) {
  LookupContext& lookup = context.lookup;
  screen::WindowKit& kit = lookup.kit;
  LookupState& state = lookup.data.state;
  const ColourScheme& colours = lookup.colours;

  const std::vector<std::string> items = language_items(lookup.messages);
  int initial = 0;
  if (state.first_choice) {
    kit.window_centre(INSTRUCTION_ROW_2, colours.attr_normal, FIRST_RUN_INSTRUCTION);
  } else if (state.choosing_prompt_language) {
    show_instructions(lookup, MSG_PROMPT_CHOICE_1);
    initial = context.config.prompt_language;
  } else {
    show_instructions(lookup, MSG_SOURCE_CHOICE_1);
    initial = state.source_language;
  }
  if (items.empty() || initial < 0 || initial >= static_cast<int>(items.size())) initial = 0;

  if (state.input_active) kit.cursor_hide();
  state.commands_enabled = false;
  const int choice = kit.pick_list({LIST_TOP, LIST_LEFT, LIST_BOTTOM, -1}, pick_list_style(colours), items, initial,
                                   [&kit] { shadow_window(kit); });
  state.commands_enabled = true;

  bool chosen = choice >= 0 && choice < LANGUAGE_COUNT;
  if (chosen) {
    const bool more_before = state.more_results;
    state.more_results = false;
    if (state.first_choice) {
      context.config.prompt_language = static_cast<std::int16_t>(choice);
    } else if (state.choosing_prompt_language) {
      if (reload_prompts(context, choice)) {
        lookup.data.empty_results();
        context.config.prompt_language = static_cast<std::int16_t>(choice);
      } else {
        state.more_results = more_before;
        chosen = false;
      }
    } else {
      state.source_language = static_cast<std::int16_t>(choice);
      lookup.data.kept_source_language.reset();
      lookup.data.empty_results();
    }
  }

  clear_row(kit, INSTRUCTION_ROW_1, 1);
  clear_row(kit, INSTRUCTION_ROW_2, 1);
  if (state.more_results)
    kit.window_centre(MESSAGE_ROW, colours.attr_highlight, lookup.messages.message_line(MSG_MORE_RESULTS));
  if (state.input_active) kit.cursor_show();
  return chosen ? 1 : 0;
}

int first_run_choice(CommandContext& context) {
  LookupContext& lookup = context.lookup;
  LookupState& state = lookup.data.state;
  // Must be set before choose_language and cleared after it, or later F2 and Alt-F1 choices would
  // run as the first-run variant.
  state.first_choice = true;
  const bool opened = lookup.kit.window_open({MAIN_TOP, MAIN_LEFT, MAIN_BOTTOM, MAIN_RIGHT}, screen::BorderKind::SINGLE,
                                             lookup.colours.attr_normal, lookup.colours.attr_normal);
  const int chosen = choose_language(context);
  state.first_choice = false;
  // The choice runs even if the window could not be opened, so closing depends on opened;
  // otherwise some other window could be closed.
  if (opened) lookup.kit.window_close();
  return chosen;
}

}  // namespace quilmar::lookup
