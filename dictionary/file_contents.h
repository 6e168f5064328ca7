// Reading a whole QUILMAR.DCT in file order, for listing, statistics and the compiler's
// check of what it wrote: the header, the string tables, the three index levels and every
// entry stream, decoded by the engine's own stream decoder with the engine's checks.
// Nothing read from the file is trusted: every offset, count and length is checked, and
// the reading is bounded by twice the file's length, as in a search.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/damage.h"

namespace quilmar::dictionary {

// Where the bytes of a file go.
struct FileLayout {
  std::uint32_t file_size = 0;
  std::uint32_t header_bytes = 0;  // fixed header (162 bytes)
  std::uint32_t node_count = 0;    // code nodes before the first table or the index, 8 bytes each
  std::array<std::uint32_t, 16> string_count{};  // by length 1 to 15 (1: the alphabet)
  std::uint32_t string_table_bytes = 0;
  std::uint32_t index_records = 0;  // first-level records, closing record excluded
  std::uint32_t resident_size = 0;
  std::uint32_t block_area_size = 0;
  std::uint32_t block_records = 0;                 // closing record excluded
  std::array<std::uint32_t, 5> leaves_by_split{};  // leaves per split length 0 to 4
  std::uint32_t leaf_records = 0;                  // usable records of split leaves
  std::uint32_t leaf_table_bytes = 0;              // split-length bytes and leaf-record tables
  std::uint32_t stream_bytes = 0;
  std::uint32_t load_image() const { return resident_size + block_area_size; }
};

// How a reading ended: Damage::none when the whole file was read, else the first damage
// found and the file offset of the part that holds it.
struct ReadOutcome {
  Damage damage = Damage::none;
  std::uint32_t at = 0;
  bool ok() const { return damage == Damage::none; }
  // "is damaged: ... (at offset 0x1A2B)", or "is no dictionary: ..." and the like.
  std::string message() const;
};

// Reads the file, handing each entry text (code page 437, no NUL) to entry in file order
// and filling layout. Bits after the last entry of a stream that do not complete an entry
// are ignored (an invalid code among them too, when fewer than 8 bits remain); anything
// else that breaks the format ends the reading with its damage.
// Symbols are read through the fast code table unless by_walk asks for the node walk
// alone; both give the same entries.
ReadOutcome read_file_contents(std::span<const std::uint8_t> bytes, FileLayout& layout,
                               const std::function<void(std::string_view)>& entry, bool by_walk = false);

// The same, with every entry kept.
struct FileContents {
  std::vector<std::string> entries;  // every entry text in file order, code page 437, no NUL
  FileLayout layout;
  ReadOutcome outcome;
  bool ok() const { return outcome.ok(); }
};
FileContents read_dictionary_file(std::span<const std::uint8_t> bytes, bool by_walk = false);

}  // namespace quilmar::dictionary
