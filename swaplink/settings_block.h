// The settings block inside SWAP.COM, and the SettingsRecord of command 07h.
//
// The block is found by the first "BPATH=" in the file; offsets count from the marker:
//   -4  word_processor (0..4)        -3  macro_count N (signed)
//   -2  shift_mask                   -1  scan_code
//    0  "BPATH="                      6  N macro key codes
//   6+2N  P path key codes (lookup_path, one per character that has a KEY_TABLE entry)
//   6+2N+2P  0Dh 1Ch (Enter)          8+2N+2P  00h 00h 00h 00h
// Key codes are stored low byte first: the character, then the scan code.
//
// SWAP.COM comes from outside, so nothing in it is trusted: a read never goes past the
// end of the file, a macro count outside 0..5 is a damaged block, and a write touches
// only the bytes of the block it rewrites, all of which lie inside the file.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/multiplex.h"
#include "swaplink/swap_link.h"

namespace quilmar::swaplink {

// Outcomes of read_settings_block and write_settings_block.
inline constexpr int BLOCK_OK = 0;
inline constexpr int BLOCK_CANNOT_OPEN = -1;  // SWAP.COM absent, locked, not a regular file, or (writing) read-only or a symbolic link
inline constexpr int BLOCK_NOT_FOUND = -2;    // no marker, or a damaged block (see below)
inline constexpr int BLOCK_REFUSED = -3;      // writing only: the settings do not fit (see below)

inline constexpr std::string_view SWAP_FILE_NAME = "SWAP.COM";
inline constexpr std::size_t MARKER_WINDOW = 256;   // bytes read per step of the marker search
inline constexpr std::size_t BLOCK_HEAD = 4;        // the four bytes before the marker
inline constexpr std::size_t PATH_KEY_AREA = 160;   // bytes of path keys a read takes
inline constexpr std::size_t STORED_PATH_LIMIT = 80;

using SettingsRecord = std::array<std::uint8_t, SETTINGS_RECORD_SIZE>;

// What read_settings_block gives.
struct StoredSettings {
  std::string path;                // at most 80 characters
  std::uint8_t word_processor = 0;
  std::int8_t macro_count = 0;
  std::uint8_t shift_mask = 0;
  std::uint8_t scan_code = 0;
};

// The file offset of the first "BPATH=" in the stream, searched in windows of 256 bytes
// that overlap by 6; nullopt when there is none.
std::optional<std::uint64_t> find_marker(std::istream& file);

// Reads program_dir + "SWAP.COM". Returns BLOCK_OK, BLOCK_CANNOT_OPEN, or BLOCK_NOT_FOUND
// when there is no marker, the marker lies before file offset 4, or the stored macro
// count is negative or above 5. Fewer than 6 + 2N + 160 bytes behind the marker: the
// path is taken from the key codes that are there.
int read_settings_block(std::string_view program_dir, StoredSettings& settings);

// The key codes of the characters of text that have a KEY_TABLE entry, two bytes each;
// the other characters (the blank, codes from 80h) are left out.
std::vector<std::uint8_t> path_to_keys(std::string_view text);

// The block's bytes from offset -4 for word processor row word_processor; nullopt when
// the number has no row or the settings do not fit (see settings_fit).
std::optional<std::vector<std::uint8_t>> block_bytes(int word_processor, std::uint8_t shift_mask,
                                                     std::uint8_t scan_code, std::span<const std::uint8_t> path_keys);

// Command 07h: 07h, the number, the row's macro count, shift mask, scan code, the length
// byte (6 + 2N + 2P + 6, modulo 256), then the block's bytes from the marker through
// 0Dh 1Ch, zeros to 160 bytes. nullopt as for block_bytes.
std::optional<SettingsRecord> make_settings_record(int word_processor, std::uint8_t shift_mask,
                                                   std::uint8_t scan_code, std::span<const std::uint8_t> path_keys);

// True when the number has a row, the keys are whole key codes, and 14 + 2N + 2P is at
// most 160, so that the block's content also fits command 07h.
bool settings_fit(int word_processor, std::span<const std::uint8_t> path_keys);

// What write_settings_block stores, and where.
struct BlockSettings {
  std::string program_dir;       // where SWAP.COM is; may be empty
  int word_processor = 0;        // a WORD_PROCESSORS row; its macro goes into the block
  std::uint8_t shift_mask = 0;
  std::uint8_t scan_code = 0;
  // The handle of a resident SWAP that takes the same settings as command 07h; none:
  // only the file is written.
  std::optional<std::int16_t> resident_handle;
};

// Rewrites the block of program_dir + "SWAP.COM" with the settings and path_keys, in
// place: the file is neither truncated nor extended, and bytes behind the new block keep
// what they held. Then, when there is a resident handle, hands the same settings to the
// resident SWAP as command 07h (CX = the handle).
// Returns BLOCK_OK; BLOCK_CANNOT_OPEN; BLOCK_NOT_FOUND when there is no marker, it lies
// before offset 4, or the new block would run past the end of the file; BLOCK_REFUSED
// when the settings do not fit (settings_fit). Nothing is written and no command sent in
// the failure cases.
int write_settings_block(const BlockSettings& settings, std::span<const std::uint8_t> path_keys,
                         platform::Multiplex& multiplex);

}  // namespace quilmar::swaplink
