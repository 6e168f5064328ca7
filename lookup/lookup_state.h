// LookupState and the look-up program's other program-wide data: the flags and values
// through which the main loop, the hot-key handlers, the screens and the swapper link
// talk to each other. One LookupData object per program run owns all of it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/user_files.h"
#include "text/languages.h"

namespace quilmar::lookup {

// The program's flags and values, in their order and with the values the program starts
// with; the values are 16-bit signed apart from entry_count and random_entry.
struct LookupState {
  bool running = true;
  bool input_active = false;
  bool restart_input = false;
  std::int32_t entry_count = 0;  // 32-bit: a large dictionary has more than 32,767 meanings
  bool more_results = false;
  bool host_present = false;
  std::int16_t host_mode = 0;
  std::int16_t word_processor = -1;
  bool inserted = false;
  bool random_pending = false;
  bool commands_enabled = true;
  std::int16_t source_language = 0;
  std::int16_t target_language = 1;
  bool choosing_prompt_language = false;
  bool result_shown = false;
  std::int16_t language_count = 5;
  std::int32_t random_entry = 0;
  std::int16_t swap_handle = -1;
  bool help_open = false;
  bool first_choice = false;
};

using text::LANGUAGE_COUNT;
inline constexpr int RESULT_LINES = 6;
// Every result line, the word buffer and every message line hold at most 79 characters.
inline constexpr std::size_t LINE_LIMIT = 79;
// The input field edits this many positions.
inline constexpr std::size_t INPUT_FIELD_WIDTH = 47;

using ResultTable = std::array<std::string, RESULT_LINES>;

struct LookupData {
  LookupState state;
  bool insert_mode = false;
  bool pick_list_open = false;
  // A word led to a meaning without its numbered entry, which the compiler always writes:
  // the dictionary is damaged, as the message row then says.
  bool meaning_missing = false;
  std::string program_dir;
  platform::FilePlaces places;  // program_dir, and where the user's QUILMAR.CFG is kept
  std::string input_word;      // at most LINE_LIMIT characters
  ResultTable result_lines;    // translation, two blanks, note
  ResultTable result_words;    // translation alone (what F4 inserts)
  // The source language to save while the language of the pane's word stands in for it;
  // a language chosen with F2 clears it.
  std::optional<std::int16_t> kept_source_language;

  void empty_results() {
    for (auto& line : result_lines) line.clear();
    for (auto& line : result_words) line.clear();
  }
};

}  // namespace quilmar::lookup
