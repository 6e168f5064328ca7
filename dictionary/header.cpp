// Reading and checking the header of QUILMAR.DCT, and converting the load image.
#include "dictionary/header.h"

#include <algorithm>

#include "dictionary/index_resolver.h"
#include "text/codepage.h"

namespace quilmar::dictionary {

using format::read_u16;
using format::read_u24;

// Must pass before read_header and DictionaryHeader::node_count are used: a resident part of at
// least 162 bytes keeps the fixed reads in bounds and the node count's unsigned subtraction from
// wrapping.
Damage check_probe(std::span<const std::uint8_t> probe, std::uint64_t file_length) {
  if (probe.size() < format::HEADER_PROBE_SIZE) return Damage::short_header;
  const std::uint32_t total_size = read_u24(probe, format::TOTAL_SIZE_AT);
  if (total_size == 0 || total_size > file_length) return Damage::bad_total_size;
  const std::uint32_t resident = read_u16(probe, format::RESIDENT_SIZE_AT);
  // Two 16-bit sizes add up to at most 131,070, so the 32-bit sum cannot wrap before it is
  // compared.
  const std::uint32_t sum = resident + read_u16(probe, format::BLOCK_AREA_SIZE_AT);
  // The header and its nodes must be in the image, and the image within 65,535 bytes.
  if (resident < format::HEADER_SIZE || sum > format::MAX_LOAD_IMAGE) return Damage::bad_load_image;
  return Damage::none;
}

// Does no checking of its own; the last byte it reads is 161, the index width for row 3 and length
// 15.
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

// convert_image and check_blocks index the image by these fields without testing them again, so
// this has to succeed first.
Damage check_layout(const DictionaryHeader& h) {
  if (h.max_string_length < format::MIN_STRING_LENGTH_TABLES || h.max_string_length > format::MAX_STRING_LENGTH)
    return Damage::bad_string_length;
  if (h.string_count[1] > static_cast<std::uint32_t>(format::MAX_ALPHABET)) return Damage::big_alphabet;
  for (std::size_t n = 1; n <= static_cast<std::size_t>(h.max_string_length); ++n) {
    if (h.string_count[n] > 0 && h.table_offset[n] + n * h.string_count[n] > h.resident_size)
      return Damage::table_outside;
    for (std::size_t r = 0; r < format::INDEX_ROWS; ++r)
      if (h.index_width[r][n] > format::MAX_INDEX_WIDTH) return Damage::bad_index_width;
  }
  // index_length leaves out the closing record, hence the extra 4 bytes: an index at 1000 with
  // length 40 needs a resident part of at least 1044.
  if (h.index_length % format::INDEX_RECORD_SIZE != 0 ||
      h.index_offset + h.index_length + format::INDEX_RECORD_SIZE > h.resident_size)
    return Damage::index_outside;
  return Damage::none;
}

// Works in place and only once per image, since a second run would take characters for indices. A
// failure leaves the image partly converted.
Damage convert_image(const DictionaryHeader& h, std::span<std::uint8_t> image) {
  const std::size_t alphabet = h.table_offset[1];
  const std::uint32_t alphabet_count = h.string_count[1];
  for (std::size_t i = 0; i < alphabet_count; ++i) image[alphabet + i] = text::mac_to_pc(image[alphabet + i]);
  // The resolver copies the alphabet, so it is built after the loop above has converted it.
  const IndexResolver resolver(image.subspan(alphabet, alphabet_count));
  // Starts at 2 because the table of length 1 is the alphabet itself and holds characters, not
  // indices.
  for (std::size_t n = 2; n <= static_cast<std::size_t>(h.max_string_length); ++n) {
    if (!resolver.resolve(image.subspan(h.table_offset[n], n * h.string_count[n]))) return Damage::char_outside_alphabet;
  }
  for (std::size_t at = h.index_offset; at < h.index_offset + h.index_length; at += format::INDEX_RECORD_SIZE) {
    const bool first = resolver.resolve_one(image[at]);
    if (!(resolver.resolve_one(image[at + 1]) && first)) return Damage::char_outside_alphabet;
  }
  return Damage::none;
}

// A block ends where the next record's block starts; for the last one that is the closing record.
// Only offsets are read, which convert_image leaves alone.
Damage check_blocks(const DictionaryHeader& h, std::span<const std::uint8_t> image, std::uint64_t file_length) {
  const std::uint64_t limit = std::min<std::uint64_t>(h.load_image(), file_length);
  for (std::uint32_t k = 0; k < h.index_records(); ++k) {
    const std::size_t at = h.index_offset + format::INDEX_RECORD_SIZE * k;
    const std::uint32_t start = read_u16(image, at + 2);
    const std::uint32_t end = read_u16(image, at + format::INDEX_RECORD_SIZE + 2);
    // Testing the order first keeps end - start from wrapping. A block from 2000 to 2508 passes,
    // one to 2512 is too long, and an empty one is accepted.
    if (start > end || (end - start) % format::BLOCK_RECORD_SIZE != 0 || end - start > format::MAX_BLOCK_SIZE)
      return Damage::block_outside;
    if (end + format::BLOCK_RECORD_SIZE > limit) return Damage::block_outside;
  }
  return Damage::none;
}

}  // namespace quilmar::dictionary
