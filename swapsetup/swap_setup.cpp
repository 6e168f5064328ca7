// The configurator's main routine: start-up, the unattended run, and the interactive
// run with its status window, settings loop, path test, write and result box.
#include "swapsetup/swap_setup.h"

#include "swaplink/swap_link.h"
#include "platform/dos_path.h"
#include "platform/program_dir.h"
#include "platform/user_files.h"
#include "swaplink/key_tables.h"
#include "swaplink/lookup_path.h"
#include "swaplink/settings_block.h"
#include "swapsetup/settings_dialog.h"
#include "swapsetup/setup_screens.h"
#include "swaplink/word_processors.h"
#include "text/charmap.h"

namespace quilmar::swapsetup {

using swaplink::BLOCK_OK;
using swaplink::LOOKUP_PATH_LIMIT;
using swaplink::StoredSettings;
using swaplink::WordProcessorEntry;
using swaplink::lookup_dir_of;
using swaplink::make_lookup_path;
using swaplink::path_to_keys;
using swaplink::read_settings_block;
using swaplink::scan_to_letter;
using swaplink::shift_mask_name;
using swaplink::trim_trailing_space;
using swaplink::word_processor_row;
using swaplink::write_settings_block;

namespace {

// What a block write takes from the state: a resident copy is handed the settings too,
// unless it is to be removed instead.
swaplink::BlockSettings block_settings(const SwapSetupState& state) {
  swaplink::BlockSettings settings{state.program_dir, state.word_processor, state.shift_mask, state.scan_code, {}};
  // The unattended run leaves reload_needed at 0, so a resident copy gets the new settings through
  // its handle. An accepted dialog sets it to 1 when SWAP is resident, and the handle then stays
  // empty.
  if (state.swap_resident == 1 && state.reload_needed == 0) settings.resident_handle = state.swap_handle;
  return settings;
}

// The stored hot key's letter as the status window and the letter field show it.
char hot_key_letter(std::uint8_t scan_code) {
  return static_cast<char>(text::to_ascii_upper(scan_to_letter(scan_code)));
}

// The word-processor number comes from the state and the rest from the stored settings, so the
// caller has to copy word_processor into the state first.
StatusFacts status_facts(const SwapSetupState& state, const StoredSettings& stored) {
  StatusFacts facts;
  facts.swap_resident = state.swap_resident == 1;
  facts.program_dir_shown = lookup_dir_of(stored.path);
  facts.hot_key = shift_mask_name(stored.shift_mask) + "-" + hot_key_letter(stored.scan_code);
  const WordProcessorEntry* row = word_processor_row(state.word_processor);
  facts.word_processor_name = row ? row->name : UNKNOWN_WORD_PROCESSOR;
  return facts;
}

}  // namespace

SwapSetup::SwapSetup(platform::Multiplex& multiplex, platform::CommandProcessor& commands, std::ostream& out,
                     std::ostream& err, std::string program_path, std::vector<std::string> arguments)
    : multiplex_(multiplex), commands_(commands), out_(out), err_(err), program_path_(std::move(program_path)) {
  if (arguments.size() == 2 && arguments[0].starts_with(UNATTENDED_CODE)) {
    state_.unattended_mode = 1;
    state_.unattended_dir = arguments[1];
  }
}

int SwapSetup::run(screen::WindowKit& kit) { return unattended_mode() ? run_unattended() : run_interactive(kit); }

// Both runs need this before they touch the settings, since read_settings and write_settings
// choose their directory from places_. program_dir is set ahead of places_, which is built from
// it.
void SwapSetup::start_up() {
  const swaplink::SwapResidence residence = swaplink::check_swap_resident(multiplex_);
  state_.swap_resident = residence.swap_resident;
  state_.swap_handle = residence.swap_handle;
  state_.program_dir = platform::program_dir(program_path_);
  places_ = platform::file_places(state_.program_dir, platform::user_dir_sources_here());
}

int SwapSetup::read_settings(swaplink::StoredSettings& stored) const {
  return read_settings_block(platform::dir_to_read(places_, swaplink::SWAP_FILE_NAME), stored);
}

int SwapSetup::write_settings(std::span<const std::uint8_t> path_keys) {
  std::string problem;
  const auto dir = platform::dir_to_write(places_, swaplink::SWAP_FILE_NAME, problem);
  // Reported like a file that cannot be opened, so callers need just one test for a failed write.
  // The text in problem is not passed on.
  if (!dir) return swaplink::BLOCK_CANNOT_OPEN;
  swaplink::BlockSettings settings = block_settings(state_);
  // The directory to write to can differ from the program's own, which block_settings filled in.
  settings.program_dir = *dir;
  return write_settings_block(settings, path_keys, multiplex_);
}

int SwapSetup::run_unattended() {
  start_up();
  StoredSettings stored;
  if (read_settings(stored) != BLOCK_OK) {
    out_ << MESSAGE_NOT_FOUND << '\n';
    return EXIT_OTHER;
  }
  state_.word_processor = static_cast<std::int8_t>(stored.word_processor);
  state_.shift_mask = stored.shift_mask;
  state_.scan_code = stored.scan_code;
  state_.lookup_path = make_lookup_path(state_.unattended_dir);
  // Every character of the path must be a key the settings can hold (no blanks, no
  // letters beyond ASCII): a path with characters left out would name another place.
  const std::vector<std::uint8_t> path_keys = path_to_keys(state_.lookup_path);
  if (state_.lookup_path.size() > LOOKUP_PATH_LIMIT || path_keys.size() != 2 * state_.lookup_path.size() ||
      write_settings(path_keys) != BLOCK_OK) {
    out_ << MESSAGE_NOT_UPDATED << '\n';
    return EXIT_OTHER;
  }
  out_ << MESSAGE_CONFIGURED;
  // The unattended run stores the directory untested, as designed; a directory without
  // the look-up program is still worth a word, since the hot key will find nothing there.
  if (!path_found()) {
    err_ << "swapsetup: warning: " << state_.unattended_dir
         << " holds no look-up program (quilmar); the hot key will not find it there\n";
  }
  return EXIT_OTHER;
}

bool SwapSetup::path_found() const { return platform::dos_file_exists(state_.lookup_path); }

int SwapSetup::run_interactive(screen::WindowKit& kit) {
  // Read before screen_start, so that the position put back at the end is the one the user had.
  const screen::CursorPosition saved_cursor = kit.cursor_read();
  kit.screen_start();
  start_up();
  // Every way out closes what is open and puts the cursor back where it was.
  const auto end = [&](int status) {
    kit.window_close_all();
    kit.cursor_move(saved_cursor);
    kit.cursor_show();
    return status;
  };

  StoredSettings stored;
  if (read_settings(stored) != BLOCK_OK) {
    // No window is open and the cursor is not yet hidden, so moving it back is all the clean-up
    // needed here.
    kit.cursor_move(saved_cursor);
    out_ << MESSAGE_NOT_FOUND << '\n';
    return EXIT_OTHER;
  }
  state_.word_processor = static_cast<std::int8_t>(stored.word_processor);
  state_.shift_mask = stored.shift_mask;
  state_.scan_code = stored.scan_code;
  const StatusFacts facts = status_facts(state_, stored);

  kit.cursor_hide();
  open_status_window(kit, facts);
  const screen::KeyCode answer = kit.key_get();
  kit.window_close();
  // The window is already closed by now. Any key other than Esc goes on, although the prompt names
  // Enter.
  if (answer == screen::keys::ESC) return end(EXIT_OTHER);
  // Filled once, before the loop, so that a path that was not found is still in the field to be
  // corrected.
  state_.path_field = facts.program_dir_shown;

  open_main_window(kit);
  state_.letter_field = std::string(1, hot_key_letter(stored.scan_code));

  // The pick list belongs to the first round; after a path that was not found the user returns
  // straight to the form, with the word processor kept.
  for (bool first_pass = true;; first_pass = false) {
    kit.window_clear(ATTR_YELLOW_ON_BLUE);
    // Cancelling may leave changes in state_, but nothing has been written yet.
    if (run_settings_dialog(kit, state_, first_pass) != DIALOG_ACCEPTED) return end(EXIT_OTHER);
    // Blanks left at the end of the field would otherwise stand between the directory and the file
    // name added to it.
    state_.path_field = trim_trailing_space(state_.path_field);
    state_.lookup_path = make_lookup_path(state_.path_field);
    if (path_found()) break;
    show_message_box(kit, result_box(ResultBox::PATH_NOT_FOUND));
  }

  const int written = write_settings(path_to_keys(state_.lookup_path));
  ResultBox box = ResultBox::UPDATED;
  if (written != BLOCK_OK) {
    box = ResultBox::NOT_UPDATED;
  } else if (state_.reload_needed) {
    // Done only after a good write, so a failed one leaves the resident copy in place and a
    // reloaded SWAP finds the new settings in its file.
    commands_.run(REMOVE_SWAP_COMMAND);  // its outcome does not change what follows
    box = ResultBox::REMOVED_FROM_MEMORY;
  }
  // Unlike show_message_box, this waits for a key even when the box could not be opened, and
  // leaves the closing to end.
  open_message_box(kit, result_box(box));
  screen::wait_for_key(kit);
  // The status is 0 after NOT_UPDATED as well; the box alone tells the user of the failure.
  return end(EXIT_NORMAL);
}

}  // namespace quilmar::swapsetup
