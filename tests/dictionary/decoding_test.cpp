// Entry decoding: the bit order and the odd last byte, entries that end on the last bit
// or cross chunks, width-0 symbols, the row carried between symbols and reset per stream,
// invalid codes that end a stream (and only that stream), over-long entries, and files
// that fail or arrive short under the reader.
#include <gtest/gtest.h>

#include <string>

#include "bit_writer.h"
#include "dictionary/dictionary.h"
#include "engine_rig.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {
namespace {

// A code of 7-bit characters: node 0 gives length 1 on bit 0; bit 1 goes to node 1,
// which the tests fill in (by default a stream starting with 1 is invalid).
FixtureWriter seven_bit_code() {
  FixtureWriter w;
  w.alphabet = FixtureWriter::default_alphabet();
  w.alphabet.resize(100);  // fits 7 bits
  w.nodes = {Node{.bits = 1, .value = 0, .miss = 0xFE, .row = 0, .length = 1},
             Node{.bits = 0, .value = 1, .miss = 0xFF, .row = 0, .length = 0}};
  w.widths[0][1] = 7;
  return w;
}

void put_chars(BitWriter& bw, const FixtureWriter& w, std::string_view chars) {
  for (const char c : chars) bw.put(0, 1).put(w.index_of(static_cast<unsigned char>(c)), 7);
}

// One leaf "Ac" + third holding the stream.
void single_leaf(FixtureWriter& w, unsigned char third, std::vector<std::uint8_t> stream) {
  LeafSpec leaf;
  leaf.stream = std::move(stream);
  w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{third, leaf}}}};
}

TEST(EntryDecoding, OddStreamLengthsReadTheirLastByteAsEightBits) {
  // Entries of k 8-bit symbols take k bytes: 1 to 6 bytes, odd and even.
  for (const std::string body : {"5", "12", "123", "1234", "12345"}) {
    FixtureWriter w = seven_bit_code();
    BitWriter bw;
    put_chars(bw, w, "t\x13" + body + std::string(1, '\0'));
    single_leaf(w, 'a', bw.bytes());
    EngineRig rig(w.bytes());
    ASSERT_EQ(rig.code, FOUND);
    const LookupResult r = rig.lookup("Acat");
    EXPECT_EQ(rig.last_code, FOUND) << body;
    EXPECT_EQ(r.number, std::stoi(body)) << bw.bytes().size() << " bytes";
  }
}

TEST(EntryDecoding, EntryEndingOnTheLastBitIsTestedThenTheStreamEnds) {
  FixtureWriter w = seven_bit_code();
  // Eight symbols of 8 bits: exactly 8 bytes, nothing after the NUL.
  BitWriter bw;
  put_chars(bw, w, std::string("t\x13") + "12345" + '\0');
  ASSERT_EQ(bw.bit_count(), 64u);
  single_leaf(w, 'a', bw.bytes());
  EngineRig rig(w.bytes());
  EXPECT_EQ(rig.lookup("Acat").number, 12345);
  EXPECT_EQ(rig.lookup("Acat", MODE_WORD, 2).number, 0);
  EXPECT_EQ(rig.last_code, NOT_FOUND);
}

TEST(EntryDecoding, SymbolsCrossByteAndChunkBoundaries) {
  // A seven-bit code: symbols straddle bytes, and a 1,500-character entry straddles
  // the 512-byte chunks; it comes back whole.
  FixtureWriter w = seven_bit_code();
  w.nodes = {Node{.bits = 0, .value = 0, .miss = 0xFF, .row = 0, .length = 1}};
  std::string body = "42+";
  for (int i = 0; body.size() < 1500; ++i) body += static_cast<char>('a' + i % 26);
  BitWriter bw;
  for (const char c : std::string("t\x13") + body + '\0' + "u\x13" + "7" + '\0')
    bw.put(w.index_of(static_cast<unsigned char>(c)), 7);
  ASSERT_GT(bw.bytes().size(), 1024u);
  single_leaf(w, 'a', bw.bytes());
  EngineRig rig(w.bytes());
  const LookupResult r = rig.lookup("Acat");
  EXPECT_EQ(r.number, 42);
  EXPECT_EQ(r.text, "+" + body.substr(3));
  EXPECT_EQ(rig.lookup("Acau").number, 7);
}

