// Reading a compiled file back whole: header, code nodes, string tables, the three index
// levels and every stream, in file order. Nothing read from the file is trusted: every
// offset, count and length is checked against the file before it is used.
#include <algorithm>
#include <array>
#include <cstdio>

#include "builder/builder.h"
#include "dictionary/format.h"
#include "text/codepage.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

// Decodes a compiled file into its list of entries and gathers layout statistics on the way. The
// header sets the limits, the tables supply the alphabet and strings, and the index walk then goes
// from first-level records through block records and leaves to the streams, passing down a prefix
// that grows at each level. Each stage relies on bounds the earlier ones checked, so their order
// is fixed. A failure stores its message in the output and returns false up through the callers,
// which ends the walk.
std::string hex(std::uint32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", v);
  return buffer;
}

// Hands out bits with the highest bit of each byte first. From the byte 0xA0, bits(3) yields 5
// (binary 101) and the next bits(5) yields 0.
class BitSource {
 public:
  BitSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool bits(int count, std::uint32_t& value) {
    // A zero-bit read succeeds even at the end of the data, because a string index may have width
    // 0.
    if (count == 0) {
      value = 0;
      return true;
    }
    // The check comes before any change, so a read that fails leaves both the position and the
    // caller's value as they were.
    if (position_ + static_cast<std::uint64_t>(count) > bytes_.size() * 8) return false;
    value = 0;
    for (int i = 0; i < count; ++i, ++position_) {
      value = (value << 1) | ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1u);
    }
    return true;
  }
  std::uint64_t position() const { return position_; }
  std::uint64_t remaining() const { return bytes_.size() * 8 - position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

// Writes straight into the caller's DecodedFile through references, so that object must outlive
// the reader. One instance decodes one file, since its tables and counts only accumulate.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, DecodedFile& out) : bytes_(bytes), out_(out), layout_(out.layout) {}

  bool read() {
    layout_.file_size = static_cast<std::uint32_t>(bytes_.size());
    // The short circuit matters: read_tables needs the resident size and longest length from the
    // header, and read_index needs the alphabet, widths and index position.
    return read_header() && read_tables() && read_index();
  }

 private:
  // Returns false so that callers can record the message and leave in one statement.
  bool fail(const std::string& message) {
    out_.error = message;
    return false;
  }
  std::uint32_t u16(std::size_t at) const { return format::read_u16(bytes_, at); }
  std::uint32_t u24(std::size_t at) const { return format::read_u24(bytes_, at); }

  bool read_header() {
    if (bytes_.size() < format::HEADER_SIZE) return fail("the file is shorter than the header");
    const std::uint32_t total = u24(format::TOTAL_SIZE_AT);
    // A total below the buffer length passes. Later offsets are checked against the buffer length,
    // not against this total.
    if (total == 0 || total > bytes_.size()) return fail("the total size " + std::to_string(total) + " does not fit the file");
    layout_.header_bytes = format::HEADER_SIZE;
    layout_.resident_size = u16(format::RESIDENT_SIZE_AT);
    layout_.block_area_size = u16(format::BLOCK_AREA_SIZE_AT);
    if (layout_.resident_size < format::HEADER_SIZE || layout_.load_image() > bytes_.size() ||
        layout_.load_image() > format::MAX_LOAD_IMAGE) {
      return fail("the resident part and block area do not fit the file");
    }
    max_length_ = bytes_[format::MAX_STRING_LENGTH_AT];
    // The length tables have 16 slots indexed by length, with slot 0 unused, so this bound also
    // keeps later lookups inside them.
    if (max_length_ < 1 || max_length_ > format::MAX_STRING_LENGTH) {
      return fail("the longest string length " + std::to_string(max_length_) + " is outside 1 to 15");
    }
    for (int r = 0; r < format::INDEX_ROWS; ++r) {
      // Widths are read for all lengths, not just up to max_length_, so an oversized width fails
      // even for a length the file does not use.
      for (int n = 1; n <= format::MAX_STRING_LENGTH; ++n) {
        width_[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)] = bytes_[format::index_width_at(r, n)];
        if (width_[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)] > format::MAX_INDEX_WIDTH) {
          return fail("an index width above 16 bits");
        }
      }
    }
    return true;
  }

  bool read_tables() {
    // Starts at the largest 16-bit value, so the minimum taken below ends as the lowest offset of
    // a non-empty string table or of the index.
    std::uint32_t first_region = 0xFFFF;
    for (int n = 1; n <= max_length_; ++n) {
      const std::uint32_t at = u16(format::string_table_at(n));
      const std::uint32_t count = u16(format::string_count_at(n));
      const auto un = static_cast<std::uint32_t>(n);
      // An empty length is skipped before its offset is looked at, so that offset neither has to
      // be valid nor influences where the code nodes are taken to end.
      if (count == 0) continue;
      // The sum cannot wrap: 65,535 + 15 * 65,535 is 1,048,560, well within 32 bits.
      if (at < format::HEADER_SIZE || at + un * count > layout_.resident_size) {
        return fail("the string table of length " + std::to_string(n) + " lies outside the resident part");
      }
      first_region = std::min(first_region, at);
      layout_.string_count[un] = count;
      layout_.string_table_bytes += un * count;
      table_at_[un] = at;
    }
    const std::uint32_t letters = layout_.string_count[1];
    if (letters == 0 || letters > format::MAX_ALPHABET) return fail("the alphabet is empty or holds more than 256 characters");
    // The position in alphabet_ is the alphabet index used by longer strings, index records and
    // leaves, so the stored order must be kept.
    for (std::uint32_t i = 0; i < letters; ++i) alphabet_.push_back(text::mac_to_pc(bytes_[table_at_[1] + i]));
    for (int n = 2; n <= max_length_; ++n) {
      const auto un = static_cast<std::uint32_t>(n);
      for (std::uint32_t i = 0; i < un * layout_.string_count[un]; ++i) {
        // Checking every stored index here lets read_stream look up alphabet_ without a test of
        // its own.
        if (bytes_[table_at_[un] + i] >= letters) return fail("a string of length " + std::to_string(n) + " holds a character outside the alphabet");
      }
    }
    index_at_ = u16(format::INDEX_OFFSET_AT);
    const std::uint32_t index_length = u16(format::INDEX_LENGTH_AT);
    // The stored length leaves out the closing record, so room for one more is required;
    // read_index reads the end of the last block from it.
    if (index_length % format::INDEX_RECORD_SIZE != 0 || index_at_ < format::HEADER_SIZE ||
        index_at_ + index_length + format::INDEX_RECORD_SIZE > layout_.resident_size) {
      return fail("the first-level index lies outside the resident part");
    }
    layout_.index_records = index_length / format::INDEX_RECORD_SIZE;
    first_region = std::min(first_region, index_at_);
    // No node count is stored. The nodes fill the space from the header to the first region, and
    // the subtraction cannot go negative because every region was checked to start at or after the
    // header's end.
    layout_.node_count = static_cast<std::uint32_t>((first_region - format::HEADER_SIZE) / format::CODE_NODE_SIZE);
    if (layout_.node_count == 0) return fail("the file has no code nodes");
    return true;
  }

  // Appends the character behind an alphabet index, or returns false and leaves the text alone
  // when the index is out of range.
  bool character(std::uint32_t index, std::string& text) {
    if (index >= alphabet_.size()) return false;
    text += static_cast<char>(alphabet_[index]);
    return true;
  }

  bool read_index() {
    const std::uint32_t image = layout_.load_image();
    for (std::uint32_t k = 0; k < layout_.index_records; ++k) {
      const std::size_t record = index_at_ + format::INDEX_RECORD_SIZE * k;
      std::string prefix;
      if (!character(bytes_[record], prefix) || !character(bytes_[record + 1], prefix)) {
        return fail("first-level record " + std::to_string(k) + " holds a character outside the alphabet");
      }
      const std::uint32_t start = u16(record + 2);
      // Block lengths are not stored: a block ends where the next record's block begins, and the
      // closing record serves the last one.
      const std::uint32_t end = u16(record + format::INDEX_RECORD_SIZE + 2);
      // One more block record must fit after the block, since the last leaf's end is read from it.
      // With 4-byte records, a block from 1000 to 1012 has three leaves, and the record at 1012
      // ends the third.
      if (start < layout_.resident_size || end < start || (end - start) % format::BLOCK_RECORD_SIZE != 0 ||
          end - start > format::MAX_BLOCK_SIZE || end + format::BLOCK_RECORD_SIZE > image) {
        return fail("the block of first-level record " + std::to_string(k) + " lies outside the block area");
      }
      for (std::uint32_t at = start; at < end; at += format::BLOCK_RECORD_SIZE) {
        ++layout_.block_records;
        std::string path = prefix;
        if (!character(bytes_[at], path)) return fail("the block record at " + hex(at) + " holds a character outside the alphabet");
        // A leaf runs from its own record's offset to the offset in the following record, which
        // may belong to the next block.
        if (!read_leaf(u24(at + 1), u24(at + 1 + format::BLOCK_RECORD_SIZE), path)) return false;
      }
    }
    return true;
  }

  bool read_leaf(std::uint32_t start, std::uint32_t end, const std::string& prefix) {
    // A leaf needs at least one byte, its split length, so an empty range is rejected before that
    // byte is read.
    if (start >= end || end > bytes_.size()) return fail("the leaf at " + hex(start) + " lies outside the file");
    const int split = bytes_[start];
    if (split > format::MAX_SPLIT_LENGTH) return fail("the leaf at " + hex(start) + " has the split length " + std::to_string(split));
    ++layout_.leaves_by_split[static_cast<std::size_t>(split)];
    ++layout_.leaf_table_bytes;
    // Without a split there is no record table: everything after the first byte is one stream.
    if (split == 0) return read_stream(start + 1, end, prefix);

    const std::uint32_t size = static_cast<std::uint32_t>(format::leaf_record_size(split));
    std::uint32_t at = start + 1;
    std::uint32_t table_end = start + 1;
    // Two whole records must fit, because a stream's end is the offset held by the record after
    // its own.
    while (at + 2 * size <= end) {
      const std::uint32_t stream = u24(at + static_cast<std::uint32_t>(split));
      const std::uint32_t next = u24(at + size + static_cast<std::uint32_t>(split));
      table_end = at + 2 * size;
      // A zero offset means the current record is the end record and the next one the zero record.
      // With split length 1 and two runs, the records are 4 bytes and the loop stops at the third,
      // with table_end 16 bytes past the table's start.
      if (next == 0) break;
      std::string path = prefix;
      for (int c = 0; c < split; ++c) {
        if (!character(bytes_[at + static_cast<std::uint32_t>(c)], path)) return fail("the leaf record at " + hex(at) + " holds a character outside the alphabet");
      }
      // Equal offsets are allowed and give an empty stream.
      if (stream > next || next > bytes_.size()) return fail("the stream of the leaf record at " + hex(at) + " lies outside the file");
      ++layout_.leaf_records;
      if (!read_stream(stream, next, path)) return false;
      at += size;
    }
    layout_.leaf_table_bytes += table_end - (start + 1);
    return true;
  }

  // One symbol: the walk over the code nodes, then the string index. False at the end of
  // the stream or at an invalid code (invalid is then set).
  bool read_symbol(BitSource& source, int& row, int& length, std::uint32_t& index, bool& invalid) {
    invalid = false;
    // The value lives outside the loop on purpose: a node with zero bits reads nothing and tests
    // the value left by an earlier node.
    std::uint32_t k = 0;
    std::uint32_t value = 0;
    for (int step = 0;; ++step) {
      // A miss may jump to any node, even backwards, so the step limit is what guarantees an end.
      // The comma expression sets the flag and returns false; a plain false means the bits ran
      // out.
      if (step >= format::MAX_WALK_STEPS || k >= layout_.node_count) return (invalid = true, false);
      const std::uint8_t* node = bytes_.data() + format::code_node_at(static_cast<int>(k));
      const int bits = node[format::NODE_BITS];
      if (bits > format::MAX_NODE_BITS) return (invalid = true, false);
      if (bits > 0 && !source.bits(bits, value)) return false;
      const std::uint8_t kind = node[format::NODE_KIND];
      // A row node only switches the row and moves on. The row belongs to the caller and stays in
      // force for later symbols until another node changes it.
      if (kind == format::KIND_ROW) {
        if (value >= format::INDEX_ROWS) return (invalid = true, false);
        row = static_cast<int>(value);
        ++k;
        continue;
      }
      if (kind == format::KIND_LENGTH || (kind == format::KIND_CONDITIONAL && value == node[format::NODE_VALUE])) {
        // The length is the node's base plus the value read, so base 2 and value 1 give strings of
        // length 3.
        length = static_cast<int>(node[format::NODE_BASE] + value);
        break;
      }
      if (kind != format::KIND_CONDITIONAL && value == node[format::NODE_VALUE]) {
        // A match with length 0 settles nothing yet and falls through to the next node; any other
        // length fixes row and length together.
        if (node[format::NODE_LENGTH] == 0) {
          ++k;
          continue;
        }
        if (node[format::NODE_ROW] >= format::INDEX_ROWS) return (invalid = true, false);
        row = node[format::NODE_ROW];
        length = node[format::NODE_LENGTH];
        break;
      }
      const std::uint8_t miss = node[format::NODE_MISS];
      if (miss == format::MISS_INVALID) return (invalid = true, false);
      // Apart from the two special codes, a miss is an absolute node number, range-checked at the
      // top of the loop.
      k = miss == format::MISS_NEXT ? k + 1 : miss;
    }
    // Must come before the lookups below, which use the length as an array index.
    if (length < 1 || length > max_length_ || layout_.string_count[static_cast<std::size_t>(length)] == 0) {
      return (invalid = true, false);
    }
    if (!source.bits(width_[static_cast<std::size_t>(row)][static_cast<std::size_t>(length)], index)) return false;
    // A width can address more strings than exist: with 5 strings and 3 bits, the indices 5 to 7
    // are invalid.
    if (index >= layout_.string_count[static_cast<std::size_t>(length)]) return (invalid = true, false);
    return true;
  }

  bool read_stream(std::uint32_t start, std::uint32_t end, const std::string& prefix) {
    layout_.stream_bytes += end - start;
    BitSource source(bytes_.subspan(start, end - start));
    // Set once per stream, not per entry, so an entry starts with the row its predecessor ended
    // with.
    int row = 0;
    std::string text = prefix;
    std::uint64_t entry_start = 0;
    for (;;) {
      const std::uint64_t before = source.position();
      int length = 0;
      std::uint32_t index = 0;
      bool invalid = false;
      // Padding to a byte boundary takes at most 7 bits, so an invalid code is ignored when fewer
      // than 8 bits follow the last finished entry and is an error otherwise.
      if (!read_symbol(source, row, length, index, invalid)) {
        // Bits after the last entry may run out inside a code, or reach an invalid one.
        if (invalid && std::uint64_t{end - start} * 8 - entry_start >= 8) return fail("an invalid code in the stream at " + hex(start));
        return true;
      }
      // A symbol that used no bits would decode again in the same way forever.
      if (source.position() == before) return fail("a symbol without bits in the stream at " + hex(start));
      const auto n = static_cast<std::uint32_t>(length);
      bool ends = false;
      for (std::uint32_t i = 0; i < n; ++i) {
        // A single character's index is already its alphabet index. Longer strings lie back to
        // back, so string 4 of length 3 starts at byte 12 of its table.
        const std::uint8_t letter = n == 1 ? static_cast<std::uint8_t>(index) : bytes_[table_at_[n] + n * index + i];
        const unsigned char c = alphabet_[letter];
        // Only a NUL in the last place of a string closes an entry.
        if (i + 1 == n && c == 0) ends = true;
        text += static_cast<char>(c);
      }
      if (text.size() > format::ENTRY_BUFFER_SIZE) return fail("an entry longer than 2,047 characters in the stream at " + hex(start));
      if (ends) {
        out_.entries.push_back(text.substr(0, text.find('\0')));
        // The next entry starts again from the characters the index levels supplied, which the
        // stream does not repeat.
        text = prefix;
        entry_start = source.position();
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  DecodedFile& out_;
  FileLayout& layout_;
  int max_length_ = 0;
  // Index widths by row, then by string length.
  std::array<std::array<int, 16>, format::INDEX_ROWS> width_{};
  std::array<std::uint32_t, 16> table_at_{};
  std::vector<unsigned char> alphabet_;
  std::uint32_t index_at_ = 0;
};

}  // namespace

// The result of read() is not needed: failure shows in the error field, and entries decoded before
// it remain in the returned object.
DecodedFile read_dictionary_file(std::span<const std::uint8_t> bytes) {
  DecodedFile out;
  Reader(bytes, out).read();
  return out;
}

}  // namespace quilmar::builder
