// The whole-file reader: the engine's header checks and conversion, then every block,
// leaf and stream in file order through the engine's stream decoder.
#include "dictionary/file_contents.h"

#include <algorithm>
#include <cstdio>

#include "dictionary/format.h"
#include "dictionary/header.h"
#include "dictionary/stream_decoder.h"

namespace quilmar::dictionary {
namespace {

using format::read_u16;
using format::read_u24;

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, FileLayout& layout, const std::function<void(std::string_view)>& entry,
         bool by_walk)
      : bytes_(bytes), layout_(layout), entry_(entry), by_walk_(by_walk), budget_(2 * std::uint64_t{bytes.size()}) {}

  ReadOutcome read() {
    // Most counts below are added up with += or ++, so a layout used before has to be cleared
    // first. After a failure it keeps what was counted up to that point.
    layout_ = FileLayout{};
    layout_.file_size = static_cast<std::uint32_t>(std::min<std::size_t>(bytes_.size(), UINT32_MAX));
    if (!read_head() || !read_index()) return outcome_;
    return ReadOutcome{};
  }

 private:
  bool fail(Damage damage, std::uint32_t at) {
    outcome_ = ReadOutcome{damage, at};
    return false;
  }

  // The order matters: each size is checked before the bytes it covers are read, the layout before
  // the table offsets are used, and the symbol code is built last, from the converted image.
  bool read_head() {
    const auto probe = bytes_.first(std::min(bytes_.size(), format::HEADER_PROBE_SIZE));
    if (const Damage d = check_probe(probe, bytes_.size()); d != Damage::none) return fail(d, 0);
    if (bytes_.size() < format::HEADER_SIZE) return fail(Damage::short_header, 0);
    header_ = read_header(bytes_);
    if (header_.load_image() > bytes_.size()) return fail(Damage::short_load_image, 0);
    // The conversion works in place, so it gets a copy and the caller's bytes stay as they were.
    image_.assign(bytes_.begin(), bytes_.begin() + header_.load_image());
    image_.resize(image_.size() + SymbolCode::IMAGE_PADDING, 0);
    if (const Damage d = check_layout(header_); d != Damage::none) return fail(d, 0);
    alphabet_count_ = header_.string_count[1];
    if (alphabet_count_ == 0) return fail(Damage::empty_alphabet, header_.table_offset[1]);
    // Leaves out the zero padding, which is there only for the symbol code.
    const auto image = std::span(image_).first(header_.load_image());
    if (const Damage d = convert_image(header_, image); d != Damage::none) return fail(d, 0);
    if (const Damage d = check_blocks(header_, image, bytes_.size()); d != Damage::none)
      return fail(d, header_.index_offset);
    if (header_.node_count() == 0) return fail(Damage::no_code_nodes, format::HEADER_SIZE);
    code_ = SymbolCode(header_, image_);

    layout_.header_bytes = format::HEADER_SIZE;
    // The nodes a writer put there: those before the first table or the index (a walk may
    // reach further, up to the end of the resident part).
    std::uint32_t first_region = header_.index_offset;
    for (std::size_t n = 1; n <= static_cast<std::size_t>(header_.max_string_length); ++n)
      if (header_.string_count[n] > 0) first_region = std::min(first_region, header_.table_offset[n]);
    // The comparison keeps the unsigned subtraction from wrapping. With a 162-byte header and
    // 8-byte nodes, a first region at 242 gives (242 - 162) / 8 = 10 nodes.
    layout_.node_count = first_region > format::HEADER_SIZE
                             ? static_cast<std::uint32_t>((first_region - format::HEADER_SIZE) / format::CODE_NODE_SIZE)
                             : 0;
    layout_.resident_size = header_.resident_size;
    layout_.block_area_size = header_.block_area_size;
    layout_.index_records = header_.index_records();
    for (std::size_t n = 1; n <= static_cast<std::size_t>(header_.max_string_length); ++n) {
      layout_.string_count[n] = header_.string_count[n];
      layout_.string_table_bytes += static_cast<std::uint32_t>(n) * header_.string_count[n];
    }
    return true;
  }

  // Appends the alphabet character of an index; at serves only to report the place of a bad one.
  bool character(std::uint8_t index, std::string& text, std::uint32_t at) {
    if (index >= alphabet_count_) return fail(Damage::char_outside_alphabet, at);
    text += static_cast<char>(image_[header_.table_offset[1] + index]);
    return true;
  }

  // Comparing before subtracting keeps the unsigned budget from wrapping. A split leaf is charged
  // once as a whole and its streams once more each, hence the allowance of twice the file's
  // length.
  bool charge(std::uint64_t length, std::uint32_t at) {
    if (length > budget_) return fail(Damage::overlapping_streams, at);
    budget_ -= length;
    return true;
  }