TEST(EntryDecoding, WidthZeroAlwaysGivesStringZero) {
  FixtureWriter w = seven_bit_code();
  w.tables[2] = {"og", "at"};
  w.nodes[1] = Node{.bits = 0, .value = 1, .miss = 0xFF, .row = 0, .length = 2};
  w.widths[0][2] = 0;
  BitWriter bw;
  bw.put(1, 1);  // a length-2 symbol: no index bits, so "og" whatever follows
  put_chars(bw, w, std::string("\x13") + "3" + '\0');
  single_leaf(w, 'd', bw.bytes());
  EngineRig rig(w.bytes());
  EXPECT_EQ(rig.lookup("Acdog").number, 3);
  EXPECT_EQ(rig.exists("Acdat"), NOT_FOUND);
}

// Rows: bit 0 is a character of length 1 in the current row; bits 1 r switch to row r
// and read a string of length 1 + r. Row 0 has 7-bit characters, row 1 4-bit characters
// (the first 16 of the alphabet: NUL, 0x13, ..., digits 0 to 5) and 1-bit strings of 2.
FixtureWriter row_code() {
  FixtureWriter w = seven_bit_code();
  w.tables[2] = {"at", "og"};
  w.nodes = {Node{.bits = 1, .value = 0, .miss = 2, .row = 0, .length = 0, .kind = 0},
             Node{.bits = 0, .kind = 2, .base = 1},
             Node{.bits = 1, .kind = 1},
             Node{.bits = 0, .kind = 2, .base = 1}};
  w.widths[0][1] = 7;
  w.widths[1][1] = 4;
  w.widths[1][2] = 1;
  return w;
}

TEST(EntryDecoding, RowCarriesOverWithinAStreamAndStartsAtZeroInEach) {
  FixtureWriter w = row_code();
  // "Aca" + "og" (row 1) + 0x13, "1", NUL in row 1's 4-bit characters: ends in row 1.
  BitWriter first;
  first.put(0b11, 2).put(1, 1);
  for (const char c : {'\x13', '1', '\0'}) first.put(0, 1).put(w.index_of(static_cast<unsigned char>(c)), 4);
  first.pad_with_ones();  // zero bits would decode as NUL: an empty entry
  // "Acb" + "t", 0x13, "2", NUL: the first symbol passes no row node, so row 0.
  BitWriter second;
  for (const char c : {'t', '\x13', '2', '\0'}) second.put(0, 1).put(w.index_of(static_cast<unsigned char>(c)), 7);
  LeafSpec a, b;
  a.stream = first.bytes();
  b.stream = second.bytes();
  w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', a}, BlockSpec{'b', b}}}};
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.lookup("Acaog").number, 1);
  EXPECT_EQ(rig.lookup("Acbt").number, 2);
  // The nearby walk decodes both streams one after the other.
  rig.engine.collect_nearby("Acaa");
  EXPECT_EQ(rig.engine.nearby_keys(), (std::vector<std::string>{"Acaog", "Acbt"}));
}

