// The cache of decoded streams and leaf record tables: what it gives back is what was
// kept under the same extent, and a leaf's records held by a search outlive emptying.
#include "dictionary/stream_cache.h"

#include <gtest/gtest.h>

namespace quilmar::dictionary {
namespace {

LeafRecord record(unsigned char c, std::uint32_t start, std::uint32_t end) {
  LeafRecord r;
  r.chars[0] = c;
  r.stream_start = start;
  r.stream_end = end;
  return r;
}

TEST(StreamCache, LeafRecordsComeBackOnlyForTheSameExtentAndSplit) {
  StreamCache cache;
  EXPECT_EQ(cache.find_leaf(100, 200, 1), nullptr);
  const auto kept = cache.keep_leaf(100, 200, 1, {record('a', 120, 150), record('b', 150, 200)});
  const auto found = cache.find_leaf(100, 200, 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, kept);
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[1].chars[0], 'b');
  EXPECT_EQ((*found)[1].stream_end, 200u);
  EXPECT_EQ(cache.find_leaf(100, 201, 1), nullptr);  // another end
  EXPECT_EQ(cache.find_leaf(100, 200, 2), nullptr);  // another split length
  EXPECT_EQ(cache.find_leaf(101, 200, 1), nullptr);
}

TEST(StreamCache, HeldLeafRecordsOutliveEmptying) {
  StreamCache cache;
  const auto held = cache.keep_leaf(7, 30, 2, {record('x', 10, 30)});
  // Streams kept until the cache is full empty it, leaves with them.
  DecodedStream big;
  big.text.assign(StreamCache::MAX_BYTES / 2, 'e');
  big.ends.push_back(static_cast<std::uint32_t>(big.text.size()));
  cache.keep(1000, big);
  cache.keep(2000, big);
  EXPECT_EQ(cache.find(1000, 0, ""), nullptr);
  EXPECT_EQ(cache.find_leaf(7, 30, 2), nullptr);
  ASSERT_EQ(held->size(), 1u);  // the search's copy is still whole
  EXPECT_EQ((*held)[0].stream_start, 10u);
}

}  // namespace
}  // namespace quilmar::dictionary