  bool read_index() {
    for (std::uint32_t k = 0; k < header_.index_records(); ++k) {
      const std::size_t record = header_.index_offset + format::INDEX_RECORD_SIZE * k;
      // The record's characters were converted with the image.
      const std::string prefix = {static_cast<char>(image_[record]), static_cast<char>(image_[record + 1])};
      const std::uint32_t start = read_u16(image_, record + 2);
      // A range ends where the next record's begins, so the last record takes its end from the
      // closing one. Equal offsets mean no block records.
      const std::uint32_t end = read_u16(image_, record + format::INDEX_RECORD_SIZE + 2);
      for (std::uint32_t at = start; at < end; at += format::BLOCK_RECORD_SIZE) {
        ++layout_.block_records;
        std::string path = prefix;
        if (!character(image_[at], path, at)) return false;
        if (!read_leaf(read_u24(image_, at + 1), read_u24(image_, at + 1 + format::BLOCK_RECORD_SIZE), path))
          return false;
      }
    }
    return true;
  }

  bool read_leaf(std::uint32_t start, std::uint32_t end, const std::string& prefix) {
    // Refusing an empty leaf also makes sure that the split-length byte read below exists.
    if (start >= end || end > bytes_.size()) return fail(Damage::leaf_outside, start);
    if (!charge(end - start, start)) return false;
    const int split = bytes_[start];
    if (split > format::MAX_SPLIT_LENGTH) return fail(Damage::bad_split_length, start);
    ++layout_.leaves_by_split[static_cast<std::size_t>(split)];
    ++layout_.leaf_table_bytes;
    if (split == 0) return read_stream(start + 1, end, prefix);

    const auto size = static_cast<std::uint32_t>(format::leaf_record_size(split));
    std::uint32_t at = start + 1;
    std::uint32_t table_end = start + 1;
    // Two records must fit, because a stream ends where the next record's stream starts. With
    // stream offsets 200, 230 and 0, the first record gives the stream 200 to 230; the second only
    // closes it, as the 0 after it stops the loop.
    while (at + 2 * size <= end) {
      const std::uint32_t stream = read_u24(bytes_, at + static_cast<std::uint32_t>(split));
      const std::uint32_t next = read_u24(bytes_, at + size + static_cast<std::uint32_t>(split));
      // Set before the stop, so the record that ends the table is counted too: three records of
      // split length 2, at 5 bytes each, make 15 bytes.
      table_end = at + 2 * size;
      if (next == 0) break;
      std::string path = prefix;
      for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(split); ++c)
        if (!character(bytes_[at + c], path, at)) return false;
      // Stream offsets count from the start of the file and are held against its size, not against
      // the leaf's own range. An empty stream passes.
      if (stream > next || next > bytes_.size()) return fail(Damage::stream_outside, at);
      if (!charge(next - stream, at)) return false;
      ++layout_.leaf_records;
      if (!read_stream(stream, next, path)) return false;
      at += size;
    }
    layout_.leaf_table_bytes += table_end - (start + 1);
    return true;
  }

  bool read_stream(std::uint32_t start, std::uint32_t end, const std::string& prefix) {
    layout_.stream_bytes += end - start;
    const StreamEnd ended = decode_entries(
        code_, bytes_.subspan(start, end - start), prefix,
        [this](std::string_view entry) {
          entry_(entry);
          return false;
        },
        by_walk_ ? SymbolReading::walk : SymbolReading::table);
    return ended.sound() || fail(ended.damage, start);
  }

  std::span<const std::uint8_t> bytes_;
  FileLayout& layout_;
  const std::function<void(std::string_view)>& entry_;
  bool by_walk_;
  std::uint64_t budget_;
  ReadOutcome outcome_;
  DictionaryHeader header_;
  // The converted load image with its padding. Index and block records are read from here, leaves
  // and streams from bytes_.
  std::vector<std::uint8_t> image_;
  std::uint32_t alphabet_count_ = 0;
  SymbolCode code_;
};

}  // namespace

std::string ReadOutcome::message() const {
  std::string text(damage_text(damage));
  // Offset 0 stands for damage with no particular place, as most header checks report it, and is
  // left out of the message.
  if (damage != Damage::none && at != 0) {
    char where[32];
    std::snprintf(where, sizeof where, " (at offset 0x%X)", at);
    text += where;
  }
  return text;
}

ReadOutcome read_file_contents(std::span<const std::uint8_t> bytes, FileLayout& layout,
                               const std::function<void(std::string_view)>& entry, bool by_walk) {
  return Reader(bytes, layout, entry, by_walk).read();
}

// Entries met before any damage stay in the result, so a caller needs the outcome to tell a
// complete list from a partial one.
FileContents read_dictionary_file(std::span<const std::uint8_t> bytes, bool by_walk) {
  FileContents contents;
  contents.outcome = read_file_contents(
      bytes, contents.layout, [&](std::string_view e) { contents.entries.emplace_back(e); }, by_walk);
  return contents;
}

}  // namespace quilmar::dictionary
