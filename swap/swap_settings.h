// SwapSettings: what the resident swapper works with, from the settings block of the
// SWAP.COM beside it or from command 07h's SettingsRecord (both laid out by
// swaplink/settings_block.h).
//
// SWAP.COM here is a settings file beside the `swap` executable, not the executable
// itself: swapsetup rewrites the block in place, and a running ELF must not be
// rewritten under its own feet.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quilmar::swap {

struct SwapSettings {
  std::uint8_t word_processor = 0;  // 0..4
  std::uint8_t shift_mask = 0;
  std::uint8_t scan_code = 0;
  std::string lookup_path;          // the look-up program's path as DOS wrote it
};

// The outcome of reading settings: ok, or why not.
struct SettingsOutcome {
  int code = 0;                // 0, or -1/-2 as read_settings_block gives, -3 for damage
  std::string_view problem;    // why, when code is not 0
};

inline constexpr int SETTINGS_OK = 0;
inline constexpr int SETTINGS_CANNOT_OPEN = -1;
inline constexpr int SETTINGS_NO_MARKER = -2;
inline constexpr int SETTINGS_DAMAGED = -3;

// Reads program_dir + "SWAP.COM". Damaged: a word-processor number without a row, a
// macro count other than that row's, or an empty path.
SettingsOutcome load_swap_settings(std::string_view program_dir, SwapSettings& settings);

// Checks command 07h's 160-byte record and takes its settings: byte 0 07h; the number
// 0..4; the row's macro count; the marker and the row's macro keystrokes from byte 6;
// then path key codes, each one of the keyboard table, up to the Enter key code 1C0Dh,
// all within the 160 bytes; a path of 1 to 79 characters; and byte 5 equal to
// (6 + 2N + 2P + 6) modulo 256. On a problem the settings are left as they were.
SettingsOutcome parse_settings_record(std::span<const std::uint8_t> record, SwapSettings& settings);

}  // namespace quilmar::swap
