// How a stream ends is the same for every reader of it: the word search, the headword
// listing behind the suggestions, and the whole-file reader behind dump. Padding bits
// after the last entry end a stream soundly; an over-long entry or an invalid code past
// the padding ends it with damage, which the whole-file reader names; in every case the
// entries before the end are read and nothing after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bit_writer.h"
#include "dictionary/file_contents.h"
#include "engine_rig.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {
namespace {

// A code of 7-bit characters: bit 0 then a 7-bit index gives one character; bits 10
// give "5" and the NUL (so an entry can end inside a byte); bits 11 are an invalid code.
FixtureWriter seven_bit_code() {
  FixtureWriter w;
  w.alphabet = FixtureWriter::default_alphabet();
  w.alphabet.resize(100);
  w.nodes = {Node{.bits = 1, .value = 0, .miss = 0xFE, .row = 0, .length = 1},
             Node{.bits = 1, .value = 0, .miss = 0xFF, .row = 0, .length = 2}};
  w.widths[0][1] = 7;
  w.tables[2] = {std::string("5\0", 2)};
  return w;
}

void put_entry(BitWriter& bw, const FixtureWriter& w, const std::string& text) {
  for (const char c : text + '\0') bw.put(0, 1).put(w.index_of(static_cast<unsigned char>(c)), 7);
}

// The stream under "Aca": the entry "t", 0x13, "5" ending 6 bits before a byte's end,
// then a second entry (none when empty), characters of an entry left unfinished, some
// bits, and zero bits to the byte's end.
struct Case {
  const char* name;
  std::string tail_entry;
  std::string unfinished;
  std::uint32_t tail_bits;
  int tail_count;
  Damage damage;      // what the whole-file reader reports
  bool tail_is_read;  // whether tail_entry is an entry for every reader
};

TEST(StreamEnds, EveryReaderEndsAStreamAlike) {
  const std::string long_body(2100, 'x');
  const Case cases[] = {
      {"padding that is an invalid code", "", "", 0x3, 2, Damage::none, false},
      {"padding that ends inside a code", "", "", 0, 0, Damage::none, false},
      {"a character, then an invalid code", "", "x", 0x3, 2, Damage::invalid_code, false},
      {"a character, then bits that end inside a code", "", "x", 0, 0, Damage::none, false},
      {"an entry, then padding", "tz\x13" "8", "", 0x3, 2, Damage::none, true},
      {"an entry over 2,047 characters", "tz\x13" + long_body, "", 0, 0, Damage::long_entry, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureWriter w = seven_bit_code();
    BitWriter bw;
    bw.put(0, 1).put(w.index_of('t'), 7).put(0, 1).put(w.index_of(0x13), 7).put(0x2, 2);
    if (!c.tail_entry.empty()) put_entry(bw, w, c.tail_entry);
    for (const char ch : c.unfinished) bw.put(0, 1).put(w.index_of(static_cast<unsigned char>(ch)), 7);
    bw.put(c.tail_bits, c.tail_count);
    // A second stream after the first, read whatever the first held.
    BitWriter next;
    put_entry(next, w, "\x13" "9");
    LeafSpec first, second;
    first.stream = bw.bytes();
    second.stream = next.bytes();
    w.index = {FirstLevelSpec{'A', 'c', {BlockSpec{'a', first}, BlockSpec{'d', second}}}};
    const std::vector<std::uint8_t> bytes = w.bytes();

    const FileContents contents = read_dictionary_file(bytes);
    EXPECT_EQ(contents.outcome.damage, c.damage);
    const bool listed_tail =
        std::find(contents.entries.begin(), contents.entries.end(), "Aca" + c.tail_entry) != contents.entries.end();
    EXPECT_EQ(listed_tail, c.tail_is_read);
    EXPECT_EQ(contents.entries.front(), "Acat\x13" "5");

    EngineRig rig(bytes);
    ASSERT_EQ(rig.code, FOUND);
    EXPECT_EQ(rig.lookup("Acat").number, 5);
    EXPECT_EQ(rig.lookup("Acd").number, 9);
    EXPECT_EQ(rig.exists("Acatz"), c.tail_is_read ? FOUND : NOT_FOUND);
    const std::vector<Suggestion> near = rig.engine.similar_words("Acatz");
    const bool suggested_tail = !near.empty() && near.front().word == "catz" && near.front().distance == 0;
    EXPECT_EQ(suggested_tail, c.tail_is_read);
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
