// The class code: a prefix code whose node layout the engine's walk decodes to the right
// class, setting the row at every symbol.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "builder/bit_writer.h"
#include "builder/prefix_code.h"
#include "dictionary/format.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

// The walk over the code nodes as the file format defines it, over a code given as bits.
struct Walked {
  // Stays -1 when the walk ends without reaching a class, which matches no row the tests use.
  int row = -1;
  int length = 0;
  std::size_t bits_used = 0;
};

// Follows the nodes from index 0 until one names a class. The step limit ends the walk if miss
// targets ever form a loop, and bits.at() throws if the walk reads past the bits given.
Walked walk(const PrefixCode& code, const std::vector<int>& bits) {
  Walked out;
  std::size_t at = 0;
  std::uint32_t value = 0;
  std::size_t k = 0;
  for (int step = 0; step < 1000 && k < code.nodes.size(); ++step) {
    const CodeNode& n = code.nodes[k];
    // A node with no bits of its own compares the value read earlier, so several nodes can test
    // one value in turn.
    if (n[format::NODE_BITS] > 0) {
      value = 0;
      for (int i = 0; i < n[format::NODE_BITS]; ++i) value = (value << 1) | static_cast<std::uint32_t>(bits.at(at++));
    }
    EXPECT_NE(n[format::NODE_KIND], format::KIND_ROW);  // rows come from compare nodes
    EXPECT_NE(n[format::NODE_KIND], format::KIND_LENGTH);
    if (value == n[format::NODE_VALUE]) {
      // A match with length 0 names no class yet: the code goes on, and the next node reads its
      // further bits.
      if (n[format::NODE_LENGTH] == 0) {
        ++k;
        continue;
      }
      out.row = n[format::NODE_ROW];
      out.length = n[format::NODE_LENGTH];
      out.bits_used = at;
      return out;
    }
    if (n[format::NODE_MISS] == format::MISS_INVALID) return out;
    // A miss leads to the following node or to the node index stored here. The value is kept for
    // that node to test.
    k = n[format::NODE_MISS] == format::MISS_NEXT ? k + 1 : n[format::NODE_MISS];
  }
  return out;
}

// The code sits in the low bits of c.bits, and its highest bit comes first: length 3 with bits
// 0b110 gives 1, 1, 0.
std::vector<int> bits_of(const ClassCode& c) {
  std::vector<int> bits;
  for (int i = c.length - 1; i >= 0; --i) bits.push_back(static_cast<int>((c.bits >> i) & 1));
  return bits;
}

void expect_decodes(const std::vector<SymbolClass>& classes) {
  const PrefixCode code = build_prefix_code(classes);
  EXPECT_LE(code.nodes.size(), max_node_count(classes.size()));
  EXPECT_LE(code.nodes.size(), 254u);
  for (const SymbolClass& c : classes) {
    // Codes are looked up by row and then string length, the same pair the walk must give back.
    const ClassCode& cc = code.codes[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.length)];
    ASSERT_GE(cc.length, 1);
    std::vector<int> bits = bits_of(cc);
    bits.resize(bits.size() + 64, 1);  // what follows the code must not matter
    const Walked w = walk(code, bits);
    EXPECT_EQ(w.row, c.row);
    EXPECT_EQ(w.length, c.length);
    // Proves that the walk stops exactly at the end of the code and takes none of the padding.
    EXPECT_EQ(w.bits_used, static_cast<std::size_t>(cc.length));
  }
}

TEST(PrefixCode, OneClassTakesOneBit) {
  // A single class still needs a code of one bit, because expect_decodes requires each class to
  // have at least that.
  const std::vector<SymbolClass> classes = {{2, 5, 100}};
  const PrefixCode code = build_prefix_code(classes);
  EXPECT_EQ(code.codes[2][5].length, 1);
  EXPECT_EQ(code.nodes.size(), 1u);
  expect_decodes(classes);
}

TEST(PrefixCode, FrequentClassesGetShorterCodes) {
  // The two weights of 10 join to 20, that joins 500 to make 520, and 1000 comes last: lengths 1,
  // 2, 3 and 3.
  const std::vector<SymbolClass> classes = {{0, 1, 1000}, {1, 1, 10}, {0, 2, 500}, {0, 3, 10}};
  const PrefixCode code = build_prefix_code(classes);
  EXPECT_EQ(code.codes[0][1].length, 1);
  EXPECT_EQ(code.codes[0][2].length, 2);
  EXPECT_EQ(code.codes[1][1].length, 3);
  expect_decodes(classes);
}

TEST(PrefixCode, EveryLayoutOfUpToSixtyClassesDecodes) {
  // A fixed seed makes each run try the same weights, so a failure can be repeated.
  std::mt19937 random(7);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<SymbolClass> classes;
    const int count = 1 + trial % 60;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t weight = trial % 3 == 0 ? 1u << (i % 20) : random() % 1000;  // skewed and flat, zeros too
      // Row and length together differ for each i: 0 to 3 give length 1 in rows 0 to 3, and 4
      // starts again at row 0 with length 2.
      classes.push_back(SymbolClass{i % 4, 1 + i / 4, weight});
    }
    expect_decodes(classes);
  }
}

// 101 followed by nine ones is 1011 1111 1111, and the last four bits are filled with zeros: BF
// F0. The put of zero bits in between must leave no trace.
TEST(BitWriter, WritesMostSignificantBitFirst) {
  BitWriter w;
  w.put(0b101, 3);
  w.put(0, 0);
  w.put(0x1FF, 9);
  EXPECT_EQ(w.bit_count(), 12u);
  EXPECT_EQ(w.bits_to_byte(), 4);
  EXPECT_EQ(w.bytes(), (std::vector<std::uint8_t>{0xBF, 0xF0}));
}

}  // namespace
}  // namespace quilmar::builder
