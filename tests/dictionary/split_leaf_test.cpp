// Leaves with split lengths: the prefix tests that choose which leaf records are
// scanned, the end of a record table, reading records in batches, and split lengths
// above 4.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/dictionary.h"
#include "engine_rig.h"
#include "fixture_writer.h"

namespace quilmar::dictionary::testing {
namespace {

// A dictionary whose "Aca" leaf has split length P; the other entries in plain leaves.
std::vector<std::uint8_t> with_split_leaf(int split, const std::vector<std::string>& aca_entries,
                                          const std::vector<std::string>& others = {entry("Adog", "99")}) {
  FixtureWriter w = byte_code_dictionary(others);
  FirstLevelSpec ac{'A', 'c', {BlockSpec{'a', w.split_leaf(split, aca_entries)}}};
  w.index.insert(w.index.begin(), ac);
  return w.bytes();
}

struct PrefixCase {
  const char* name;
  int split;
  std::vector<std::string> entries;  // all beginning with "Aca", in order
  std::string key;
  std::vector<std::int32_t> numbers;  // matches 1, 2, ...
};

TEST(SplitLeaves, PrefixTestsScanEveryRecordThatCanMatch) {
  const PrefixCase cases[] = {
      {"key longer than the prefix", 1, {entry("Acat", "1"), entry("Acatalog", "2"), entry("Acaz", "3")}, "Acatalog", {2}},
      {"key as long as the prefix", 1, {entry("Acat", "1"), entry("Acats", "2")}, "Acat", {1, 2}},
      {"short key, exact", 4, {entry("Acat", "12"), entry("Acat food", "3")}, "Acat", {12, 3}},
      {"short key, plural", 4, {entry("Acats", "5")}, "Acat", {5}},
      {"short key, singular", 4, {entry("Acat", "120"), entry("Acau", "77")}, "Acats", {120}},
      {"short key, singular over a shorter prefix", 2, {entry("Acat", "8")}, "Acats", {8}},
      {"key as long as the prefix, singular", 2, {entry("Acat", "9"), entry("Acats", "1")}, "Acats", {9, 1}},
      {"folded key", 3, {entry("Acaf\x82", "4")}, "ACAFE", {4}},
      {"no record matches", 3, {entry("Acab", "1"), entry("Acad", "2")}, "Acac", {}},
  };
  for (const PrefixCase& c : cases) {
    EngineRig rig(with_split_leaf(c.split, c.entries));
    ASSERT_EQ(rig.code, FOUND) << c.name;
    std::vector<std::int32_t> got;
    for (int n = 1; n <= 5; ++n) {
      const LookupResult r = rig.lookup(c.key, MODE_WORD, n);
      if (rig.last_code != FOUND) break;
      got.push_back(r.number);
    }
    EXPECT_EQ(got, c.numbers) << c.name;
    EXPECT_EQ(rig.lookup("Adog").number, 99) << c.name;
  }
}

TEST(SplitLeaves, RecordsAreReadInBatchesAcrossTheWholeTable) {
  // 200 records of 4 bytes (128 to a batch) and 100 of 7 bytes (73 to a batch), each
  // with one entry of the same word: every one is found, in order.
  for (const int split : {1, 4}) {
    std::vector<std::string> entries;
    for (int i = 0; i < (split == 1 ? 200 : 100); ++i) entries.push_back(entry("Acat", std::to_string(100 + i)));
    FixtureWriter w = byte_code_dictionary({entry("Adog", "99")});
    LeafSpec leaf;
    leaf.split = split;
    // One record per entry, so the table is as long as the list.
    for (const std::string& e : entries) {
      const auto p = static_cast<std::size_t>(split);
      leaf.records.push_back(LeafRecordSpec{e.substr(3, p), w.byte_stream({e.substr(3 + p)})});
    }
    w.index.insert(w.index.begin(), FirstLevelSpec{'A', 'c', {BlockSpec{'a', leaf}}});
    EngineRig rig(w.bytes());
    ASSERT_EQ(rig.code, FOUND);
    const int count = static_cast<int>(entries.size());
    for (int n = 1; n <= count; ++n) {
      const LookupResult r = rig.lookup("Acat", MODE_WORD, n);
      ASSERT_EQ(rig.last_code, FOUND) << "split " << split << " n " << n;
      EXPECT_EQ(r.number, 99 + n) << "split " << split;
    }
    EXPECT_EQ(rig.exists("Adog"), FOUND);
    rig.lookup("Acat", MODE_WORD, count + 1);
    EXPECT_EQ(rig.last_code, NOT_FOUND) << "split " << split;
  }
}

TEST(SplitLeaves, TableWithOneRecordThenAZeroRecordHasNoUsableRecord) {
  FixtureWriter w = byte_code_dictionary({entry("Adog", "99")});
  LeafSpec leaf = w.split_leaf(2, {entry("Acats", "1")});
  leaf.close_table = false;
  w.index.insert(w.index.begin(), FirstLevelSpec{'A', 'c', {BlockSpec{'a', leaf}}});
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.exists("Acats"), NOT_FOUND);
  rig.engine.collect_nearby("Acat");
  EXPECT_EQ(rig.engine.nearby_keys(), std::vector<std::string>{"Adog"});
  EXPECT_EQ(rig.exists("Adog"), FOUND);
}

TEST(SplitLeaves, ZeroOffsetRecordEndsTheTable) {
  FixtureWriter w = byte_code_dictionary({entry("Adog", "99")});
  // Records a, b, zero, d, closing, zero: a is used, b has a zero successor, d is past
  // the end of the table.
  const auto a = w.byte_stream({std::string("\x13") + "1"});
  const auto d = w.byte_stream({std::string("\x13") + "3"});
  LeafSpec probe;  // lay out the leaf by hand after the writer has placed it
  w.index.insert(w.index.begin(), FirstLevelSpec{'A', 'c', {BlockSpec{'a', probe}}});
  Layout layout;
  w.bytes(&layout);
  const std::uint32_t base = layout.leaf_at[0];
  const std::uint32_t streams = base + 1 + 4 * 6;
  std::vector<std::uint8_t> raw = {1};
  const auto record = [&](unsigned char c, std::uint32_t offset) {
    raw.push_back(c == 0 ? 0 : w.index_of(c));
    raw.push_back(static_cast<std::uint8_t>(offset >> 16));
    raw.push_back(static_cast<std::uint8_t>(offset >> 8));
    raw.push_back(static_cast<std::uint8_t>(offset));
  };
  const auto a_at = streams;
  const auto b_at = static_cast<std::uint32_t>(a_at + a.size());
  const auto d_at = b_at;
  record('a', a_at);
  record('b', b_at);
  record(0, 0);
  record('d', d_at);
  record(0, static_cast<std::uint32_t>(d_at + d.size()));
  record(0, 0);
  raw.insert(raw.end(), a.begin(), a.end());
  raw.insert(raw.end(), d.begin(), d.end());
  w.index[0].blocks[0].leaf.raw = raw;
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.lookup("Acaa").number, 1);
  EXPECT_EQ(rig.exists("Acab"), NOT_FOUND);
  EXPECT_EQ(rig.exists("Acad"), NOT_FOUND);
}

