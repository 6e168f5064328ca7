// Reading the swapper's settings from SWAP.COM and from command 07h, with every field
// checked against the word-processor table and the keyboard table.
#include "swap/swap_settings.h"

#include <algorithm>

#include "swaplink/swap_link.h"
#include "swaplink/key_tables.h"
#include "swaplink/lookup_path.h"
#include "swaplink/settings_block.h"
#include "swaplink/word_processors.h"

namespace quilmar::swap {

namespace {

// Fills a SwapSettings from one of two sources, the block stored in SWAP.COM or the record a
// caller sends, and reports the first check that fails. Both paths look up the word-processor row
// first, because the macro count, and for a record also the macro bytes and the path's position,
// depend on it. The caller's settings are written only after the last check, so a failure leaves
// them untouched.
constexpr std::size_t RECORD_MACRO_AT = 6;  // the record's copy of the block starts here
constexpr std::uint8_t ENTER_ASCII = 0x0D;
constexpr std::uint8_t ENTER_SCAN = 0x1C;
// Three key codes of two bytes each; the record's length counts them after the path.
constexpr std::size_t BLOCK_TAIL = 6;       // Enter and the two zero key codes

SettingsOutcome problem(int code, std::string_view why) { return {code, why}; }

}  // namespace

SettingsOutcome load_swap_settings(std::string_view program_dir, SwapSettings& settings) {
  swaplink::StoredSettings stored;
  const int read = swaplink::read_settings_block(program_dir, stored);
  if (read == swaplink::BLOCK_CANNOT_OPEN) return problem(SETTINGS_CANNOT_OPEN, "SWAP.COM cannot be read");
  if (read != swaplink::BLOCK_OK) return problem(SETTINGS_NO_MARKER, "SWAP.COM holds no settings block");
  const swaplink::WordProcessorEntry* row = swaplink::word_processor_row(stored.word_processor);
  if (!row) return problem(SETTINGS_DAMAGED, "the word-processor number has no row");
  if (stored.macro_count != static_cast<std::int8_t>(row->macro_count)) {
    return problem(SETTINGS_DAMAGED, "the macro count does not match the word processor");
  }
  if (stored.path.empty()) return problem(SETTINGS_DAMAGED, "the look-up program's path is empty");
  settings.word_processor = stored.word_processor;
  settings.shift_mask = stored.shift_mask;
  settings.scan_code = stored.scan_code;
  settings.lookup_path = stored.path;
  return {};
}

SettingsOutcome parse_settings_record(std::span<const std::uint8_t> record, SwapSettings& settings) {
  // Bytes 0 to 5 are read by fixed index below, so a shorter record must stop here.
  if (record.size() < RECORD_MACRO_AT || record.size() > swaplink::SETTINGS_RECORD_SIZE) {
    return problem(SETTINGS_DAMAGED, "the record's size is wrong");
  }
  if (record[0] != swaplink::SWAP_SETTINGS) return problem(SETTINGS_DAMAGED, "not command 07h");
  const swaplink::WordProcessorEntry* row = swaplink::word_processor_row(record[1]);
  if (!row) return problem(SETTINGS_DAMAGED, "word-processor number outside 0..4");
  if (record[2] != row->macro_count) return problem(SETTINGS_DAMAGED, "the macro count does not match the word processor");
  const auto macro = row->macro_bytes();
  // The size test has to come first, as std::equal would otherwise read past the end of a short
  // record.
  if (record.size() < RECORD_MACRO_AT + macro.size() ||
      !std::equal(macro.begin(), macro.end(), record.begin() + RECORD_MACRO_AT)) {
    return problem(SETTINGS_DAMAGED, "the marker or the macro keystrokes do not match the word processor");
  }

  std::string path;
  bool enter = false;
  // Each key code is an ASCII byte followed by its scan code. Testing at + 1 keeps an odd last
  // byte from being read as half a pair; running out of pairs leaves enter false.
  for (std::size_t at = RECORD_MACRO_AT + macro.size(); at + 1 < record.size(); at += 2) {
    const std::uint8_t ascii = record[at];
    const std::uint8_t scan = record[at + 1];
    if (ascii == ENTER_ASCII && scan == ENTER_SCAN) {
      enter = true;
      break;
    }
    const auto code = swaplink::key_of_character(ascii);
    // Both halves must agree with the keyboard table, so a known character paired with another
    // key's scan code is refused.
    if (!code || swaplink::key_scan(*code) != scan) return problem(SETTINGS_DAMAGED, "a path key code is not a typed character");
    path += static_cast<char>(ascii);
  }
  if (!enter) return problem(SETTINGS_DAMAGED, "no Enter key code within the record");
  if (path.empty() || path.size() > swaplink::LOOKUP_PATH_LIMIT) {
    return problem(SETTINGS_DAMAGED, "the path is empty or longer than 79 characters");
  }
  // Each path character counts twice, for its two-byte key code. A 10-byte macro and a 4-character
  // path give 10 + 8 + 6 = 24, so byte 5 must be 18h. Only the low byte is compared: a total of
  // 264 (108h) would need 08h.
  const std::size_t length = macro.size() + 2 * path.size() + BLOCK_TAIL;
  if (record[5] != (length & 0xFF)) return problem(SETTINGS_DAMAGED, "the length byte does not match the record");

  settings.word_processor = record[1];
  settings.shift_mask = record[3];
  settings.scan_code = record[4];
  settings.lookup_path = std::move(path);
  return {};
}

}  // namespace quilmar::swap
