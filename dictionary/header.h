// The header of QUILMAR.DCT as the readers use it: the fields read once, the checks that
// every table and the first-level index lie inside the resident part, and the conversion
// of the load image's text to code page 437. The engine's opening and the whole-file
// reader share these, so both accept and refuse the same files.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dictionary/damage.h"
#include "dictionary/format.h"

namespace quilmar::dictionary {

// Arrays are indexed by string length (1 to 15) and row (0 to 3); index 0 of a length is
// unused.
struct DictionaryHeader {
  std::uint32_t total_size = 0;
  std::uint32_t resident_size = 0;
  std::uint32_t block_area_size = 0;
  int max_string_length = 0;
  std::uint32_t index_offset = 0;
  std::uint32_t index_length = 0;
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> table_offset{};
  std::array<std::uint32_t, format::MAX_STRING_LENGTH + 1> string_count{};
  std::array<std::array<std::uint8_t, format::MAX_STRING_LENGTH + 1>, format::INDEX_ROWS> index_width{};

  std::uint32_t load_image() const { return resident_size + block_area_size; }
  std::uint32_t index_records() const { return index_length / static_cast<std::uint32_t>(format::INDEX_RECORD_SIZE); }
  // Code nodes that lie whole inside the resident part.
  std::uint32_t node_count() const {
    return static_cast<std::uint32_t>((resident_size - format::HEADER_SIZE) / format::CODE_NODE_SIZE);
  }
};

// Checks the first bytes of a file of file_length bytes: total_size nonzero and within the
// file, the resident part at least the header, the load image within 65,535 bytes.
Damage check_probe(std::span<const std::uint8_t> probe, std::uint64_t file_length);

// The header fields of an image of at least the header's size.
DictionaryHeader read_header(std::span<const std::uint8_t> image);

// The string tables, index widths and first-level index against the resident part.
Damage check_layout(const DictionaryHeader& header);

// Converts the alphabet of the image to code page 437, then replaces the alphabet indices
// of the string tables and of the first-level records by their characters.
Damage convert_image(const DictionaryHeader& header, std::span<std::uint8_t> image);

// Every block runs forward, holds whole records, fits io_buffer with the 4 bytes after it,
// and lies (with those bytes) inside the load image and a file of file_length bytes.
Damage check_blocks(const DictionaryHeader& header, std::span<const std::uint8_t> image, std::uint64_t file_length);

}  // namespace quilmar::dictionary