// A first leaf under "Ac" whose stream starts with an invalid code, and a second record
// "AC" (folded alike) whose leaf holds the word: the bad stream ends, the search goes on.
TEST(EntryDecoding, InvalidCodesEndOnlyTheirStream) {
  struct Case {
    const char* name;
    Node node1;
    std::uint32_t extra_bits;
    int extra_count;
  };
  const Case cases[] = {
      {"miss 0xFF", Node{.bits = 0, .value = 0, .miss = 0xFF}, 0, 0},
      {"jump past the nodes", Node{.bits = 0, .value = 0, .miss = 200}, 0, 0},
      {"jump to itself without reading", Node{.bits = 0, .value = 0, .miss = 1}, 0, 0},
      {"more than 16 bits", Node{.bits = 17, .value = 0, .miss = 0xFF}, 0xFFFF, 16},
      {"row above 3", Node{.bits = 3, .kind = 1}, 5, 3},
      {"compare row above 3", Node{.bits = 0, .value = 1, .row = 4, .length = 1}, 0, 0},
      {"length without a table", Node{.bits = 0, .value = 1, .length = 9}, 0, 0},
      {"length 0 from a length node", Node{.bits = 0, .kind = 2, .base = 0}, 0, 0},
      {"index past its table", Node{.bits = 0, .value = 1, .length = 2}, 5, 3},
      {"stream ends inside a code", Node{.bits = 16, .kind = 2}, 0, 0},
  };
  for (const Case& c : cases) {
    FixtureWriter w = seven_bit_code();
    w.tables[2] = {"at"};
    w.widths[0][2] = 3;
    w.nodes[1] = c.node1;
    BitWriter bad;
    bad.put(1, 1).put(c.extra_bits, c.extra_count);
    BitWriter good;
    put_chars(good, w, std::string("T\x13") + "7" + '\0');
    LeafSpec bad_leaf, good_leaf;
    bad_leaf.stream = bad.bytes();
    good_leaf.stream = good.bytes();
    w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', bad_leaf}}},
               FirstLevelSpec{'A', 'C', {BlockSpec{'A', good_leaf}}}};
    EngineRig rig(w.bytes());
    ASSERT_EQ(rig.code, FOUND) << c.name;
    const LookupResult r = rig.lookup("Acat");
    EXPECT_EQ(rig.last_code, FOUND) << c.name;
    EXPECT_EQ(r.headword, "ACAT") << c.name;
  }
}

TEST(EntryDecoding, CodeThatReadsNoBitsEndsTheStream) {
  // Every symbol is string 0 of the alphabet (NUL) without reading a bit: a stream of
  // endless empty entries. The search ends instead of looping.
  FixtureWriter w = FixtureWriter::with_byte_code();
  w.widths[0][1] = 0;
  single_leaf(w, 'a', {0x00, 0x00});
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.exists("Aca"), NOT_FOUND);
  EXPECT_EQ(rig.engine.collect_nearby("Aca"), NOT_FOUND);
}

TEST(EntryDecoding, EntriesBeyond2047CharactersEndTheirStream) {
  const auto long_entry = [](std::size_t length, char last) {
    std::string e = entry("Acat", "5+");
    while (e.size() < length - 1) e += 'x';
    return e + last;
  };
  FixtureWriter w = FixtureWriter::with_byte_code();
  LeafSpec fits, too_long, after;
  fits.stream = w.byte_stream({long_entry(2047, 'y').substr(3)});
  too_long.stream = w.byte_stream({long_entry(2048, 'z').substr(3), entry("Acbu", "8").substr(3)});
  after.stream = w.byte_stream({entry("Acdc", "9").substr(3)});
  w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', fits}, BlockSpec{'b', too_long}, BlockSpec{'d', after}}}};
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  const LookupResult r = rig.lookup("Acat");
  EXPECT_EQ(r.number, 5);
  EXPECT_EQ(r.headword.size() + 2 + r.text.size(), 2047u);  // key, 0x13, "5", '+' and the rest
  EXPECT_EQ(r.text.back(), 'y');
  EXPECT_EQ(rig.lookup("Acat", MODE_WORD, 2).number, 0);  // the 2,048-character one is not an entry
  EXPECT_EQ(rig.exists("Acbu"), NOT_FOUND);               // nor anything after it in its stream
  EXPECT_EQ(rig.lookup("Acdc").number, 9);                // the next stream is read
}

