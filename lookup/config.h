// QUILMAR.CFG: the look-up program's choices between runs, 12 bytes in six 16-bit
// little-endian words, read and written in one piece.
//
//   offset 0   cycle_count       languages F3 cycles the target through (0 to count - 1)
//   offset 2   source language   copied to and from LookupState::source_language
//   offset 4   target language   copied to and from LookupState::target_language
//   offset 6   reserved          read and written back unchanged
//   offset 8   reserved          read and written back unchanged
//   offset 10  prompt_language   the section of QUILMAR.TXT the screens come from
//
// A file we did not write is checked word by word: a language word outside 0 to 4, or a
// cycle_count of 0 or above the number of languages, keeps its default; a short file
// replaces only the whole words it holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lookup/lookup_state.h"

namespace quilmar::lookup {

inline constexpr std::string_view CONFIG_FILE_NAME = "QUILMAR.CFG";
inline constexpr std::size_t CONFIG_SIZE = 12;

struct ConfigRecord {
  std::uint16_t cycle_count = 5;
  std::int16_t source_language = 0;
  std::int16_t target_language = 1;
  std::int16_t reserved1 = 1;
  std::int16_t reserved2 = 1;
  std::int16_t prompt_language = 0;
  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

// The record's 12 bytes as the file holds them.
std::array<std::uint8_t, CONFIG_SIZE> encode_config(const ConfigRecord& record);

// The record read from `bytes` (the file's content, possibly short or long) over `base`:
// each whole word present replaces the base's word unless it is out of range as said
// above; bytes past the 12th are ignored.
ConfigRecord decode_config(std::span<const std::uint8_t> bytes, const ConfigRecord& base);

// Reads program_dir + QUILMAR.CFG into `record` and copies its language words into
// `state`. Returns 1 when the file could be opened, else 0 with nothing changed (also
// when QUILMAR.CFG is not a regular file: a directory, a FIFO, a link to nowhere).
int load_config(const std::string& program_dir, ConfigRecord& record, LookupState& state);

// Copies the state's language words into `record` and writes program_dir + QUILMAR.CFG
// whole: the old file stays as it was until the new one is complete (see
// platform/replace_file.h; a symbolic link there is refused, not written through).
// False when the choices could not be saved, with the reason in error.
bool save_config(const std::string& program_dir, ConfigRecord& record, const LookupState& state, std::string& error);

// The one line that tells the user a save failed, from save_config's reason.
std::string config_not_saved_line(const std::string& program_dir, const std::string& reason);

}  // namespace quilmar::lookup
