// The headword listing read on several threads: its table is the table of one pass in
// order, on the bundled dictionary, on a copy of it with damaged streams, and with
// streams a search has decoded before; the joining of tables filled in parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/edit_distance.h"
#include "dictionary/engine_state.h"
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

// An engine on a dictionary file whose listing runs on a set number of threads.
struct ListingEngine {
  ListingEngine(const std::string& path, unsigned threads) : engine(std::make_unique<Engine>()) {
    engine->listing_threads = threads;
    code = open_dictionary(*engine, path, false, -1);
  }
  // The headwords of a language (its letter), listed by asking for a suggestion.
  Listing listing(char letter) {
    similar_words(*engine, std::string(1, letter) + "qqqqqq");
    const auto& table = engine->slot()->headwords[static_cast<std::size_t>(letter - 'A')];
    return table ? table->headwords() : Listing{};
  }
  std::unique_ptr<Engine> engine;
  int code = -1;
};

// Each language's listing on one thread, and on each of the other thread counts.
void expect_same_listings(const std::string& path, const std::vector<unsigned>& thread_counts,
                          std::vector<Listing>* serial_out = nullptr) {
  ListingEngine serial(path, 1);
  ASSERT_EQ(serial.code, FOUND);
  std::vector<Listing> serial_listings;
  for (const char letter : std::string(LANGUAGES)) serial_listings.push_back(serial.listing(letter));
  for (const unsigned threads : thread_counts) {
    ListingEngine threaded(path, threads);
    ASSERT_EQ(threaded.code, FOUND);
    for (std::size_t k = 0; k < serial_listings.size(); ++k)
      EXPECT_TRUE(threaded.listing(LANGUAGES[k]) == serial_listings[k]) << LANGUAGES[k] << " on " << threads << " threads";
  }
  if (serial_out != nullptr) *serial_out = std::move(serial_listings);
}

TEST(HeadwordListing, OnSeveralThreadsListsWhatOneThreadLists) {
  std::vector<Listing> listings;
  expect_same_listings(QUILMAR_BUNDLED_DICTIONARY, {2, 3, 8, 64}, &listings);
  // Every language of the bundled dictionary has thousands of headwords.
  for (const Listing& listing : listings) EXPECT_GT(listing.size(), 5000u);
}

TEST(HeadwordListing, DamagedStreamsEndTheirOwnPartOnEveryThreadCount) {
  const std::vector<std::uint8_t> sound = bundled_bytes();
  std::vector<Listing> sound_listings;
  expect_same_listings(QUILMAR_BUNDLED_DICTIONARY, {}, &sound_listings);
  // Garbage over bytes in the stream area, past the resident part.
  std::vector<std::uint8_t> damaged = sound;
  for (const double at : {0.45, 0.6, 0.75, 0.9}) {
    const auto offset = static_cast<std::size_t>(at * static_cast<double>(damaged.size()));
    for (std::size_t i = 0; i < 48; ++i) damaged[offset + i] = static_cast<std::uint8_t>(0xFF - 7 * i);
  }
  const TempFile file(damaged);
  std::vector<Listing> damaged_listings;
  expect_same_listings(file.path(), {2, 5, 8}, &damaged_listings);
  std::size_t changed = 0;
  for (std::size_t k = 0; k < sound_listings.size(); ++k) changed += damaged_listings[k] == sound_listings[k] ? 0u : 1u;
  EXPECT_GT(changed, 0u) << "the damage hit no listed stream";
}

TEST(HeadwordListing, StreamsDecodedBeforeByASearchAreListedInTheirPlace) {
  ListingEngine fresh(QUILMAR_BUNDLED_DICTIONARY, 1);
  ASSERT_EQ(fresh.code, FOUND);
  const Listing expected = fresh.listing('A');
  ListingEngine searched(QUILMAR_BUNDLED_DICTIONARY, 4);
  ASSERT_EQ(searched.code, FOUND);
  // Look-ups keep the streams they decode; the listing then takes their entries as kept.
  for (const char* key : {"Ahouse", "Areceive", "Azebra", "Aabandon", "Amother"})
    lookup_entry(*searched.engine, key, nullptr, 1, MODE_EXISTS);
  EXPECT_TRUE(searched.listing('A') == expected);
}

// The table's answer against every headword measured in full, on a real listing:
// nothing the quick tests of the table pass over is within reach.
TEST(HeadwordListing, ClosestFindsWhatMeasuringEveryHeadwordFinds) {
  ListingEngine listed(QUILMAR_BUNDLED_DICTIONARY, 0);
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
