// The word processors SWAP can serve, in the fixed order whose positions are the
// word-processor numbers 0 to 4 stored in SWAP.COM, and the hot-key rules of each.
//
// Each row's macro is what the settings block holds from its marker on: the six
// characters "BPATH=" followed by the macro keystrokes, two bytes each, low byte first.
// The marker comes first because the block is written over the marker's place.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace quilmar::swaplink {

inline constexpr std::string_view SETTINGS_MARKER = "BPATH=";
inline constexpr int MAX_MACRO_KEYS = 5;
inline constexpr std::size_t MACRO_CAPACITY = SETTINGS_MARKER.size() + 2 * MAX_MACRO_KEYS;

using MacroBytes = std::array<std::uint8_t, MACRO_CAPACITY>;

// The marker, then each key code low byte first.
constexpr MacroBytes macro(std::initializer_list<std::uint16_t> keys) {
  MacroBytes bytes{};
  std::size_t at = 0;
  for (char c : SETTINGS_MARKER) bytes[at++] = static_cast<std::uint8_t>(c);
  for (std::uint16_t code : keys) {
    bytes[at++] = static_cast<std::uint8_t>(code & 0xFF);
    bytes[at++] = static_cast<std::uint8_t>(code >> 8);
  }
  return bytes;
}

struct WordProcessorEntry {
  std::string_view name;      // as shown, with one leading and one trailing blank
  std::uint8_t macro_count;   // macro keystrokes
  std::uint8_t macro_length;  // 6 + 2 x macro_count
  MacroBytes macro;           // macro_length bytes used

  std::span<const std::uint8_t> macro_bytes() const { return {macro.data(), macro_length}; }
};

inline constexpr int WORD_PROCESSOR_COUNT = 5;
inline constexpr int MICROSOFT_WORD = 4;

inline constexpr std::array<WordProcessorEntry, WORD_PROCESSOR_COUNT> WORD_PROCESSORS{{
    //                    count length  macro keystrokes
    {" Microsoft Works ", 5, 16, macro({0x011B, 0x011B, 0x2100, 0x1352, 0x1800})},  // Esc Esc Alt-F R Alt-O
    {" LotusWorks ", 2, 10, macro({0x6D00, 0x1C0D})},                               // Alt-F6 Enter
    {" Brief ", 1, 8, macro({0x2C00})},                                             // Alt-Z
    {" Word Perfect ", 2, 10, macro({0x5E00, 0x0231})},                             // Ctrl-F1 1
    {" Microsoft Word ", 3, 12, macro({0x011B, 0x266C, 0x1352})},                   // Esc l R
}};

// The hot key each word processor allows, and how the settings dialog shows it.
struct HotKeyRule {
  char control_code;                 // CONTROL_KEYS code kept in control_field
  std::string_view letter_options;   // form template "<...>"; empty: letter fixed
  char fixed_letter;                 // the letter when there is no letter field
  int letter_row;                    // letter field position in the main window
  int letter_col;
  std::string_view control_line;     // printed at row 5, column 5 (empty: none)
  std::string_view options_line;     // printed at row 8, column 5, "%s" the option set
};

inline constexpr std::array<HotKeyRule, WORD_PROCESSOR_COUNT> HOT_KEY_RULES{{
    {'0', "<ABCDGIJKLMNQRUXZ>", 0, 8, 24, "Control Key:      ALT                          ",
     "Hot Key Letter:         (options = %s)"},
    {'1', "<AKQY>", 0, 8, 24, "Control Key:      CTRL                         ",
     "Hot Key Letter:         (options = %s)"},
    {'1', "<AEFGHIJKLMOQSVXYZ>", 0, 8, 22, "Control Key:      CTRL                         ",
     "Hot Key Letter:     (options = %s)"},
    {'0', "<ABCDEFGHIJKLMNOPQRSTUVWXYZ>", 0, 8, 22, "Control Key:      ALT                          ",
     "Hot Key Letter:     (options = %s)"},
    {'2', "", 'B', 0, 0, "", ""},
}};

constexpr bool rows_consistent() {
  for (const WordProcessorEntry& row : WORD_PROCESSORS) {
    if (row.macro_count > MAX_MACRO_KEYS || row.macro_length != 6 + 2 * row.macro_count) return false;
  }
  return true;
}
static_assert(rows_consistent());

// The row of a stored number, or null when the number has none.
constexpr const WordProcessorEntry* word_processor_row(int number) {
  return number >= 0 && number < WORD_PROCESSOR_COUNT ? &WORD_PROCESSORS[static_cast<std::size_t>(number)] : nullptr;
}

// The option set shown to the user: the template without its brackets.
constexpr std::string_view option_set(std::string_view letter_options) {
  if (letter_options.size() < 2) return {};
  return letter_options.substr(1, letter_options.size() - 2);
}

}  // namespace quilmar::swaplink
