// The least stream bytes of a set of entries: never above what the compiler actually
// writes (else a source that fits would be refused), yet close enough to the truth for
// text that does not compress to refuse what cannot fit.
#include "builder/stream_bound.h"

#include <gtest/gtest.h>

#include <random>

#include "builder/builder.h"
#include "dictionary/format.h"

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

constexpr std::size_t TABLE_BYTES = 40000;

// Word entries of `words` random lower-case words of `letters` letters each.
std::vector<std::string> random_words(int words, int letters, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<std::string> out;
  for (int w = 0; w < words; ++w) {
    std::string text = "A";
    for (int i = 0; i < letters; ++i) text += static_cast<char>(letter(random));
    out.push_back(text + "\x13" + std::to_string(w));
  }
  return out;
}

std::vector<BuildEntry> as_entries(const std::vector<std::string>& texts) {
  std::vector<BuildEntry> out;
  for (const std::string& t : texts) out.push_back(BuildEntry{t, "test"});
  return out;
}

std::vector<std::string> numbered_copies(const std::string& body, int copies) {
  std::vector<std::string> out;
  for (int i = 0; i < copies; ++i) out.push_back(std::to_string(i) + "\x13" + body);
  return out;
}

TEST(StreamBound, NeverAboveTheFileTheCompilerWrites) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
  };
  std::vector<std::string> mixed = random_words(60, 12, 7);
  for (const std::string& t : numbered_copies("house+1\x13maison+2\x13" "casa+2\x13Haus+3\x13" "casa+2", 300)) mixed.push_back(t);
  const Case cases[] = {
      {"random words", random_words(150, 40, 1)},
      {"one text repeated", numbered_copies("abcabcabcabcabcabcabcabcabcabcabc", 400)},
      {"one letter repeated", numbered_copies(std::string(600, 'x'), 60)},
      {"random and repeated", mixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BuildResult built = build_dictionary(c.entries);
    ASSERT_TRUE(built.ok()) << built.error;
    const std::uint64_t bound = least_stream_bytes(as_entries(c.entries), format::MAX_LOAD_IMAGE);
    EXPECT_LE(bound, built.bytes.size());
  }
}

TEST(StreamBound, RandomLettersAreKnownNotToCompress) {
  // 26 letters carry 4.7 bits each; the bound must see much of it once the text is far
  // larger than the string tables, which could hold some of it verbatim.
  const auto entries = as_entries(random_words(20000, 100, 2));
  const double letters = 20000.0 * 100.0;
  EXPECT_GE(static_cast<double>(least_stream_bytes(entries, TABLE_BYTES)), letters * 3.0 / 8);
  // Repeated text is known to compress: its bound stays far below a byte a character.
  const auto repeated = as_entries(numbered_copies(std::string(600, 'x'), 300));
  EXPECT_LT(least_stream_bytes(repeated, TABLE_BYTES), 300u * 600u / 8);
}

TEST(StreamBound, RefusesOnlyWhatCannotReachTheOffsets) {
  const auto entries = as_entries(random_words(500, 100, 3));
  const std::uint64_t bound = least_stream_bytes(entries, TABLE_BYTES);
  ASSERT_GT(bound, 1000u);
  std::string error;
  EXPECT_TRUE(streams_can_fit(entries, format::MAX_OFFSET24 - bound, TABLE_BYTES, error)) << error;
  EXPECT_FALSE(streams_can_fit(entries, format::MAX_OFFSET24 - bound + 1, TABLE_BYTES, error));
  EXPECT_NE(error.find("the dictionary does not fit: its entries need at least "), std::string::npos) << error;
  EXPECT_NE(error.find("more than the 16,777,215 bytes that 24-bit offsets reach"), std::string::npos) << error;
}

}  // namespace
}  // namespace quilmar::builder
