// The fast code table against the node walk it stands in for: symbol by symbol on random
// bit strings under the bundled dictionary's code and under damaged codes, and entry by
// entry over every stream of the bundled dictionary and of damaged copies of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dictionary/file_contents.h"
#include "dictionary/header.h"
#include "dictionary/stream_decoder.h"
#include "dictionary/symbol_code.h"
#include "support/temp_dir.h"

namespace quilmar::dictionary::testing {
namespace {

const std::vector<std::uint8_t>& bundled_file() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> read = test_support::read_file_bytes(QUILMAR_BUNDLED_DICTIONARY);
    EXPECT_GT(read.size(), 100000u) << QUILMAR_BUNDLED_DICTIONARY;
    return read;
  }();
  return bytes;
}

// The converted resident part of a file, for building its symbol code.
struct Code {
  explicit Code(std::vector<std::uint8_t> bytes) : header(read_header(bytes)) {
    image.assign(bytes.begin(), bytes.begin() + header.resident_size);
    EXPECT_EQ(check_layout(header), Damage::none);
    EXPECT_EQ(convert_image(header, image), Damage::none);
    image.resize(image.size() + SymbolCode::IMAGE_PADDING, 0);
  }
  DictionaryHeader header;
  std::vector<std::uint8_t> image;
};

std::vector<std::uint8_t> random_bytes(std::mt19937& random, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Decodes the stream with the table and with the walk in step; every symbol, every end
// and every bit taken must agree. Returns the symbols read.
int decode_in_step(const SymbolCode& code, std::span<const std::uint8_t> stream) {
  BitReader fast(stream);
  BitReader walk(stream);
  int fast_row = 0;
  int walk_row = 0;
  for (int symbols = 0;; ++symbols) {
    Symbol a;
    Symbol b;
    const Damage fast_end = code.read(fast, fast_row, a);
    const Damage walk_end = code.read_by_walk(walk, walk_row, b);
    EXPECT_EQ(fast_end, walk_end) << "symbol " << symbols;
    EXPECT_EQ(fast.consumed(), walk.consumed()) << "symbol " << symbols;
    if (fast_end != Damage::none || walk_end != Damage::none || fast.consumed() != walk.consumed()) return symbols;
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(fast_row, walk_row);
    if (fast.at_end()) return symbols + 1;
  }
}

TEST(DecoderAgreement, SymbolsOfRandomStreamsUnderTheBundledCode) {
  const Code bundled(bundled_file());
  const SymbolCode code(bundled.header, bundled.image);
  std::mt19937 random(11);
  int symbols = 0;
  for (int i = 0; i < 2000; ++i) symbols += decode_in_step(code, random_bytes(random, 1 + random() % 64));
  EXPECT_GT(symbols, 20000);
}

// Damaged codes: node bytes changed at random (jumps, loops, nodes that read nothing or
// more than 16 bits, rows above 3, lengths without a table).
TEST(DecoderAgreement, SymbolsUnderDamagedCodes) {
  const std::vector<std::uint8_t>& file = bundled_file();
  const std::size_t nodes_end =
      format::CODE_NODES_AT + format::CODE_NODE_SIZE * std::size_t{read_dictionary_file(file).layout.node_count};
  std::mt19937 random(13);
  for (int i = 0; i < 300; ++i) {
    std::vector<std::uint8_t> damaged(file.begin(), file.end());
    for (int changes = 1 + static_cast<int>(random() % 8); changes > 0; --changes) {
      const std::size_t at = format::CODE_NODES_AT + random() % (nodes_end - format::CODE_NODES_AT);
      damaged[at] = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 20);
    }
    const Code changed(damaged);
    const SymbolCode code(changed.header, changed.image);
    for (int s = 0; s < 20; ++s) decode_in_step(code, random_bytes(random, 1 + random() % 32));
  }
}

TEST(DecoderAgreement, EveryStreamOfTheBundledDictionary) {
  const FileContents fast = read_dictionary_file(bundled_file());
  const FileContents walk = read_dictionary_file(bundled_file(), true);
  ASSERT_TRUE(fast.ok()) << fast.outcome.message();
  ASSERT_TRUE(walk.ok()) << walk.outcome.message();
  EXPECT_GT(fast.entries.size(), 10000u);
  EXPECT_EQ(fast.entries, walk.entries);
}

// Damaged copies, bytes changed anywhere: the same entries, the same damage at the same
// place.
TEST(DecoderAgreement, StreamsOfDamagedFiles) {
  const std::vector<std::uint8_t>& file = bundled_file();
  std::mt19937 random(17);
  for (int i = 0; i < 40; ++i) {
    std::vector<std::uint8_t> damaged = file;
    for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; --changes) {
      // Half the changes fall on the code nodes, half anywhere.
      const std::size_t at = random() % 2 == 0 ? format::CODE_NODES_AT + random() % 400 : random() % file.size();
      damaged[at] = static_cast<std::uint8_t>(random());
    }
    const FileContents fast = read_dictionary_file(damaged);
    const FileContents walk = read_dictionary_file(damaged, true);
    EXPECT_EQ(fast.outcome.damage, walk.outcome.damage) << i;
    EXPECT_EQ(fast.outcome.at, walk.outcome.at) << i;
    EXPECT_EQ(fast.entries, walk.entries) << i;
  }
}

}  // namespace
}  // namespace quilmar::dictionary::testing
