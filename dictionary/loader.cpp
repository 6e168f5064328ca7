// Opening and closing dictionaries. Opening checks the header, loads the load image
// (resident part, and the block area unless a limit keeps it on disk) into the next of
// two slots, checks that every table, the index and every block lie where the format
// allows, converts the image's text from Macintosh Roman to code page 437 and resolves
// the alphabet indices of the string tables and the first-level index. The entry count
// is found by probing the numbered entries, on first demand rather than at opening: most
// programs never ask for it, and the probing is a few dozen look-ups.
#include <algorithm>
#include <new>
#include <string>

#include "dictionary/engine_state.h"
#include "dictionary/format.h"
#include "text/codepage.h"

namespace quilmar::dictionary {
namespace {

using format::read_u16;
using format::read_u24;

DictionaryHeader read_header(std::span<const std::uint8_t> image) {
  DictionaryHeader h;
  h.total_size = read_u24(image, format::TOTAL_SIZE_AT);
  h.resident_size = read_u16(image, format::RESIDENT_SIZE_AT);
  h.block_area_size = read_u16(image, format::BLOCK_AREA_SIZE_AT);
  h.max_string_length = image[format::MAX_STRING_LENGTH_AT];
  h.index_offset = read_u16(image, format::INDEX_OFFSET_AT);
  h.index_length = read_u16(image, format::INDEX_LENGTH_AT);
  for (int n = 1; n <= format::MAX_STRING_LENGTH; ++n) {
    h.table_offset[static_cast<std::size_t>(n)] = read_u16(image, format::string_table_at(n));
    h.string_count[static_cast<std::size_t>(n)] = read_u16(image, format::string_count_at(n));
    for (int r = 0; r < format::INDEX_ROWS; ++r)
      h.index_width[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)] = image[format::index_width_at(r, n)];
  }
  return h;
}

// Checks the tables, widths and index against the resident part; false for a damaged file.
bool check_layout(const DictionaryHeader& h) {
  if (h.max_string_length < format::MIN_STRING_LENGTH_TABLES || h.max_string_length > format::MAX_STRING_LENGTH)
    return false;
  if (h.string_count[1] > static_cast<std::uint32_t>(format::MAX_ALPHABET)) return false;
  for (std::size_t n = 1; n <= static_cast<std::size_t>(h.max_string_length); ++n) {
    if (h.string_count[n] > 0 && h.table_offset[n] + n * h.string_count[n] > h.resident_size) return false;
    for (std::size_t r = 0; r < format::INDEX_ROWS; ++r)
      if (h.index_width[r][n] > format::MAX_INDEX_WIDTH) return false;
  }
  if (h.index_length % format::INDEX_RECORD_SIZE != 0) return false;
  return h.index_offset + h.index_length + format::INDEX_RECORD_SIZE <= h.resident_size;
}

// Converts the alphabet, then replaces the alphabet indices of the string tables and the
// first-level records by their characters. False when an index is not in the alphabet.
bool convert_image(DictionarySlot& slot) {
  const DictionaryHeader& h = slot.header;
  auto& image = slot.image;
  const std::size_t alphabet = h.table_offset[1];
  for (std::size_t i = 0; i < slot.alphabet_count; ++i) image[alphabet + i] = text::mac_to_pc(image[alphabet + i]);
  const auto resolve = [&](std::uint8_t& b) {
    if (b >= slot.alphabet_count) return false;
    b = image[alphabet + b];
    return true;
  };
  for (std::size_t n = 2; n <= static_cast<std::size_t>(h.max_string_length); ++n) {
    const std::size_t start = h.table_offset[n];
    for (std::size_t i = 0; i < n * h.string_count[n]; ++i)
      if (!resolve(image[start + i])) return false;
  }
  for (std::size_t at = h.index_offset; at < h.index_offset + h.index_length; at += format::INDEX_RECORD_SIZE)
    if (!resolve(image[at]) || !resolve(image[at + 1])) return false;
  return true;
}

// Every block runs forward, holds whole records, fits io_buffer with the 4 bytes after
// it, and lies (with those bytes) inside the load image and the file.
bool check_blocks(const DictionarySlot& slot) {
  const DictionaryHeader& h = slot.header;
  const std::span<const std::uint8_t> image = slot.bytes();
  const std::uint64_t limit = std::min<std::uint64_t>(std::uint64_t{h.resident_size} + h.block_area_size,
                                                      slot.file.length());
  const std::uint32_t records = slot.index_record_count();
  for (std::uint32_t k = 0; k < records; ++k) {
    const std::size_t at = h.index_offset + format::INDEX_RECORD_SIZE * k;
    const std::uint32_t start = read_u16(image, at + 2);
    const std::uint32_t end = read_u16(image, at + format::INDEX_RECORD_SIZE + 2);
    if (start > end || (end - start) % format::BLOCK_RECORD_SIZE != 0 || end - start > format::MAX_BLOCK_SIZE)
      return false;
    if (end + format::BLOCK_RECORD_SIZE > limit) return false;
  }
  return true;
}

bool numbered_entry_exists(Engine& engine, std::uint32_t number) {
  LookupResult result;
  return lookup_entry(engine, std::to_string(number), &result, 1, MODE_NUMBER) == FOUND &&
         static_cast<std::uint32_t>(result.number) == number;
}

// The number of numbered entries, as the highest meaning number + 1, found with a few
// dozen look-ups: doubling until a number is missing, then halving the gap. Numbers are
// dense from 0 (or 1) in a dictionary, so the first missing number ends the range.
std::int32_t probe_entry_count(Engine& engine) {
  std::uint32_t present;
  if (numbered_entry_exists(engine, 1)) {
    present = 1;
  } else if (numbered_entry_exists(engine, 0)) {
    return 1;
  } else {
    return 0;
  }
  constexpr std::uint32_t highest_probe = std::uint32_t{1} << 30;
  std::uint32_t absent = 2;
  while (numbered_entry_exists(engine, absent)) {
    present = absent;
    if (absent >= highest_probe) return static_cast<std::int32_t>(present);
    absent *= 2;
  }
  while (absent - present > 1) {
    const std::uint32_t middle = present + (absent - present) / 2;
    (numbered_entry_exists(engine, middle) ? present : absent) = middle;
  }
  return static_cast<std::int32_t>(present + 1);
}

}  // namespace

