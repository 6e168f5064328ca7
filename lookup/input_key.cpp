// The input field's key function with the character picker.
#include "lookup/input_key.h"

#include <string>
#include <vector>

#include "lookup/frame.h"
#include "lookup/key_filter.h"

namespace quilmar::lookup {
namespace {

namespace keys = screen::keys;

constexpr int PICKER_TOP = 3;
constexpr int PICKER_LEFT = 18;
constexpr int PICKER_BOTTOM = 17;

// Runs the picker; the chosen character, or nothing after Esc.
std::optional<unsigned char> pick_character(LookupContext& context) {
  screen::WindowKit& kit = context.kit;
  LookupData& data = context.data;
  std::vector<std::string> items;
  // Items keep the order of PICKER_CHARACTERS, so the list's choice indexes that array directly: 0
  // gives 0x81, 25 gives 0xE1.
  for (unsigned char c : PICKER_CHARACTERS) items.emplace_back(1, static_cast<char>(c));

  // Kept so that, after the list, editing goes on at the same place in the field.
  const screen::CursorPosition cursor = kit.cursor_read();
  if (data.state.input_active) kit.cursor_hide();
  data.state.commands_enabled = false;
  // Tells quit_command that F6 needs a second Esc, one for the picker and one for the field.
  data.pick_list_open = true;
  const int choice = kit.pick_list({PICKER_TOP, PICKER_LEFT, PICKER_BOTTOM, -1}, pick_list_style(context.colours), items,
                                   0, [&kit] { shadow_window(kit); });
  data.state.commands_enabled = true;
  data.pick_list_open = false;
  kit.cursor_move(cursor);
  if (data.state.input_active) kit.cursor_show();
  if (choice < 0 || choice >= static_cast<int>(PICKER_CHARACTERS.size())) return std::nullopt;
  return PICKER_CHARACTERS[static_cast<std::size_t>(choice)];
}

}  // namespace

screen::KeyCode input_key(CommandContext& context, bool& /*accept*/) {
  LookupContext& lookup = context.lookup;
  const LookupState& state = lookup.data.state;
  // Only a key the form should act on leaves the loop; refused keys and a cancelled picker lead to
  // another read.
  for (;;) {
    const screen::KeyCode key = lookup.kit.key_get();
    if (!key_accepted(key)) {
      lookup.kit.beep();
      continue;
    }
    if (key == keys::TAB || key == keys::DOWN) {
      // A picked character is returned as if it had been typed. The Esc that leaves the picker is
      // used up there, so it does not empty the field.
      if (const auto picked = pick_character(lookup)) return screen::KeyCode(*picked);
      continue;
    }
    // CLEAR_FIELD keeps the form running with an empty field. A real Esc ends it as ESCAPED, which
    // loop_pass needs in order to quit or show the random word.
    if (key == keys::ESC) return state.running && !state.random_pending ? keys::CLEAR_FIELD : keys::ESC;
    return key;
  }
}

}  // namespace quilmar::lookup
