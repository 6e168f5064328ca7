// The first-level accelerator against a scan of every record: for each folded pair, the
// numbers of the records whose characters fold to it, in file order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dictionary/format.h"
#include "dictionary/index_accelerator.h"
#include "text/charmap.h"

namespace quilmar::dictionary::testing {
namespace {

std::vector<std::uint32_t> records_of(const IndexAccelerator& accelerator, unsigned char first, unsigned char second) {
  std::vector<std::uint32_t> found;
  accelerator.for_each(first, second, [&](std::uint32_t k) {
    found.push_back(k);
    return true;
  });
  return found;
}

std::vector<std::uint32_t> scanned(const std::vector<std::uint8_t>& records, unsigned char first, unsigned char second) {
  std::vector<std::uint32_t> found;
  for (std::uint32_t k = 0; k * format::INDEX_RECORD_SIZE < records.size(); ++k) {
    const std::size_t at = k * format::INDEX_RECORD_SIZE;
    if (text::fold_char(records[at]) == first && text::fold_char(records[at + 1]) == second) found.push_back(k);
  }
  return found;
}

// Records of the given character pairs, in this order (block offsets left zero).
std::vector<std::uint8_t> records_from(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& pairs) {
  std::vector<std::uint8_t> records;
  for (const auto& [a, b] : pairs) records.insert(records.end(), {a, b, 0, 0});
  return records;
}

TEST(IndexAccelerator, RecordsOfEachFoldedPairInFileOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs;
  };
  std::mt19937 random(3);
  std::vector<std::pair<std::uint8_t, std::uint8_t>> shuffled;
  for (int i = 0; i < 3000; ++i)
    shuffled.emplace_back(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random() % 8 + 'a'));
  const Case cases[] = {
      {"empty", {}},
      {"in folded order", {{'A', 'a'}, {'A', 'b'}, {'B', 'a'}}},
      // Upper case and accents fold together with the plain letters that precede them.
      {"case and accents", {{'a', 'b'}, {'b', 'a'}, {'A', 'B'}, {0x85 /* a grave */, 'b'}, {'B', 'A'}}},
      {"every byte, in random order", shuffled},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> records = records_from(c.pairs);
    const IndexAccelerator accelerator(records);
    for (const auto& [a, b] : c.pairs) {
      const unsigned char first = text::fold_char(a);
      const unsigned char second = text::fold_char(b);
      EXPECT_EQ(records_of(accelerator, first, second), scanned(records, first, second))
          << c.name << ": " << int{first} << " " << int{second};
    }
  }
}

TEST(IndexAccelerator, VisitStopsWhenAsked) {
  const std::vector<std::uint8_t> records = records_from({{'a', 'b'}, {'A', 'B'}, {'a', 'B'}});
  const IndexAccelerator accelerator(records);
  std::vector<std::uint32_t> seen;
  accelerator.for_each('a', 'b', [&](std::uint32_t k) {
    seen.push_back(k);
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1}));
}

}  // namespace
}  // namespace quilmar::dictionary::testing