int open_dictionary(Engine& engine, const std::string& path, bool retry, std::int32_t limit) {
  if (engine.open_count >= 2) return TOO_MANY_OPEN;
  DictionaryFile file;
  if (!file.open(path) && !(retry && file.open(path))) return OPEN_FAILED;

  std::uint8_t probe[format::HEADER_PROBE_SIZE];
  if (!file.read_exact(0, probe)) return FORMAT_ERROR;
  const std::uint32_t total_size = read_u24(probe, format::TOTAL_SIZE_AT);
  if (total_size == 0 || total_size > file.length()) return FORMAT_ERROR;
  const std::uint32_t resident = read_u16(probe, format::RESIDENT_SIZE_AT);
  const std::uint32_t sum = resident + read_u16(probe, format::BLOCK_AREA_SIZE_AT);
  // The header and its nodes must be in the image, and the image within 65,535 bytes.
  if (resident < format::HEADER_SIZE || sum > format::MAX_LOAD_IMAGE) return FORMAT_ERROR;
  const std::uint32_t image_size = (limit < 0 || static_cast<std::uint32_t>(limit) > sum) ? sum : resident;

  DictionarySlot slot;
  try {
    slot.image.resize(image_size);
  } catch (const std::bad_alloc&) {
    return NO_MEMORY;
  }
  if (!file.read_exact(0, slot.image)) return IMAGE_UNREADABLE;
  slot.file = std::move(file);
  slot.header = read_header(slot.image);
  if (!check_layout(slot.header)) return FORMAT_ERROR;
  slot.alphabet_count = slot.header.string_count[1];
  slot.node_count = static_cast<std::uint32_t>((slot.header.resident_size - format::HEADER_SIZE) / format::CODE_NODE_SIZE);
  if (!convert_image(slot) || !check_blocks(slot)) return FORMAT_ERROR;

  const int index = engine.open_count;
  engine.slots[static_cast<std::size_t>(index)] = std::move(slot);
  engine.current = index;
  ++engine.open_count;
  engine.language_count = 5;
  engine.entry_count_pending = true;
  return FOUND;
}

std::int32_t entry_count_of(Engine& engine) {
  if (engine.entry_count_pending) {
    engine.entry_count = probe_entry_count(engine);
    engine.entry_count_pending = false;
  }
  return engine.entry_count;
}

int close_dictionary(Engine& engine) {
  if (engine.open_count == 0) return 1;
  entry_count_of(engine);  // the count outlives the dictionary it counts
  DictionarySlot& slot = engine.slots[static_cast<std::size_t>(engine.current)];
  slot = DictionarySlot{};
  --engine.open_count;
  engine.current = engine.open_count - 1;
  return 0;
}

}  // namespace quilmar::dictionary