TEST(SplitLeaves, SplitLengthAboveFourIsAFormatErrorOnTheSearchPath) {
  FixtureWriter w = byte_code_dictionary({entry("Acat", "1"), entry("Adog", "99")});
  LeafSpec broken;
  broken.raw = {5, 0, 0, 0, 0, 0, 0, 0};
  // "AC" folds like "Ac": its leaf is on the path of every "Aca..." key, after "Aca".
  w.index.push_back(FirstLevelSpec{'A', 'C', {BlockSpec{'A', broken}}});
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  // Found before the damaged leaf is reached.
  EXPECT_EQ(rig.exists("Acat"), FOUND);
  EXPECT_EQ(rig.lookup("Acat").number, 1);
  // Reaching it: 12 in MODE_EXISTS (also after the y/ies retry), 5 in the other modes.
  EXPECT_EQ(rig.exists("Acatz"), FORMAT_ERROR);
  EXPECT_EQ(rig.exists("Acaty"), FORMAT_ERROR);
  const LookupResult second = rig.lookup("Acat", MODE_WORD, 2);
  EXPECT_EQ(rig.last_code, NOT_FOUND);
  EXPECT_EQ(second.headword, "");
  rig.lookup("Acax", MODE_TEXT);
  EXPECT_EQ(rig.last_code, NOT_FOUND);
  // Other first letters never reach it.
  EXPECT_EQ(rig.exists("Adog"), FOUND);
  EXPECT_EQ(rig.exists("Adogs"), FOUND);
  EXPECT_EQ(rig.exists("Aduck"), NOT_FOUND);
}

TEST(SplitLeaves, SplitLengthAboveFourEndsTheNearbyWalkWithWhatItCollected) {
  FixtureWriter w = byte_code_dictionary({entry("Acat", "1"), entry("Adog", "99")});
  LeafSpec broken;
  broken.raw = {7, 0, 0, 0};
  w.index[0].blocks.push_back(BlockSpec{'b', broken});
  EngineRig rig(w.bytes());
  ASSERT_EQ(rig.code, FOUND);
  EXPECT_EQ(rig.engine.collect_nearby("acat"), FORMAT_ERROR);
  EXPECT_EQ(rig.engine.nearby_keys(), std::vector<std::string>{"Acat"});
}

}  // namespace
}  // namespace quilmar::dictionary::testing