TEST(EntryDecoding, FileCutShortAfterOpeningGivesNotFound) {
  std::vector<std::string> entries;
  for (int i = 0; i < 300; ++i) entries.push_back(entry("Aword" + std::to_string(i), std::to_string(i)));
  Layout layout;
  const auto bytes = byte_code_dictionary(entries).bytes(&layout);
  // Leaves and streams are read on demand, a piece of the file at a time: a file that
  // shrinks under the reader before they are read gives short reads, which end the search
  // quietly; what was read before stays as it was read.
  for (const std::size_t keep : {std::size_t{layout.leaves_end - 1}, std::size_t{layout.leaves_end - 600},
                                 std::size_t{layout.block_area_at + layout.block_area_size + 1}}) {
    EngineRig rig(bytes);
    ASSERT_EQ(rig.code, FOUND);
    rig.file.write(std::span(bytes).first(keep));
    EXPECT_EQ(rig.exists("Aword99"), NOT_FOUND) << keep;
    EXPECT_EQ(rig.lookup("Aword99").number, 0) << keep;
    rig.engine.collect_nearby("Aword2");
  }
  EngineRig rig(bytes);
  // The last entry of the single leaf, near the end of the file.
  EXPECT_EQ(rig.lookup("Aword99").number, 99);
  rig.file.write(std::span(bytes).first(layout.leaves_end - 1));
  EXPECT_EQ(rig.lookup("Aword99").number, 99);
}

TEST(EntryDecoding, LeafAndStreamOffsetsOutsideTheFileAreNotFollowed) {
  FixtureWriter w = FixtureWriter::with_byte_code();
  LeafSpec plain, split;
  plain.stream = w.byte_stream({entry("Acat", "1").substr(3)});
  split.split = 1;
  split.records = {LeafRecordSpec{"o", w.byte_stream({entry("Acdog", "2").substr(4)})},
                   LeafRecordSpec{"u", w.byte_stream({entry("Acdug", "3").substr(4)})}};
  w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', plain}, BlockSpec{'d', split}}}};
  Layout layout;
  const auto good = w.bytes(&layout);
  {
    EngineRig rig(good);
    EXPECT_EQ(rig.lookup("Acat").number, 1);
    EXPECT_EQ(rig.lookup("Acdog").number, 2);
    EXPECT_EQ(rig.lookup("Acdug").number, 3);
  }
  const std::uint32_t past_end = static_cast<std::uint32_t>(good.size()) + 10;
  const std::size_t first_leaf_field = layout.block_at[0] + 1;
  const std::size_t record_field = layout.leaf_at[1] + 1 + 1;  // split byte, one character
  struct Case {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    bool cat, dog, dug;
  };
  for (const Case& c : {Case{"leaf past the file", first_leaf_field, past_end, false, true, true},
                        Case{"leaf running backwards", first_leaf_field, layout.leaf_at[1] + 1, false, true, true},
                        Case{"stream past the file", record_field, past_end, true, false, true},
                        Case{"stream running backwards", record_field + 4, layout.leaf_at[1], true, false, true}}) {
    auto bytes = good;
    put_u24(bytes, c.at, c.value);
    EngineRig rig(bytes);
    ASSERT_EQ(rig.code, FOUND) << c.name;
    EXPECT_EQ(rig.exists("Acat") == FOUND, c.cat) << c.name;
    EXPECT_EQ(rig.exists("Acdog") == FOUND, c.dog) << c.name;
    EXPECT_EQ(rig.exists("Acdug") == FOUND, c.dug) << c.name;
  }
}

TEST(EntryDecoding, IndexCharactersOutsideTheAlphabetSkipTheirRecord) {
  FixtureWriter w = FixtureWriter::with_byte_code();
  LeafSpec a, d;
  a.stream = w.byte_stream({entry("Acat", "1").substr(3)});
  d.stream = w.byte_stream({entry("Acdc", "2").substr(3)});
  w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', a}, BlockSpec{'d', d}}}};
  Layout layout;
  auto bytes = w.bytes(&layout);
  bytes[layout.block_at[0]] = 0xF0;
  EngineRig rig(bytes);
  EXPECT_EQ(rig.exists("Acat"), NOT_FOUND);
  EXPECT_EQ(rig.lookup("Acdc").number, 2);
}

}  // namespace
}  // namespace quilmar::dictionary::testing
