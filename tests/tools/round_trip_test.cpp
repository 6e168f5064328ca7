// Round trip over generated sources: the compiled file holds exactly the entries the
// compiler derived, in the order the searches rely on, and the engine finds every
// headword, meaning and note with the expected split results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "builder/builder.h"
#include "dictionary/file_contents.h"
#include "dictionary/dictionary.h"
#include "generated_source.h"
#include "support/temp_dir.h"
#include "text/charmap.h"

namespace quilmar::tools {
namespace {

namespace dict = dictionary;

std::string lowered(std::string s) {
  text::lower_string(s);
  return s;
}

// "+3+15" for the meanings after the first.
std::string continuation(const std::vector<long>& meanings) {
  std::string text;
  for (std::size_t i = 1; i < meanings.size(); ++i) text += "+" + std::to_string(meanings[i] - meanings[i - 1]);
  return text;
}

// Finds the match whose headword is the key itself among the matches of a key.
bool find_own_entry(dict::DictionaryEngine& engine, const std::string& key, int mode, dict::LookupResult& found) {
  for (int n = 1; n < 1000; ++n) {
    dict::LookupResult r;
    if (engine.lookup_entry(key, &r, n, mode) != dict::FOUND) return false;
    if (r.headword == key) {
      found = r;
      return true;
    }
  }
  return false;
}

void check_round_trip(unsigned seed, int meanings, bool crowded) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const testing::GeneratedSource g = testing::generate_source(seed, meanings, crowded);
  const builder::BuildResult result = builder::build_from_source(g.texts);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(builder::build_from_source(g.texts).bytes, result.bytes);  // the same source, the same bytes

  // The file lists exactly the derived entries.
  std::string error;
  std::vector<std::string> derived = builder::entries_from_source(g.texts, error);
  ASSERT_TRUE(error.empty()) << error;
  const dictionary::FileContents file = dictionary::read_dictionary_file(result.bytes);
  ASSERT_TRUE(file.ok()) << file.outcome.message();
  std::vector<std::string> listed = file.entries;
  std::sort(derived.begin(), derived.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, derived);

  // Order: within each first-level pair the lower-cased texts never descend, and a key
  // comes before the longer keys it begins.
  for (std::size_t i = 1; i < file.entries.size(); ++i) {
    const std::string& a = file.entries[i - 1];
    const std::string& b = file.entries[i];
    if (a.substr(0, 2) == b.substr(0, 2)) {
      EXPECT_LE(lowered(a), lowered(b)) << i;
    }
  }

  // A file of this test's own: test binaries of several build trees run side by side.
  const test_support::TempFile file_on_disk(result.bytes);
  dict::DictionaryEngine engine;
  ASSERT_EQ(engine.open_dictionary(file_on_disk.path()), dict::FOUND);
  for (const auto& [key, numbers] : g.words) {
    const std::string k = std::string(1, static_cast<char>('A' + key.first)) + key.second;
    if (k.size() > 100) continue;  // longer keys are cut by the search
    dict::LookupResult r;
    ASSERT_TRUE(find_own_entry(engine, k, dict::MODE_WORD, r)) << k;
    EXPECT_EQ(r.number, numbers.front()) << k;
    EXPECT_EQ(r.text, continuation(numbers)) << k;
    EXPECT_EQ(engine.lookup_entry(k, nullptr, 1, dict::MODE_EXISTS), dict::FOUND) << k;
  }
  for (std::size_t m = 0; m < g.meanings.size(); ++m) {
    std::string body;
    for (int l = 0; l < 5; ++l) {
      body += (l ? "\x13" : "") + g.meanings[m].translation[static_cast<std::size_t>(l)] + "+" +
              std::to_string(g.meanings[m].note[static_cast<std::size_t>(l)]);
    }
    dict::LookupResult r;
    ASSERT_EQ(engine.lookup_entry(std::to_string(m), &r, 1, dict::MODE_NUMBER), dict::FOUND) << m;
    EXPECT_EQ(r.number, static_cast<std::int32_t>(m));
    EXPECT_EQ(r.text, body) << m;
  }
  EXPECT_NE(engine.lookup_entry(std::to_string(g.meanings.size()), nullptr, 1, dict::MODE_EXISTS), dict::FOUND);
  for (const auto& [number, texts] : g.notes) {
    for (int p = 0; p < 5; ++p) {
      const std::string key = std::string(1, static_cast<char>('P' + p)) + std::to_string(number);
      dict::LookupResult r;
      ASSERT_EQ(engine.lookup_entry(key, &r, 1, dict::MODE_TEXT), dict::FOUND) << key;
      EXPECT_EQ(r.headword, key);
      EXPECT_EQ(r.text, texts[static_cast<std::size_t>(p)]) << key;
    }
  }

  if (crowded) {
    // The crowded runs gave split leaves and a pair cut into several first-level records.
    const auto& split = file.layout.leaves_by_split;
    EXPECT_GT(split[1] + split[2] + split[3] + split[4], 0u);
    std::set<std::string> pairs;
    for (const std::string& e : file.entries) pairs.insert(e.substr(0, 2));
    EXPECT_GT(file.layout.index_records, pairs.size());
  }
}

TEST(RoundTrip, GeneratedSources) {
  check_round_trip(1, 120, false);
  check_round_trip(2, 150, true);
  check_round_trip(3, 60, true);
}

}  // namespace
}  // namespace quilmar::tools
