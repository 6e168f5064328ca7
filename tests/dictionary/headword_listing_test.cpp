// The headword listing of a file without the suggestion section: on the bundled
// dictionary, on a copy of it with damaged streams, and with streams a search has
// decoded before; the table's answers against measuring every headword; the joining of
// tables filled in parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/edit_distance.h"
#include "dictionary/engine_state.h"
#include "dictionary/format.h"
#include "dictionary/similar_words.h"
#include "support/temp_dir.h"
#include "text/charmap.h"

namespace quilmar::dictionary::testing {
namespace {

using test_support::TempFile;
using Listing = std::vector<Headword>;

constexpr char LANGUAGES[] = "ABCDE";

std::vector<std::uint8_t> bundled_bytes() {
  std::vector<std::uint8_t> bytes = test_support::read_file_bytes(QUILMAR_BUNDLED_DICTIONARY);
  EXPECT_GT(bytes.size(), 100000u) << QUILMAR_BUNDLED_DICTIONARY;
  return bytes;
}

// An engine on a dictionary file.
struct ListingEngine {
  explicit ListingEngine(const std::string& path) : engine(std::make_unique<Engine>()) {
    code = open_dictionary(*engine, path, false, -1);
  }
  // The headwords of a language (its letter), listed by asking the listing for a
  // suggestion.
  Listing listing(char letter) {
    listed_similar_words(*engine, std::string(1, letter) + "qqqqqq");
    const auto& table = engine->slot()->headwords[static_cast<std::size_t>(letter - 'A')];
    return table ? table->headwords() : Listing{};
  }
  std::unique_ptr<Engine> engine;
  int code = -1;
};

TEST(HeadwordListing, DamagedStreamsEndTheirOwnPart) {
  ListingEngine sound(QUILMAR_BUNDLED_DICTIONARY);
  ASSERT_EQ(sound.code, FOUND);
  // Garbage over bytes in the stream area, past the resident part, in a copy without
  // its sections (whose checksums would refuse the damaged pieces whole).
  std::vector<std::uint8_t> damaged = bundled_bytes();
  damaged.resize(format::read_u24(damaged, format::TOTAL_SIZE_AT));
  for (const double at : {0.45, 0.6, 0.75, 0.9}) {
    const auto offset = static_cast<std::size_t>(at * static_cast<double>(damaged.size()));
    for (std::size_t i = 0; i < 48; ++i) damaged[offset + i] = static_cast<std::uint8_t>(0xFF - 7 * i);
  }
  const TempFile file(damaged);
  ListingEngine broken(file.path());
  ASSERT_EQ(broken.code, FOUND);
  std::size_t changed = 0;
  for (const char letter : std::string(LANGUAGES)) {
    const Listing before = sound.listing(letter);
    const Listing after = broken.listing(letter);
    // Every language of the bundled dictionary has thousands of headwords; a few
    // damaged streams take only their own.
    EXPECT_GT(before.size(), 5000u) << letter;
    EXPECT_GT(after.size() + 1000, before.size()) << letter;
    changed += after == before ? 0u : 1u;
  }
  EXPECT_GT(changed, 0u) << "the damage hit no listed stream";
}

TEST(HeadwordListing, StreamsDecodedBeforeByASearchAreListedInTheirPlace) {
  ListingEngine fresh(QUILMAR_BUNDLED_DICTIONARY);
  ASSERT_EQ(fresh.code, FOUND);
  const Listing expected = fresh.listing('A');
  ListingEngine searched(QUILMAR_BUNDLED_DICTIONARY);
  ASSERT_EQ(searched.code, FOUND);
  // Look-ups keep the streams they decode; the listing reads the same entries.
  for (const char* key : {"Ahouse", "Areceive", "Azebra", "Aabandon", "Amother"})
    lookup_entry(*searched.engine, key, nullptr, 1, MODE_EXISTS);
  EXPECT_TRUE(searched.listing('A') == expected);
}

// The table's answer against every headword measured in full, on a real listing:
// nothing the quick tests of the table pass over is within reach.
TEST(HeadwordListing, ClosestFindsWhatMeasuringEveryHeadwordFinds) {
  ListingEngine listed(QUILMAR_BUNDLED_DICTIONARY);
  ASSERT_EQ(listed.code, FOUND);
  for (const char letter : {'A', 'D'}) {
    const Listing words = listed.listing(letter);
    const HeadwordTable& table = *listed.engine->slot()->headwords[static_cast<std::size_t>(letter - 'A')];
    for (const char* query : {"recieve", "hosue", "Hauese", "strase", "xq", "abcdefgh", "tion", "Haus"}) {
      std::vector<Suggestion> all;
      for (const Headword& headword : words) {
        const int distance = bounded_edit_distance(text::folded(query), text::folded(headword.word), SUGGESTION_EDITS);
        if (distance <= SUGGESTION_EDITS) all.push_back(Suggestion{headword.word, distance, headword.meanings});
      }
      std::sort(all.begin(), all.end(), ranks_before);
      const std::vector<Suggestion> found = table.closest(query, all.size() + 1);
      ASSERT_EQ(found.size(), all.size()) << letter << query;
      for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(found[i].word, all[i].word) << letter << query << " #" << i;
    }
  }
}

TEST(HeadwordTable, JoinedFromPartsIsTheTableOfOneFilling) {
  // Homographs meet at part boundaries, one part holds only a homograph, parts are empty.
  const Listing words = {{"bank", 1}, {"bank", 2}, {"bar", 1}, {"bar", 4}, {"bar", 1}, {"bark", 2},
                         {"base", 1}, {"bat", 3},  {"bat", 1}, {"a", 1},   {"bath", 2}, {"bath", 1}};
  const Listing expected = HeadwordTable(words).headwords();
  ASSERT_EQ(expected.size(), 7u);
  // Every way of cutting the words into three parts (two cuts, empty parts included).
  for (std::size_t first = 0; first <= words.size(); ++first) {
    for (std::size_t second = first; second <= words.size(); ++second) {
      std::vector<HeadwordTable> parts(4);  // the last stays empty
      for (std::size_t i = 0; i < words.size(); ++i)
        parts[i < first ? 0 : i < second ? 1 : 2].add(words[i].word, words[i].meanings);
      const HeadwordTable joined = HeadwordTable::joined(std::move(parts));
      EXPECT_TRUE(joined.headwords() == expected) << "cut at " << first << " and " << second;
      const std::vector<Suggestion> best = joined.closest("banks", 1);
      ASSERT_EQ(best.size(), 1u);
      EXPECT_EQ(best[0].word, "bank");
      EXPECT_EQ(best[0].meanings, 3);
    }
  }
  EXPECT_EQ(HeadwordTable::joined({}).size(), 0u);
  EXPECT_TRUE(HeadwordTable::joined({}).closest("bank").empty());
}

}  // namespace
}  // namespace quilmar::dictionary::testing
