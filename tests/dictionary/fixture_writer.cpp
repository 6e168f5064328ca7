// The test writer of dictionary files (see fixture_writer.h).
#include "fixture_writer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "text/charmap.h"
#include "text/codepage.h"

namespace quilmar::dictionary::testing {
namespace {

// Assembles a dictionary file in memory: header, nodes, alphabet, string tables, first-level
// records, block area, leaves. Sizes are counted ahead where an offset is needed early, and fields
// that depend on later parts are left zero and patched once those parts are placed.
// FixtureWriter::bytes does this from the public fields, which byte_code_dictionary fills from
// plain entry texts. Characters are stored as their positions in the alphabet, so the alphabet
// must be set before any stream is made and keep its order afterwards.
void append_u24(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The cast to unsigned char keeps characters from 0x80 up, such as the accented letters, from
// reaching the mapping as negative values where char is signed.
std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(text::to_lower_char(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Stores the high byte first and keeps only the low 16 bits of value. A position past the end
// throws std::out_of_range, since at() checks it.
void put_u16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value >> 8);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value);
}

void put_u24(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value >> 16);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
  bytes.at(at + 2) = static_cast<std::uint8_t>(value);
}

// The order fixes the indices: NUL is 0, 0x13 is 1, '0' is 10, 'A' is 20 and 'a' is 46, with 81
// characters in all.
std::vector<unsigned char> FixtureWriter::default_alphabet() {
  std::vector<unsigned char> a = {0x00, 0x13, 0x14, ' ', '+', '=', '\'', '-', '.', ','};
  for (unsigned char c = '0'; c <= '9'; ++c) a.push_back(c);
  for (unsigned char c = 'A'; c <= 'Z'; ++c) a.push_back(c);
  for (unsigned char c = 'a'; c <= 'z'; ++c) a.push_back(c);
  // é ü ö Ö ç É ä Ä ß
  for (int c : {0x82, 0x81, 0x94, 0x99, 0x87, 0x90, 0x84, 0x8E, 0xE1}) a.push_back(static_cast<unsigned char>(c));
  return a;
}

FixtureWriter FixtureWriter::with_byte_code() {
  FixtureWriter w;
  w.alphabet = default_alphabet();
  w.nodes = {Node{.bits = 0, .value = 0, .miss = 0xFF, .row = 0, .length = 1, .kind = 0}};
  // Row 0 and length 1 are the pair that the node above names, so this is the width its string
  // index is read with.
  w.widths[0][1] = 8;
  return w;
}

std::uint8_t FixtureWriter::index_of(unsigned char c) const {
  const auto it = std::find(alphabet.begin(), alphabet.end(), c);
  if (it == alphabet.end()) throw std::invalid_argument("character not in the fixture alphabet");
  return static_cast<std::uint8_t>(it - alphabet.begin());
}

// With the default alphabet, "cat" becomes 48 46 65 0. An empty text still gives its closing NUL,
// while an empty list gives no bytes.
std::vector<std::uint8_t> FixtureWriter::byte_stream(const std::vector<std::string>& texts) const {
  std::vector<std::uint8_t> out;
  for (const std::string& t : texts) {
    for (const char c : t) out.push_back(index_of(static_cast<unsigned char>(c)));
    out.push_back(index_of(0));
  }
  return out;
}

LeafSpec FixtureWriter::split_leaf(int split, const std::vector<std::string>& entries) const {
  LeafSpec leaf;
  leaf.split = split;
  // Three characters are implied by the index path and the next split characters stand in the
  // leaf's record, so only the rest is encoded. With split 2, "Acats", 0x13, "1" gives the record
  // "ts" and the stream 1 11 0.
  const std::size_t e = 3 + static_cast<std::size_t>(split);
  for (const std::string& text : entries) {
    if (text.size() < e) throw std::invalid_argument("entry shorter than its split prefix");
    const std::string chars = text.substr(3, static_cast<std::size_t>(split));
    // Only the last record is compared, so equal characters that are not adjacent in entries start
    // a second record.
    if (leaf.records.empty() || leaf.records.back().chars != chars) leaf.records.push_back(LeafRecordSpec{chars, {}});
    const auto stream = byte_stream({text.substr(e)});
    auto& target = leaf.records.back().stream;
    target.insert(target.end(), stream.begin(), stream.end());
  }
  return leaf;
}

std::vector<std::uint8_t> FixtureWriter::bytes(Layout* layout_out) const {
  Layout layout;
  // The header ends with four rows of 16 index widths from offset 98, and 98 + 64 = 162.
  std::vector<std::uint8_t> out(162, 0);
  for (const Node& n : nodes) {
    out.insert(out.end(), {n.bits, n.value, n.miss, n.row, n.length, n.kind, n.base, 0});
  }
  layout.alphabet_at = static_cast<std::uint32_t>(out.size());
  for (const unsigned char c : alphabet) {
    // Only the stored byte is turned into Macintosh Roman; its position stays the same, so indices
    // taken from the code page 437 alphabet remain valid.
    const auto mac = text::pc_to_mac(c);
    if (!mac) throw std::invalid_argument("alphabet character without a Macintosh Roman form");
    out.push_back(*mac);
  }
  std::array<std::uint32_t, 16> table_at{};
  // The alphabet doubles as the table of one-character strings. An empty table below still gets an
  // offset, equal to the start of whatever follows it.
  table_at[1] = layout.alphabet_at;
  for (int n = 2; n <= 15; ++n) {
    table_at[static_cast<std::size_t>(n)] = static_cast<std::uint32_t>(out.size());
    for (const std::string& s : tables[static_cast<std::size_t>(n)]) {
      if (s.size() != static_cast<std::size_t>(n)) throw std::invalid_argument("table string of the wrong length");
      for (const char c : s) out.push_back(index_of(static_cast<unsigned char>(c)));
    }
  }
  layout.index_at = static_cast<std::uint32_t>(out.size());
  const std::size_t index_records_at = out.size();
  // Room for one record per pair and a closing one. They are filled in below, when the block
  // offsets are known.
  out.resize(out.size() + 4 * (index.size() + 1), 0);
  layout.resident_size = static_cast<std::uint32_t>(out.size());

  std::size_t block_records = 0;
  for (const auto& r : index) block_records += r.blocks.size();
  layout.block_area_at = layout.resident_size;
  // Counted before any block is written because leaf offsets start behind this area. Three blocks
  // give 4 * 3 + 4 = 16 bytes, the last 4 for the closing record.
  layout.block_area_size = static_cast<std::uint32_t>(4 * block_records + 4);

  // Leaves, laid out after the block area in file order.
  std::vector<std::uint8_t> leaves;
  const std::uint32_t leaves_at = layout.block_area_at + layout.block_area_size;
  for (const auto& r : index) {
    for (const auto& b : r.blocks) {
      const LeafSpec& leaf = b.leaf;
      const auto base = static_cast<std::uint32_t>(leaves_at + leaves.size());
      layout.leaf_at.push_back(base);
      if (!leaf.raw.empty()) {
        leaves.insert(leaves.end(), leaf.raw.begin(), leaf.raw.end());
        continue;
      }
      leaves.push_back(static_cast<std::uint8_t>(leaf.split));
      if (leaf.split == 0) {
        leaves.insert(leaves.end(), leaf.stream.begin(), leaf.stream.end());
        continue;
      }
      const std::size_t e = static_cast<std::size_t>(leaf.split) + 3;
      const std::size_t table_records = leaf.records.size() + (leaf.close_table ? 1 : 0) + 1;
      // Streams begin behind the split byte and the whole record table. With split 2, two records
      // and a closing one, e is 5 and the table has 4 records, so the first stream is at base +
      // 21.
      std::uint32_t stream_at = base + 1 + static_cast<std::uint32_t>(e * table_records);
      for (const auto& rec : leaf.records) {
        if (rec.chars.size() != static_cast<std::size_t>(leaf.split))
          throw std::invalid_argument("leaf record with the wrong number of characters");
        for (const char c : rec.chars) leaves.push_back(index_of(static_cast<unsigned char>(c)));
        append_u24(leaves, stream_at);
        stream_at += static_cast<std::uint32_t>(rec.stream.size());
      }
      if (leaf.close_table) {
        leaves.insert(leaves.end(), static_cast<std::size_t>(leaf.split), 0);
        append_u24(leaves, stream_at);
      }
      leaves.insert(leaves.end(), e, 0);
      // The streams must follow in record order, because stream_at was advanced by their sizes in
      // that order.
      for (const auto& rec : leaf.records) leaves.insert(leaves.end(), rec.stream.begin(), rec.stream.end());
    }
  }
  layout.leaves_end = static_cast<std::uint32_t>(leaves_at + leaves.size());

  // The block area, then the first-level records pointing into it.
  std::size_t leaf_number = 0;
  for (const auto& r : index) {
    layout.block_at.push_back(static_cast<std::uint32_t>(out.size()));
    for (const auto& b : r.blocks) {
      out.push_back(index_of(b.third));
      // leaf_number runs on across first-level records, so this loop must visit the blocks in the
      // same order as the one that filled leaf_at.
      append_u24(out, layout.leaf_at[leaf_number++]);
    }
  }
  const auto closing_block = static_cast<std::uint32_t>(out.size());
  out.push_back(0);
  // The closing record holds the end of the last leaf, where the other records hold the start of
  // their own.
  append_u24(out, layout.leaves_end);
  for (std::size_t k = 0; k <= index.size(); ++k) {
    const std::size_t at = index_records_at + 4 * k;
    if (k < index.size()) {
      out[at] = index_of(index[k].first);
      out[at + 1] = index_of(index[k].second);
    }
    // Block offsets count from the start of the file and have 16 bits here, so the block area has
    // to lie below 65536.
    put_u16(out, at + 2, k < index.size() ? layout.block_at[k] : closing_block);
  }
  out.insert(out.end(), leaves.begin(), leaves.end());

  put_u24(out, 0, static_cast<std::uint32_t>(out.size()));
  put_u16(out, 8, layout.resident_size);
  put_u16(out, 10, layout.block_area_size);
  out[19] = static_cast<std::uint8_t>(max_string_length);
  put_u16(out, 26, layout.index_at);
  // The closing record is left out of this length: two first-level records give 8, though 12 bytes
  // are present.
  put_u16(out, 28, static_cast<std::uint32_t>(4 * index.size()));
  put_u16(out, 36, table_at[1]);
  put_u16(out, 68, static_cast<std::uint32_t>(alphabet.size()));
  for (int n = 2; n <= 15; ++n) {
    // Offsets and counts are two parallel arrays indexed by string length. Length 15 lands at 64
    // and 96, and the latter ends just before the widths at 98.
    put_u16(out, 34 + 2 * static_cast<std::size_t>(n), table_at[static_cast<std::size_t>(n)]);
    put_u16(out, 66 + 2 * static_cast<std::size_t>(n), static_cast<std::uint32_t>(tables[static_cast<std::size_t>(n)].size()));
  }
  for (std::size_t r = 0; r < 4; ++r)
    for (std::size_t n = 0; n < 16; ++n) out[98 + 16 * r + n] = widths[r][n];
  if (layout_out != nullptr) *layout_out = layout;
  return out;
}

FixtureWriter byte_code_dictionary(std::vector<std::string> entries) {
  FixtureWriter w = FixtureWriter::with_byte_code();
  // Exact characters break ties between texts that are equal in lower case. Without that, the maps
  // below would treat "Ac" and "AC" as one key and merge their entries.
  const auto order = [](const std::string& a, const std::string& b) {
    return std::forward_as_tuple(lowered(a), a) < std::forward_as_tuple(lowered(b), b);
  };
  // The maps order only the prefixes; the order of entries within a leaf comes from this sort.
  std::sort(entries.begin(), entries.end(), order);
  // Records by their exact characters, in the order of their lower-cased characters.
  std::map<std::string, std::map<std::string, std::vector<std::string>, decltype(order)>, decltype(order)> groups(order);
  for (const std::string& e : entries) {
    if (e.size() < 3) throw std::invalid_argument("entry shorter than its index path");
    auto [it, fresh] = groups.try_emplace(e.substr(0, 2), order);
    // "Acat", 0x13, "1" goes to pair "Ac", third character "a", with the rest from "t" on as its
    // suffix. A three-character entry leaves an empty suffix.
    it->second[e.substr(2, 1)].push_back(e.substr(3));
  }
  for (const auto& [pair, blocks] : groups) {
    FirstLevelSpec r{static_cast<unsigned char>(pair[0]), static_cast<unsigned char>(pair[1]), {}};
    for (const auto& [third, suffixes] : blocks) {
      BlockSpec b;
      b.third = static_cast<unsigned char>(third[0]);
      // The split length keeps its default of 0, so bytes() writes this stream directly behind the
      // split byte, with no record table.
      b.leaf.stream = w.byte_stream(suffixes);
      r.blocks.push_back(std::move(b));
    }
    w.index.push_back(std::move(r));
  }
  return w;
}

}  // namespace quilmar::dictionary::testing
